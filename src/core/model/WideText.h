#pragma once

#include <string>
#include <string_view>

// The record keeps texts as wide strings (UTF-32 here); workbooks and system
// messages hold UTF-8, whatever the process locale says.
class WideText {
public:
    // Code points that UTF-8 cannot carry (surrogates, beyond U+10FFFF)
    // become U+FFFD.
    static std::string ToUtf8(std::wstring_view text);
    // A stray byte or a truncated sequence becomes U+FFFD.
    static std::wstring FromUtf8(std::string_view text);
};
