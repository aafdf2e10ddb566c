#pragma once

#include <filesystem>
#include <vector>

#include "exchange/SiblingFileError.h"
#include "exchange/TessarynHeader.h"
#include "exchange/TessarynProjRow.h"
#include "exchange/TessarynRow.h"
#include "modelfile/sheetio/sheetio.h"

// Writes a Tessaryn model file: the main record and exactly `Nd` rows and
// `NdProj` rows to project (the counts at 65576 and 65584), complete or not at
// all. Arrays that do not match the counts are refused (InconsistentInput)
// before anything is written, and a failed write keeps the previous file.
bool WriteTessarynFile(const std::filesystem::path& path, const TessarynHeader& header,
    const std::vector<TessarynRow>& rows, const std::vector<TessarynProjRow>& projRows,
    const sheetio::WriteOptions& options = {}, SiblingFileError* error = nullptr);
