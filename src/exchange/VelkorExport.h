#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "exchange/SiblingExportError.h"
#include "modelfile/sheetio/sheetio.h"

class CDados_Ameldo;
struct dadoModelo;

// Writes the model and its data set as a Velkor model file, which this
// program's own Velkor import reads back to the same model. `mapping` gives,
// for each of the six address fields of the rows, the position of a text
// variable among the model's text variables, -1 (or any position the model
// does not have) for none. A model the file cannot hold is refused and
// nothing is written; a failed write keeps a previous file. The only change
// to the model: NdConsid is recounted from the row flags (not marked
// modified); the data set is left with the last equation's matrices.
bool ExportVelkorModel(dadoModelo& model, CDados_Ameldo& data, const std::filesystem::path& path,
    const std::array<std::int32_t, 6>& mapping, SiblingExportError* error = nullptr,
    const sheetio::WriteOptions& write = {});
