// Damaged, foreign and hostile files are refused with a message and leave
// the open model exactly as it was.
#include "ModelFixture.h"

#include "modelfile/ModelFileLayout.h"

#include <functional>
#include <random>

namespace modelfile::test {
namespace {

using namespace ModelFileLayout;
using Kind = ModelFileError::Kind;
using Make = std::function<std::filesystem::path(const TempDir&)>;

// One row of the refusal table. make runs inside the test, with that test's own folder, and
// returns the path to read; kind is the category the refusal must carry. The name becomes the
// suffix of the generated test name, so it has to be unique and purely alphanumeric.
struct BadCase {
    const char* name;
    Make make;
    Kind kind;
};

Make Bytes(std::string bytes)
{
    return [bytes](const TempDir& dir) {
        WriteBytes(dir / "ruim.ald", bytes);
        return dir / "ruim.ald";
    };
}

// The fixture workbook is built anew on each call, so one case's change cannot leak into another.
// Saving it again as a proper xlsx keeps the container readable, which leaves the changed cell as
// the reason for the refusal.
Make Changed(std::function<void(sheetio::Workbook&)> change)
{
    return [change](const TempDir& dir) {
        sheetio::Workbook wb = FixtureWorkbook();
        change(wb);
        sheetio::WriteXlsx(wb, dir / "ruim.ald");
        return dir / "ruim.ald";
    };
}

// Written as a real, so that a count can also be given a fraction (6.5) or a negative value.
Make ModelCount(std::uint32_t row, double value)
{
    return Changed([=](sheetio::Workbook& wb) { wb.sheet(kModel).setReal(row, 2, value); });
}

std::string RandomBytes()
{
    // A fixed seed makes the same 5000 bytes on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string bytes(5000, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    // Keeps the random bytes from starting, by chance, with the signature of a zip or OLE2 file,
    // which would call for a different kind.
    bytes[0] = 'x';
    return bytes;
}

std::string Ole2Garbage()
{
    // The signature of an OLE2 file followed by patterned filler: recognised by its start, it is
    // expected as Damaged, where RandomBytes is expected as NotAWorkbook.
    std::string bytes = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    for (int k = 0; k < 4000; ++k)
        bytes += static_cast<char>((k * 37) & 0xFF);
    return bytes;
}

const std::vector<BadCase>& Cases()
{
    // The counts are chosen against the fixture's six variables, five of them numeric: 6
    // considered is one more than the numeric ones, and 7 numeric is one more than there are
    // variables.
    static const std::vector<BadCase> cases = {
        {"EmptyFile", Bytes(""), Kind::NotAWorkbook},
        {"RandomBytes", Bytes(RandomBytes()), Kind::NotAWorkbook},
        {"CutAtSixtyPercent",
         [](const TempDir& dir) {
             auto m = MakeFixture();
             ModelFileError error;
             WriteModelFile(m->dados, dir / "inteiro.ald", true, error);
             const std::string bytes = ReadBytes(dir / "inteiro.ald");
             // Multiplying before dividing matters in integers: 1000 bytes give 600, while 6 / 10
             // taken first would give 0.
             WriteBytes(dir / "ruim.ald", bytes.substr(0, bytes.size() * 6 / 10));
             return dir / "ruim.ald";
         },
         Kind::Damaged},
        {"TwelveSheets",
         [](const TempDir& dir) {
             sheetio::Workbook wb;
             for (int s = 0; s < 12; ++s)
                 wb.addSheet(kSheetNames[s]);
             sheetio::WriteXlsx(wb, dir / "ruim.ald");
             return dir / "ruim.ald";
         },
         Kind::NotAModel},
        {"TextCount", Changed([](sheetio::Workbook& wb) { wb.sheet(kModel).setText(kModelNd, 2, "dez"); }),
         Kind::NotAModel},
        {"FractionalCount", ModelCount(kModelNv, 6.5), Kind::NotAModel},
        {"NdNegative", ModelCount(kModelNd, -1), Kind::NotAModel},
        {"TextVariablesDisagree", Changed([](sheetio::Workbook& wb) { wb.sheet(kVar).setInt(3, kVarTipo, 1); }),
         Kind::NotAModel},
        {"NvConsidAboveNvNum", ModelCount(kModelNvConsid, 6), Kind::NotAModel},
        {"NvNumAboveNv", ModelCount(kModelNvNum, 7), Kind::NotAModel},
        {"NvNegative", ModelCount(kModelNv, -1), Kind::NotAModel},
        {"NeHuge", ModelCount(kModelNe, 2000000000), Kind::TooLarge},
        {"NdHuge", ModelCount(kModelNd, 5000000), Kind::TooLarge},
        {"RowsTimesEquationsHuge", Changed([](sheetio::Workbook& wb) {
             // Each count is far below those of NdHuge and NeHuge, but together they ask for 100
             // million row and equation pairs.
             wb.sheet(kModel).setInt(kModelNd, 2, 100000);
             wb.sheet(kModel).setInt(kModelNe, 2, 1000);
         }),
         Kind::TooLarge},
        {"NetworkNegative", Changed([](sheetio::Workbook& wb) { wb.sheet(kRNA).setInt(3, 2, -1); }), Kind::NotAModel},
        {"NetworkHuge", Changed([](sheetio::Workbook& wb) { wb.sheet(kRNA).setInt(3, 2, 1000000); }), Kind::TooLarge},
        {"IntegerCellBeyond32Bits",
         Changed([](sheetio::Workbook& wb) { wb.sheet(kVersion).setReal(kVersionTipoSenha, 2, 1e12); }), Kind::Damaged},
        {"Ole2NotAWorkbook", Bytes(Ole2Garbage()), Kind::Damaged},
        {"MissingPath", [](const TempDir& dir) { return dir / "nao_existe.ald"; }, Kind::SystemError},
    };
    return cases;
}

class ModelFileBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(ModelFileBadInput, RefusedAndOpenModelUntouched)
{
    const BadCase& c = GetParam();
    TempDir dir;
    Model open;
    ASSERT_TRUE(OpenSentinel(dir, open));
    auto before = Clone(open);
    ModelFileError error;

