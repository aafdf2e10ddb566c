#pragma once

// A deliberately small reading of RTF for the tests, written apart from the
// program's own reader: the visible text of each paragraph and cell, and the
// balance of the groups.

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace rtftest {

struct Balance {
    bool neverNegative = true;
    int final = 0;
};

// Group depth, escaped braces and \'hh skipped; a \bin is not expected here.
inline Balance GroupBalance(std::string_view rtf)
{
    Balance b;
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\') {
            ++i;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth < 0)
                b.neverNegative = false;
        }
    }
    b.final = depth;
    return b;
}

// Code point of a Windows-1252 byte (only what the tests write).
inline char32_t FromCp1252(unsigned b)
{
    static const char16_t high[32] = {0x20AC, 0x81, 0x201A, 0x192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x2C6, 0x2030, 0x160, 0x2039, 0x152, 0x8D, 0x17D, 0x8F,
                                      0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x2DC, 0x2122, 0x161, 0x203A, 0x153, 0x9D, 0x17E, 0x178};
    return b >= 0x80 && b < 0xA0 ? high[b - 0x80] : b;
}

// The text of each paragraph or cell (ended by \par, \cell or the document's
// end) as UTF-32, tabs as '\t'. Destinations (font and colour tables,
// pictures, \* groups) are skipped; \uN is taken, its one fallback skipped.
inline std::vector<std::u32string> Paragraphs(std::string_view rtf)
{
    std::vector<std::u32string> out;
    std::u32string current;
    std::vector<bool> skipping{false};
    int skipFallback = 0;
    char16_t highSurrogate = 0;
    auto append = [&](char32_t c) {
        if (skipping.back())
            return;
        if (skipFallback > 0) {
            --skipFallback;
            return;
        }
        current += c;
    };
    for (std::size_t i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{') {
            skipping.push_back(skipping.back());
            ++i;
            continue;
        }
        if (c == '}') {
            if (skipping.size() > 1)
                skipping.pop_back();
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            append(static_cast<unsigned char>(c));
            ++i;
            continue;
        }
        ++i;
        if (i >= rtf.size())
            break;
        const char s = rtf[i];
        if (!std::isalpha(static_cast<unsigned char>(s))) {
            if (s == '\'' && i + 2 < rtf.size()) {
                append(FromCp1252(static_cast<unsigned>(std::stoi(std::string(rtf.substr(i + 1, 2)), nullptr, 16))));
                i += 3;
            } else {
                if (s == '*')
                    skipping.back() = true;
                else if (s == '\\' || s == '{' || s == '}')
                    append(static_cast<unsigned char>(s));
                ++i;
            }
            continue;
        }
        std::size_t j = i;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
            ++j;
        const std::string word(rtf.substr(i, j - i));
        std::size_t k = j;
        if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k]))))
            ++k;
        while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k])))
            ++k;
        const std::string param(rtf.substr(j, k - j));
        if (k < rtf.size() && rtf[k] == ' ')
            ++k;
        i = k;
        if (word == "fonttbl" || word == "colortbl" || word == "pict") {
            skipping.back() = true;
        } else if (word == "par" || word == "cell") {
            if (!skipping.back()) {
                out.push_back(current);
                current.clear();
            }
        } else if (word == "tab") {
            append(U'\t');
        } else if (word == "u" && !param.empty()) {
            int v = std::stoi(param);
            if (v < 0)
                v += 0x10000;
            if (v >= 0xD800 && v < 0xDC00) {
                highSurrogate = static_cast<char16_t>(v);
            } else if (v >= 0xDC00 && v < 0xE000 && highSurrogate) {
                append(0x10000 + ((highSurrogate - 0xD800) << 10) + (v - 0xDC00));
                highSurrogate = 0;
            } else {
                append(static_cast<char32_t>(v));
            }
            if (!skipping.back())
                skipFallback = 1;
        }
    }
    if (!current.empty())
        out.push_back(current);
    return out;
}

inline std::size_t Count(std::string_view text, std::string_view what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

}  // namespace rtftest
