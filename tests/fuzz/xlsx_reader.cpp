// Bytes of any kind given to the xlsx reader: success or sheetio::Error are
// the only outcomes allowed; anything else (crash, other exception, hang,
// sanitizer report) is a fault.
#include <cstddef>
#include <cstdint>
#include <span>

#include "modelfile/sheetio/sheetio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const sheetio::Workbook book =
            sheetio::ReadXlsxBytes(std::span(reinterpret_cast<const std::byte*>(data), size));
        for (std::size_t s = 1; s <= book.sheetCount(); ++s) {
            const sheetio::Sheet& sheet = book.sheet(s);
            (void)sheet.usedRange();
            for (const sheetio::Cell* cell : sheet.cells()) {
                (void)sheet.kindCode(cell->row, cell->col);
                (void)sheet.readReal(cell->row, cell->col);
                (void)sheet.readText(cell->row, cell->col);
                (void)sheet.readInt(cell->row, cell->col); // may refuse a number beyond int32
            }
        }
    } catch (const sheetio::Error&) {
    }
    return 0;
}
