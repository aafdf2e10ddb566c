#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modelfile/sheetio/sheetio.h"

struct zip;
namespace pugi {
class xml_document;
}

namespace sheetio {

// Reads the values of an xlsx container. Nothing in the container is trusted:
// every index, reference, relationship target and part size is checked before
// use, and any fault becomes an Error naming the file and the part.
class XlsxReader {
public:
    XlsxReader(std::string displayName, const ReadOptions& options);

    Workbook readFile(const std::filesystem::path& path);
    Workbook readBytes(std::span<const std::byte> bytes);

private:
    struct Relationship {
        std::string id;
        std::string type;
        std::string target; // part name, resolved
    };

    Workbook read(zip* archive);
    bool hasPart(zip* archive, const std::string& part) const;
    std::string readPart(zip* archive, const std::string& part) const;
    void parse(pugi::xml_document& doc, std::string& buffer, const std::string& part) const;
    std::vector<Relationship> readRelationships(zip* archive, const std::string& part) const;
    std::string resolveTarget(const std::string& sourcePart, std::string_view target) const;
    std::vector<std::string> readSharedStrings(zip* archive, const std::string& part) const;
    void readSheet(zip* archive, const std::string& part, const std::vector<std::string>& sharedStrings,
        Sheet& sheet);
    bool scanSheet(const std::string& buffer, const std::string& part, const std::vector<std::string>& sharedStrings,
        Sheet& sheet);
    void readSheetTree(std::string& buffer, const std::string& part, const std::vector<std::string>& sharedStrings,
        Sheet& sheet);
    void checkSharedBytes(std::uint64_t sharedBytes);
    void beginRow(const std::string& part, std::optional<std::string_view> ref, std::uint32_t& rowNumber) const;
    void storeCell(const std::string& part, std::uint32_t rowNumber, std::uint32_t& colNumber,
        std::optional<std::string_view> ref, std::string_view type, bool hasValue, std::string_view value,
        std::string inlineText, const std::vector<std::string>& sharedStrings, Sheet& sheet);

    [[noreturn]] void damaged(const std::string& part, const std::string& detail) const;
    [[noreturn]] void tooLarge(const std::string& detail) const;
    void countText(std::size_t bytes);

    std::string m_name;
    ReadOptions m_options;
    std::uint64_t m_cells = 0;
    std::uint64_t m_textBytes = 0;
    mutable std::uint64_t m_partBytes = 0; // every part read so far, uncompressed
};

} // namespace sheetio
