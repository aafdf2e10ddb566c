// Appending a computed column to the model: the new variable's table entry,
// the fresh record around the kept parts, the rows moved over, and a model
// left exactly as it was whenever the append cannot finish.
#include "../core/model/RecordFields.h"
#include "core/formulas/ComputedVariable.h"
#include "core/model/CDados_Ameldo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace {

using recordfields::FillPart;
using recordfields::PartsEqual;
using recordfields::RecordsEqual;

// Tests AppendComputedVariable, which puts a numeric, disabled column at the end of a model and
// moves the old rows into a freshly sized record. AppendModel builds the filled model that the
// tests start from. The append works in place, so the old values are taken from a second,
// untouched AppendModel. For refused or interrupted appends, a copy of the record and a
// RowsSnapshot show that neither values nor row objects changed. The constant below is the
// equation count handed to the append, which the tests find again as Ne and as the column count of
// b.
constexpr int kNeModelos = 500;

// Every cell gets base + 10 * row + column, with NEWMAT's indices from 1, so cell (2, 1) with base
// 0.25 is 21.25. Up to ten columns no two cells are equal, and a swapped or shifted one shows in
// SameMatrix.
NEWMAT::Matrix Scores(int rows, int cols, double base)
{
    NEWMAT::Matrix m(rows, cols);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            m(r, c) = base + 10 * r + c;
    return m;
}

::testing::AssertionResult SameMatrix(const NEWMAT::Matrix& a, const NEWMAT::Matrix& b)
{
    // The sizes are compared first because the loops below index b with the bounds of a.
    if (a.Nrows() != b.Nrows() || a.Ncols() != b.Ncols())
        return ::testing::AssertionFailure() << a.Nrows() << "x" << a.Ncols() << " against " << b.Nrows() << "x"
                                             << b.Ncols();
    for (int r = 1; r <= a.Nrows(); ++r)
        for (int c = 1; c <= a.Ncols(); ++c)
            if (a(r, c) != b(r, c))
                return ::testing::AssertionFailure() << "(" << r << ", " << c << ") differs";
    return ::testing::AssertionSuccess();
}

// A numeric enabled, B text, C numeric disabled, D numeric enabled and the
// dependent (VarDep 3); four rows (A, C, D; B): row 1 left out, row 2
// marked, row 3 with its first reserved flag; two rows to project; linear
// regression and DEA calculated, bagged network weights, a page set-up and
// a password of its own.
struct AppendModel {
    // Declared before d because d keeps a pointer to it: the record is built first and destroyed
    // last.
    dadoModelo m;
    CDados_Ameldo d;

