// A save over the model's own file updates it: the fixed sheets must be read
// (a file that cannot be read is not overwritten), while the sheets the save
// rebuilds from memory are not read at all, so damage there cannot stop the
// save and a large model is not read to be thrown away.
#include "HostileInputs.h"
#include "ModelFixture.h"

#include <gtest/gtest.h>

namespace hostile::test {
namespace {

using modelfile::test::MakeFixture;
using modelfile::test::Model;
using modelfile::test::ModelsEqual;
using modelfile::test::ReadBytes;
using modelfile::test::TempDir;

struct DamagedPart {
    const char* sheet;
    const char* part; // the worksheet part the writer gives that sheet
    bool saves;
};

void PrintTo(const DamagedPart& c, std::ostream* os)
{
    *os << c.sheet;
}

class UpdateOverDamagedPart : public ::testing::TestWithParam<DamagedPart> {};

TEST_P(UpdateOverDamagedPart, OnlyTheSheetsKeptMustBeReadable)
{
    const DamagedPart& c = GetParam();
    TempDir dir;
    const auto path = dir / "modelo.ald";
    auto model = MakeFixture();
    ModelFileError error;
    ASSERT_EQ(WriteModelFile(model->dados, path, true, error), 1) << error.message;

    auto parts = ReadZip(path);
    ASSERT_TRUE(parts.count(c.part)) << c.part << " is not where the writer puts sheet " << c.sheet;
    parts[c.part] = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"";
    WriteZip(path, parts);
    const std::string damaged = ReadBytes(path);

    const int saved = WriteModelFile(model->dados, path, false, error);
    if (!c.saves) {
        EXPECT_EQ(saved, 0);
        EXPECT_NE(error.message.find("não pôde ser lido para ser atualizado"), std::string::npos) << error.message;
        EXPECT_EQ(ReadBytes(path), damaged);
        return;
    }
    ASSERT_EQ(saved, 1) << error.message;
    Model read;
    ASSERT_EQ(ReadModelFile(read.dados, path, error), 1) << error.message;
    EXPECT_TRUE(ModelsEqual(*model, read));
}

INSTANTIATE_TEST_SUITE_P(Table, UpdateOverDamagedPart,
                         ::testing::Values(DamagedPart{"Data", "xl/worksheets/sheet12.xml", true},
                                           DamagedPart{"RL", "xl/worksheets/sheet6.xml", true},
                                           DamagedPart{"Version", "xl/worksheets/sheet1.xml", false},
                                           DamagedPart{"Var", "xl/worksheets/sheet3.xml", false}),
                         [](const auto& info) { return std::string(info.param.sheet); });

}  // namespace
}  // namespace hostile::test
