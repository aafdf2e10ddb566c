#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "exchange/SiblingExportError.h"
#include "modelfile/sheetio/sheetio.h"

class CDados_Ameldo;
struct dadoModelo;

// Writes the model and its data set as a Tessaryn model file (60 numeric
// variables, 100 equations). `mapping` as for ExportVelkorModel. A model the
// file cannot hold, or whose NdConsid disagrees with its row flags, is
// refused and nothing is written; a failed write keeps a previous file. The
// model is only read; the data set is left with the last equation's matrices.
bool ExportTessarynModel(dadoModelo& model, CDados_Ameldo& data, const std::filesystem::path& path,
    const std::array<std::int32_t, 6>& mapping, SiblingExportError* error = nullptr,
    const sheetio::WriteOptions& write = {});
