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

    // Why a write failed, for callers that word the cause their own way.
    enum class Cause {
        Other,
        DiskFull,
        FolderNotWritable,
        NameTooLong,
        TargetIsFolder,
    };

    // `figure` is the limit passed or the fault found, without the file's
    // name (a TooLarge error's "mais de 20000000 células").
    Error(Kind kind, const std::string& message, std::string figure = {}, Cause cause = Cause::Other);

    Kind kind() const noexcept { return m_kind; }
    const std::string& figure() const noexcept { return m_figure; }
    Cause cause() const noexcept { return m_cause; }

private:
    Kind m_kind;
    std::string m_figure;
    Cause m_cause;
};

} // namespace sheetio
