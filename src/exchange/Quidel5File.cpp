/*
 * Turns a model file into a main record and its rows, either from memory in one call or from disk
 * in two steps, where the header read first is handed to the row reader. On both ways the row
 * count is checked before it sizes the row vector, and DecodeRows does the final decoding.
 */
#include "exchange/Quidel5File.h"

#include <cstdint>

#include "exchange/LittleEndian.h"
#include "exchange/Quidel5Layout.h"
#include "exchange/SiblingFileIo.h"

namespace quidel5_file {

// Taken from the layout table by name, so the count can be read without decoding the large header
// first.
constexpr std::size_t kRowCountOffset = record_layout::Named(quidel5_layout::kHeader, "NumLinhas").offset;

SiblingFileError CheckRowCount(std::int32_t count, std::uint64_t available)
{
    if (count < 0 || count > sibling_file_io::kMaxRows)
        return SiblingFileError::CountOutOfRange;
    // Widened to 64 bits before multiplying. Two rows need 144,576 + 2 * 1,880 = 148,336 bytes.
    const std::uint64_t needed = std::uint64_t(Quidel5Header::kSize) + std::uint64_t(count) * Quidel5Row::kSize;
    return needed > available ? SiblingFileError::RowsMissing : SiblingFileError::None;
}

// The rows after the main record; the count is checked already.
void DecodeRows(std::span<const std::byte> bytes, std::int32_t count, std::vector<Quidel5Row>& rows)
{
    rows.clear();
    rows.reserve(static_cast<std::size_t>(count));
    // Row i starts at 144,576 + i * 1,880, so the second one lies at 146,456.
    std::size_t at = Quidel5Header::kSize;
    for (std::int32_t i = 0; i < count; ++i, at += Quidel5Row::kSize)
        rows.push_back(Quidel5Row::Decode(bytes.subspan(at).first<Quidel5Row::kSize>()));
}

} // namespace quidel5_file

Quidel5FileContent ParseQuidel5File(std::span<const std::byte> bytes)
{
    Quidel5FileContent content;
    // This must precede the load of the count, which throws when its four bytes lie outside the
    // span.
    if (bytes.size() < Quidel5Header::kSize) {
        content.error = SiblingFileError::TooShort;
        return content;
    }
    const std::int32_t count = little_endian::LoadI32(bytes, quidel5_file::kRowCountOffset);
    content.error = quidel5_file::CheckRowCount(count, bytes.size());
    if (!content.Ok())
        return content;
    content.header = Quidel5Header::Decode(bytes.first<Quidel5Header::kSize>());
    quidel5_file::DecodeRows(bytes, count, content.rows);
    return content;
}

bool ReadQuidel5Header(const std::filesystem::path& path, Quidel5Header& header, SiblingFileError* error)
{
    std::vector<std::byte> bytes;
    SiblingFileError reason = SiblingFileError::None;
    if (!sibling_file_io::ReadPrefix(path, Quidel5Header::kSize, bytes, reason))
        return sibling_file_io::Fail(error, reason);
    if (bytes.size() < Quidel5Header::kSize)
        return sibling_file_io::Fail(error, SiblingFileError::TooShort);
    // Assigned only after both checks, so a failed read leaves the caller's header as it was.
    header = Quidel5Header::Decode(std::span(bytes).first<Quidel5Header::kSize>());
    return true;
}

bool ReadQuidel5Rows(const std::filesystem::path& path, const Quidel5Header& header, std::vector<Quidel5Row>& rows,
    SiblingFileError* error)
{
    rows.clear();
    const std::int32_t count = header.NumLinhas;
    // The file's size is not known yet, so the maximum stands in for it and only the range of the
    // count can fail.
    if (quidel5_file::CheckRowCount(count, UINT64_MAX) != SiblingFileError::None)
        return sibling_file_io::Fail(error, SiblingFileError::CountOutOfRange);
    const std::uint64_t needed = std::uint64_t(Quidel5Header::kSize) + std::uint64_t(count) * Quidel5Row::kSize;
    std::vector<std::byte> bytes;
    SiblingFileError reason = SiblingFileError::None;
    if (!sibling_file_io::ReadPrefix(path, needed, bytes, reason))
        return sibling_file_io::Fail(error, reason);
    if (bytes.size() < Quidel5Header::kSize)
        return sibling_file_io::Fail(error, SiblingFileError::TooShort);
    // With one announced row, a file of 145,000 bytes ends here, while one of 144,000 already
    // failed as TooShort.
    if (bytes.size() < needed)
        return sibling_file_io::Fail(error, SiblingFileError::RowsMissing);
    quidel5_file::DecodeRows(bytes, count, rows);
    return true;
}
