#pragma once
// Whether a picture file holds all the data its header announces. Decoders fill what a cut
// file lacks with blank or grey pixels and still report success; such a picture is treated as
// missing, so that the caller's default takes its place.

#include <QByteArray>

namespace quillet::skin {

// `format` as QImageReader names it ("bmp", "png", "jpeg", ...). Formats without a check
// count as complete.
bool PictureLooksComplete(const QByteArray& bytes, const QByteArray& format);

}  // namespace quillet::skin
