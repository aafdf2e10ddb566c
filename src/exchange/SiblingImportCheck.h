#pragma once

#include <string>

#include "exchange/Quidel5File.h"
#include "exchange/VelkorFile.h"

// Whether a parsed sibling model file can be converted without reading or
// writing outside its records. The sibling products leave hostile counts and
// codes open; every one that would index past a record's slots, or that
// leaves the model inconsistent, refuses the file here, before the user is
// asked anything about it.
struct SiblingImportCheck {
    bool ok = false;
    // Why the file was refused, for the trace log (never shown, never the
    // password).
    std::string reason;
};

// Also refuses a file the codec refused.
SiblingImportCheck CheckVelkorImport(const VelkorFileContent& file);
SiblingImportCheck CheckQuidel5Import(const Quidel5FileContent& file);
