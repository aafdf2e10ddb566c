#include "modelfile/catalogue/WideText.h"

#include <algorithm>
#include <cstdint>

namespace catalogue {

std::wstring WideFromUtf8(std::string_view s)
{
    std::wstring out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1Fu : extra == 2 ? c & 0x0Fu : c & 0x07u;
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        if (!ok) {
            out += L'\uFFFD';
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

namespace {

// Code units of one character: the character itself below U+10000,
// otherwise its high surrogate first (enough to decide the order, the low
// surrogate only breaks ties between characters with the same high one).
std::uint32_t Unit(std::uint32_t cp, int which)
{
    if (cp < 0x10000) return cp;
    const std::uint32_t v = cp - 0x10000;
    return which == 0 ? 0xD800 + (v >> 10) : 0xDC00 + (v & 0x3FF);
}

} // namespace

bool Utf16Less(const std::wstring& a, const std::wstring& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<std::uint32_t>(a[i]);
        const auto cb = static_cast<std::uint32_t>(b[i]);
        if (ca == cb) continue;
        for (int w = 0; w < 2; ++w) {
            const std::uint32_t ua = Unit(ca, w), ub = Unit(cb, w);
            if (ua != ub) return ua < ub;
        }
    }
    return a.size() < b.size();
}

} // namespace catalogue
