/*
 * Rebuilds a workbook from the helper's byte stream, however the pipe cuts it into pieces. Feed
 * appends the new bytes to a pending buffer, checks the header once and calls Record until a
 * record is incomplete or the end tag has been read. Record consumes one record, checks it and
 * adds a sheet or a cell to the workbook, while running totals of cells and text bytes are held
 * against the options' budgets. Finish hands the workbook over only after the end tag.
 */
#include "modelfile/sheetio/xlsStream.h"

#include <cmath>
#include <cstring>

#include "modelfile/sheetio/textCodec.h"

namespace sheetio::xlsstream {

namespace {

// Fields stand at odd offsets, such as the row at byte 1 of a record, where reading through a cast
// pointer would be undefined; memcpy has no such demand. Callers check first that the bytes are
// there.
template <typename T>
T Load(const char* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

Decoder::Decoder(std::string displayName, const ReadOptions& options)
    : m_name(std::move(displayName))
    , m_options(options)
{
}

void Decoder::Damaged(const std::string& detail) const
{
    throw Error(Error::Kind::Damaged,
        "O arquivo \"" + m_name + "\" está danificado e não pode ser lido: " + detail + ".", detail);
}

void Decoder::TooLarge(const std::string& figure) const
{
    throw Error(Error::Kind::TooLarge, "O arquivo \"" + m_name + "\" é grande demais para ser aberto: " + figure + ".",
        figure);
}

void Decoder::Feed(std::span<const std::byte> bytes)
{
    if (bytes.empty()) return;
    if (m_ended) Damaged("o leitor de xls enviou dados depois do fim");
    m_pending.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!m_headerSeen) {
        // The header itself may arrive in pieces; nothing is judged until all of it is here.
        if (m_pending.size() < kHeader.size()) return;
        if (std::string_view(m_pending).substr(0, kHeader.size()) != kHeader) {
            Damaged("o leitor de xls respondeu num formato desconhecido");
        }
        m_headerSeen = true;
        m_offset = kHeader.size();
    }
    // Record moves m_offset past what it consumed and leaves it at the start of an incomplete
    // record.
    while (!m_ended && Record()) {
    }
    if (m_ended && m_offset != m_pending.size()) Damaged("o leitor de xls enviou dados depois do fim");
    // Keep only the incomplete record's bytes.
    m_pending.erase(0, m_offset);
    m_offset = 0;
}

bool Decoder::Record()
{
    const std::size_t left = m_pending.size() - m_offset;
    if (left < 1) return false;
    const char* at = m_pending.data() + m_offset;
    const char tag = at[0];
    const auto need = [&](std::size_t size) { return left >= size; };
    // Checks and counts one cell. It runs only once the record is complete, since an incomplete
    // one is parsed again on the next Feed and would be counted twice.
    const auto address = [&](std::uint32_t row, std::uint16_t col) {
        if (!m_sheet) Damaged("o leitor de xls enviou uma célula antes de uma planilha");
        if (row < 1 || row > codec::kMaxRow || col < 1 || col > codec::kMaxCol) {
            Damaged("o leitor de xls enviou uma célula fora da grade");
        }
        if (++m_cells > m_options.maxCells) TooLarge("mais de " + std::to_string(m_options.maxCells) + " células");
    };
    switch (tag) {
    case 'S': {
        if (!need(5)) return false;
        const auto length = Load<std::uint32_t>(at + 1);
        // 31 characters of at most four UTF-8 bytes make 124. The test comes before the wait for
        // the name, so a false length is refused without buffering towards it.
        if (length > 4 * 31) Damaged("nome de planilha longo demais");
        if (!need(5 + std::size_t{length})) return false;
        const std::string name(at + 5, length);
        if (m_workbook.sheetCount() >= 4096) TooLarge("mais de 4.096 planilhas");
        try {
            // Later cells go to this sheet until the next 'S'. Whatever addSheet rejects becomes a
            // damaged file here.
            m_sheet = &m_workbook.addSheet(name);
        } catch (const Error&) {
            Damaged("nome de planilha inválido ou repetido: \"" + codec::sanitizeUtf8(name) + "\"");
        }
        m_offset += 5 + std::size_t{length};
        return true;
    }
    case 'N': {
        // Tag 1, row 4, column 2 and value 8 bytes.
        if (!need(15)) return false;
        Cell cell;
        cell.row = Load<std::uint32_t>(at + 1);
        cell.col = Load<std::uint16_t>(at + 5);
        const double number = Load<double>(at + 7);
        address(cell.row, static_cast<std::uint16_t>(cell.col));
        if (!std::isfinite(number)) Damaged("número inválido na célula " + codec::cellName(cell.row, cell.col));
        cell.number = number;
        // The helper sends integers as doubles too, so the type is recovered from the value: 3.0
        // becomes Int, while 3.5 and 2147483648.0 become Real.
        cell.type = std::trunc(number) == number && number >= -2147483648.0 && number <= 2147483647.0
            ? Cell::Type::Int
            : Cell::Type::Real;
        m_sheet->putRead(std::move(cell));
        m_offset += 15;
        return true;
    }
    case 'T': {
        if (!need(11)) return false;
        const auto row = Load<std::uint32_t>(at + 1);
        const auto col = Load<std::uint16_t>(at + 5);
        const auto length = Load<std::uint32_t>(at + 7);
        if (length > kMaxTextBytes) Damaged("texto longo demais na célula " + codec::cellName(row, col));
        if (!need(11 + std::size_t{length})) return false;
        address(row, col);
        // The budget counts bytes as received, before sanitizing.
        m_textBytes += length;
        if (m_textBytes > m_options.maxTextBytes) {
            TooLarge("textos de mais de " + std::to_string(m_options.maxTextBytes) + " bytes");
        }
        Cell cell;
        cell.row = row;
        cell.col = col;
        cell.type = Cell::Type::Text;
        cell.text = codec::sanitizeUtf8(std::string_view(at + 11, length));
        m_offset += 11 + std::size_t{length};
        // An empty text adds no cell, though it has counted towards the cell budget.
        if (!cell.text.empty()) m_sheet->putRead(std::move(cell));
        return true;
    }
    case 'R': {
        if (!need(6)) return false;
        const auto kind = Load<std::uint8_t>(at + 1);
        const auto length = Load<std::uint32_t>(at + 2);
        if (length > kMaxDetailBytes) Damaged("o leitor de xls respondeu num formato desconhecido");
        if (!need(6 + std::size_t{length})) return false;
        const std::string detail = codec::sanitizeUtf8(std::string_view(at + 6, length));
        m_offset += 6 + std::size_t{length};
        // The two helpers called below throw and need no break; a kind outside the three falls out
        // of the switch and is refused as an unknown format.
        switch (static_cast<RefusalKind>(kind)) {
        case RefusalKind::Encrypted:
            throw Error(Error::Kind::Encrypted,
                "O arquivo \"" + m_name + "\" está protegido por senha e não pode ser lido.", detail);
        case RefusalKind::TooLarge: TooLarge(detail);
        case RefusalKind::Damaged: Damaged(detail);
        }
        Damaged("o leitor de xls respondeu num formato desconhecido");
    }
    case 'E':
        m_offset += 1;
        // Feed stops here and refuses any byte that follows the tag.
        m_ended = true;
        return true;
    default: Damaged("o leitor de xls respondeu num formato desconhecido");
    }
}

Workbook Decoder::Finish()
{
    if (!m_ended) Damaged("a leitura da planilha do Excel 97-2003 não chegou ao fim");
    // The workbook is moved out, so the decoder is spent after this call.
    return std::move(m_workbook);
}

} // namespace sheetio::xlsstream
