/*
 * Reads and writes Velkor model files as one main record followed by two runs of fixed-size rows.
 * Reading goes either through ParseVelkorFile, for a whole file in memory, or through
 * ReadVelkorHeader and then ReadVelkorRows, which needs the header from the first call. Both ways
 * check the row counts before DecodeRows reserves memory or cuts the bytes. Writing and encoding
 * are left to the shared record routines.
 */
#include "exchange/VelkorFile.h"

#include <cstdint>

#include "exchange/LittleEndian.h"
#include "exchange/SiblingFileIo.h"
#include "exchange/VelkorLayout.h"

namespace velkor_file {

using sibling_file_io::kMaxRows;

// Taken from the layout table, so the counts can be read from raw bytes before the main record is
// decoded.
constexpr std::size_t kNdOffset = record_layout::Named(velkor_layout::kHeader, "Nd").offset;
constexpr std::size_t kNdProjOffset = record_layout::Named(velkor_layout::kHeader, "NdProj").offset;

// Counts must not be negative here, as the cast would turn -1 into a huge unsigned value. With
// both counts 0 the result is 353,072, the main record alone.
std::uint64_t FileSize(std::int32_t nd, std::int32_t ndProj)
{
    return std::uint64_t(VelkorHeader::kSize) + std::uint64_t(nd) * VelkorRow::kSize
        + std::uint64_t(ndProj) * VelkorProjRow::kSize;
}

// Checks the counts against the bytes at hand; 64-bit sums, so that no count
// can wrap the size.
SiblingFileError CheckRowCounts(std::int32_t nd, std::int32_t ndProj, std::uint64_t available)
{
    // Has to come before FileSize, which relies on non-negative counts. A count of exactly
    // kMaxRows is accepted.
    if (nd < 0 || nd > kMaxRows || ndProj < 0 || ndProj > kMaxRows)
        return SiblingFileError::CountOutOfRange;
    // Only a shortage is an error; surplus bytes pass.
    return FileSize(nd, ndProj) > available ? SiblingFileError::RowsMissing : SiblingFileError::None;
}

// The rows after the main record; the counts are checked already.
void DecodeRows(std::span<const std::byte> bytes, std::int32_t nd, std::int32_t ndProj, std::vector<VelkorRow>& rows,
    std::vector<VelkorProjRow>& projRows)
{
    // Runs on through both loops, so the rows to project start right after the last observation
    // row. With nd = 2 they start at 353,072 + 2 * VelkorRow::kSize.
    std::size_t at = VelkorHeader::kSize;
    rows.clear();
    rows.reserve(static_cast<std::size_t>(nd));
    for (std::int32_t i = 0; i < nd; ++i, at += VelkorRow::kSize)
        rows.push_back(VelkorRow::Decode(bytes.subspan(at).first<VelkorRow::kSize>()));
    projRows.clear();
    projRows.reserve(static_cast<std::size_t>(ndProj));
    for (std::int32_t i = 0; i < ndProj; ++i, at += VelkorProjRow::kSize)
        projRows.push_back(VelkorProjRow::Decode(bytes.subspan(at).first<VelkorProjRow::kSize>()));
}

} // namespace velkor_file

VelkorFileContent ParseVelkorFile(std::span<const std::byte> bytes)
{
    VelkorFileContent content;
    // Both the count loads and first<kSize>() below need a full main record.
    if (bytes.size() < VelkorHeader::kSize) {
        content.error = SiblingFileError::TooShort;
        return content;
    }
    const std::int32_t nd = little_endian::LoadI32(bytes, velkor_file::kNdOffset);
    const std::int32_t ndProj = little_endian::LoadI32(bytes, velkor_file::kNdProjOffset);
    content.error = velkor_file::CheckRowCounts(nd, ndProj, bytes.size());
    // On bad counts the header stays at its defaults and both row arrays stay empty.
    if (!content.Ok())
        return content;
    content.header = VelkorHeader::Decode(bytes.first<VelkorHeader::kSize>());
    velkor_file::DecodeRows(bytes, nd, ndProj, content.rows, content.projRows);
    return content;
}

bool ReadVelkorHeader(const std::filesystem::path& path, VelkorHeader& header, SiblingFileError* error)
{
    std::vector<std::byte> bytes;
    SiblingFileError reason = SiblingFileError::None;
    if (!sibling_file_io::ReadPrefix(path, VelkorHeader::kSize, bytes, reason))
        return sibling_file_io::Fail(error, reason);
    if (bytes.size() < VelkorHeader::kSize)
        return sibling_file_io::Fail(error, SiblingFileError::TooShort);
    // Assigned only after both checks, so a failed read leaves the caller's header as it was. The
    // row counts are not checked here; ReadVelkorRows does that.
    header = VelkorHeader::Decode(std::span(bytes).first<VelkorHeader::kSize>());
    return true;
}

bool ReadVelkorRows(const std::filesystem::path& path, const VelkorHeader& header, std::vector<VelkorRow>& rows,
    std::vector<VelkorProjRow>& projRows, SiblingFileError* error)
{
    // Emptied before any check, so a failure does not leave rows of an earlier file behind.
    rows.clear();
    projRows.clear();
    // The file's size is not known yet; UINT64_MAX as the available size leaves only the range
    // check to fail.
    if (velkor_file::CheckRowCounts(header.Nd, header.NdProj, UINT64_MAX) != SiblingFileError::None)
        return sibling_file_io::Fail(error, SiblingFileError::CountOutOfRange);
    std::vector<std::byte> bytes;
    SiblingFileError reason = SiblingFileError::None;
    // Counts from the start of the file, main record included, because DecodeRows expects its
    // offsets from there. That record is read again but not decoded; the counts come from the
    // header passed in.
    const std::uint64_t needed = velkor_file::FileSize(header.Nd, header.NdProj);
    if (!sibling_file_io::ReadPrefix(path, needed, bytes, reason))
        return sibling_file_io::Fail(error, reason);
    // Tested before the full size, to tell a file without a whole main record from one that only
    // lacks rows.
    if (bytes.size() < VelkorHeader::kSize)
        return sibling_file_io::Fail(error, SiblingFileError::TooShort);
    if (bytes.size() < needed)
        return sibling_file_io::Fail(error, SiblingFileError::RowsMissing);
    velkor_file::DecodeRows(bytes, header.Nd, header.NdProj, rows, projRows);
    return true;
}

bool WriteVelkorFile(const std::filesystem::path& path, const VelkorHeader& header, const std::vector<VelkorRow>& rows,
    const std::vector<VelkorProjRow>& projRows, const sheetio::WriteOptions& options, SiblingFileError* error)
{
    return sibling_file_io::WriteRecords(path, header, rows, projRows, options, error);
}

bool EncodeVelkorFile(const VelkorHeader& header, const std::vector<VelkorRow>& rows,
    const std::vector<VelkorProjRow>& projRows, std::vector<std::byte>& bytes, SiblingFileError* error)
{
    return sibling_file_io::EncodeRecords(header, rows, projRows, bytes, error);
}
