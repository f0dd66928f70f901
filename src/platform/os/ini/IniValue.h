#pragma once
// Value rules of the Windows private-profile functions, shared by the document and its users.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillet::ini {

std::string_view TrimBlanks(std::string_view s);
std::string ToLowerAscii(std::string_view s);

// A read value: trimmed, with one pair of matching surrounding quotes (" or ') dropped.
std::string_view UnquoteValue(std::string_view raw);

// The leading signed decimal number of a text ("12abc" -> 12, "abc" -> 0), wrapped to 32 bits.
int32_t LeadingInt(std::string_view text);

// Cuts UTF-8 text to at most maxChars characters, never inside a character.
std::string TruncateChars(std::string_view utf8, std::size_t maxChars);

// Two upper-case hex digits per byte followed by the two digits of the 8-bit sum.
std::string EncodeStruct(const void* data, std::size_t size);
// False (and data untouched) on a wrong length, a non-hex digit or a wrong checksum.
bool DecodeStruct(std::string_view text, void* data, std::size_t size);

}  // namespace quillet::ini
