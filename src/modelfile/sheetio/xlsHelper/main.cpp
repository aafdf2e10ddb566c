// ameldo-xlsread: reads one legacy workbook (.xls) with freexl and sends its
// cells to the program over standard output (see xlsStream.h). freexl has
// crashed and read out of bounds on damaged files; in this process a fault
// ends the helper, and the program only sees a refused file.
//   ameldo-xlsread <file> <largest number of cells>
#include <freexl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "modelfile/sheetio/biffClaims.h"
#include "modelfile/sheetio/xlsStream.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AMELDO_HELPER_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define AMELDO_HELPER_SANITIZED 1
#endif

namespace {

using sheetio::xlsstream::RefusalKind;
using sheetio::xlsstream::Writer;

constexpr rlim_t kCpuSeconds = 60;
// The whole file is read once for the checks below; larger is no workbook
// of the old format (its limit is 65,536 rows × 256 columns).
constexpr std::uintmax_t kMaxFileBytes = 512ull * 1024 * 1024;
// Claimed grids up to this many cells are opened whatever they hold (a
// sparse survey sheet, a formatted block); beyond it the records must hold
// one cell in kSparseRatio of the claim.
constexpr std::uint64_t kSparseFloor = 1u << 20;
constexpr std::uint64_t kSparseRatio = 16;

void Limit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    setrlimit(resource, &limit);
}

struct FreexlCloser {
    void operator()(const void* handle) const { freexl_close(handle); }
};

// An xlsx saved with a password is an OLE2 container holding the streams
// "EncryptionInfo" and "EncryptedPackage"; freexl finds no workbook in it.
bool IsEncryptedPackage(const std::string& bytes)
{
    std::string name;
    for (const char c : std::string_view("EncryptedPackage")) {
        name += c;
        name += '\0';
    }
    return bytes.find(name) != std::string::npos;
}

