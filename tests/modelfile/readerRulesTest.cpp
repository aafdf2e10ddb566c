// What the reader makes of stored values: one cell of the fixture's
// workbook changed per case, read in memory and through a file.
#include "ModelFixture.h"

#include "modelfile/ModelFileLayout.h"

#include <functional>

namespace modelfile::test {
namespace {

using Mutate = std::function<void(sheetio::Workbook&)>;
using Check = std::function<void(const Model& read, const Model& fixture)>;

// One row of the table: mutate changes a copy of the fixture's workbook, and check then compares
// the model read from that copy with the model read from the untouched workbook. The name ends up
// as part of the test's name, so it has to be unique in the table and made of letters, digits and
// underscores.
struct Rule {
    const char* name;
    Mutate mutate;
    Check check;
};

// Returns a reference, so a change made through it lands in the workbook itself. The cast is there
// because the layout's sheet positions are handled as int.
sheetio::Sheet& S(sheetio::Workbook& wb, int pos) { return wb.sheet(static_cast<std::size_t>(pos)); }

// Builds the change for cases that differ from the fixture in one integer cell; cases that touch
// several cells write their own lambda.
Mutate SetInt(int sheet, std::uint32_t row, std::uint32_t col, int value)
{
    // The captures are by value because the lambda runs long after SetInt has returned; captured
    // references would dangle.
    return [=](sheetio::Workbook& wb) { S(wb, sheet).setInt(row, col, value); };
}

// The values a network record holds when the stored network is not taken over. Shared by the case
// where the data no longer matches the results and the case with a negative network state, so a
// changed default is mended here once.
void ExpectNetworkDefaults(const dadoRNA& r)
{
    EXPECT_EQ(r.k, 15);
    EXPECT_EQ(r.maxiter, 500);
    EXPECT_EQ(r.critterm, 1e-7);
    EXPECT_EQ(r.fflambda, 0.995);
    EXPECT_EQ(r.repeat, 5);
    EXPECT_EQ(r.NEUROh, 0);
    EXPECT_EQ(r.nRNAS, 50);
    EXPECT_EQ(r.Momentum_RNA, 0.0);
    // The length is part of the expectation: a vector of four zeros, not an empty one.
    EXPECT_EQ(r.lInf, Eigen::VectorXd::Zero(4));
}

const std::vector<Rule>& Rules()
{
    using namespace ModelFileLayout;
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid. Rows can be added freely, since nothing refers to them by position.
    static const std::vector<Rule> rules = {
        {"ConsideredCountDiffers", SetInt(kData, 1, 1, 0),
         [](const Model& m, const Model&) {
             // The fixture has 5 considered rows; the 0 written into the data sheet leaves 4.
             // Results fitted on 5 rows do not belong to 4, so all four Calculado states fall back
             // to 0 together.
             EXPECT_EQ(m.modelo.m_RL.NdConsid, 4);
             EXPECT_EQ(m.modelo.m_RL.Calculado, 0);
             EXPECT_EQ(m.modelo.m_RNL.Calculado, 0);
             EXPECT_EQ(m.modelo.m_RNA.Calculado, 0);
             EXPECT_EQ(m.modelo.m_DEA.Calculado, 0);
             // A precision of 0 asks for exact zeros, with no tolerance for small leftovers of the
             // stored coefficients.
             EXPECT_TRUE(m.modelo.m_RL.b.isZero(0));
             ExpectNetworkDefaults(m.modelo.m_RNA);
         }},
        {"NeZero", SetInt(kModel, kModelNe, 2, 0),
         [](const Model& m, const Model&) {
             EXPECT_EQ(m.modelo.m_RL.Ne, 500);
             // The matrix is sized from the replaced Ne, not from the stored 0: 500 columns, in
             // step with the field above.
             EXPECT_EQ(m.modelo.m_RL.b.rows(), 5);
             EXPECT_EQ(m.modelo.m_RL.b.cols(), 500);
         }},
        {"NdProjZero", SetInt(kModel, kModelNdProj, 2, 0),
         [](const Model& m, const Model& f) {
             // A stored 0 is raised to 1, and the projection row in the workbook is still read
             // with its values and texts, not replaced by a blank one.
             EXPECT_EQ(m.modelo.m_RL.NdProj, 1);
             // ASSERT guards the indexing below. It returns from this lambda alone, which is why a
             // check has to return void.
             ASSERT_EQ(m.dados.m_LinhasProj.size(), 1u);
             EXPECT_EQ(m.dados.m_LinhasProj[0]->m_Valores, f.dados.m_LinhasProj[0]->m_Valores);
             EXPECT_EQ(m.dados.m_LinhasProj[0]->m_Textos, f.dados.m_LinhasProj[0]->m_Textos);
         }},
        {"NdValidIgnored", SetInt(kModel, kModelNdValid, 2, 7),
         [](const Model& m, const Model&) { EXPECT_EQ(m.modelo.m_RL.NdValid, 0); }},
        {"TipoZeroIsNumeric", SetInt(kVar, 2, kVarTipo, 0),
         [](const Model& m, const Model&) { EXPECT_EQ(m.modelo.m_Variaveis.Tipo(0), 1); }},
        {"EmptyHeaderAndFooter",
         [](sheetio::Workbook& wb) {
             S(wb, kPage).clear(kPageCabecalho, 2);
             S(wb, kPage).setText(kPageRodape, 2, "");
         },
         [](const Model& m, const Model&) {
             EXPECT_EQ(m.modelo.m_Pagina.m_Cabecalho, L"Ameldo Desk - Modelagem de Dados&b&b&d\n&w\n");
             EXPECT_EQ(m.modelo.m_Pagina.m_Rodape, L"\n&b&p/&P");
         }},
        {"MarginsOutOfRange",
         [](sheetio::Workbook& wb) {
             S(wb, kPage).setInt(3, 2, -1);
             S(wb, kPage).setInt(7, 2, 101);
         },
         [](const Model& m, const Model&) {
             // An out-of-range margin is replaced, not cut to the nearest bound: after -1 and 101
             // are stored, the three fields read 20, 0 and 14, and none of them is 100.
             EXPECT_EQ(m.modelo.m_Pagina.m_Esq, 20);
             EXPECT_EQ(m.modelo.m_Pagina.m_Cab, 0);
             EXPECT_EQ(m.modelo.m_Pagina.m_Dir, 14);
         }},
        {"MetodoFour", SetInt(kOptions, kOptionsMetodo, 2, 4),
         [](const Model& m, const Model&) { EXPECT_EQ(m.modelo.m_Opcoes.Metodo, 1); }},
        {"MetodoThree", SetInt(kOptions, kOptionsMetodo, 2, 3),
         [](const Model& m, const Model&) { EXPECT_EQ(m.modelo.m_Opcoes.Metodo, 3); }},
        {"NeModelosZero", SetInt(kOptions, kOptionsNeModelos, 2, 0),
         [](const Model& m, const Model&) { EXPECT_EQ(m.modelo.m_Opcoes.neModelos, 200); }},
        {"NeModelosAboveLimit", SetInt(kOptions, kOptionsNeModelos, 2, 10001),
         [](const Model& m, const Model&) { EXPECT_EQ(m.modelo.m_Opcoes.neModelos, 200); }},
        {"NeModelosAtLimit", SetInt(kOptions, kOptionsNeModelos, 2, 10000),
         [](const Model& m, const Model&) { EXPECT_EQ(m.modelo.m_Opcoes.neModelos, 10000); }},
        {"FlagsOfTwoTakeDefaults",
         [](sheetio::Workbook& wb) {
             S(wb, kOptions).setInt(kOptionsSeleMod, 2, 2);
             S(wb, kOptions).setInt(6, 2, 2);  // "x"
             S(wb, kOptions).setInt(9, 2, 2);  // "x2"
             S(wb, kOptions).setInt(7, 2, 0);  // "1/x" stays as stored
         },
         [](const Model& m, const Model&) {
             // 2 is not zero, yet SeleMod reads false: a flag is not converted by the C++ rule
             // that anything but 0 is true. Each flag has its own default, here false, while the
             // two transformations below come back true.
             EXPECT_FALSE(m.modelo.m_Opcoes.SeleMod);
             EXPECT_TRUE(m.modelo.m_Opcoes.transf[0]);
             EXPECT_TRUE(m.modelo.m_Opcoes.transf[1]);
             EXPECT_FALSE(m.modelo.m_Opcoes.transf[2]);
             EXPECT_FALSE(m.modelo.m_Opcoes.transf[4]);
         }},
        {"DurbinWatsonKeptWhenValid",
         [](sheetio::Workbook& wb) {
             // 3 is the highest position accepted. Positions count from 0, so with four considered
             // variables they run from 0 to 3; the next case stores 4, the first one refused.
             S(wb, kModel).setInt(kModelVarDW, 2, 3);
             S(wb, kModel).setInt(kModelCalculadoDW, 2, 1);
         },
         [](const Model& m, const Model&) {
             EXPECT_TRUE(m.modelo.m_RL.CalculadoDW);
             EXPECT_EQ(m.modelo.m_RL.VarDW, 3);
         }},
        {"DurbinWatsonPositionAtNvConsid",
         [](sheetio::Workbook& wb) {
             S(wb, kModel).setInt(kModelVarDW, 2, 4);
             S(wb, kModel).setInt(kModelCalculadoDW, 2, 1);
         },
         [](const Model& m, const Model&) {
             // The flag and the position fall together: a refused position also cancels the stored
             // 1 in the calculated cell, so no reader meets a finished test without a variable.
             EXPECT_FALSE(m.modelo.m_RL.CalculadoDW);
             EXPECT_EQ(m.modelo.m_RL.VarDW, -1);
         }},
        {"DurbinWatsonNegativePosition",
         [](sheetio::Workbook& wb) {
             // Uses -3 and not -1, because -1 is itself the value for no position and would not
             // show that the reader replaced anything.
             S(wb, kModel).setInt(kModelVarDW, 2, -3);
             S(wb, kModel).setInt(kModelCalculadoDW, 2, 1);
         },
         [](const Model& m, const Model&) {
             EXPECT_FALSE(m.modelo.m_RL.CalculadoDW);
             EXPECT_EQ(m.modelo.m_RL.VarDW, -1);
         }},
        {"EmptyPasswordOfKindTwo",
         [](sheetio::Workbook& wb) {
             S(wb, kVersion).clear(kVersionSenha, 2);
             S(wb, kVersion).setInt(kVersionTipoSenha, 2, 2);
         },
         [](const Model& m, const Model&) {
             // The kind cell does not switch protection on by itself: with the password cell
             // cleared, a stored kind of 2 still gives an unprotected model.
             EXPECT_FALSE(m.modelo.m_Senha.m_bProtegido);
             EXPECT_TRUE(m.modelo.m_Senha.m_Texto.empty());
         }},
        {"NetworkStateNegative", SetInt(kModel, kModelCalculado, kCalcRNA, -1),
         [](const Model& m, const Model& f) {
             ExpectNetworkDefaults(m.modelo.m_RNA);
             EXPECT_EQ(m.modelo.m_RNA.W1.rows(), 0);
             // The matrices keep a definite shape even without a network: no rows but still four
             // columns here, and a single element in W2 below.
             EXPECT_EQ(m.modelo.m_RNA.W1.cols(), 4);
             ASSERT_EQ(m.modelo.m_RNA.W2.size(), 1);
             // With W1 taking no rows, W2 is read from the top of the sheet, so its one element is
             // the number the fixture reads as W1(0, 0).
             EXPECT_EQ(m.modelo.m_RNA.W2(0, 0), f.modelo.m_RNA.W1(0, 0));  // cell A1
             EXPECT_EQ(m.dados.m_PesosBagging.Nrows(), 0);
         }},
        {"NetworkWithoutBagging", SetInt(kRNA, 10, 2, 0),
         [](const Model& m, const Model& f) {
             EXPECT_EQ(m.modelo.m_RNA.bagging, 0);
             // Switching bagging off costs the bagging weights and nothing else; the network's own
             // weights must still be read in full.
             EXPECT_EQ(m.modelo.m_RNA.W1, f.modelo.m_RNA.W1);
             EXPECT_EQ(m.dados.m_PesosBagging.Nrows(), 0);
             EXPECT_EQ(m.dados.m_PesosBagging.Ncols(), 0);
         }},
        {"ForeignVersionRows",
         [](sheetio::Workbook& wb) {
             // Changes rows 1 to 5 of the version sheet, with another type in row 3 and no cell in
             // row 5, to show that none of them influences the model or stops the read.
             S(wb, kVersion).setText(1, 2, "Outro Programa");
             S(wb, kVersion).setText(2, 2, "Pro");
             S(wb, kVersion).setInt(3, 2, 9);
             S(wb, kVersion).setText(4, 2, "x");
             S(wb, kVersion).clear(5, 2);
         },
         [](const Model& m, const Model& f) {
             // The comparison works on clones, so the two models passed in stay untouched.
             auto a = Clone(m);
             auto b = Clone(f);
             EXPECT_TRUE(ModelsEqual(*a, *b));
         }},
        {"NeSelecOutOfRange", SetInt(kModel, kModelNeSelec, 2, 7),
         [](const Model& m, const Model&) { EXPECT_EQ(m.modelo.m_RL.NeSelec, 0); }},
        {"VarDepOutOfRange", SetInt(kModel, kModelVarDep, 2, 9),
         [](const Model& m, const Model&) { EXPECT_EQ(m.modelo.m_RL.VarDep, -1); }},
        {"MaxiterRealCell", [](sheetio::Workbook& wb) { S(wb, kRNA).setReal(kRNAMaxiter, 2, 500.0); },
         [](const Model& m, const Model&) { EXPECT_EQ(m.modelo.m_RNA.maxiter, 500); }},
    };
    return rules;
}

class ModelFileReaderRules : public ::testing::TestWithParam<Rule> {};

// Reads the same changed workbook twice, from memory and from a file, so a rule that holds in one
// path but is lost in the file format shows up.
TEST_P(ModelFileReaderRules, InMemoryAndThroughFile)
{
    const Rule& rule = GetParam();
    sheetio::Workbook unchanged = FixtureWorkbook();
    Model fixture;
    ModelFileError error;
    // The reference model is itself read, not built by hand, so a check compares one reading with
    // another. If the unchanged workbook cannot be read, the case stops here.
    ASSERT_EQ(ReadModelWorkbook(unchanged, fixture.dados, error), 1) << error.message;

    sheetio::Workbook wb = unchanged;
    rule.mutate(wb);
    {
        // Both passes run the same check, so a failure would point to the same place; the trace
        // tells which of them it was.
        SCOPED_TRACE("in memory");
        Model read;
        ASSERT_EQ(ReadModelWorkbook(wb, read.dados, error), 1) << error.message;
        rule.check(read, fixture);
    }
    {
        SCOPED_TRACE("through a file");
        TempDir dir;
        // Written straight from the workbook. WriteModelFile starts from a model, which cannot
        // carry the odd cell under test.
        sheetio::WriteXlsx(wb, dir / "caso.ald");
        Model read;
        ASSERT_EQ(ReadModelFile(read.dados, dir / "caso.ald", error), 1) << error.message;
        rule.check(read, fixture);
    }
}

// The last argument names each instance after its rule in place of the default index, so a single
// rule can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Table, ModelFileReaderRules, ::testing::ValuesIn(Rules()),
                         [](const ::testing::TestParamInfo<Rule>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace modelfile::test