    // Builds the sizes first, then the variable table, the record's parts and last the rows. nd
    // may be at most 4, the number of texts in bairros; the row flags are set only when it is
    // exactly 4.
    explicit AppendModel(int nd = 4, int ndProj = 2)
    {
        m.Initialize(4, 3, nd, ndProj, 3);
        dadoVariaveis& v = m.m_Variaveis;
        v.Nome = {L"A", L"B", L"C", L"D"};
        v.Descricao = {L"Área", L"Bairro", L"Frente", L"Preço"};
        v.Tipo << 1, 2, 1, 1;
        v.Classificacao << 1, 2, 1, 7;
        v.Habilitada << 1, 1, 0, 1;
        v.Decimais << 2, 0, 1, 2;
        v.Continua << 1, 0, 1, 1;
        v.Reserva << 5, 6, 7, 8;
        v.LarguraColuna << 90, -1, 60, 120;
        v.TransformacaoRL << 0, 0, 3, 1;
        // A position counted from 0: 3 is D, the variable with classification 7. The new variable
        // goes behind it, so the position stays right after an append.
        m.m_RL.VarDep = 3;
        // Counts the enabled numeric variables, A and D; B is enabled but text, and C is numeric
        // but disabled.
        m.m_RL.NvConsid = 2;
        // These results are given values other than zero so that a test can see the append reset
        // them.
        m.m_RL.Calculado = 1;
        m.m_RL.NeSelec = 2;
        m.m_RL.NdValid = 2;
        m.m_RL.b.setConstant(1.5);
        m.m_RNL.Calculado = 1;
        m.m_Opcoes.Metodo = 2;
        // Different from the 500 passed to the append, so that a search option overwritten by that
        // count would be noticed.
        m.m_Opcoes.neModelos = 50;

        m.m_Pagina.m_Esq = m.m_Pagina.m_Dir = m.m_Pagina.m_Sup = m.m_Pagina.m_Inf = 25;
        m.m_Pagina.m_Cab = m.m_Pagina.m_Rod = 5;
        m.m_Pagina.m_Cabecalho = L"H";
        m.m_Pagina.m_Rodape = L"F";
        m.m_Ident.m_Nome = L"Terrenos";
        m.m_Ident.m_Autor = L"Avaliadora";
        m.m_Ident.m_Descricao = L"Lotes urbanos";
        m.m_Ident.m_AreaConcentracao = 3;
        m.m_Senha.m_Texto = L"segredo1";
        m.m_Senha.m_bProtegido = true;
        m.m_Senha.m_Tipo = 1;
        m.m_Senha.m_bLiberado = true;

        FillPart(m.m_RNA, 3);
        // Set after FillPart, so the flag is 1 whatever the fill wrote there. The DEA flag below
        // matters most: with 0 the append drops the efficiency scores.
        m.m_RNA.Calculado = 1;
        FillPart(m.m_DEA, 4);
        m.m_DEA.Calculado = 1;
        m.m_Coeficientes = Eigen::VectorXd::LinSpaced(3, 1, 3);
        FillPart(m.m_BlocoReserva, 5);
        m.m_IntsReserva[2] = 9;

        // A model without rows is attached by another call, and the loop over the rows below then
        // does nothing.
        if (nd > 0)
            d.SetModelo(&m, true, true);
        else
            d.BindWithoutDataRows(m);
        const wchar_t* bairros[] = {L"Centro", L"Norte", L"Sul", L"Leste"};
        for (int r = 0; r < nd; ++r) {
            dadoLinha& l = *d.m_Linhas[static_cast<std::size_t>(r)];
            // The numeric values in the order A, C, D: the second row (r = 1) gets 20, 2 and 200.
            // The text of B goes to m_Textos.
            l.m_Valores << 10.0 * (r + 1), r + 1.0, 100.0 * (r + 1);
            // Not zero, so that the zeros expected after an append can only come from the append.
            l.m_ValoresEq.setConstant(7);
            l.m_Textos = {bairros[r]};
        }
        if (nd == 4) {
            d.m_Linhas[1]->m_bNaoConsiderado = true;
            d.m_Linhas[2]->m_bMarcado = true;
            // With the row before it, two of the four rows are now not considered, which is why
            // NdConsid is set to 2 below.
            d.m_Linhas[2]->m_bNaoConsiderado = true;
            d.m_Linhas[3]->m_bReservaA = true;
            m.m_RL.NdConsid = 2;
        }
        const wchar_t* lugares[] = {L"Praia", L"Lago"};
        for (int r = 0; r < ndProj; ++r) {
            dadoLinhaProj& l = *d.m_LinhasProj[static_cast<std::size_t>(r)];
            // Three numeric values followed by two further ones, 0.25 and 0.75, which an append
            // does not carry over.
            l.m_Valores << 5.0 + r, 6.0 + r, 7.0 + r, 0.25, 0.75;
            l.m_Textos = {lugares[r % 2]};
        }
        // One score per row; without rows the matrix still gets one column.
        d.m_EficienciaDEA = Scores(1, nd > 0 ? nd : 1, 0.0);
        d.m_EficienciaDEA2 = Scores(1, nd > 0 ? nd : 1, 0.5);
        d.m_PesosBagging = Scores(3, 2, 0.25);
    }
};

// Steps of one from -1: four rows give -1, 0, 1, 2, so a negative number and a zero are among the
// values.
Eigen::VectorXd Column(int nd)
{
    return Eigen::VectorXd::LinSpaced(nd, -1.0, static_cast<double>(nd) - 2.0);
}

// Rows and rows to project compared value by value, and the row objects
// still the same ones.
struct RowsSnapshot {
    std::vector<dadoLinha> linhas;
    std::vector<dadoLinhaProj> proj;
    // The addresses of the rows and then of the rows to project, in one list. They are only
    // compared, never followed, so a replaced row object is noticed even if its values are equal.
    std::vector<const void*> addresses;

    explicit RowsSnapshot(const CDados_Ameldo& d)
    {
        for (const auto& l : d.m_Linhas) {
            linhas.push_back(*l);
            addresses.push_back(l.get());
        }
        for (const auto& l : d.m_LinhasProj) {
            proj.push_back(*l);
            addresses.push_back(l.get());
        }
    }

