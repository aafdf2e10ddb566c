/*
 * Writes small xlsx files that cost a careless reader far more work than their size suggests, and
 * reads and writes the zip containers they live in. Package makes the fixed parts and the list of
 * sheets, each Write function adds the worksheet and any shared strings, and WriteZip packs the
 * map into a file. Package only names the sheet parts, so its callers must add them under "xl/",
 * the folder its targets are relative to.
 */
#include "HostileInputs.h"

#include <zip.h>

#include <stdexcept>
#include <vector>

namespace hostile::test {

namespace {

// Types are given by file extension alone; what the workbook and sheet parts are follows from the
// relationships that point to them.
const std::string kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/></Types>)";
const std::string kRootRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The package around sheets named Plan1..PlanN whose parts are `targets`.
std::map<std::string, std::string> Package(const std::vector<std::string>& targets, bool sharedStrings)
{
    // The raw literals end inside an attribute's quotes, so the joined value lands between them.
    // Nothing is escaped: targets must already be valid in XML.
    std::string workbook = R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns=")" + kMain + R"(" xmlns:r=")"
                           + kRel + R"("><sheets>)";
    std::string rels = R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (std::size_t k = 0; k < targets.size(); ++k) {
        // The same id goes into the workbook and its relationships, which is what ties Plan1 to
        // the first target. The shared strings use "rIdS", which no numbered id can equal.
        const std::string id = "rId" + std::to_string(k + 1);
        workbook += R"(<sheet name="Plan)" + std::to_string(k + 1) + R"(" sheetId=")" + std::to_string(k + 1)
                    + R"(" r:id=")" + id + R"("/>)";
        rels += R"(<Relationship Id=")" + id + R"(" Type=")" + kRel + R"(/worksheet" Target=")" + targets[k] + R"("/>)";
    }
    if (sharedStrings)
        rels += R"(<Relationship Id="rIdS" Type=")" + kRel + R"(/sharedStrings" Target="sharedStrings.xml"/>)";
    workbook += "</sheets></workbook>";
    rels += "</Relationships>";
    return {{"[Content_Types].xml", kContentTypes},
            {"_rels/.rels", kRootRels},
            {"xl/workbook.xml", workbook},
            {"xl/_rels/workbook.xml.rels", rels}};
}

std::string Worksheet(const std::string& before, const std::string& rows)
{
    // `before` sits inside the worksheet but ahead of its data, and both arguments are inserted as
    // raw XML.
    return R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns=")" + kMain + R"(">)" + before + "<sheetData>" + rows
           + "</sheetData></worksheet>";
}

}  // namespace

void WriteZip(const std::filesystem::path& path, const std::map<std::string, std::string>& parts)
{
    int code = 0;
    // ZIP_TRUNCATE drops what an existing file held, so no old part survives beside the new ones.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        throw std::runtime_error("zip_open " + std::to_string(code));
    for (const auto& [name, bytes] : parts) {
        // The final 0 leaves the bytes owned by `parts`. libzip reads them only in zip_close, so
        // the map must live unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_discard(archive);
            throw std::runtime_error("zip_file_add " + name);
        }
    }
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("zip_close");
    }
}

std::map<std::string, std::string> ReadZip(const std::filesystem::path& path)
{
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive)
        throw std::runtime_error("zip_open " + std::to_string(code));
    std::map<std::string, std::string> parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        // A failure of either call leaves `file` null, and the one check below handles it together
        // with a short read.
        zip_file_t* file = zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) == 0
                               ? zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0)
                               : nullptr;
        std::string bytes(file ? static_cast<std::size_t>(stat.size) : 0, '\0');
        // An empty part passes: 0 bytes asked for, 0 read.
        const bool read = file && zip_fread(file, bytes.data(), bytes.size()) == static_cast<zip_int64_t>(bytes.size());
        if (file)
            zip_fclose(file);
        if (!read) {
            zip_discard(archive);
            throw std::runtime_error("zip_fread " + std::to_string(i));
        }
        // Copies the name before the archive that owns it is closed. If a name occurs twice, the
        // first part is kept.
        parts.emplace(stat.name, std::move(bytes));
    }
    zip_discard(archive);
    return parts;
}

// The text is stored once but shown by each cell: 1,000,000 bytes and 1,000 cells make 1 GB for a
// reader that copies it per cell. The run of one letter deflates to very little.
void WriteSharedStringFanOut(const std::filesystem::path& path, std::size_t textBytes, int cells)
{
    auto parts = Package({"worksheets/sheet1.xml"}, true);
    parts["xl/sharedStrings.xml"] = R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns=")" + kMain
                                    + R"(" count="1" uniqueCount="1"><si><t>)" + std::string(textBytes, 'a')
                                    + "</t></si></sst>";
    std::string rows;
    for (int r = 1; r <= cells; ++r)
        rows += R"(<row r=")" + std::to_string(r) + R"("><c r="A)" + std::to_string(r) + R"(" t="s"><v>0</v></c></row>)";
    parts["xl/worksheets/sheet1.xml"] = Worksheet("", rows);
    WriteZip(path, parts);
}

void WriteElementFlood(const std::filesystem::path& path, std::size_t floodBytes)
{
    auto parts = Package({"worksheets/sheet1.xml"}, false);
    std::string flood;
    flood.reserve(floodBytes);
    // Each element is 4 bytes, so the flood is rounded up: asking for 10 gives 12. The valid cell
    // comes after it, and a reader must get through the flood to reach it.
    while (flood.size() < floodBytes)
        flood += "<a/>";
    parts["xl/worksheets/sheet1.xml"] = Worksheet(flood, R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
    WriteZip(path, parts);
}

void WritePartNamedBySheets(const std::filesystem::path& path, int sheets)
{
    // With `sheets` 3, Plan1 to Plan3 have ids of their own but one target, so the part is stored
    // once and a reader that parses per sheet does so three times. `sheets` must not be negative,
    // as the cast would make it huge.
    auto parts = Package(std::vector<std::string>(static_cast<std::size_t>(sheets), "worksheets/sheet1.xml"), false);
    parts["xl/worksheets/sheet1.xml"] = Worksheet("", R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
    WriteZip(path, parts);
}

std::filesystem::path HostileDir()
{
    // Only joins the path; a missing folder shows when a file in it is opened.
    return std::filesystem::path(AMELDO_TEST_DATA_DIR) / "hostile";
}

}  // namespace hostile::test
