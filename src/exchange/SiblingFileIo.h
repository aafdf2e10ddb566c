#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <new>
#include <span>
#include <vector>

#include "exchange/SiblingFileError.h"
#include "modelfile/sheetio/sheetio.h"

// The disk side of the sibling model files, shared by their readers and
// writers. The sibling products' limit on rows (their message 407) bounds
// every count taken from a file.
namespace sibling_file_io {

inline constexpr std::int32_t kMaxRows = 64'000;

// The first `maxBytes` bytes of the file (all of it when shorter), read at
// once. Anything but a regular file is refused before it is opened, so that
// a pipe or a device can never block the program.
bool ReadPrefix(const std::filesystem::path& path, std::uint64_t maxBytes, std::vector<std::byte>& bytes,
    SiblingFileError& error);

// Replaces the file with `content` through the program's one atomic save: a
// failure leaves the previous file as it was.
bool Replace(const std::filesystem::path& path, std::span<const std::byte> content,
    const sheetio::WriteOptions& options, SiblingFileError& error);

// Stores the reason when the caller asked for it; returns false for the
// routines' `return Fail(...)`.
bool Fail(SiblingFileError* out, SiblingFileError reason);

// The writers' common form: the main record, then exactly `Nd` rows and
// `NdProj` rows to project, built whole in memory. A writer refuses what its
// reader would refuse: arrays that do not match the counts
// (InconsistentInput) or counts beyond the limit (CountOutOfRange).
template <class Header, class Row, class ProjRow>
bool EncodeRecords(const Header& header, const std::vector<Row>& rows, const std::vector<ProjRow>& projRows,
    std::vector<std::byte>& bytes, SiblingFileError* error)
{
    bytes.clear();
    if (header.Nd < 0 || header.NdProj < 0 || rows.size() != std::size_t(header.Nd)
        || projRows.size() != std::size_t(header.NdProj))
        return Fail(error, SiblingFileError::InconsistentInput);
    if (header.Nd > kMaxRows || header.NdProj > kMaxRows)
        return Fail(error, SiblingFileError::CountOutOfRange);
    try {
        bytes.resize(Header::kSize + rows.size() * Row::kSize + projRows.size() * ProjRow::kSize);
    } catch (const std::bad_alloc&) {
        return Fail(error, SiblingFileError::WriteFailed);
    }
    const std::span all(bytes);
    header.Encode(all.template first<Header::kSize>());
    std::size_t at = Header::kSize;
    for (const Row& row : rows) {
        row.Encode(all.subspan(at).template first<Row::kSize>());
        at += Row::kSize;
    }
    for (const ProjRow& row : projRows) {
        row.Encode(all.subspan(at).template first<ProjRow::kSize>());
        at += ProjRow::kSize;
    }
    if (error)
        *error = SiblingFileError::None;
    return true;
}

// EncodeRecords, then Replace: nothing is written when the records are
// refused.
template <class Header, class Row, class ProjRow>
bool WriteRecords(const std::filesystem::path& path, const Header& header, const std::vector<Row>& rows,
    const std::vector<ProjRow>& projRows, const sheetio::WriteOptions& options, SiblingFileError* error)
{
    std::vector<std::byte> bytes;
    if (!EncodeRecords(header, rows, projRows, bytes, error))
        return false;
    SiblingFileError reason = SiblingFileError::None;
    if (!Replace(path, bytes, options, reason))
        return Fail(error, reason);
    return true;
}

} // namespace sibling_file_io
