#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The one Windows-1252 codec of the program. Files of the sibling products and
// the 8-bit fallbacks of RTF are written on Brazilian Windows in this code
// page; Qt has no converter for it and the C library's follows the process
// locale, which the program never relies on.
//
// The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// decode to the C1 control of the same number, as Windows does, and encode
// back to themselves, so any byte string survives a round trip.

// Every byte becomes one character.
std::wstring DecodeCp1252(std::span<const std::byte> bytes);

// A letter followed by a combining mark (U+0300..U+030C, U+0327) becomes the
// precomposed letter when the code page has one; every character that still
// has no byte becomes '?'.
std::string EncodeCp1252(std::wstring_view text);

// The byte of one code point, or -1 when the code page has none (no
// composition: a lone combining mark has no byte).
int Cp1252Byte(char32_t c);
