// The program's side of the legacy reader trusts nothing the helper process
// sends: a malformed or oversized stream is a refused file, never a crash,
// and a well-formed one arrives whole however the pipe cuts it.
#include "modelfile/sheetio/xlsReader.h"
#include "modelfile/sheetio/xlsStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

namespace hostile::test {
namespace {

using namespace sheetio;
using xlsstream::Writer;

// The bytes a Writer produces for `write`.
std::string Stream(const std::function<void(Writer&)>& write)
{
    // open_memstream sets the pointer and the size only when the stream is flushed or closed, so
    // neither may be used before the fclose below.
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&data, &size);
    {
        // The inner block ends the Writer's life while the FILE it writes to is still open.
        Writer writer(memory);
        write(writer);
    }
    std::fclose(memory);
    std::string bytes(data, size);
    // The buffer is allocated by open_memstream and belongs to the caller, so it is freed once the
    // string has its copy.
    std::free(data);
    return bytes;
}

// Feeds the bytes in pieces as a pipe might deliver them; 0 means all at once. With 20 bytes and a
// piece of 7 the decoder gets 7, 7 and 6. An empty stream makes no Feed call and is judged by
// Finish alone. Errors of either call pass to the caller.
Workbook Decode(const std::string& bytes, const ReadOptions& options = {}, std::size_t piece = 0)
{
    xlsstream::Decoder decoder("planilha.xls", options);
    const auto* at = reinterpret_cast<const std::byte*>(bytes.data());
    const std::size_t step = piece ? piece : std::max<std::size_t>(bytes.size(), 1);
    for (std::size_t k = 0; k < bytes.size(); k += step)
        decoder.Feed(std::span(at + k, std::min(step, bytes.size() - k)));
    return decoder.Finish();
}

TEST(XlsStream, WellFormedStreamArrivesWholeInAnyPieces)
{
    const std::string bytes = Stream([](Writer& w) {
        w.Sheet("Dados");
        w.Number(1, 1, 42);
        w.Number(2, 1, 0.1);
        w.Text(1, 2, "São Paulo");
        w.Sheet("Vazia");
        w.End();
    });
    // Pieces of 1 cut between every two bytes, so inside each multi-byte field and inside the two
    // bytes of "ã"; pieces of 7 make the cuts fall at shifting places in the records.
    for (const std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
        const Workbook book = Decode(bytes, {}, piece);
        ASSERT_EQ(book.sheetCount(), 2u);
        EXPECT_EQ(book.sheet(1).name(), "Dados");
        // Number carries a double, and a whole value such as 42 must still be readable as an
        // integer.
        EXPECT_EQ(book.sheet(1).readInt(1, 1), 42);
        EXPECT_EQ(book.sheet(1).readReal(2, 1), 0.1);
        EXPECT_EQ(book.sheet(1).readText(1, 2), "São Paulo");
        // A sheet without cells is kept, not dropped, so the numbering of the sheets stays that of
        // the stream.
        EXPECT_EQ(book.sheet(2).cellCount(), 0u);
    }
}

// One stream to refuse and the kind of error it must give. The default options serve all but the
// two budget cases, which lower a limit so that a tiny stream passes it.
struct BadStream {
    const char* name;
    std::string bytes;
    Error::Kind kind;
    ReadOptions options = {};
};

// `drop` must not exceed the size: the subtraction is unsigned and would wrap, and substr would
// then return the whole text.
std::string Cut(const std::string& bytes, std::size_t drop) { return bytes.substr(0, bytes.size() - drop); }

const std::vector<BadStream>& BadStreams()
{
    // The damaged variants are made from this accepted stream, so each differs from a good one
    // only in the defect it is named for.
    static const std::string good = Stream([](Writer& w) {
        w.Sheet("Dados");
        w.Text(1, 1, "texto");
        w.End();
    });
    // The limits are crossed narrowly: row 1048577 is one past the 1,048,576 of the grid, 11 cells
    // meet a budget of 10, and three texts of 40 bytes make 120 against 100, the second still
    // fitting with 80. "A" and "a" count as the same sheet because names are compared without
    // regard to case.
    static const std::vector<BadStream> cases = {
        {"Empty", "", Error::Kind::Damaged},
        {"ForeignHeader", "GARBAGE!" + good.substr(8), Error::Kind::Damaged},
        {"CutBeforeTheEnd", Cut(good, 1), Error::Kind::Damaged},
        {"CutInsideAText", Cut(good, 4), Error::Kind::Damaged},
        {"BytesAfterTheEnd", good + "S", Error::Kind::Damaged},
        {"UnknownRecord", Cut(good, 1) + "Z", Error::Kind::Damaged},
        {"CellBeforeAnySheet", Stream([](Writer& w) { w.Number(1, 1, 1); w.End(); }), Error::Kind::Damaged},
        {"RowZero", Stream([](Writer& w) { w.Sheet("A"); w.Number(0, 1, 1); w.End(); }), Error::Kind::Damaged},
        {"RowBeyondTheGrid", Stream([](Writer& w) { w.Sheet("A"); w.Number(1048577, 1, 1); w.End(); }),
         Error::Kind::Damaged},
        {"NotANumber", Stream([](Writer& w) { w.Sheet("A"); w.Number(1, 1, std::nan("")); w.End(); }),
         Error::Kind::Damaged},
        {"SameSheetTwice", Stream([](Writer& w) { w.Sheet("A"); w.Sheet("a"); w.End(); }), Error::Kind::Damaged},
        {"SheetNameTooLong", Stream([](Writer& w) { w.Sheet(std::string(200, 'x')); w.End(); }), Error::Kind::Damaged},
        {"TextLengthBeyondAnyCell",
         std::string(xlsstream::kHeader) + "S\x01\0\0\0A" + "T\x01\0\0\0\x01\0\xff\xff\xff\x7f", Error::Kind::Damaged},
        {"MoreCellsThanTheBudget",
         Stream([](Writer& w) { w.Sheet("A"); for (std::uint32_t r = 1; r <= 11; ++r) w.Number(r, 1, r); w.End(); }),
         Error::Kind::TooLarge, ReadOptions{.maxCells = 10}},
        {"MoreTextThanTheBudget",
         Stream([](Writer& w) { w.Sheet("A"); for (std::uint32_t r = 1; r <= 3; ++r) w.Text(r, 1, std::string(40, 't')); w.End(); }),
         Error::Kind::TooLarge, ReadOptions{.maxTextBytes = 100}},
        {"HelperRefusedAsEncrypted", Stream([](Writer& w) { w.Refuse(xlsstream::RefusalKind::Encrypted, "senha"); }),
         Error::Kind::Encrypted},
        {"HelperRefusedAsTooLarge",
         Stream([](Writer& w) { w.Sheet("A"); w.Refuse(xlsstream::RefusalKind::TooLarge, "células demais"); }),
         Error::Kind::TooLarge},
        {"UnknownRefusal", std::string(xlsstream::kHeader) + "R\x09\0\0\0\0", Error::Kind::Damaged},
    };
    return cases;
}

void PrintTo(const BadStream& c, std::ostream* out) { *out << c.name; }

class XlsStreamBad : public ::testing::TestWithParam<BadStream> {};

TEST_P(XlsStreamBad, IsARefusalNamingTheFile)
{
    const BadStream& c = GetParam();
    // Whole and byte by byte must end in the same kind of error, so the verdict cannot depend on
    // how the pipe cuts the stream.
    for (const std::size_t piece : {std::size_t{0}, std::size_t{1}}) {
        try {
            Decode(c.bytes, c.options, piece);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            // Only sheetio::Error is caught; an exception of another type leaves the test body and
            // GoogleTest reports it as a failure.
            EXPECT_EQ(e.kind(), c.kind) << e.what();
            EXPECT_NE(std::string(e.what()).find("\"planilha.xls\""), std::string::npos) << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, XlsStreamBad, ::testing::ValuesIn(BadStreams()),
                         [](const ::testing::TestParamInfo<BadStream>& info) { return std::string(info.param.name); });

// freexl's crash ends the helper; the program is told so and carries on
// (this test process is the program here).
TEST(XlsHelper, CrashInsideTheHelperIsADamagedFile)
{
    try {
        ReadWorkbook(std::filesystem::path(AMELDO_TEST_DATA_DIR) / "hostile" / "xls_freexl_segv_min.xls");
        ADD_FAILURE() << "read";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Damaged);
        // A signal, or the exit code of a helper built with the sanitizers.
        EXPECT_NE(e.figure().find("o leitor de xls terminou com o"), std::string::npos) << e.figure();
    }
    // A helper that is not installed must not pass for one that crashed, so its presence is
    // checked as well.
    EXPECT_TRUE(std::filesystem::exists(XlsReader::helperPath())) << XlsReader::helperPath();
}

}  // namespace
}  // namespace hostile::test
