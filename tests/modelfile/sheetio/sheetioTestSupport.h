#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "modelfile/sheetio/sheetio.h"

namespace sheetio::test {

// A fresh folder under the system temporary folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

std::string readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const std::string& bytes);

// One part of a zip container, or nullopt when it is absent.
std::optional<std::string> zipPart(const std::filesystem::path& zipFile, const std::string& part);

// Where the committed fixtures of these tests live.
std::filesystem::path fixtureDir();

// Asserts that two workbooks hold the same sheets and cells, bit for bit.
void expectSameCells(const Workbook& a, const Workbook& b);

} // namespace sheetio::test
