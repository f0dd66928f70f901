#pragma once
// Turns the bytes of a file into UTF-8: UTF-16 with a byte-order mark, UTF-8 (with or
// without a mark), and Windows-1252. A UTF-8 file with a few bytes that are no UTF-8 stays
// UTF-8, with just those bytes read as Windows-1252.

#include <string>
#include <string_view>

namespace quillet::ini {

std::string DecodeFileText(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);

}  // namespace quillet::ini
