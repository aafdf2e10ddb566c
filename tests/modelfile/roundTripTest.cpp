// A model saved and opened again comes back whole.
#include "ModelFixture.h"

#include "core/model/RecordFields.h"

namespace modelfile::test {
namespace {

TEST(ModelFileRoundTrip, EveryStoredFieldComesBack)
{
    TempDir dir;
    auto saved = MakeFixture();
    ModelFileError error;
    ASSERT_EQ(WriteModelFile(saved->dados, dir / "modelo.ald", true, error), 1) << error.message;
    // The Durbin-Watson position of a test that was not run is dropped by the save.
    EXPECT_EQ(saved->modelo.m_RL.VarDW, -1);

    Model opened;
    ASSERT_EQ(ReadModelFile(opened.dados, dir / "modelo.ald", error), 1) << error.message;
    EXPECT_TRUE(ModelsEqual(*saved, opened));
    EXPECT_TRUE(opened.modelo.m_Senha.m_bProtegido);
    EXPECT_FALSE(opened.modelo.m_Senha.m_bLiberado);
}

TEST(ModelFileRoundTrip, InMemoryWorkbookIsExact)
{
    auto saved = MakeFixture();
    sheetio::Workbook wb = CreateModelWorkbook();
    WriteModelWorkbook(saved->dados, wb);
    Model opened;
    ModelFileError error;
    ASSERT_EQ(ReadModelWorkbook(wb, opened.dados, error), 1) << error.message;
    EXPECT_TRUE(ModelsEqual(*saved, opened));
    EXPECT_EQ(opened.modelo.m_RL.CorrReg(1, 0), 1.0 / 3.0);
}

TEST(ModelFileRoundTrip, SwapExchangesEveryMember)
{
    dadoModelo a, b;
    recordfields::FillRecord(a, 1);
    recordfields::FillRecord(b, 2);
    dadoModelo copyA(a), copyB(b);
    a.Swap(b);
    EXPECT_TRUE(recordfields::RecordsEqual(a, copyB));
    EXPECT_TRUE(recordfields::RecordsEqual(b, copyA));
    EXPECT_FALSE(recordfields::RecordsEqual(a, copyA));
}

}  // namespace
}  // namespace modelfile::test

#include "fuzz/model_reader_codec.h"

namespace modelfile::test {
namespace {

// The fuzz target's seeds reach the reader's rules only if the encoded
// fixture decodes to a workbook that still reads as the fixture.
TEST(ModelFileRoundTrip, FuzzEncodingOfFixtureReadsAsFixture)
{
    const std::string bytes = modelreaderfuzz::Encode(FixtureWorkbook());
    const sheetio::Workbook wb =
        modelreaderfuzz::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    auto saved = MakeFixture();
    sheetio::Workbook scratch = CreateModelWorkbook();
    WriteModelWorkbook(saved->dados, scratch);  // the save's changes to the record
    Model opened;
    ModelFileError error;
    ASSERT_EQ(ReadModelWorkbook(wb, opened.dados, error), 1) << error.message;
    EXPECT_TRUE(ModelsEqual(*saved, opened));
}

}  // namespace
}  // namespace modelfile::test
