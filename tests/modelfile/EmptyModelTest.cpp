// A model without data rows is saved, opened again and saved again alike.
#include "ModelFixture.h"

#include "modelfile/ModelFileLayout.h"
#include "modelfile/sheetio/sheetio.h"

namespace modelfile::test {
namespace {

using namespace ModelFileLayout;

// Three numeric variables, the last the dependent one, no data row and the
// one empty row to evaluate that a new model starts with.
std::unique_ptr<Model> EmptyModel(int ndProj)
{
    auto f = std::make_unique<Model>();
    dadoModelo& m = f->modelo;
    m.Initialize(3, 3, 0, ndProj, 1);
    m.m_Ident.m_Nome = L"Terrenos sem amostra";
    dadoVariaveis& v = m.m_Variaveis;
    v.Nome = {L"Área", L"Frente", L"Preço"};
    v.Descricao = {L"Área do terreno (m²)", L"Testada (m)", L"Preço total"};
    v.Tipo << 1, 1, 1;
    v.Habilitada << 1, 1, 1;
    v.Decimais << 2, 1, 2;
    m.m_RL.VarDep = 2;
    m.m_RL.NvConsid = 3;
    m.m_RL.NdConsid = 0;
    f->dados.BindWithoutDataRows(m);
    return f;
}

// Every cell of one sheet: place, kind, number, text, formula and style.
::testing::AssertionResult SheetsEqual(const sheetio::Sheet& a, const sheetio::Sheet& b)
{
    const auto ca = a.cells(), cb = b.cells();
    if (ca.size() != cb.size())
        return ::testing::AssertionFailure() << a.name() << ": " << ca.size() << " cells against "
                                             << cb.size();
    for (std::size_t i = 0; i < ca.size(); ++i) {
        const sheetio::Cell& x = *ca[i];
        const sheetio::Cell& y = *cb[i];
        const bool same = x.row == y.row && x.col == y.col && x.type == y.type &&
                          (x.number == y.number || (x.number != x.number && y.number != y.number)) &&
                          x.text == y.text && x.formula == y.formula && x.style == y.style;
        if (!same)
            return ::testing::AssertionFailure() << a.name() << ": cell (" << x.row << ", " << x.col
                                                 << ") differs";
    }
    return ::testing::AssertionSuccess();
}

TEST(EmptyModel, SavedOpenedAndSavedAgainAlike)
{
    TempDir dir;
    auto saved = EmptyModel(1);
    ModelFileError error;
    ASSERT_EQ(WriteModelFile(saved->dados, dir / "vazio.ald", true, error), 1) << error.message;

    Model opened;
    ASSERT_EQ(ReadModelFile(opened.dados, dir / "vazio.ald", error), 1) << error.message;
    const dadoModelo& m = opened.modelo;
    EXPECT_EQ(m.m_RL.Nv, 3);
    EXPECT_EQ(m.m_RL.NvNum, 3);
    EXPECT_EQ(m.m_RL.Nd, 0);
    EXPECT_EQ(m.m_RL.NdConsid, 0);
    EXPECT_EQ(m.m_RL.NdProj, 1);
    EXPECT_EQ(m.m_Variaveis.Nome, saved->modelo.m_Variaveis.Nome);
    EXPECT_EQ(m.m_Variaveis.Tipo, saved->modelo.m_Variaveis.Tipo);
    EXPECT_TRUE(opened.dados.m_Linhas.empty());
    ASSERT_EQ(opened.dados.m_LinhasProj.size(), 1u);

    ASSERT_EQ(WriteModelFile(opened.dados, dir / "de_novo.ald", true, error), 1) << error.message;
    const sheetio::Workbook first = sheetio::ReadWorkbook(dir / "vazio.ald");
    const sheetio::Workbook second = sheetio::ReadWorkbook(dir / "de_novo.ald");
    EXPECT_TRUE(SheetsEqual(first.sheet(kModel), second.sheet(kModel)));
    EXPECT_TRUE(SheetsEqual(first.sheet(kVar), second.sheet(kVar)));
}

// Without rows nothing can have been fitted: every state the file claims
// reads as 0; no rows to evaluate give the one empty row.
TEST(EmptyModel, ClaimedFitsAndMissingRowsToEvaluate)
{
    auto saved = EmptyModel(0);
    saved->modelo.m_RL.Calculado = 1;
    saved->modelo.m_RNL.Calculado = 1;
    saved->modelo.m_DEA.Calculado = 1;
    sheetio::Workbook wb = CreateModelWorkbook();
    WriteModelWorkbook(saved->dados, wb);
    Model opened;
    ModelFileError error;
    ASSERT_EQ(ReadModelWorkbook(wb, opened.dados, error), 1) << error.message;
    EXPECT_EQ(opened.modelo.m_RL.Calculado, 0);
    EXPECT_EQ(opened.modelo.m_RNL.Calculado, 0);
    EXPECT_EQ(opened.modelo.m_RNA.Calculado, 0);
    EXPECT_EQ(opened.modelo.m_DEA.Calculado, 0);
    EXPECT_EQ(opened.modelo.m_RL.NdProj, 1);
    EXPECT_EQ(opened.dados.m_LinhasProj.size(), 1u);
    EXPECT_TRUE(opened.dados.m_Linhas.empty());
}

// A negative row count is still no model.
TEST(EmptyModel, NegativeRowCountIsRefused)
{
    auto saved = EmptyModel(1);
    sheetio::Workbook wb = CreateModelWorkbook();
    WriteModelWorkbook(saved->dados, wb);
    wb.sheet(kModel).setInt(kModelNd, kValueCol, -1);
    auto before = MakeFixture();
    auto kept = Clone(*before);
    ModelFileError error;
    EXPECT_EQ(ReadModelWorkbook(wb, before->dados, error), 0);
    EXPECT_FALSE(error.message.empty());
    EXPECT_TRUE(ModelsEqual(*before, *kept));
}

}  // namespace
}  // namespace modelfile::test
