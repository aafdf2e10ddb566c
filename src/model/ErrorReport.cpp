/*
 * Turns a system error code into a message and hands it to one replaceable reporter, which writes
 * to standard error until SetErrorReporter installs another. ShowLastError fetches the system's
 * text, decodes it from UTF-8 and builds the sentence, while ReportErrorMessage passes its title
 * and text straight on. Both go through Reporter(), which holds the shared function.
 */
#include "model/ErrorReport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

// System texts are UTF-8 on this platform whatever LC_CTYPE says; decoded
// here so that the process locale plays no part. Invalid bytes become U+FFFD.
std::wstring FromUtf8(const std::string& s)
{
    std::wstring out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow: 0xC3 >> 5 is 6, so one. A stray continuation
        // byte matches no pattern and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        // A sequence cut off by the end of the string fails here, before the loop could read past
        // it.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (cc & 0xC0) == 0x80;
            // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3 and becomes 0xE9, "é".
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out += L'\uFFFD';
            // Only one byte is skipped, so a valid character right after a bad byte is still
            // decoded.
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string ToUtf8(const std::wstring& s)
{
    std::string out;
    for (wchar_t wc : s) {
        const auto c = static_cast<char32_t>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x110000) {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // The UTF-8 bytes of U+FFFD, for values beyond the Unicode range.
            out += "\xEF\xBF\xBD";
        }
    }
    return out;
}

void WriteToStandardError(const std::wstring& title, const std::wstring& text)
{
    const std::string line = ToUtf8(title) + ": " + ToUtf8(text) + "\n";
    std::fputs(line.c_str(), stderr);
}

ErrorReporter& Reporter()
{
    // Constructed on first use, so it is ready even for a call made during static initialisation.
    static ErrorReporter reporter = WriteToStandardError;
    return reporter;
}

// strerror_r comes in a GNU form returning the text and an XSI form
// filling the buffer; both are handled.
[[maybe_unused]] const char* SystemText(const char* result, const char*) { return result; }
[[maybe_unused]] const char* SystemText(int result, const char* buffer)
{
    return result == 0 ? buffer : "";
}

}  // namespace

void SetErrorReporter(ErrorReporter reporter)
{
    // An empty function brings back the default, so Reporter() does not end up holding something
    // that cannot be called.
    Reporter() = reporter ? std::move(reporter) : ErrorReporter(WriteToStandardError);
}

// errno is read here, so call this directly after the failing operation; if other library calls
// come between, save the code and use the other overload.
int ShowLastError(const std::wstring& operation) { return ShowLastError(operation, errno); }

int ShowLastError(const std::wstring& operation, int code)
{
    // Zero means no error, and nothing is reported.
    if (code == 0)
        return 0;
    char buffer[256] = {};
    // The type strerror_r returns selects the SystemText overload, and the string copies the text
    // out of the local buffer.
    const std::string system = SystemText(strerror_r(code, buffer, sizeof buffer), buffer);
    const std::wstring text =
        operation + L" finalizou com o erro " + std::to_wstring(code) + L": " + FromUtf8(system);
    Reporter()(L"Erro", text);
    return code;
}

void ReportErrorMessage(const std::wstring& title, const std::wstring& text) { Reporter()(title, text); }
