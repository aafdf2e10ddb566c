#pragma once

#include <stdexcept>
#include <string>

namespace sheetio {

// The one exception of the spreadsheet layer. what() is a Portuguese message
// for the user that names the file (and the sheet or cell where it helps);
// callers show it as it is or replace it with their own text by kind().
class Error : public std::runtime_error {
public:
    enum class Kind {
        NotFound,
        AccessDenied,
        NotASpreadsheet,
        Damaged,
        Encrypted,
        TooLarge,
        InvalidArgument,
        WriteFailed,
    };

    Error(Kind kind, const std::string& message);

    Kind kind() const noexcept { return m_kind; }

private:
    Kind m_kind;
};

} // namespace sheetio
