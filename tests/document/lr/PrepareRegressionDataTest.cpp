/*
 * Checks that PrepareRegressionData moves the dependent variable to the last place, in the
 * variable table as well as in the data rows and the rows to project, while the other variables
 * keep their order. Fill writes numbers that tell row and position apart, so an expected vector
 * shows where each value came from. The tests then set a link or do some damage, call the
 * function, and compare the outcome with literal vectors or, through Snapshot and SameModel, with
 * an earlier state.
 */
#include "LrFixture.h"

#include "document/PrepareRegressionData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lrtest::Model;
using lrtest::SameModel;
using lrtest::Snapshot;

// Variables named by `names`, `text` marking the text ones; row i holds the
// numeric values 100 i + k (k = numeric position) and the texts "t<i>"; rows
// to project 1000 + 100 i + k, then their two extra values -1 and -2. Every
// column of the variable table gets values that identify the variable.
void Fill(Model& m, const std::vector<std::wstring>& names, const std::vector<bool>& text,
          int dep, int nd = 3, int ndProj = 2)
{
    const int nv = static_cast<int>(names.size());
    int nvNum = 0;
    for (bool t : text)
        nvNum += t ? 0 : 1;
    // Comes before the loops because they write by index into columns that must already have nv
    // entries.
    m.modelo.Initialize(nv, nvNum, nd, ndProj, 2);
    dadoVariaveis& v = m.modelo.m_Variaveis;
    v.Nome = names;
    for (int j = 0; j < nv; ++j) {
        v.Descricao[static_cast<std::size_t>(j)] = L"desc " + names[static_cast<std::size_t>(j)];
        v.Tipo(j) = text[static_cast<std::size_t>(j)] ? 2 : 1;
        v.Crescimento(j) = 10 + j;
        // Yields 1 to 6 and so never 7, the class expected of a dependent variable once it has
        // moved.
        v.Classificacao(j) = 1 + j % 6;
        v.Continua(j) = 20 + j;
        v.Decimais(j) = 30 + j;
        v.Reserva(j) = 40 + j;
        v.Habilitada(j) = j % 2;
        // -1 means no link; tests that need one overwrite it after Fill.
        v.VarVinculada(j) = -1;
        v.Unitario(j) = 50 + j;
        v.LarguraColuna(j) = 60 + j;
        v.TransformacaoRL(j) = j % 8;
    }
    m.modelo.m_RL.VarDep = dep;
    m.modelo.m_RL.EQ.setConstant(9);  // stored results must stay as they are
    m.dados.SetModelo(&m.modelo, true, true);
    for (int i = 0; i < nd; ++i) {
        dadoLinha& row = *m.dados.m_Linhas[static_cast<std::size_t>(i)];
        for (int k = 0; k < nvNum; ++k)
            row.m_Valores(k) = 100 * i + k;
        row.m_ValoresEq << 7, 8;
        for (auto& t : row.m_Textos)
            t = L"t" + std::to_wstring(i);
    }
    for (int i = 0; i < ndProj; ++i) {
        dadoLinhaProj& row = *m.dados.m_LinhasProj[static_cast<std::size_t>(i)];
        for (int k = 0; k < nvNum; ++k)
            row.m_Valores(k) = 1000 + 100 * i + k;
        // The two extra values follow the numeric ones directly and must still be at the end after
        // a move.
        row.m_Valores(nvNum) = -1;
        row.m_Valores(nvNum + 1) = -2;
    }
}

// A std::vector comparison also covers the length, and GoogleTest prints the elements when it
// fails.
std::vector<double> Values(const Eigen::VectorXd& x)
{
    return {x.data(), x.data() + x.size()};
}

std::vector<int> Ints(const Eigen::VectorXi& x)
{
    return {x.data(), x.data() + x.size()};
}

