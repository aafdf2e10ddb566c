#pragma once

#include <string>

// Why a sibling model export returned false. The exporters show no message:
// the command tells the user, and the reason goes to the trace log.
struct SiblingExportError {
    enum class Kind {
        None,
        // The model cannot be held by the file (or is inconsistent): nothing
        // was written.
        Refused,
        // The file could not be written whole; a previous file at the path
        // is kept as it was.
        WriteFailed,
    };
    Kind kind = Kind::None;
    // In Portuguese, for the trace log.
    std::string reason;
    // For the user, when the write failed: the cause in the words of the
    // model save (a full disk, a folder that does not allow writing...).
    std::string message;
};