int Run(const char* path, std::uint64_t maxCells, Writer& out)
{
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            out.Refuse(RefusalKind::Damaged, "o arquivo não pôde ser lido");
            return 0;
        }
        in.seekg(0, std::ios::end);
        const auto size = static_cast<std::uintmax_t>(in.tellg());
        if (size > kMaxFileBytes) {
            out.Refuse(RefusalKind::TooLarge, "arquivo de mais de " + std::to_string(kMaxFileBytes) + " bytes");
            return 0;
        }
        in.seekg(0);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto claims = sheetio::ReadBiffClaims(bytes);
    if (claims) {
        if (claims->sheets > 4096) {
            out.Refuse(RefusalKind::TooLarge, "mais de 4.096 planilhas");
            return 0;
        }
        if (claims->largestCells > claims->gridCells) {
            out.Refuse(RefusalKind::Damaged, "as dimensões das planilhas admitem duas leituras: "
                    + std::to_string(claims->gridCells) + " ou " + std::to_string(claims->largestCells) + " células");
            return 0;
        }
        if (claims->gridCells > maxCells) {
            out.Refuse(RefusalKind::TooLarge, "as planilhas declaram " + std::to_string(claims->gridCells)
                    + " células, e o limite é " + std::to_string(maxCells));
            return 0;
        }
        // freexl allocates and clears a slot for every claimed cell as it
        // opens the file (tens of bytes each), before a cell is read: a few
        // kilobytes claiming millions of cells would cost seconds and
        // gigabytes. A sheet that large holds a fair share of its cells.
        if (claims->gridCells > kSparseFloor && claims->gridCells / kSparseRatio > claims->heldCells) {
            out.Refuse(RefusalKind::Damaged, "as dimensões das planilhas declaram " + std::to_string(claims->gridCells)
                    + " células, mas o arquivo guarda só " + std::to_string(claims->heldCells));
            return 0;
        }
    }

    const void* raw = nullptr;
    const int opened = freexl_open(path, &raw);
    std::unique_ptr<const void, FreexlCloser> handle(raw);
    if (opened != FREEXL_OK) {
        if (IsEncryptedPackage(bytes)) {
            out.Refuse(RefusalKind::Encrypted, "pacote cifrado");
        } else {
            out.Refuse(RefusalKind::Damaged,
                "a planilha do Excel 97-2003 não pôde ser aberta (freexl " + std::to_string(opened) + ")");
        }
        return 0;
    }
    bytes = std::string();
    unsigned int info = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        out.Refuse(RefusalKind::Encrypted, "planilha protegida por senha");
        return 0;
    }
    unsigned int sheetCount = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK) {
        out.Refuse(RefusalKind::Damaged, "sem lista de planilhas");
        return 0;
    }
    if (sheetCount > 4096) {
        out.Refuse(RefusalKind::TooLarge, "mais de 4.096 planilhas");
        return 0;
    }
    // freexl sizes each sheet from its own reading of the DIMENSIONS records,
    // which can differ from the file's records as read above (a record of
    // a length neither BIFF5 nor BIFF8 gives): a 22 KB file claiming 651
    // cells then had freexl walk a grid of 983,296 x 10. The file's own
    // claims bound the sheets, so such a file is refused before any of it.
    std::uint64_t gridBudget = claims ? std::min(maxCells, claims->gridCells) : maxCells;
    for (unsigned short s = 0; s < sheetCount; ++s) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(raw, s, &name) != FREEXL_OK || !name) {
            out.Refuse(RefusalKind::Damaged, "planilha sem nome");
            return 0;
        }
        out.Sheet(name);
        if (freexl_select_active_worksheet(raw, s) != FREEXL_OK) {
            out.Refuse(RefusalKind::Damaged, "planilha ilegível");
            return 0;
        }
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(raw, &rows, &cols) != FREEXL_OK) {
            out.Refuse(RefusalKind::Damaged, "dimensões ilegíveis");
            return 0;
        }
        rows = std::min<unsigned int>(rows, 1048576);
        const std::uint64_t grid = static_cast<std::uint64_t>(rows) * cols;
        if (grid > gridBudget) {
            if (claims && grid <= maxCells) {
                out.Refuse(RefusalKind::Damaged, "a planilha \"" + std::string(name) + "\" teria " + std::to_string(grid)
                        + " células, mais do que as " + std::to_string(claims->gridCells)
                        + " que o arquivo declara");
            } else {
                out.Refuse(RefusalKind::TooLarge, "planilhas com células demais");
            }
            return 0;
        }
        gridBudget -= grid;
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols && c < 16384; ++c) {
                FreeXL_CellValue value;
                // A cell freexl cannot read is part of a damaged file: skipped,
                // it would leave a count or a value empty and the model would
                // open with less than the file holds.
                if (freexl_get_cell_value(raw, r, c, &value) != FREEXL_OK) {
                    out.Refuse(RefusalKind::Damaged, "a célula da linha " + std::to_string(r + 1) + ", coluna "
                            + std::to_string(c + 1) + " da planilha \"" + name + "\" não pôde ser lida");
                    return 0;
                }
                const auto col = static_cast<std::uint16_t>(c + 1);
                switch (value.type) {
                case FREEXL_CELL_INT: out.Number(r + 1, col, value.value.int_value); break;
                case FREEXL_CELL_DOUBLE: out.Number(r + 1, col, value.value.double_value); break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (value.value.text_value) out.Text(r + 1, col, value.value.text_value);
                    break;
                default: break;
                }
            }
        }
    }
    out.End();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Limit(RLIMIT_CORE, 0);
    Limit(RLIMIT_CPU, kCpuSeconds);
#ifndef AMELDO_HELPER_SANITIZED
    // Memory for freexl's cell table of the largest sheet the budget allows
    // (20,000,000 cells of 24 bytes) and the helper's own buffers.
    // AddressSanitizer reserves terabytes of address space for its shadow, so
    // a sanitized helper goes without this limit.
    Limit(RLIMIT_AS, rlim_t{1536} * 1024 * 1024);
#endif
    if (argc != 3) {
        std::fputs("uso: ameldo-xlsread <arquivo> <células>\n", stderr);
        return 2;
    }
    const std::uint64_t maxCells = std::strtoull(argv[2], nullptr, 10);
    Writer out(stdout);
    try {
        Run(argv[1], maxCells, out);
    } catch (const std::bad_alloc&) {
        out.Refuse(RefusalKind::TooLarge, "memória insuficiente para ler a planilha");
    } catch (const std::exception& e) {
        out.Refuse(RefusalKind::Damaged, e.what());
    }
    return out.Ok() ? 0 : 1;
}
