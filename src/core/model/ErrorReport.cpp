/*
 * Builds error messages and passes them to one reporter shared by the whole program. Reporter()
 * holds it, SetErrorReporter replaces it, and both ShowLastError and ReportErrorMessage call it.
 */
#include "core/model/ErrorReport.h"

#include "core/model/WideText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace {

void WriteToStandardError(const std::wstring& title, const std::wstring& text)
{
    const std::string line = WideText::ToUtf8(title) + ": " + WideText::ToUtf8(text) + "\n";
    std::fputs(line.c_str(), stderr);
}

ErrorReporter& Reporter()
{
    // The static is built on first use, so a report made while other globals are still being
    // initialised finds a working reporter.
    static ErrorReporter reporter = WriteToStandardError;
    return reporter;
}

// strerror_r comes in a GNU form returning the text and an XSI form
// filling the buffer; both are handled.
[[maybe_unused]] const char* SystemText(const char* result, const char*) { return result; }
// The return type of strerror_r selects the overload at compile time, which leaves the other one
// unused.
[[maybe_unused]] const char* SystemText(int result, const char* buffer)
{
    return result == 0 ? buffer : "";
}

}  // namespace

void SetErrorReporter(ErrorReporter reporter)
{
    Reporter() = reporter ? std::move(reporter) : ErrorReporter(WriteToStandardError);
}

// errno is read here, so call this before any other library call that could change it.
int ShowLastError(const std::wstring& operation) { return ShowLastError(operation, errno); }

int ShowLastError(const std::wstring& operation, int code)
{
    if (code == 0)
        return 0;
    char buffer[256] = {};
    const std::string system = SystemText(strerror_r(code, buffer, sizeof buffer), buffer);
    const std::wstring text =
        operation + L" finalizou com o erro " + std::to_wstring(code) + L": " + WideText::FromUtf8(system);
    Reporter()(L"Erro", text);
    return code;
}

void ReportErrorMessage(const std::wstring& title, const std::wstring& text) { Reporter()(title, text); }
