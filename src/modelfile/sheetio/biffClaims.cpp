/*
 * Walks an OLE2 compound file held in memory to its workbook stream, then scans that stream's
 * records to total what the sheets claim and what they hold. Compound.Open has to succeed first,
 * because it loads the allocation table that every later chain walk depends on. WorkbookStream
 * then finds the stream through the directory and copies it out, from regular sectors or from the
 * mini stream according to its size. Reads are bounds-checked, and a container that breaks a rule
 * yields no claims.
 */
#include "modelfile/sheetio/biffClaims.h"

#include <algorithm>

#include <cstring>
#include <string>
#include <vector>

namespace sheetio {

namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kDimensions = 0x0200;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kMulBlank = 0x00BE;

// The records of BIFF5 and BIFF8 that hold one cell.
bool HoldsOneCell(std::uint16_t id)
{
    switch (id) {
    case 0x0006: // FORMULA
    case 0x00D6: // RSTRING
    case 0x00FD: // LABELSST
    case 0x0201: // BLANK
    case 0x0203: // NUMBER
    case 0x0204: // LABEL
    case 0x0205: // BOOLERR
    case 0x027E: // RK
        return true;
    default:
        return false;
    }
}

// Copies with memcpy because the fields may be unaligned. On a failed read the value keeps what it
// held, so callers that ignore the result rely on their own initial value.
template <typename T>
bool Load(std::string_view bytes, std::size_t at, T& value)
{
    // Subtracting after the first test avoids the overflow that at + sizeof(T) could have.
    if (at > bytes.size() || bytes.size() - at < sizeof(T)) return false;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return true;
}

// The compound file: sectors, the allocation table and the directory, each
// chain followed with a step limit so that a loop in the table ends.
class Compound {
public:
    // Only a view is kept, so the file's bytes must outlive this object.
    explicit Compound(std::string_view file)
        : m_file(file)
    {
    }

    bool Open()
    {
        std::uint16_t shift = 0;
        std::uint16_t miniShift = 0;
        if (!Load(m_file, 0x1E, shift) || !Load(m_file, 0x20, miniShift)) return false;
        // Sectors are 512 or 4096 bytes. The mini shift must be 6, because Mini works with fixed
        // 64-byte sectors.
        if ((shift != 9 && shift != 12) || miniShift != 6) return false;
        m_sectorSize = std::size_t{1} << shift;
        std::uint32_t fatSectors = 0;
        std::uint32_t difatFirst = 0;
        std::uint32_t difatCount = 0;
        if (!Load(m_file, 0x2C, fatSectors) || !Load(m_file, 0x30, m_directoryFirst)
            || !Load(m_file, 0x3C, m_miniFatFirst) || !Load(m_file, 0x44, difatFirst)
            || !Load(m_file, 0x48, difatCount)) {
            return false;
        }
        // A table cannot have more sectors than the file, which bounds the lists built below
        // whatever the header claims.
        const std::size_t sectors = m_file.size() / m_sectorSize;
        if (fatSectors > sectors) return false;
        std::vector<std::uint32_t> fatList;
        // The header itself lists the first 109 table sectors; larger files continue the list in
        // the sectors read next.
        for (std::size_t k = 0; k < 109 && fatList.size() < fatSectors; ++k) {
            std::uint32_t s = 0;
            if (!Load(m_file, 0x4C + 4 * k, s)) return false;
            fatList.push_back(s);
        }
        std::uint32_t difat = difatFirst;
        // The last entry of each such sector links to the next one, so 512 bytes hold 128 entries,
        // of which 127 are table sectors.
        const std::size_t perSector = m_sectorSize / 4 - 1;
        for (std::uint32_t n = 0; fatList.size() < fatSectors && n < difatCount && n <= sectors; ++n) {
            for (std::size_t k = 0; k < perSector && fatList.size() < fatSectors; ++k) {
                std::uint32_t s = 0;
                if (!Load(m_file, Offset(difat) + 4 * k, s)) return false;
                fatList.push_back(s);
            }
            if (!Load(m_file, Offset(difat) + 4 * perSector, difat)) return false;
        }
        if (fatList.size() < fatSectors) return false;
        m_fat.reserve(fatList.size() * (m_sectorSize / 4));
        for (const std::uint32_t s : fatList) {
            const std::size_t at = Offset(s);
            // The whole sector is checked once, so the loads below cannot fail.
            if (at > m_file.size() || m_file.size() - at < m_sectorSize) return false;
            for (std::size_t k = 0; k < m_sectorSize / 4; ++k) {
                std::uint32_t next = 0;
                Load(m_file, at + 4 * k, next);
                m_fat.push_back(next);
            }
        }
        return true;
    }

