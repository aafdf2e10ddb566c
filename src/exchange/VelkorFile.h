#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <vector>

#include "exchange/SiblingFileError.h"
#include "exchange/VelkorHeader.h"
#include "exchange/VelkorProjRow.h"
#include "exchange/VelkorRow.h"
#include "modelfile/sheetio/sheetio.h"

// A Velkor model file (also Quidel 5.5 and later): the main record, `Nd`
// observation rows and `NdProj` rows to project. Files from outside are never
// trusted: the counts are checked against the file's size before anything is
// sized from them. The routines show no message.

struct VelkorFileContent {
    SiblingFileError error = SiblingFileError::None;
    VelkorHeader header;
    std::vector<VelkorRow> rows;
    std::vector<VelkorProjRow> projRows;

    bool Ok() const { return error == SiblingFileError::None; }
};

// The whole file from memory. Bytes after the last row are ignored.
VelkorFileContent ParseVelkorFile(std::span<const std::byte> bytes);

// The main record only: false with TooShort when the file is shorter.
bool ReadVelkorHeader(const std::filesystem::path& path, VelkorHeader& header, SiblingFileError* error = nullptr);

// The rows that `header` (read before) announces, from byte 353,072 on.
bool ReadVelkorRows(const std::filesystem::path& path, const VelkorHeader& header, std::vector<VelkorRow>& rows,
    std::vector<VelkorProjRow>& projRows, SiblingFileError* error = nullptr);

// The bytes WriteVelkorFile writes, in memory, with the same checks.
bool EncodeVelkorFile(const VelkorHeader& header, const std::vector<VelkorRow>& rows,
    const std::vector<VelkorProjRow>& projRows, std::vector<std::byte>& bytes, SiblingFileError* error = nullptr);

// Writes the main record and exactly `Nd` rows and `NdProj` rows to project,
// complete or not at all: arrays that do not match the counts are refused
// (InconsistentInput) before anything is written, and a failed write keeps
// the previous file.
bool WriteVelkorFile(const std::filesystem::path& path, const VelkorHeader& header, const std::vector<VelkorRow>& rows,
    const std::vector<VelkorProjRow>& projRows, const sheetio::WriteOptions& options = {},
    SiblingFileError* error = nullptr);