    // Made after the sentinel was opened, under another file name, so the sentinel's file is not
    // overwritten.
    const auto path = c.make(dir);
    EXPECT_EQ(ReadModelFile(open.dados, path, error), 0);
    EXPECT_EQ(error.kind, c.kind) << error.message;
    EXPECT_FALSE(error.message.empty());
    EXPECT_TRUE(ModelsEqual(open, *before));
    // ModelsEqual compares contents, so a reader that put an equal record in place of this one is
    // caught only here.
    EXPECT_EQ(open.dados.m_pModelo, &open.modelo);
}

INSTANTIATE_TEST_SUITE_P(Table, ModelFileBadInput, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(ModelFileBadInputMessages, MissingFileAndNotAModelTexts)
{
    TempDir dir;
    Model open;
    ModelFileError error;
    EXPECT_EQ(ReadModelFile(open.dados, dir / "nao_existe.ald", error), 0);
    EXPECT_EQ(error.message, "Criar modelo finalizou com o erro 2: No such file or directory");

    sheetio::Workbook wb;
    for (int s = 0; s < 12; ++s)
        wb.addSheet(kSheetNames[s]);
    // The same error object is passed again, so the texts below also show that a second refusal
    // replaces the first one's message.
    EXPECT_EQ(ReadModelWorkbook(wb, open.dados, error), 0);
    EXPECT_EQ(error.message, "O arquivo \"(pasta de trabalho em memória)\" não é um modelo do Ameldo.");
    EXPECT_EQ(error.detail, "tem 12 planilhas; um modelo tem 13");
}

}  // namespace
}  // namespace modelfile::test