    // A whole chain of regular sectors, cut at `size` bytes.
    bool Chain(std::uint32_t first, std::uint64_t size, std::string& out) const
    {
        out.clear();
        std::uint32_t s = first;
        for (std::size_t steps = 0; s != kEndOfChain && out.size() < size; ++steps) {
            // A chain without a loop visits each table entry at most once, so more steps than
            // entries means the chain loops.
            if (steps > m_fat.size() || s >= m_fat.size()) return false;
            const std::size_t at = Offset(s);
            if (at > m_file.size() || m_file.size() - at < m_sectorSize) return false;
            out.append(m_file.substr(at, m_sectorSize));
            s = m_fat[s];
        }
        if (out.size() < size) return false;
        // Sectors are appended whole: 1000 bytes take two of 512, and the last 24 bytes are cut
        // off here.
        out.resize(static_cast<std::size_t>(size));
        return true;
    }

    // The stream named "Workbook" (BIFF8) or "Book" (BIFF5).
    bool WorkbookStream(std::string& out) const
    {
        std::string directory;
        // The directory's length is measured by walking its chain first, since Chain needs a size
        // to stop at.
        if (!Chain(m_directoryFirst, FullChainBytes(m_directoryFirst), directory)) return false;
        std::uint32_t rootFirst = 0;
        std::uint64_t rootSize = 0;
        for (std::size_t at = 0; at + 128 <= directory.size(); at += 128) {
            const std::string_view entry(directory.data() + at, 128);
            std::uint16_t nameBytes = 0;
            Load(entry, 64, nameBytes);
            const auto type = static_cast<std::uint8_t>(entry[66]);
            std::uint32_t first = 0;
            std::uint32_t size = 0;
            Load(entry, 116, first);
            Load(entry, 120, size);
            // The root entry tells where the mini stream lies. It comes first in the directory, so
            // these values are set before a small workbook stream needs them.
            if (type == 5) {
                rootFirst = first;
                rootSize = size;
            }
            if (type != 2 || nameBytes < 2 || nameBytes > 64) continue;
            std::string name;
            // The length counts the closing null character.
            for (std::size_t k = 0; k + 2 <= std::size_t{nameBytes} - 2; k += 2) {
                // Names are UTF-16 with the low byte first. "Workbook" has nameBytes 18, of which
                // 16 are read and every second one is kept.
                const auto lo = static_cast<unsigned char>(entry[k]);
                const auto hi = static_cast<unsigned char>(entry[k + 1]);
                if (hi != 0) break;
                name += static_cast<char>(lo);
            }
            if (name != "Workbook" && name != "Book") continue;
            // Streams under 4096 bytes live in the mini stream, whose chains follow a table of
            // their own.
            if (size >= 4096) return Chain(first, size, out);
            return Mini(rootFirst, rootSize, first, size, out);
        }
        return false;
    }

private:
    // The header takes the place of one sector, so with 512-byte sectors, sector 0 starts at 512
    // and sector 2 at 1536.
    std::size_t Offset(std::uint32_t sector) const { return (std::size_t{sector} + 1) * m_sectorSize; }

    // Counts sectors until the next value lies outside the table, as the end mark does; the step
    // limit ends a looping chain.
    std::uint64_t FullChainBytes(std::uint32_t first) const
    {
        std::uint64_t bytes = 0;
        std::uint32_t s = first;
        for (std::size_t steps = 0; s < m_fat.size() && steps <= m_fat.size(); ++steps) {
            bytes += m_sectorSize;
            s = m_fat[s];
        }
        return bytes;
    }

