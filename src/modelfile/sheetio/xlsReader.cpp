#include "modelfile/sheetio/xlsReader.h"

#include <freexl.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>

#include "modelfile/sheetio/textCodec.h"

namespace sheetio {

namespace {

struct FreexlCloser {
    void operator()(const void* handle) const { freexl_close(handle); }
};

// An xlsx saved with a password is an OLE2 container holding the streams
// "EncryptionInfo" and "EncryptedPackage"; freexl finds no workbook in it.
bool isEncryptedPackage(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string name;
    for (const char c : std::string_view("EncryptedPackage")) {
        name += c;
        name += '\0';
    }
    return bytes.find(name) != std::string::npos;
}

} // namespace

XlsReader::XlsReader(std::string displayName, const ReadOptions& options)
    : m_name(std::move(displayName))
    , m_options(options)
{
}

void XlsReader::damaged(const std::string& detail) const
{
    throw Error(Error::Kind::Damaged,
        "O arquivo \"" + m_name + "\" está danificado e não pode ser lido: " + detail + ".");
}

Workbook XlsReader::readFile(const std::filesystem::path& path)
{
    const std::string encrypted = "O arquivo \"" + m_name + "\" está protegido por senha e não pode ser lido.";
    const void* raw = nullptr;
    const int opened = freexl_open(path.c_str(), &raw);
    std::unique_ptr<const void, FreexlCloser> handle(raw);
    if (opened != FREEXL_OK) {
        if (isEncryptedPackage(path)) throw Error(Error::Kind::Encrypted, encrypted);
        damaged("a planilha do Excel 97-2003 não pôde ser aberta (freexl " + std::to_string(opened) + ")");
    }
    unsigned int info = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        throw Error(Error::Kind::Encrypted, encrypted);
    }
    unsigned int sheetCount = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK) damaged("sem lista de planilhas");
    if (sheetCount > 4096) {
        throw Error(Error::Kind::TooLarge, "O arquivo \"" + m_name + "\" é grande demais para ser aberto: mais de 4.096 planilhas.");
    }

    Workbook workbook;
    std::uint64_t cells = 0;
    // freexl is asked for every position of each sheet's declared grid; a
    // crafted file could declare huge grids on thousands of sheets.
    std::uint64_t gridBudget = 10 * std::max<std::uint64_t>(m_options.maxCells, 1);
    for (unsigned short s = 0; s < sheetCount; ++s) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(raw, s, &name) != FREEXL_OK || !name) damaged("planilha sem nome");
        Sheet* sheet = nullptr;
        try {
            sheet = &workbook.addSheet(name);
        } catch (const Error&) {
            damaged("nome de planilha inválido ou repetido: \"" + codec::sanitizeUtf8(name) + "\"");
        }
        if (freexl_select_active_worksheet(raw, s) != FREEXL_OK) damaged("planilha ilegível");
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(raw, &rows, &cols) != FREEXL_OK) damaged("dimensões ilegíveis");
        rows = std::min<unsigned int>(rows, codec::kMaxRow);
        const std::uint64_t grid = static_cast<std::uint64_t>(rows) * cols;
        if (grid > gridBudget) {
            throw Error(Error::Kind::TooLarge,
                "O arquivo \"" + m_name + "\" é grande demais para ser aberto: planilhas com células demais.");
        }
        gridBudget -= grid;
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols && c < codec::kMaxCol; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(raw, r, c, &value) != FREEXL_OK) continue;
                Cell cell;
                cell.row = r + 1;
                cell.col = c + 1u;
                switch (value.type) {
                case FREEXL_CELL_INT:
                case FREEXL_CELL_DOUBLE: {
                    const double number = value.type == FREEXL_CELL_INT ? value.value.int_value : value.value.double_value;
                    if (!std::isfinite(number)) damaged("número inválido na célula " + codec::cellName(cell.row, cell.col));
                    cell.number = number;
                    cell.type = std::trunc(number) == number && number >= -2147483648.0 && number <= 2147483647.0
                        ? Cell::Type::Int
                        : Cell::Type::Real;
                    break;
                }
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (!value.value.text_value) continue;
                    cell.type = Cell::Type::Text;
                    cell.text = codec::sanitizeUtf8(value.value.text_value);
                    if (cell.text.empty()) continue;
                    break;
                default:
                    continue;
                }
                if (++cells > m_options.maxCells) {
                    throw Error(Error::Kind::TooLarge, "O arquivo \"" + m_name + "\" é grande demais para ser aberto: mais de "
                            + std::to_string(m_options.maxCells) + " células.");
                }
                sheet->putRead(std::move(cell));
            }
        }
    }
    return workbook;
}

} // namespace sheetio
