#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <vector>

#include "exchange/Quidel5Header.h"
#include "exchange/Quidel5Row.h"
#include "exchange/SiblingFileError.h"

// A Quidel model file of versions 5.0 to 5.4: the main record and as many
// observation rows as its row count says (`NumLinhas`), no rows to project.
// The count is checked against the file's size before anything is sized
// from it. The routines show no message.

struct Quidel5FileContent {
    SiblingFileError error = SiblingFileError::None;
    Quidel5Header header;
    std::vector<Quidel5Row> rows;

    bool Ok() const { return error == SiblingFileError::None; }
};

// The whole file from memory. Bytes after the last row are ignored.
Quidel5FileContent ParseQuidel5File(std::span<const std::byte> bytes);

// The main record only: false with TooShort when the file is shorter.
bool ReadQuidel5Header(const std::filesystem::path& path, Quidel5Header& header, SiblingFileError* error = nullptr);

// The rows that `header` (read before) announces, from byte 144,576 on.
bool ReadQuidel5Rows(const std::filesystem::path& path, const Quidel5Header& header, std::vector<Quidel5Row>& rows,
    SiblingFileError* error = nullptr);
