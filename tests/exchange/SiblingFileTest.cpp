// The file routines of the sibling model files: hostile sizes and counts are
// refused before anything is sized from them, and a write is complete or
// absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "exchange/Quidel5File.h"
#include "exchange/TessarynFile.h"
#include "exchange/VelkorFile.h"
#include "support/exchange/LiteralRecord.h"
#include "support/exchange/Quidel5TestFile.h"

namespace fs = std::filesystem;

namespace {

// Byte sizes of the on-disk layout: header first, then the data rows, then the projection rows. A
// file with 2 rows and 1 projection row takes 353'072 + 4'112 + 1'264 = 358'448 bytes.
constexpr std::size_t kVelkorHeader = 353'072;
constexpr std::size_t kVelkorRow = 2'056;
constexpr std::size_t kVelkorProjRow = 1'264;

// Owns a uniquely named folder for one test and deletes it with its contents on destruction. Do
// not copy it: the first copy destroyed would remove the folder under the others. If creation
// fails, the path stays empty.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp overwrites the six X characters in place, so it needs a mutable string rather
        // than a temporary or a literal.
        std::string pattern = (fs::temp_directory_path() / "sibling_codec_XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        // Owner rights are added back first, since a folder without write and search permission
        // could not be emptied. Both calls use the error_code overloads because a destructor must
        // not throw.
        fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Truncation lets a test reuse one path from case to case: a shorter file leaves no tail of the
// longer one before it.
void WriteBytes(const fs::path& path, const std::vector<std::byte>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::byte> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // The streambuf iterators deliver raw characters, so bytes that look like whitespace are kept.
    // The extra parentheses around the first argument stop the line from being parsed as a
    // function declaration.
    const std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> out(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i)
        out[i] = static_cast<std::byte>(chars[i]);
    return out;
}

// Lists whatever lies in the folder, leftover temporary files included. The order is unspecified,
// so callers compare only the number of entries or a single name.
std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A Velkor file of `size` bytes with the two counts, row i's first value
// i + 1 and projection row i's first value 100 + i.
std::vector<std::byte> VelkorBytes(std::size_t size, std::int32_t nd, std::int32_t ndProj)
{
    // The vector starts zeroed, so every byte not set below is 0.
    std::vector<std::byte> bytes(size);
    // A file shorter than the header gets no counts, which also keeps the writes below inside the
    // buffer.
    if (size >= kVelkorHeader) {
        literal_record::PutInt(bytes, 44120, nd);
        literal_record::PutInt(bytes, 44128, ndProj);
    }
    // Only what the file holds: a hostile count must not make the fixture loop.
    const std::int64_t rowsHeld = std::min<std::int64_t>(nd, 64);
    // A negative count makes rowsHeld negative and the loop does not run.
    for (std::int64_t i = 0; i < rowsHeld; ++i) {
        const std::size_t at = kVelkorHeader + std::size_t(i) * kVelkorRow;
        // A value is stored only if its 8 bytes fit. With one row claimed in a header-only file,
        // the row would start at 353'072 and end its first value at 353'080, past the end, so
        // nothing is written.
        if (at + 8 <= size)
            literal_record::PutDouble(bytes, at, double(i) + 1.0);
    }
    // The projection rows follow the claimed data rows, so their offset depends on nd: with nd = 2
    // the first starts at 353'072 + 4'112 = 357'184. A negative nd is excluded because its
    // conversion to size_t would wrap to a huge offset.
    for (std::int64_t i = 0; nd >= 0 && i < std::min<std::int64_t>(ndProj, 64); ++i) {
        const std::size_t at = kVelkorHeader + std::size_t(nd) * kVelkorRow + std::size_t(i) * kVelkorProjRow;
        if (at + 8 <= size)
            literal_record::PutDouble(bytes, at, 100.0 + double(i));
    }
    return bytes;
}

// Comparing names instead of enum values makes a failed expectation print readable text. The
// switch has no default, so compilers that warn about unhandled enumerators can point out a new
// one; a value outside the list gives "?".
std::string Name(SiblingFileError e)
{
    switch (e) {
    case SiblingFileError::None: return "None";
    case SiblingFileError::NotARegularFile: return "NotARegularFile";
    case SiblingFileError::CannotOpen: return "CannotOpen";
    case SiblingFileError::TooShort: return "TooShort";
    case SiblingFileError::CountOutOfRange: return "CountOutOfRange";
    case SiblingFileError::RowsMissing: return "RowsMissing";
    case SiblingFileError::InconsistentInput: return "InconsistentInput";
    case SiblingFileError::WriteFailed: return "WriteFailed";
    case SiblingFileError::AccessDenied: return "AccessDenied";
    case SiblingFileError::DiskFull: return "DiskFull";
    case SiblingFileError::FolderNotWritable: return "FolderNotWritable";
    case SiblingFileError::FolderMissing: return "FolderMissing";
    case SiblingFileError::NameTooLong: return "NameTooLong";
    case SiblingFileError::TargetIsFolder: return "TargetIsFolder";
    }
    return "?";
}

} // namespace

// Runs each case along two routes that must agree: parsing the bytes in memory, and reading the
// same bytes from disk, header first and rows second.
TEST(SiblingFile, VelkorSizesAndCounts)
{
    struct Case {
        const char* what;
        std::size_t size;
        std::int32_t nd;
        std::int32_t ndProj;
        SiblingFileError error;
    };
    // The range check outranks the presence of rows: 64'001 in a file without rows is
    // CountOutOfRange, while 64'000 is still allowed and fails as RowsMissing. Surplus bytes after
    // the last row are accepted.
    const Case cases[] = {
        {"exact size, no rows", kVelkorHeader, 0, 0, SiblingFileError::None},
        {"one byte short", kVelkorHeader - 1, 0, 0, SiblingFileError::TooShort},
        {"one row claimed, none there", kVelkorHeader, 1, 0, SiblingFileError::RowsMissing},
        {"rows, projection rows and 100 extra bytes", kVelkorHeader + 2 * kVelkorRow + kVelkorProjRow + 100, 2, 1,
            SiblingFileError::None},
        {"negative count", kVelkorHeader, -1, 0, SiblingFileError::CountOutOfRange},
        {"one over the limit", kVelkorHeader, 64'001, 0, SiblingFileError::CountOutOfRange},
        {"largest int", kVelkorHeader, 0x7FFFFFFF, 0, SiblingFileError::CountOutOfRange},
        {"negative projection count", kVelkorHeader, 0, -5, SiblingFileError::CountOutOfRange},
        {"the limit in a file without rows", kVelkorHeader, 64'000, 0, SiblingFileError::RowsMissing},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::byte> bytes = VelkorBytes(c.size, c.nd, c.ndProj);
        const fs::path path = folder.path() / "modelo.vkr";
        WriteBytes(path, bytes);

        const VelkorFileContent parsed = ParseVelkorFile(bytes);
        EXPECT_EQ(Name(parsed.error), Name(c.error));

        // The header takes 353'072 bytes in the file, so it is allocated on the heap rather than
        // on the stack.
        auto header = std::make_unique<VelkorHeader>();
        std::vector<VelkorRow> rows;
        std::vector<VelkorProjRow> projRows;
        SiblingFileError error = SiblingFileError::None;
        const bool headerRead = ReadVelkorHeader(path, *header, &error);
        // Without a complete header there are no counts to read rows by, so this case ends here.
        if (c.error == SiblingFileError::TooShort) {
            EXPECT_FALSE(headerRead);
            EXPECT_EQ(Name(error), "TooShort");
            continue;
        }
        // The header read succeeds even when its counts are out of range; they are judged only by
        // ReadVelkorRows below.
        ASSERT_TRUE(headerRead);
        EXPECT_EQ(header->Nd, c.nd);
        const bool rowsRead = ReadVelkorRows(path, *header, rows, projRows, &error);
        EXPECT_EQ(rowsRead, c.error == SiblingFileError::None);
        if (!rowsRead) {
            EXPECT_EQ(Name(error), Name(c.error));
            // A refused read must not hand back part of the rows in either vector.
            EXPECT_TRUE(rows.empty() && projRows.empty());
            continue;
        }
        // parsed is const and rows is not; as_const gives both pointers the same type, which the
        // braced list needs for deduction. The marks i + 1 show that rows come back in order and
        // from the right offsets.
        for (const std::vector<VelkorRow>* content : {&parsed.rows, &std::as_const(rows)}) {
            // The size is asserted, not just expected, because parsed.rows and rows are indexed
            // right after.
            ASSERT_EQ(content->size(), std::size_t(c.nd));
            for (std::size_t i = 0; i < content->size(); ++i)
                EXPECT_EQ((*content)[i].Valores[0], i + 1.0);
        }
        // Marks starting at 100 cannot be confused with the data row marks, so a projection row
        // read from a data row's offset would show up.
        for (const std::vector<VelkorProjRow>* content : {&parsed.projRows, &std::as_const(projRows)}) {
            ASSERT_EQ(content->size(), std::size_t(c.ndProj));
            for (std::size_t i = 0; i < content->size(); ++i)
                EXPECT_EQ((*content)[i].Valores[0], 100.0 + i);
        }
    }
}

TEST(SiblingFile, Quidel5SizesAndCounts)
{
    const Quidel5Row row = Quidel5TestFile::MarkedRow();
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
        SiblingFileError error;
    };
    // A complete file without rows, cut by its last byte, is the longest input that must still
    // count as too short.
    std::vector<std::byte> short1 = Quidel5TestFile::Build(Quidel5TestFile::SampleHeader(0), {});
    short1.pop_back();
    // Build takes the header and the rows separately, so a header can claim two rows while only
    // one follows.
    const Case cases[] = {
        {"one byte short", short1, SiblingFileError::TooShort},
        {"two rows claimed, one there", Quidel5TestFile::Build(Quidel5TestFile::SampleHeader(2), {row}),
            SiblingFileError::RowsMissing},
        {"no rows", Quidel5TestFile::Build(Quidel5TestFile::SampleHeader(0), {}), SiblingFileError::None},
        {"two rows", Quidel5TestFile::Build(Quidel5TestFile::SampleHeader(2), {row, row}), SiblingFileError::None},
        {"negative count", Quidel5TestFile::Build(Quidel5TestFile::SampleHeader(-1), {}),
            SiblingFileError::CountOutOfRange},
        {"one over the limit", Quidel5TestFile::Build(Quidel5TestFile::SampleHeader(64'001), {}),
            SiblingFileError::CountOutOfRange},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = folder.path() / "modelo.qdl";
        WriteBytes(path, c.bytes);
        const Quidel5FileContent parsed = ParseQuidel5File(c.bytes);
        EXPECT_EQ(Name(parsed.error), Name(c.error));

        auto header = std::make_unique<Quidel5Header>();
        std::vector<Quidel5Row> rows;
        SiblingFileError error = SiblingFileError::None;
        const bool headerRead = ReadQuidel5Header(path, *header, &error);
        // Only the short file fails at the header; a bad count passes this step and is refused by
        // ReadQuidel5Rows.
        EXPECT_EQ(headerRead, c.error != SiblingFileError::TooShort);
        if (!headerRead) {
            EXPECT_EQ(Name(error), Name(c.error));
            continue;
        }
        const bool rowsRead = ReadQuidel5Rows(path, *header, rows, &error);
        EXPECT_EQ(rowsRead, c.error == SiblingFileError::None);
        if (!rowsRead) {
            EXPECT_EQ(Name(error), Name(c.error));
            continue;
        }
        // The expected number comes from the header just read from disk, so the count and the rows
        // are checked against each other.
        ASSERT_EQ(rows.size(), std::size_t(header->NumLinhas));
        EXPECT_EQ(parsed.rows.size(), rows.size());
        for (const Quidel5Row& r : rows)
            EXPECT_TRUE(r == row);
    }
}

TEST(SiblingFile, OnlyRegularFilesAreOpened)
{
    TempFolder folder;
    const fs::path fifo = folder.path() / "pipe.vkr";
    // A plain blocking open of a FIFO for reading waits until a writer appears, and none does
    // here. The readers therefore have to refuse it without such an open, or the test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path missing = folder.path() / "missing.vkr";
    struct Case {
        fs::path path;
        SiblingFileError error;
    };
    const Case cases[] = {
        {folder.path(), SiblingFileError::NotARegularFile},
        {fifo, SiblingFileError::NotARegularFile},
        {missing, SiblingFileError::CannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // These headers never come from a file. The row readers get them directly, so each must
        // check the path itself and not rely on an earlier header read.
        auto velkor = std::make_unique<VelkorHeader>();
        auto quidel = std::make_unique<Quidel5Header>();
        std::vector<VelkorRow> rows;
        std::vector<VelkorProjRow> projRows;
        std::vector<Quidel5Row> quidelRows;
        SiblingFileError error = SiblingFileError::None;
        EXPECT_FALSE(ReadVelkorHeader(c.path, *velkor, &error));
        EXPECT_EQ(Name(error), Name(c.error));
        // Reset before each call, so that a code left by the previous reader cannot satisfy the
        // next check.
        error = SiblingFileError::None;
        EXPECT_FALSE(ReadVelkorRows(c.path, *velkor, rows, projRows, &error));
        EXPECT_EQ(Name(error), Name(c.error));
        error = SiblingFileError::None;
        EXPECT_FALSE(ReadQuidel5Header(c.path, *quidel, &error));
        EXPECT_EQ(Name(error), Name(c.error));
        error = SiblingFileError::None;
        EXPECT_FALSE(ReadQuidel5Rows(c.path, *quidel, quidelRows, &error));
        EXPECT_EQ(Name(error), Name(c.error));
    }
}

TEST(SiblingFile, WrittenSizesAndContent)
{
    TempFolder folder;
    auto velkor = std::make_unique<VelkorHeader>();
    velkor->Versao = L"Velkor 1.92";
    velkor->NomeModelo = L"Avaliação de apartamentos";
    velkor->Nd = 3;
    velkor->NdProj = 2;
    std::vector<VelkorRow> rows(3);
    std::vector<VelkorProjRow> projRows(2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The rows get different values (0, 10.5 and 21) and texts, so swapped or repeated rows
        // would fail the comparison below. Accented letters check that non-ASCII text survives the
        // round trip.
        rows[i].Valores[1] = 10.5 * double(i);
        rows[i].Bairro = L"Água Verde " + std::to_wstring(i);
    }
    projRows[1].Valores[42] = -3.25;
    const fs::path vkr = folder.path() / "modelo.vkr";
    // Starts as an error on purpose: None afterwards proves that a successful write sets the code
    // itself.
    SiblingFileError error = SiblingFileError::InconsistentInput;
    ASSERT_TRUE(WriteVelkorFile(vkr, *velkor, rows, projRows, {}, &error));
    EXPECT_EQ(Name(error), "None");
    // 353'072 + 6'168 + 2'528 = 361'768 bytes, with nothing added after the last row.
    EXPECT_EQ(fs::file_size(vkr), 353'072u + 3 * 2'056u + 2 * 1'264u);
    const std::vector<std::byte> written = ReadBytes(vkr);
    const VelkorFileContent back = ParseVelkorFile(written);
    ASSERT_TRUE(back.Ok());
    EXPECT_TRUE(back.header == *velkor);
    EXPECT_TRUE(back.rows == rows);
    EXPECT_TRUE(back.projRows == projRows);

    auto tessaryn = std::make_unique<TessarynHeader>();
    tessaryn->Nd = 3;
    tessaryn->NdProj = 2;
    const fs::path tsy = folder.path() / "modelo.tsy";
    ASSERT_TRUE(WriteTessarynFile(tsy, *tessaryn, std::vector<TessarynRow>(3), std::vector<TessarynProjRow>(2)));
    EXPECT_EQ(fs::file_size(tsy), 583'248u + 3 * 2'512u + 2 * 1'728u);
    // Two entries are the two finished files, so no temporary file stayed behind.
    EXPECT_EQ(FolderEntries(folder.path()).size(), 2u);
}

// Breaks a write at several stages and through file permissions, and expects the earlier file to
// survive byte for byte with no other entry beside it.
TEST(SiblingFile, WritersNeverLeaveADamagedFile)
{
    using Writer = std::function<bool(const fs::path&, const sheetio::WriteOptions&, SiblingFileError*)>;
    struct Target {
        const char* what;
        Writer write;
    };
    // std::function requires copyable callables, so the lambdas share the header through a
    // shared_ptr; capturing a unique_ptr would not compile.
    const auto velkor = std::make_shared<VelkorHeader>();
    // The count matches the single row passed below, so the call gets past the consistency check
    // and reaches the stages. The Tessaryn target does the same with one projection row.
    velkor->Nd = 1;
    const auto tessaryn = std::make_shared<TessarynHeader>();
    tessaryn->NdProj = 1;
    const Target targets[] = {
        {"Velkor",
            [velkor](const fs::path& p, const sheetio::WriteOptions& o, SiblingFileError* e) {
                return WriteVelkorFile(p, *velkor, std::vector<VelkorRow>(1), {}, o, e);
            }},
        {"Tessaryn",
            [tessaryn](const fs::path& p, const sheetio::WriteOptions& o, SiblingFileError* e) {
                return WriteTessarynFile(p, *tessaryn, {}, std::vector<TessarynProjRow>(1), o, e);
            }},
    };
    const std::vector<std::byte> previous(1000, std::byte{0x5A});
    for (const Target& t : targets) {
        SCOPED_TRACE(t.what);
        TempFolder folder;
        const fs::path path = folder.path() / "anterior.bin";
        for (const sheetio::WriteStage stage :
            {sheetio::WriteStage::BeforeEmit, sheetio::WriteStage::AfterTempComplete, sheetio::WriteStage::BeforeRename}) {
            WriteBytes(path, previous);
            sheetio::WriteOptions options;
            // The hook throws only at the chosen stage. The writer must turn the exception into a
            // false result with WriteFailed, not let it escape.
            options.stageHook = [stage](sheetio::WriteStage s) {
                if (s == stage)
                    throw std::runtime_error("falha simulada");
            };
            SiblingFileError error = SiblingFileError::None;
            EXPECT_FALSE(t.write(path, options, &error));
            EXPECT_EQ(Name(error), "WriteFailed");
            EXPECT_EQ(ReadBytes(path), previous);
            // The single name shows that the temporary file is gone, even when the failure came
            // after it was complete.
            EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"anterior.bin"});
        }

        // Read-only, for root as well.
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        SiblingFileError error = SiblingFileError::None;
        // Only the file is read-only; the folder still accepts new entries, and a rename over a
        // read-only file would succeed on POSIX. The refusal must therefore come from looking at
        // the target's own permissions.
        EXPECT_FALSE(t.write(path, {}, &error));
        EXPECT_EQ(Name(error), "AccessDenied");
        EXPECT_EQ(ReadBytes(path), previous);
        EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"anterior.bin"});

        // A missing folder.
        EXPECT_FALSE(t.write(folder.path() / "nao-existe" / "x.bin", {}, &error));
        // error still held AccessDenied before this call, so the new name must have been set by
        // it.
        EXPECT_EQ(Name(error), "FolderMissing");
    }
}

TEST(SiblingFile, WritersRefuseArraysThatDoNotMatchTheCounts)
{
    TempFolder folder;
    const fs::path path = folder.path() / "novo.vkr";
    struct Case {
        const char* what;
        std::int32_t nd;
        std::size_t rows;
        std::int32_t ndProj;
        std::size_t projRows;
        SiblingFileError error;
    };
    // Too few rows, too many rows and a negative count all give InconsistentInput. The writer thus
    // differs from the reader, which reports -1 as CountOutOfRange.
    const Case cases[] = {
        {"three rows for four", 4, 3, 0, 0, SiblingFileError::InconsistentInput},
        {"no rows for two", 2, 0, 0, 0, SiblingFileError::InconsistentInput},
        {"rows for none", 0, 2, 0, 0, SiblingFileError::InconsistentInput},
        {"no projection rows for one", 0, 0, 1, 0, SiblingFileError::InconsistentInput},
        {"a negative count", -1, 0, 0, 0, SiblingFileError::InconsistentInput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto velkor = std::make_unique<VelkorHeader>();
        velkor->Nd = c.nd;
        velkor->NdProj = c.ndProj;
        auto tessaryn = std::make_unique<TessarynHeader>();
        tessaryn->Nd = c.nd;
        tessaryn->NdProj = c.ndProj;
        SiblingFileError error = SiblingFileError::None;
        EXPECT_FALSE(WriteVelkorFile(path, *velkor, std::vector<VelkorRow>(c.rows),
            std::vector<VelkorProjRow>(c.projRows), {}, &error));
        EXPECT_EQ(Name(error), Name(c.error));
        error = SiblingFileError::None;
        EXPECT_FALSE(WriteTessarynFile(path, *tessaryn, std::vector<TessarynRow>(c.rows),
            std::vector<TessarynProjRow>(c.projRows), {}, &error));
        EXPECT_EQ(Name(error), Name(c.error));
        // Checked after both writers ran on the same path: a refused call may create neither the
        // target nor a temporary file.
        EXPECT_TRUE(FolderEntries(folder.path()).empty());
    }
}