    // A small stream lives in 64-byte sectors of the root entry's stream.
    bool Mini(std::uint32_t rootFirst, std::uint64_t rootSize, std::uint32_t first, std::uint64_t size,
        std::string& out) const
    {
        std::string ministream;
        std::string minifat;
        // The claimed root size is held to the file's size before that much is copied.
        if (rootSize > m_file.size() || !Chain(rootFirst, rootSize, ministream)) return false;
        if (!Chain(m_miniFatFirst, FullChainBytes(m_miniFatFirst), minifat)) return false;
        out.clear();
        std::uint32_t s = first;
        const std::size_t entries = minifat.size() / 4;
        for (std::size_t steps = 0; s != kEndOfChain && out.size() < size; ++steps) {
            if (steps > entries || s >= entries || s == kFreeSector) return false;
            // No header precedes mini sectors: number 3 starts at byte 192 of the mini stream.
            const std::size_t at = std::size_t{s} * 64;
            if (at + 64 > ministream.size()) return false;
            out.append(ministream, at, 64);
            // The offset is computed before the call overwrites s, so s can serve as both the
            // index and the result.
            Load(std::string_view(minifat), std::size_t{s} * 4, s);
        }
        if (out.size() < size) return false;
        out.resize(static_cast<std::size_t>(size));
        return true;
    }

    std::string_view m_file;
    std::size_t m_sectorSize = 512;
    std::uint32_t m_directoryFirst = 0;
    std::uint32_t m_miniFatFirst = kEndOfChain;
    std::vector<std::uint32_t> m_fat;
};

} // namespace

std::optional<BiffClaims> ReadBiffClaims(std::string_view file)
{
    Compound compound(file);
    std::string stream;
    if (!compound.Open() || !compound.WorkbookStream(stream)) return std::nullopt;

    BiffClaims claims;
    // Each record is a 4-byte head with id and length, then its data.
    for (std::size_t at = 0; at + 4 <= stream.size();) {
        std::uint16_t id = 0;
        std::uint16_t length = 0;
        Load(std::string_view(stream), at, id);
        Load(std::string_view(stream), at + 2, length);
        // A record that runs past the end gets shortened data, so the sizes below are tested on
        // data and not on length.
        const std::string_view data = std::string_view(stream).substr(at + 4, length);
        if (id == kBoundSheet) ++claims.sheets;
        if (HoldsOneCell(id)) ++claims.heldCells;
        // Row and first column, the cells (6 bytes each for MULRK, 2 for
        // MULBLANK), then the last column.
        if (id == kMulRk && data.size() > 6) claims.heldCells += (data.size() - 6) / 6;
        // Three blanks make 4 + 3 * 2 + 2 = 12 bytes, and (12 - 6) / 2 gives 3 again.
        if (id == kMulBlank && data.size() > 6) claims.heldCells += (data.size() - 6) / 2;
        if (id == kDimensions) {
            // BIFF8: 32-bit first and last-plus-one row; BIFF5: 16-bit.
            std::uint64_t biff8 = 0;
            // Both layouts are worked out where the length allows, and a record too short for
            // either adds 0.
            std::uint64_t biff5 = 0;
            if (data.size() >= 12) {
                std::uint32_t last = 0;
                std::uint16_t cols = 0;
                Load(data, 4, last);
                Load(data, 10, cols);
                // Widened first, since a 32-bit row count times the columns can exceed 32 bits.
                biff8 = std::uint64_t{last} * cols;
            }
            if (data.size() >= 10) {
                std::uint16_t last = 0;
                std::uint16_t cols = 0;
                Load(data, 2, last);
                Load(data, 6, cols);
                biff5 = std::uint64_t{last} * cols;
            }
            // A full BIFF8 record has 14 bytes. One of 10 bytes with last row 100 and 8 columns
            // adds 800 to both sums; one of 12 may add more to largestCells.
            claims.gridCells += data.size() >= 14 ? biff8 : biff5;
            claims.largestCells += data.size() >= 14 ? biff8 : std::max(biff5, biff8);
        }
        at += 4 + std::size_t{length};
    }
    return claims;
}

} // namespace sheetio
