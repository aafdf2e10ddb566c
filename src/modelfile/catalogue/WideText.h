#pragma once

#include <string>
#include <string_view>

namespace catalogue {

// The workbook layer hands out valid UTF-8; the catalogue's records keep
// wide strings. Invalid bytes become U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);

// Ascending order of the texts as UTF-16 code units, the order the
// typology list has always been shown in; on this platform wchar_t holds
// whole code points, so characters beyond U+FFFF are compared as their
// surrogate pairs, which sort below U+E000..U+FFFF.
bool Utf16Less(const std::wstring& a, const std::wstring& b);

} // namespace catalogue