    ::testing::AssertionResult Unchanged(const CDados_Ameldo& d) const
    {
        // Has to come first: the loops below index the live rows by the snapshot's counts.
        if (d.m_Linhas.size() != linhas.size() || d.m_LinhasProj.size() != proj.size())
            return ::testing::AssertionFailure() << "row counts differ";
        // Runs on through both loops, matching the order in which the constructor stored the
        // addresses: with four rows, the first row to project is at 4.
        std::size_t a = 0;
        for (std::size_t k = 0; k < linhas.size(); ++k) {
            const dadoLinha& x = *d.m_Linhas[k];
            const dadoLinha& y = linhas[k];
            if (d.m_Linhas[k].get() != addresses[a++] || x.m_Valores != y.m_Valores
                || x.m_ValoresEq != y.m_ValoresEq || x.m_Textos != y.m_Textos
                || x.m_bNaoConsiderado != y.m_bNaoConsiderado || x.m_bReservaA != y.m_bReservaA
                || x.m_bReservaB != y.m_bReservaB || x.m_bMarcado != y.m_bMarcado)
                return ::testing::AssertionFailure() << "row " << k << " differs";
        }
        for (std::size_t k = 0; k < proj.size(); ++k) {
            if (d.m_LinhasProj[k].get() != addresses[a++] || d.m_LinhasProj[k]->m_Valores != proj[k].m_Valores
                || d.m_LinhasProj[k]->m_Textos != proj[k].m_Textos)
                return ::testing::AssertionFailure() << "row to project " << k << " differs";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST(AppendComputedVariable, TheNewVariableIsLastNumericAndDisabled)
{
    AppendModel f;
    const AppendResult r = AppendComputedVariable(f.m, f.d, L"Área2", L" x1 * 2", Column(4), kNeModelos);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.message.empty());

    const dadoVariaveis& v = f.m.m_Variaveis;
    EXPECT_EQ(v.Nome, (std::vector<std::wstring>{L"A", L"B", L"C", L"D", L"Área2"}));
    EXPECT_EQ(v.Descricao.back(), L" x1 * 2");
    // Ties the name shown on failure to one column of the variable table and to the value expected
    // for the new variable. The column is a reference, so it reads the table as it is after the
    // append.
    struct Field {
        const char* name;
        const Eigen::VectorXi& column;
        int expected;
    };
    const Field fields[] = {
        {"Crescimento", v.Crescimento, 1}, {"Tipo", v.Tipo, 1},         {"Classificacao", v.Classificacao, 1},
        {"Continua", v.Continua, 1},       {"Decimais", v.Decimais, 2}, {"Reserva", v.Reserva, -1},
        {"Habilitada", v.Habilitada, 0},   {"VarVinculada", v.VarVinculada, -1},
        {"Unitario", v.Unitario, 0},       {"LarguraColuna", v.LarguraColuna, -1},
        {"TransformacaoRL", v.TransformacaoRL, 0},
    };
    // A fresh model supplies the old entries, since f was changed in place.
    AppendModel before;
    for (const Field& field : fields) {
        // Stops before column(4) would read past the end of a column that was not lengthened.
        ASSERT_EQ(field.column.size(), 5) << field.name;
        EXPECT_EQ(field.column(4), field.expected) << field.name;
    }
    // The old entries are the old table's.
    EXPECT_EQ(v.Tipo.head(4), before.m.m_Variaveis.Tipo);
    EXPECT_EQ(v.Habilitada.head(4), before.m.m_Variaveis.Habilitada);
    EXPECT_EQ(v.LarguraColuna.head(4), before.m.m_Variaveis.LarguraColuna);
    EXPECT_EQ(v.TransformacaoRL.head(4), before.m.m_Variaveis.TransformacaoRL);
    EXPECT_EQ(v.Descricao[0], L"Área");

    const dadoRL& rl = f.m.m_RL;
    struct Count {
        const char* name;
        int value;
        int expected;
    };
    // Nv and NvNum rise by one, to 5 and 4, but NvConsid stays 2 because the new variable is
    // disabled. The results of both regressions go back to 0.
    const Count counts[] = {
        {"Nv", rl.Nv, 5},           {"NvNum", rl.NvNum, 4},     {"NvConsid", rl.NvConsid, 2},
        {"Nd", rl.Nd, 4},           {"NdConsid", rl.NdConsid, 2}, {"NdProj", rl.NdProj, 2},
        {"Ne", rl.Ne, 500},         {"Calculado", rl.Calculado, 0}, {"VarDep", rl.VarDep, 3},
        {"NeSelec", rl.NeSelec, 0}, {"NdValid", rl.NdValid, 0},   {"RNL Calculado", f.m.m_RNL.Calculado, 0},
    };
    for (const Count& c : counts)
        EXPECT_EQ(c.value, c.expected) << c.name;
    // The 4 rows match the new NvNum, and the 500 columns match Ne.
    EXPECT_EQ(rl.b.rows(), 4);
    EXPECT_EQ(rl.b.cols(), 500);
}

TEST(AppendComputedVariable, RowsCarryTheirValuesTextsAndFlags)
{
    AppendModel f;
    AppendModel before;
    // NaN and minus infinity are included because a formula's results are stored as they come,
    // without being refused or replaced.
    const Eigen::VectorXd column = (Eigen::VectorXd(4) << 2.5, std::numeric_limits<double>::quiet_NaN(),
                                    -std::numeric_limits<double>::infinity(), 8.0)
                                       .finished();
    ASSERT_TRUE(AppendComputedVariable(f.m, f.d, L"N", L" x", column, kNeModelos).ok);

    ASSERT_EQ(f.d.m_Linhas.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const dadoLinha& l = *f.d.m_Linhas[k];
        const dadoLinha& o = *before.d.m_Linhas[k];
        ASSERT_EQ(l.m_Valores.size(), 4) << k;
        // The new variable is last, so the old three values keep their places and the new one is
        // at index 3.
        EXPECT_EQ(l.m_Valores.head(3), o.m_Valores) << k;
        // NaN is not equal to itself, so a plain comparison would fail even on the right value.
        if (std::isnan(column(static_cast<Eigen::Index>(k))))
            EXPECT_TRUE(std::isnan(l.m_Valores(3)));
        else
            EXPECT_EQ(l.m_Valores(3), column(static_cast<Eigen::Index>(k))) << k;
        EXPECT_EQ(l.m_Textos, o.m_Textos) << k;
        EXPECT_EQ(l.m_bNaoConsiderado, o.m_bNaoConsiderado) << k;
        EXPECT_EQ(l.m_bMarcado, o.m_bMarcado) << k;
        EXPECT_EQ(l.m_bReservaA, o.m_bReservaA) << k;
        EXPECT_EQ(l.m_bReservaB, o.m_bReservaB) << k;
        // One slot per equation of the fresh record, all zero.
        EXPECT_EQ(l.m_ValoresEq, Eigen::VectorXd::Zero(500)) << k;
    }
    ASSERT_EQ(f.d.m_LinhasProj.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const dadoLinhaProj& l = *f.d.m_LinhasProj[k];
        // The three old numbers stay; the new variable gets 0, as it is not computed for these
        // rows, and the two values after it are cleared. The first row to project becomes 5, 6, 7,
        // 0, 0, 0.
        Eigen::VectorXd expected = Eigen::VectorXd::Zero(6);
        expected.head(3) = before.d.m_LinhasProj[k]->m_Valores.head(3);
        EXPECT_EQ(l.m_Valores, expected) << k;
        EXPECT_EQ(l.m_Textos, before.d.m_LinhasProj[k]->m_Textos) << k;
    }
}

TEST(AppendComputedVariable, KeepsTheUsersSettingsAndWhatTheRecordKeeps)
{
    AppendModel f;
    AppendModel before;
    dadoModelo* const record = &f.m;
    CDados_Ameldo* const data = &f.d;
    ASSERT_TRUE(AppendComputedVariable(f.m, f.d, L"N", L" x", Column(4), kNeModelos).ok);

    EXPECT_EQ(&f.m, record);
    EXPECT_EQ(&f.d, data);
    // The rows were replaced, yet the data must still point to the caller's record and not to a
    // temporary one.
    EXPECT_EQ(f.d.m_pModelo, &f.m);
    EXPECT_TRUE(PartsEqual(f.m.m_Ident, before.m.m_Ident));
    EXPECT_TRUE(PartsEqual(f.m.m_Senha, before.m.m_Senha));
    EXPECT_TRUE(PartsEqual(f.m.m_RNA, before.m.m_RNA));
    EXPECT_TRUE(PartsEqual(f.m.m_DEA, before.m.m_DEA));
    EXPECT_TRUE(PartsEqual(f.m.m_BlocoReserva, before.m.m_BlocoReserva));
    EXPECT_EQ(f.m.m_Coeficientes, before.m.m_Coeficientes);
    EXPECT_EQ(f.m.m_IntsReserva[2], 9);
    EXPECT_TRUE(SameMatrix(f.d.m_EficienciaDEA, before.d.m_EficienciaDEA));
    EXPECT_TRUE(SameMatrix(f.d.m_EficienciaDEA2, before.d.m_EficienciaDEA2));
    EXPECT_TRUE(SameMatrix(f.d.m_PesosBagging, before.d.m_PesosBagging));

    // A new, disabled variable changes neither the page set-up nor the
    // search options.
    EXPECT_TRUE(PartsEqual(f.m.m_Pagina, before.m.m_Pagina));
    EXPECT_TRUE(PartsEqual(f.m.m_Opcoes, before.m.m_Opcoes));
    EXPECT_EQ(f.m.m_Opcoes.neModelos, 50);
}

TEST(AppendComputedVariable, WithoutDEAResultsTheScoresGoAndTheBaggedWeightsStay)
{
    AppendModel f;
    f.m.m_DEA.Calculado = 0;
    // Copied before the append so that there is something to compare with afterwards.
    const NEWMAT::Matrix pesos = f.d.m_PesosBagging;
    ASSERT_TRUE(AppendComputedVariable(f.m, f.d, L"N", L" x", Column(4), kNeModelos).ok);
    // Storage is the number of elements a NEWMAT matrix holds, so 0 means that the scores were
    // emptied.
    EXPECT_EQ(f.d.m_EficienciaDEA.Storage(), 0);
    EXPECT_EQ(f.d.m_EficienciaDEA2.Storage(), 0);
    EXPECT_TRUE(SameMatrix(f.d.m_PesosBagging, pesos));
}

TEST(AppendComputedVariable, AModelWithoutDataRows)
{
    AppendModel f(0, 2);
    // An empty column is the right length for a model without rows, not an error.
    ASSERT_TRUE(AppendComputedVariable(f.m, f.d, L"N", L" x", Eigen::VectorXd(), kNeModelos).ok);
    EXPECT_EQ(f.m.m_RL.Nv, 5);
    EXPECT_EQ(f.m.m_RL.NdProj, 2);
    EXPECT_TRUE(f.d.m_Linhas.empty());
    ASSERT_EQ(f.d.m_LinhasProj.size(), 2u);
    EXPECT_EQ(f.d.m_LinhasProj[0]->m_Valores, (Eigen::VectorXd(6) << 5, 6, 7, 0, 0, 0).finished());
    EXPECT_EQ(f.d.m_LinhasProj[1]->m_Valores, (Eigen::VectorXd(6) << 6, 7, 8, 0, 0, 0).finished());
    EXPECT_EQ(f.d.m_LinhasProj[1]->m_Textos, (std::vector<std::wstring>{L"Lago"}));

    // The smallest case, with neither rows nor rows to project: only the variable table and the
    // counts grow.
    AppendModel g(0, 0);
    ASSERT_TRUE(AppendComputedVariable(g.m, g.d, L"N", L" x", Eigen::VectorXd(), kNeModelos).ok);
    EXPECT_EQ(g.m.m_RL.Nv, 5);
    EXPECT_EQ(g.m.m_Variaveis.Nome.size(), 5u);
    EXPECT_TRUE(g.d.m_Linhas.empty());
    EXPECT_TRUE(g.d.m_LinhasProj.empty());
}

TEST(AppendComputedVariable, NamesAreTakenAsGivenAndEachAppendGoesLast)
{
    AppendModel f;
    ASSERT_TRUE(AppendComputedVariable(f.m, f.d, L"", L" x1", Column(4), kNeModelos).ok);
    // The name A is already taken and the append before had an empty name; the function accepts
    // both and leaves the table with two entries called A.
    ASSERT_TRUE(AppendComputedVariable(f.m, f.d, L"A", L"x2*2", Column(4) * 2, kNeModelos).ok);
    EXPECT_EQ(f.m.m_RL.Nv, 6);
    EXPECT_EQ(f.m.m_RL.NvNum, 5);
    EXPECT_EQ(f.m.m_Variaveis.Nome, (std::vector<std::wstring>{L"A", L"B", L"C", L"D", L"", L"A"}));
    EXPECT_EQ(f.m.m_Variaveis.Descricao[4], L" x1");
    EXPECT_EQ(f.m.m_Variaveis.Descricao[5], L"x2*2");
    // The fourth row: 40, 4, 400 from the model, then 2, the last value of Column(4), and 4 from
    // the doubled column.
    EXPECT_EQ(f.d.m_Linhas[3]->m_Valores, (Eigen::VectorXd(5) << 40, 4, 400, 2, 4).finished());
    // Five numeric values, the two new ones 0, and two more zeros: seven in all.
    EXPECT_EQ(f.d.m_LinhasProj[0]->m_Valores, (Eigen::VectorXd(7) << 5, 6, 7, 0, 0, 0, 0).finished());
}

TEST(AppendComputedVariable, AFailureAtAnyStepLeavesTheModelAsItWas)
{
    // A first, successful run records the step numbers that the append reports, and the loop below
    // then fails at each of them in turn. A step added to the append is covered without a change
    // here.
    std::vector<int> steps;
    {
        AppendModel f;
        AppendHooks record;
        record.beforeStep = [&steps](int step) { steps.push_back(step); };
        ASSERT_TRUE(AppendComputedVariable(f.m, f.d, L"N", L" x", Column(4), kNeModelos, record).ok);
    }
    ASSERT_FALSE(steps.empty());
    for (const int failing : steps) {
        AppendModel f;
        // Taken before the hooks can throw, to hold the state that has to survive.
        dadoModelo copy(f.m);
        const RowsSnapshot rows(f.d);
        AppendHooks hooks;
        // Throws from inside the append, which must turn the exception into a failed result with
        // the memory message and leave nothing half changed.
        hooks.beforeStep = [failing](int step) {
            if (step == failing)
                throw std::bad_alloc();
        };
        const AppendResult r = AppendComputedVariable(f.m, f.d, L"N", L" x", Column(4), kNeModelos, hooks);
        EXPECT_FALSE(r.ok) << failing;
        EXPECT_EQ(r.message, L"Não foi possível criar a variável: memória insuficiente.") << failing;
        EXPECT_TRUE(RecordsEqual(f.m, copy)) << failing;
        EXPECT_TRUE(rows.Unchanged(f.d)) << failing;
        // RowsSnapshot does not cover the score and weight matrices, so a fresh model gives their
        // expected values.
        AppendModel before;
        EXPECT_TRUE(SameMatrix(f.d.m_EficienciaDEA, before.d.m_EficienciaDEA));
        EXPECT_TRUE(SameMatrix(f.d.m_PesosBagging, before.d.m_PesosBagging));
    }
}

TEST(AppendComputedVariable, InconsistentInputsAreRefusedAndChangeNothing)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // only on the model they are given.
        void (*spoil)(AppendModel&);
        int columnSize;
    };
    // Each case breaks a single count. The third leaves the model alone and passes three values
    // for four rows; the others keep the column right and spoil the model.
    const Case cases[] = {
        {"a row one value short", [](AppendModel& f) { f.d.m_Linhas[2]->m_Valores.conservativeResize(2); }, 4},
        {"three rows for Nd 4", [](AppendModel& f) { f.d.m_Linhas.pop_back(); }, 4},
        {"a column of three values", [](AppendModel&) {}, 3},
        {"a Tipo list one short", [](AppendModel& f) { f.m.m_Variaveis.Tipo.conservativeResize(3); }, 4},
        {"a row to project one value short",
         [](AppendModel& f) { f.d.m_LinhasProj[1]->m_Valores.conservativeResize(4); }, 4},
        {"a row with a text too many", [](AppendModel& f) { f.d.m_Linhas[0]->m_Textos.push_back(L"x"); }, 4},
    };
    for (const Case& c : cases) {
        AppendModel f;
        c.spoil(f);
        // Copied after spoil, because a refused append must leave the model as it was handed in,
        // spoiled part included.
        dadoModelo copy(f.m);
        const RowsSnapshot rows(f.d);
        const AppendResult r = AppendComputedVariable(f.m, f.d, L"N", L" x", Column(c.columnSize), kNeModelos);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.message,
                  L"Não foi possível criar a variável: os dados do modelo não correspondem às suas variáveis.")
            << c.what;
        EXPECT_TRUE(RecordsEqual(f.m, copy)) << c.what;
        EXPECT_TRUE(rows.Unchanged(f.d)) << c.what;
    }
}

} // namespace