// The dependent variable is 1 of 0 to 2, so the old order 0, 1, 2 becomes 0, 2, 1 in every column
// and row.
TEST(PrepareRegressionData, MiddleDependentWithLinkedVariableAfterIt)
{
    Model m;
    Fill(m, {L"V0", L"V1", L"V2"}, {false, false, false}, 1);
    m.modelo.m_Variaveis.VarVinculada << 2, 2, 0;  // the others' links are not followed
    const Snapshot before(m);

    ASSERT_TRUE(PrepareRegressionData(m.modelo, m.dados));

    const dadoVariaveis& v = m.modelo.m_Variaveis;
    EXPECT_EQ(v.Nome, (std::vector<std::wstring>{L"V0", L"V2", L"V1"}));
    EXPECT_EQ(v.Descricao, (std::vector<std::wstring>{L"desc V0", L"desc V2", L"desc V1"}));
    EXPECT_EQ(m.modelo.m_RL.VarDep, 2);
    // Only the link of V1 is adjusted: V2 went from 2 to 1, so its 2 becomes 1. V0 keeps its 2 and
    // V2 its 0, merely carried along with their variables.
    EXPECT_EQ(Ints(v.VarVinculada), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(Ints(v.Tipo), (std::vector<int>{1, 1, 1}));
    // Fill gave 1, 2, 3; the 3 moves forward with V2, and the dependent variable's 2 is replaced
    // by 7 instead of being carried along.
    EXPECT_EQ(Ints(v.Classificacao), (std::vector<int>{1, 3, 7}));
    // Fill stored base + j in these columns, so the order 0, 2, 1 must read base, base + 2, base +
    // 1.
    for (const auto& [column, base] :
         {std::pair{&dadoVariaveis::Crescimento, 10}, std::pair{&dadoVariaveis::Continua, 20},
          std::pair{&dadoVariaveis::Decimais, 30}, std::pair{&dadoVariaveis::Reserva, 40},
          std::pair{&dadoVariaveis::Unitario, 50}, std::pair{&dadoVariaveis::LarguraColuna, 60}})
        EXPECT_EQ(Ints(v.*column), (std::vector<int>{base, base + 2, base + 1}));
    // Fill alternates 0, 1, 0, so the single 1 belongs to V1 and has to arrive at the end with it.
    EXPECT_EQ(Ints(v.Habilitada), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(Ints(v.TransformacaoRL), (std::vector<int>{0, 2, 1}));

    EXPECT_EQ(Values(m.dados.m_Linhas[2]->m_Valores), (std::vector<double>{200, 202, 201}));
    // Row 1 to project started as 1100, 1101, 1102, -1, -2: only the numeric part rotates.
    EXPECT_EQ(Values(m.dados.m_LinhasProj[1]->m_Valores),
              (std::vector<double>{1100, 1102, 1101, -1, -2}));
    // What is not reordered keeps its values.
    EXPECT_EQ(Values(m.dados.m_Linhas[2]->m_ValoresEq), (std::vector<double>{7, 8}));
    EXPECT_EQ(m.modelo.m_RL.EQ, before.record->m_RL.EQ);
    EXPECT_EQ(m.modelo.m_RL.NvConsid, before.record->m_RL.NvConsid);
    EXPECT_EQ(m.modelo.m_RL.NdConsid, before.record->m_RL.NdConsid);

    // A second call finds the dependent variable last.
    const Snapshot after(m);
    EXPECT_TRUE(PrepareRegressionData(m.modelo, m.dados));
    EXPECT_TRUE(SameModel(after, m));
}

// With the dependent variable at 0, each other variable drops by one place and the first value of
// a row goes to its end: row 2 turns from 200, 201, 202, 203 into 201, 202, 203, 200.
TEST(PrepareRegressionData, FirstDependentShiftsEverythingDown)
{
    Model m;
    Fill(m, {L"D", L"A", L"B", L"C"}, {false, false, false, false}, 0);
    m.modelo.m_Variaveis.VarVinculada(0) = 2;
    ASSERT_TRUE(PrepareRegressionData(m.modelo, m.dados));
    EXPECT_EQ(m.modelo.m_Variaveis.Nome, (std::vector<std::wstring>{L"A", L"B", L"C", L"D"}));
    EXPECT_EQ(m.modelo.m_RL.VarDep, 3);
    EXPECT_EQ(m.modelo.m_Variaveis.VarVinculada(3), 1);  // B moved from 2 to 1
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Values(m.dados.m_Linhas[static_cast<std::size_t>(i)]->m_Valores),
                  (std::vector<double>{100.0 * i + 1, 100.0 * i + 2, 100.0 * i + 3, 100.0 * i}));
}

// Only variables behind the dependent one, here at index 1, change their index. A link to variable
// 0 therefore stays valid as it is, and -1 must not be lowered as if it were an index.
TEST(PrepareRegressionData, LinkBeforeTheDependentOrNoneStays)
{
    for (const int link : {-1, 0}) {
        Model m;
        Fill(m, {L"A", L"D", L"B"}, {false, false, false}, 1);
        m.modelo.m_Variaveis.VarVinculada(1) = link;
        ASSERT_TRUE(PrepareRegressionData(m.modelo, m.dados));
        EXPECT_EQ(m.modelo.m_Variaveis.VarVinculada(2), link);
    }
}

TEST(PrepareRegressionData, NothingChangesWithoutDependentOrWhenLast)
{
    for (const int dep : {-1, 2}) {
        Model m;
        Fill(m, {L"A", L"B", L"D"}, {false, false, false}, dep);
        // Values that a needless rewrite would disturb: Fill never writes type 3, and class 2 is
        // not the 7 that a moved dependent variable gets.
        m.modelo.m_Variaveis.Tipo(2) = 3;
        m.modelo.m_Variaveis.Classificacao(2) = 2;
        const Snapshot before(m);
        EXPECT_TRUE(PrepareRegressionData(m.modelo, m.dados));
        EXPECT_TRUE(SameModel(before, m)) << "VarDep " << dep;
    }
}

// The table rotates around the dependent variable's index, the rows around
// its numeric position, one less for the text variable before it.
TEST(PrepareRegressionData, TextVariableBeforeTheDependent)
{
    Model m;
    Fill(m, {L"A", L"Texto", L"D", L"B"}, {false, true, false, false}, 2);
    ASSERT_TRUE(PrepareRegressionData(m.modelo, m.dados));
    const dadoVariaveis& v = m.modelo.m_Variaveis;
    EXPECT_EQ(v.Nome, (std::vector<std::wstring>{L"A", L"Texto", L"B", L"D"}));
    EXPECT_EQ(Ints(v.Tipo), (std::vector<int>{1, 2, 1, 1}));
    EXPECT_EQ(m.modelo.m_RL.VarDep, 3);
    // D is variable 2 but numeric value 1, so 101 goes behind 102; rotating around 2 would have
    // left the row as it was.
    EXPECT_EQ(Values(m.dados.m_Linhas[1]->m_Valores), (std::vector<double>{100, 102, 101}));
    EXPECT_EQ(m.dados.m_Linhas[1]->m_Textos, (std::vector<std::wstring>{L"t1"}));
    EXPECT_EQ(Values(m.dados.m_LinhasProj[0]->m_Valores),
              (std::vector<double>{1000, 1002, 1001, -1, -2}));
}

// With ndProj 0 the list of rows to project is empty; the call must still succeed and swap the two
// values of each data row.
TEST(PrepareRegressionData, WithoutRowsToProjectOnlyTheRowsMove)
{
    Model m;
    Fill(m, {L"D", L"A"}, {false, false}, 0, 2, 0);
    ASSERT_TRUE(PrepareRegressionData(m.modelo, m.dados));
    EXPECT_TRUE(m.dados.m_LinhasProj.empty());
    EXPECT_EQ(Values(m.dados.m_Linhas[1]->m_Valores), (std::vector<double>{101, 100}));
}

// A damaged model is refused before anything changes.
TEST(PrepareRegressionData, InconsistentModelsAreRefusedUntouched)
{
    // damage is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct Case {
        const char* what;
        void (*damage)(Model&);
    };
    // The undamaged model has four variables, three of them numeric, and its dependent variable is
    // first. A move would be due, so a refusal cannot be confused with the case where nothing
    // needs to be done. Each entry breaks one agreement, such as VarDep 1 naming the text variable
    // or a row cut to two values where three are needed.
    const Case cases[] = {
        {"text dependent", [](Model& m) { m.modelo.m_RL.VarDep = 1; }},
        {"VarDep = Nv", [](Model& m) { m.modelo.m_RL.VarDep = 4; }},
        {"VarDep below -1", [](Model& m) { m.modelo.m_RL.VarDep = -2; }},
        {"short row",
         [](Model& m) { m.dados.m_Linhas[2]->m_Valores.conservativeResize(2); }},
        {"short row to project",
         [](Model& m) { m.dados.m_LinhasProj[1]->m_Valores.conservativeResize(2); }},
        {"missing row", [](Model& m) { m.dados.m_Linhas.pop_back(); }},
        {"missing row to project", [](Model& m) { m.dados.m_LinhasProj.pop_back(); }},
        {"short column", [](Model& m) { m.modelo.m_Variaveis.Unitario.conservativeResize(3); }},
        {"short names", [](Model& m) { m.modelo.m_Variaveis.Nome.pop_back(); }},
        {"more numeric variables than NvNum", [](Model& m) { m.modelo.m_RL.NvNum = 2; }},
    };
    // Each case fills a fresh model, so the damages do not add up.
    for (const Case& c : cases) {
        Model m;
        Fill(m, {L"A", L"Texto", L"D", L"B"}, {false, true, false, false}, 0);
        c.damage(m);
        // Taken after the damage: the refused call is measured against the damaged state, not
        // against the one Fill left.
        const Snapshot before(m);
        EXPECT_FALSE(PrepareRegressionData(m.modelo, m.dados)) << c.what;
        EXPECT_TRUE(SameModel(before, m)) << c.what;
    }
}

}  // namespace
