// The XML parts of an xlsx, fuzzed one at a time. Mutated zip bytes almost
// never get past the container's CRC checks, so this target zips the input
// itself: the first byte chooses the part it replaces in an otherwise valid
// workbook, the rest is that part's text. Success or sheetio::Error are the
// only outcomes allowed.
#include <zip.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modelfile/sheetio/sheetio.h"

namespace {

// Builds a tiny workbook in memory, swaps one of its five XML parts for the fuzz input, zips the
// result and reads every cell back through the xlsx reader. The container is made anew for each
// input, so its checksums always fit the altered text and the input reaches the XML parsing. The
// part texts must outlive the zipping, because the archive only points at them until it is closed.
constexpr std::string_view kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The name points at a string literal, while the text is owned, so it can be replaced by input
// bytes of any length.
struct Part {
    const char* name;
    std::string text;
};

std::array<Part, 5> templateParts()
{
    // A std::string copy, because the literals below are joined to it with +.
    const std::string rel(kRel);
    // The parts refer to each other: the package relationships lead to the workbook, whose rId1
    // leads to the sheet and rId2 to the shared strings. Cell A1 holds index 0, the string "a".
    // The order here also decides which part a first byte selects.
    return {{
        {"_rels/.rels",
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
            "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" + rel + "\">"
            "<sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
            "<Relationship Id=\"rId2\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml",
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
            "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>1.5</v></c></row></sheetData></worksheet>"},
        {"xl/sharedStrings.xml",
            "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>a</t></si></sst>"},
    }};
}

// The zip container of the parts, stored without compression.
std::vector<std::byte> zipParts(const std::array<Part, 5>& parts)
{
    std::vector<std::byte> out;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        // A failed open does not take over the source, so it is still ours to free.
        if (buffer) zip_source_free(buffer);
        zip_error_fini(&error);
        return out;
    }
    // Closing the archive releases its reference to the source; this extra one keeps the finished
    // zip bytes readable afterwards.
    zip_source_keep(buffer);
    for (const Part& part : parts) {
        // The last argument, 0, tells libzip not to free the text. It is not copied either, and is
        // read only in zip_close.
        zip_source_t* data = zip_source_buffer(archive, part.text.data(), part.text.size(), 0);
        const zip_int64_t index = data ? zip_file_add(archive, part.name, data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // The archive owns the source only once the add succeeds, so a refused one is freed
            // here.
            if (data) zip_source_free(data);
            continue;
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0) {
        // A failed close leaves the archive open; discarding it frees it, and the result stays
        // empty.
        zip_discard(archive);
    } else if (zip_source_open(buffer) == 0) {
        std::byte chunk[65536];
        zip_int64_t n = 0;
        while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0) out.insert(out.end(), chunk, chunk + n);
        zip_source_close(buffer);
    }
    // Drops the reference kept above, on the failure path as well.
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Without a first byte there is nothing to select a part with.
    if (size < 1) return 0;
    auto parts = templateParts();
    // A first byte of 7 gives 7 % 5 = 2, the workbook relationships; an input of one byte leaves
    // the chosen part empty.
    parts[data[0] % parts.size()].text.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<std::byte> bytes = zipParts(parts);
    try {
        const sheetio::Workbook book = sheetio::ReadXlsxBytes(bytes);
        for (std::size_t s = 1; s <= book.sheetCount(); ++s) {
            const sheetio::Sheet& sheet = book.sheet(s);
            (void)sheet.usedRange();
            // The first sheetio::Error thrown by a read ends the whole visit, so later cells of
            // that input are not read.
            for (const sheetio::Cell* cell : sheet.cells()) {
                (void)sheet.kindCode(cell->row, cell->col);
                (void)sheet.readReal(cell->row, cell->col);
                (void)sheet.readText(cell->row, cell->col);
                (void)sheet.readInt(cell->row, cell->col);
            }
        }
    } catch (const sheetio::Error&) {
    }
    return 0;
}
