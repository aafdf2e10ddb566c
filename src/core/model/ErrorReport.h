#pragma once

#include <functional>
#include <string>

// Failures of file operations reach the user through a reporter that the
// shell connects to its prompt layer; the core never opens a window. The
// default reporter writes one line to standard error.
using ErrorReporter = std::function<void(const std::wstring& title, const std::wstring& text)>;

// Installs the reporter; an empty one restores the default.
void SetErrorReporter(ErrorReporter reporter);

// Reports "<operation> finalizou com o erro <code>: <system text>" under the
// title "Erro" once and returns the code; code 0 reports nothing and returns
// 0. The first form takes the code from errno.
int ShowLastError(const std::wstring& operation);
int ShowLastError(const std::wstring& operation, int code);

// Reports a message of the program's own through the same reporter; an
// empty title means the program title.
void ReportErrorMessage(const std::wstring& title, const std::wstring& text);
