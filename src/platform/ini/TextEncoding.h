#pragma once
// Turns the bytes of a file into UTF-8: UTF-16 with a byte-order mark, UTF-8 (with or
// without a mark), and anything that is not valid UTF-8 read as Windows-1252.

#include <string>
#include <string_view>

namespace quillet::ini {

std::string DecodeFileText(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);

}  // namespace quillet::ini
