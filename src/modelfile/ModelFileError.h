#pragma once

#include <cstring>
#include <string>

// Why a model file operation failed. The caller shows string 361 for
// AccessDenied and `message` (title "Erro") for every other kind, and writes
// `detail` to the trace log; nothing in the files layer shows anything.
struct ModelFileError {
    enum class Kind {
        None,
        AccessDenied,  // the target is read-only or its folder refuses writing
        SystemError,   // the file could not be opened: "Criar modelo finalizou com o erro %d: %s"
        NotAWorkbook,  // neither xlsx nor legacy xls
        NotAModel,     // a workbook whose counts or layout are not a model's
        Damaged,       // a workbook whose container or cells cannot be read
        TooLarge,      // sizes beyond the program's limits or the file format's
        WriteFailed,   // the new file could not be completed; the old one is kept
    };

    Kind kind = Kind::None;
    std::string message;  // Portuguese, UTF-8, for the user
    std::string detail;   // what the libraries or the checks said, for the trace log only

    // The SystemError text for an errno value.
    static std::string SystemErrorText(int code)
    {
        return "Criar modelo finalizou com o erro " + std::to_string(code) + ": " + std::strerror(code);
    }

    // Library and system texts may already end in a dot; messages add their own.
    static std::string WithoutFinalDot(std::string text)
    {
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    }
};
