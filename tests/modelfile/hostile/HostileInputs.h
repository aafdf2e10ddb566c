#pragma once

#include <filesystem>
#include <map>
#include <string>

// Small files that claim huge work: one of each class the readers must refuse
// within their budgets. Each is the smallest input that passes the budget it
// tests, so the tests stay fast.
namespace hostile::test {

// Writes a zip container with the given parts (name → uncompressed bytes),
// deflated.
void WriteZip(const std::filesystem::path& path, const std::map<std::string, std::string>& parts);

// Every part of a zip container (name → uncompressed bytes).
std::map<std::string, std::string> ReadZip(const std::filesystem::path& path);

// An xlsx of one sheet whose `cells` cells all show shared string 0, a text
// of `textBytes` bytes.
void WriteSharedStringFanOut(const std::filesystem::path& path, std::size_t textBytes, int cells);

// An xlsx whose one sheet has `floodBytes` of empty elements before <sheetData>.
void WriteElementFlood(const std::filesystem::path& path, std::size_t floodBytes);

// An xlsx whose `sheets` sheets all name the same worksheet part.
void WritePartNamedBySheets(const std::filesystem::path& path, int sheets);

// Where the committed hostile files live.
std::filesystem::path HostileDir();

}  // namespace hostile::test
