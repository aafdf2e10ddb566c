#pragma once

#include <string>
#include <string_view>

// The record keeps texts as wide strings (UTF-32 here); workbooks hold UTF-8.
class WideText {
public:
    // Code points that UTF-8 cannot carry (surrogates, beyond U+10FFFF)
    // become U+FFFD.
    static std::string ToUtf8(std::wstring_view text);
    // Input is expected to be valid UTF-8 (the spreadsheet layer sanitises
    // every text it reads); a stray byte becomes U+FFFD.
    static std::wstring FromUtf8(std::string_view text);
};
