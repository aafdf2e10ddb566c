/*
 * Packs grid cells into a binary payload with a text copy beside it, and unpacks that payload into
 * existing cells. Encode writes a header, then each row as a cell count followed by its cells.
 * Decode must read in exactly that order; it goes through the bytes twice, first into scratch
 * cells to check them and then into the targets.
 */
#include "kit/GridCellsMime.h"

#include "kit/CBCGPGridItemEx.h"

#include <QBuffer>
#include <QDataStream>
#include <QMimeData>
#include <QStringList>

namespace {

constexpr quint32 kMagic = 0x414D4743; // "AMGC"
constexpr quint32 kVersion = 1;
// Far beyond any grid the program shows; a damaged count is refused.
constexpr quint32 kMaxCells = 1u << 24;

void Prepare(QDataStream& stream)
{
    // Version and byte order are fixed so that writer and reader agree whichever Qt version or
    // machine each runs on. Both sides have to call this before the first value.
    stream.setVersion(QDataStream::Qt_6_0);
    stream.setByteOrder(QDataStream::LittleEndian);
}

} // namespace

QMimeData* GridCellsMime::Encode(const std::vector<std::vector<const CBCGPGridItemEx*>>& rows)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    Prepare(out);
    out << kMagic << kVersion << static_cast<quint32>(rows.size());
    QStringList lines;
    // Stands in for null cells, which keeps the later cells of the row in their columns.
    const CBCGPGridItemEx empty;
    for (const auto& row : rows) {
        out << static_cast<quint32>(row.size());
        QStringList fields;
        for (const CBCGPGridItemEx* cell : row) {
            (cell ? cell : &empty)->WriteToArchive(out);
            fields << (cell ? cell->GetLabel() : QString());
        }
        lines << fields.join(QLatin1Char('\t'));
    }
    auto* mime = new QMimeData;
    mime->setData(kMimeType, payload);
    mime->setText(lines.join(QLatin1Char('\n')));
    return mime;
}

bool GridCellsMime::Decode(const QMimeData& mime,
                           const std::vector<std::vector<CBCGPGridItemEx*>>& targets, bool testMode)
{
    if (!mime.hasFormat(kMimeType))
        return false;
    const QByteArray payload = mime.data(kMimeType);

    // First pass reads everything into scratch cells: a damaged payload is
    // found before any target changes.
    QDataStream in(payload);
    Prepare(in);
    quint32 magic = 0, version = 0, rowCount = 0;
    in >> magic >> version >> rowCount;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion || rowCount > kMaxCells)
        return false;
    std::vector<std::vector<CBCGPGridItemEx>> read;
    quint32 total = 0;
    for (quint32 r = 0; r < rowCount; ++r) {
        quint32 columns = 0;
        in >> columns;
        // The total was within the limit before this addition, so the sum can wrap only when
        // columns is itself too large, and the next test refuses that too.
        total += columns;
        if (in.status() != QDataStream::Ok || columns > kMaxCells || total > kMaxCells)
            return false;
        std::vector<CBCGPGridItemEx> row;
        for (quint32 c = 0; c < columns; ++c) {
            CBCGPGridItemEx cell;
            if (!cell.ReadFromArchive(in, false))
                return false;
            row.push_back(std::move(cell));
        }
        read.push_back(std::move(row));
    }
    // Test mode ends here, after the full check, so true means that a real call would accept the
    // payload.
    if (testMode)
        return true;

    // Second pass: the same bytes into the targets, which keep their own
    // decimals and alignment.
    QDataStream again(payload);
    Prepare(again);
    // The header is read again only to move the stream to the first row.
    again >> magic >> version >> rowCount;
    for (std::size_t r = 0; r < read.size(); ++r) {
        quint32 columns = 0;
        again >> columns;
        for (std::size_t c = 0; c < read[r].size(); ++c) {
            CBCGPGridItemEx* target =
                r < targets.size() && c < targets[r].size() ? targets[r][c] : nullptr;
            // A cell without a target must still be read, or the next one would start at the wrong
            // byte. With three cells in a row and two targets, the third goes into scratch.
            CBCGPGridItemEx scratch;
            (target ? target : &scratch)->ReadFromArchive(again, false);
        }
    }
    return true;
}
