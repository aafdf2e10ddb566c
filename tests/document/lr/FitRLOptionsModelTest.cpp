/*
 * Checks the options model without a dialog, from opening to the values written back. The
 * constructor reads the model into rows and into options that keep a shown and a current value;
 * the tests change the rows and the current values as a user would. Calcular then judges the
 * choice and gives a verdict, and Commit follows only after Accepted. Where the choice is refused
 * or the data check fails, a snapshot taken before the call shows that the model was left as it
 * was.
 */
#include "LrFixture.h"

#include "document/FitRLOptionsModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using lrtest::Model;
using lrtest::SameModel;
using lrtest::Snapshot;
using Verdict = FitRLOptionsModel::Verdict;

constexpr int kI = FitRLOptionsModel::kCodeI;
constexpr int kD = FitRLOptionsModel::kCodeD;

// The houses' Area over all twelve rows (row 6 not considered).
const std::vector<double> kArea = {120, 85, 200, 150, 95, 310, 175, 60, 240, 130, 110, 190};

// A column multiplied by a constant correlates perfectly with its source, apart from rounding,
// which makes it a ready collinear partner.
std::vector<double> Scaled(const std::vector<double>& x, double factor)
{
    std::vector<double> y;
    for (double v : x)
        y.push_back(v * factor);
    return y;
}

// Row numbers and variable numbers differ, because variable 1 is text: rows 0 to 3 stand for
// variables 0, 2, 3 and 4. VarVinculada holds a variable number, while the flags of variavelBase
// go by numeric position, so 3 is expected at position 2.
TEST(FitRLOptionsOpening, RowsAndOptionsOfTheHouses)
{
    Model m;
    lrtest::FillHouses(m);
    m.modelo.m_Variaveis.VarVinculada(0) = 3;  // Idade, numeric position 2
    // The list of restrictions has two entries, so 5 is no position in it; it opens as choice 1 on
    // row 2.
    m.modelo.m_Variaveis.Crescimento(3) = 5;
    const FitRLOptionsModel o(m.modelo);

    ASSERT_EQ(o.rows.size(), 4u);  // the text variable has no row
    const int variables[] = {0, 2, 3, 4};
    // Row 0 is the dependent and so has no I. Row 3 has neither mark, which is how a variable that
    // is not enabled opens.
    const bool independent[] = {false, true, true, false};
    for (std::size_t r = 0; r < 4; ++r) {
        EXPECT_EQ(o.rows[r].variable, variables[r]);
        EXPECT_EQ(o.rows[r].independent, independent[r]) << r;
        EXPECT_EQ(o.rows[r].dependent, r == 0) << r;
    }
    EXPECT_EQ(o.rows[1].name, L"Area");
    EXPECT_EQ(o.rows[2].restricao, 1);
    EXPECT_EQ(o.rows[1].restricao, 0);
    EXPECT_EQ(o.dependentMarker, 0);
    EXPECT_EQ(o.tipo.shown, 0);                 // Metodo 1: "Todas as regressões"
    EXPECT_EQ(o.selecao.shown, 1);              // SeleMod: "Estimativa"
    EXPECT_EQ(o.coeficientes.shown, 0);         // MQ_MV: "Mínimos Quadrados"
    EXPECT_EQ(o.numeroModelos.shown, 500);
    EXPECT_EQ(o.classificacao.shown, 0);
    EXPECT_EQ(o.categoria.shown, 2);            // Unitario 0: "Total"
    // The six flags stand for transf[2] to transf[7]; transf[0] and transf[1] have no place in the
    // list. Here transf[2] and transf[3] are on.
    EXPECT_EQ(o.transformacoes.shown, (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(o.variavelBase.shown, (std::vector<bool>{false, false, true, false}));
    // Shown and current values start out equal. Commit depends on this, as it writes these options
    // only when they differ.
    EXPECT_FALSE(o.tipo.Changed() || o.transformacoes.Changed() || o.numeroModelos.Changed()
                 || o.variavelBase.Changed() || o.categoria.Changed());
}

TEST(FitRLOptionsOpening, OptionValuesTable)
{
    struct Case {
        int metodo, metodoAfter, tipo;
    };
    // Methods 0, 2 and 3 all open as choice 1. For 3 the constructor also changes the record, to
    // 2, while 0 is left as it is; so merely opening the options can alter the model.
    for (const Case c : {Case{0, 0, 1}, Case{1, 1, 0}, Case{2, 2, 1}, Case{3, 2, 1}}) {
        Model m;
        lrtest::FillHouses(m);
        m.modelo.m_Opcoes.Metodo = c.metodo;
        const FitRLOptionsModel o(m.modelo);
        EXPECT_EQ(o.tipo.shown, c.tipo) << c.metodo;
        EXPECT_EQ(m.modelo.m_Opcoes.Metodo, c.metodoAfter);
    }
    struct Unit {
        int unitario, categoria;
    };
    // The sign decides the choice: -1 gives 0, zero gives 2 and a positive number gives 1, be it 1
    // or 4.
    for (const Unit u : {Unit{-1, 0}, Unit{0, 2}, Unit{1, 1}, Unit{4, 1}}) {
        Model m;
        lrtest::FillHouses(m);
        m.modelo.m_Variaveis.Unitario(0) = u.unitario;
        EXPECT_EQ(FitRLOptionsModel(m.modelo).categoria.shown, u.categoria) << u.unitario;
    }
}

TEST(FitRLOptionsOpening, NoDependentOddTransformationAndFlags)
{
    Model m;
    lrtest::FillHouses(m);
    m.modelo.m_RL.VarDep = -1;
    // The list of transformations ends at position 7, so 9 falls back to 0, "Auto". The 6 on the
    // next variable is in range and is kept.
    m.modelo.m_Variaveis.TransformacaoRL(2) = 9;
    m.modelo.m_Variaveis.TransformacaoRL(3) = 6;
    m.modelo.m_Variaveis.VarVinculada(0) = 2;  // not shown without a dependent
    // Starting from all flags off, transf[3] and transf[6] must appear at positions 1 and 4, two
    // lower than their index.
    for (bool& t : m.modelo.m_Opcoes.transf)
        t = false;
    m.modelo.m_Opcoes.transf[3] = true;
    m.modelo.m_Opcoes.transf[6] = true;
    const FitRLOptionsModel o(m.modelo);
    for (const auto& row : o.rows)
        EXPECT_FALSE(row.dependent);
    // Valor is enabled and no longer the dependent, so it opens with I.
    EXPECT_TRUE(o.rows[0].independent);
    EXPECT_EQ(o.dependentMarker, -1);
    EXPECT_EQ(o.categoria.shown, 0);
    EXPECT_EQ(o.rows[1].transformacao, 0);
    EXPECT_EQ(o.rows[2].transformacao, 6);
    // "Ln(x)" and "1/x²".
    EXPECT_EQ(o.transformacoes.shown, (std::vector<bool>{false, true, false, false, true, false}));
    EXPECT_EQ(o.variavelBase.shown, (std::vector<bool>(4, false)));
}

// The cells change first; the notification then applies the rules.
TEST(FitRLOptionsChecks, IAndDSequences)
{
    // The steps share one options model, and each starts from the marks the step before has left,
    // so their order cannot be changed freely.
    Model m;
    lrtest::FillHouses(m);
    FitRLOptionsModel o(m.modelo);

    // D on row 2 after D on row 0: only row 2 keeps D, and loses its I.
    o.rows[2].dependent = true;
    // The id is 300 plus the row for D and 100 plus the row for I. The result is 1 when the rules
    // were applied and 0 when the call was ignored.
    EXPECT_EQ(o.OnCheckCellClicked(kD, 302), 1);
    EXPECT_FALSE(o.rows[0].dependent);
    EXPECT_TRUE(o.rows[2].dependent);
    EXPECT_FALSE(o.rows[2].independent);
    EXPECT_EQ(o.dependentMarker, 2);

    // I on the D row clears the D.
    o.rows[2].independent = true;
    EXPECT_EQ(o.OnCheckCellClicked(kI, 102), 1);
    EXPECT_FALSE(o.rows[2].dependent);
    EXPECT_TRUE(o.rows[2].independent);

    // D on an I row clears the I; the marker's row (2) has no D to clear.
    o.rows[1].dependent = true;
    EXPECT_EQ(o.OnCheckCellClicked(kD, 301), 1);
    EXPECT_FALSE(o.rows[1].independent);
    EXPECT_EQ(o.dependentMarker, 1);

    // While busy nothing happens.
    o.busy = true;
    o.rows[3].dependent = true;
    // Row 1 keeps its D although row 3 has one too: the busy call neither applies the rules nor
    // undoes the change in the cell. That is why the test takes back row 3 itself.
    EXPECT_EQ(o.OnCheckCellClicked(kD, 303), 0);
    EXPECT_TRUE(o.rows[1].dependent);
    EXPECT_EQ(o.dependentMarker, 1);
    o.busy = false;
    o.rows[3].dependent = false;

    // Unchecking the only D: the marker moves all the same, and "Calcular"
    // finds no dependent.
    o.rows[1].dependent = false;
    EXPECT_EQ(o.OnCheckCellClicked(kD, 301), 1);
    EXPECT_EQ(o.dependentMarker, 1);
    o.rows[3].independent = true;  // two enabled rows, none dependent
    const Snapshot before(m);
    const FitRLOptionsModel::Outcome out = o.Calcular(m.modelo, m.dados);
    EXPECT_EQ(out.verdict, Verdict::Refused);
    EXPECT_EQ(out.message, FitRLOptionsModel::kNoDependent);
    EXPECT_TRUE(SameModel(before, m));
}

// A model without any dependent is not told that its dependent is not
// enabled: the user is asked to choose one.
TEST(FitRLOptionsChecks, NoDependentAtAllAsksForOne)
{
    Model m;
    lrtest::FillHouses(m);
    m.modelo.m_RL.VarDep = -1;
    FitRLOptionsModel o(m.modelo);
    for (FitRLOptionsModel::Row& row : o.rows)
        row.independent = !row.dependent;
    ASSERT_TRUE(std::none_of(o.rows.begin(), o.rows.end(), [](const auto& r) { return r.dependent; }));
    const Snapshot before(m);
    const FitRLOptionsModel::Outcome out = o.Calcular(m.modelo, m.dados);
    EXPECT_EQ(out.verdict, Verdict::Refused);
    EXPECT_EQ(out.message, std::wstring(L"Escolha a variável dependente (coluna D)!"));
    EXPECT_TRUE(SameModel(before, m));
}

// Frente is off from the start. Without Area and Idade only Valor remains, and a dependent without
// any independent is refused.
TEST(FitRLOptionsChecks, OnlyTheDependentIsTooFew)
{
    Model m;
    lrtest::FillHouses(m);
    FitRLOptionsModel o(m.modelo);
    o.rows[1].independent = false;
    o.rows[2].independent = false;
    const Snapshot before(m);
    const FitRLOptionsModel::Outcome out = o.Calcular(m.modelo, m.dados);
    EXPECT_EQ(out.verdict, Verdict::Refused);
    EXPECT_EQ(out.message, std::wstring(L"Número de variáveis insuficiente!"));
    EXPECT_TRUE(SameModel(before, m));
}

TEST(FitRLOptionsCalcular, AcceptedWritesChoicesAndOnlyChangedOptions)
{
    Model m;
    lrtest::FillHouses(m);
    // 12 is outside the list, so the row opens with 0. Rows are written back whether touched or
    // not, and the 12 is therefore replaced by 0 below, unlike an option left alone.
    m.modelo.m_Variaveis.TransformacaoRL(4) = 12;  // Frente: shown "Auto"
    FitRLOptionsModel o(m.modelo);
    o.rows[1].transformacao = 3;
    o.rows[2].restricao = 1;
    o.rows[2].independent = false;  // Idade out, Frente in
    o.rows[3].independent = true;
    o.selecao.current = 0;
    o.numeroModelos.current = 5;
    o.categoria.current = 1;
    o.classificacao.current = 2;

    // Options left alone are not written, whatever the record holds by now.
    m.modelo.m_Opcoes.Metodo = 7;
    // These values are changed behind the options' back, after they were read. Writing back an
    // unchanged option would overwrite them with the older value and show up below.
    m.modelo.m_Opcoes.MQ_MV = false;
    m.modelo.m_Opcoes.transf[5] = true;
    m.modelo.m_Opcoes.transf[0] = false;
    m.modelo.m_Variaveis.VarVinculada(0) = 3;

    const FitRLOptionsModel::Outcome out = o.Calcular(m.modelo, m.dados);
    ASSERT_EQ(out.verdict, Verdict::Accepted);
    EXPECT_FALSE(out.modelsRejected);
    o.Commit(m.modelo);

    const dadoVariaveis& v = m.modelo.m_Variaveis;
    EXPECT_EQ(v.TransformacaoRL(0), 0);
    EXPECT_EQ(v.TransformacaoRL(2), 3);
    EXPECT_EQ(v.TransformacaoRL(4), 0);
    // Row 2 is Idade, variable 3. Its restriction is stored although the variable itself is
    // switched off.
    EXPECT_EQ(v.Crescimento(3), 1);
    EXPECT_EQ(v.Crescimento(2), 0);
    EXPECT_EQ(v.Habilitada(0), 1);
    EXPECT_EQ(v.Habilitada(2), 1);
    EXPECT_EQ(v.Habilitada(3), 0);
    EXPECT_EQ(v.Habilitada(4), 1);
    EXPECT_EQ(v.Habilitada(1), 1);  // the text variable keeps its values
    // Valor, Area and Frente make three. The text variable is enabled as well but is not counted.
    EXPECT_EQ(m.modelo.m_RL.NvConsid, 3);
    EXPECT_EQ(m.modelo.m_RL.VarDep, 0);
    EXPECT_EQ(o.dependentMarker, 0);
    EXPECT_EQ(v.Unitario(0), 1);
    // The base variable was not touched in the options, so the 3 set behind their back survives.
    EXPECT_EQ(v.VarVinculada(0), 3);
    const dadoOpcoes& op = m.modelo.m_Opcoes;
    EXPECT_FALSE(op.SeleMod);
    EXPECT_EQ(op.neModelos, 5);
    EXPECT_EQ(op.Metodo, 7);
    EXPECT_FALSE(op.MQ_MV);
    EXPECT_TRUE(op.transf[5]);
    // transf[0] was cleared above and is true again: accepting sets it even when the
    // transformations were left alone, whereas transf[5] keeps the value it was given.
    EXPECT_TRUE(op.transf[0]);
    EXPECT_TRUE(op.transf[1]);
}

TEST(FitRLOptionsCalcular, ChangedOptionsTable)
{
    Model m;
    lrtest::FillHouses(m);
    // A fifth numeric variable, so variavelBase needs five flags below.
    lrtest::AddNumeric(m, L"Testada", {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8});
    FitRLOptionsModel o(m.modelo);
    o.tipo.current = 1;
    o.coeficientes.current = 1;
    o.transformacoes.current = {false, false, true, true, false, true};
    // Two flags are set, at positions 2 and 4. Only one variable can be stored, and the first one
    // wins: position 2 is Idade, variable 3.
    o.variavelBase.current = {false, false, true, false, true};
    ASSERT_EQ(o.Calcular(m.modelo, m.dados).verdict, Verdict::Accepted);
    o.Commit(m.modelo);
    const dadoOpcoes& op = m.modelo.m_Opcoes;
    EXPECT_EQ(op.Metodo, 2);
    EXPECT_FALSE(op.MQ_MV);
    // Position k of the choice lands in transf[k + 2]: positions 2, 3 and 5 turn on transf[4],
    // transf[5] and transf[7]. The first two entries are true whatever is chosen.
    const bool transf[8] = {true, true, false, false, true, true, false, true};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(op.transf[k], transf[k]) << k;
    EXPECT_EQ(m.modelo.m_Variaveis.VarVinculada(0), m.modelo.GetNumericVarIndex(2));
    EXPECT_EQ(m.modelo.m_Variaveis.VarVinculada(0), 3);

    struct Category {
        int choice, unitario;
    };
    // The stored 5 opens as choice 1. Choosing 1 is thus no change and the 5 stays, while choice 0
    // writes -1 and choice 2 writes 0.
    for (const Category c : {Category{0, -1}, Category{1, 1}, Category{2, 0}}) {
        Model n;
        lrtest::FillHouses(n);
        n.modelo.m_Variaveis.Unitario(0) = 5;  // shown as "Unitário"
        FitRLOptionsModel p(n.modelo);
        p.categoria.current = c.choice;
        ASSERT_EQ(p.Calcular(n.modelo, n.dados).verdict, Verdict::Accepted);
        p.Commit(n.modelo);
        EXPECT_EQ(n.modelo.m_Variaveis.Unitario(0), c.choice == 1 ? 5 : c.unitario);
    }
}

TEST(FitRLOptionsCalcular, NumberOfModels)
{
    struct Case {
        double entered;
        bool rejected;
        int stored;
    };
    // 2 to 9999 is accepted. Fractions are rounded to the nearest whole number, and halves to the
    // even one: 2.5 gives 2, 3.5 gives 4 and 5.7 gives 6. A rejected number still leads to
    // Accepted, with the opening value 500 in its place.
    for (const Case c : {Case{1, true, 500}, Case{10000, true, 500}, Case{0, true, 500},
                         Case{2, false, 2}, Case{9999, false, 9999}, Case{2.5, false, 2},
                         Case{3.5, false, 4}, Case{5.7, false, 6}}) {
        Model m;
        lrtest::FillHouses(m);
        FitRLOptionsModel o(m.modelo);
        o.numeroModelos.current = c.entered;
        const FitRLOptionsModel::Outcome out = o.Calcular(m.modelo, m.dados);
        EXPECT_EQ(out.verdict, Verdict::Accepted) << c.entered;
        EXPECT_EQ(out.modelsRejected, c.rejected) << c.entered;
        if (c.rejected) {
            // The entry itself is put back too, so the caller can show the number that is really
            // used.
            EXPECT_EQ(o.numeroModelos.current, 500);
        }
        o.Commit(m.modelo);
        EXPECT_EQ(m.modelo.m_Opcoes.neModelos, c.stored) << c.entered;
    }
}

TEST(FitRLDataCheck, ConstantVariable)
{
    Model m;
    lrtest::FillHouses(m);
    // Makes Idade constant in the eleven rows that count. The different value in row 6 would hide
    // this if the check read the rows not considered.
    for (auto& row : m.dados.m_Linhas)
        if (!row->m_bNaoConsiderado)
            row->m_Valores(2) = 5;
    m.dados.m_Linhas[6]->m_Valores(2) = 9;  // not considered: does not count
    FitRLOptionsModel o(m.modelo);
    const Snapshot before(m);
    const FitRLOptionsModel::Outcome out = o.Calcular(m.modelo, m.dados);
    EXPECT_EQ(out.verdict, Verdict::DataCheckFailed);
    EXPECT_EQ(out.markup, std::wstring(L"<Border><TextBlock TextAlignment='Left' "
                                       L"VerticalAlignment='Center' TextWrapping='Wrap' "
                                       L"Foreground='Red'>A variável Idade é constante!"
                                       L"</TextBlock></Border>"));
    EXPECT_TRUE(SameModel(before, m));
}

TEST(FitRLDataCheck, NamesAreEscaped)
{
    Model m;
    lrtest::FillHouses(m);
    lrtest::AddNumeric(m, L"A&B", std::vector<double>(12, 1.0));
    FitRLOptionsModel o(m.modelo);
    const FitRLOptionsModel::Outcome out = o.Calcular(m.modelo, m.dados);
    EXPECT_EQ(out.verdict, Verdict::DataCheckFailed);
    EXPECT_NE(out.markup.find(L">A variável A&amp;B é constante!<"), std::wstring::npos);
    // Escapes the other four special characters as well. Without this a variable name could break
    // the markup it is put into.
    EXPECT_EQ(FitRLOptionsModel::Escaped(L"<a'b\"c>"), L"&lt;a&apos;b&quot;c&gt;");
}

// AreaPes is Area in square feet. Perturbed by 1 in one row, r(Area,
// AreaPes) = 0.99999993632 (1 - r = 6.3686e-8, worked out in exact rational
// arithmetic): just short of 0.99999999, it passes. Perturbed by 0.01,
// 1 - r = 6.4e-12, and the pair is still perfectly collinear.
TEST(FitRLDataCheck, CollinearPairAndTheThreshold)
{
    struct Case {
        double perturbation;
        bool collinear;
    };
    for (const Case c : {Case{0.0, true}, Case{0.01, true}, Case{1.0, false}}) {
        Model m;
        lrtest::FillHouses(m);
        std::vector<double> pes = Scaled(kArea, 10.7639);
        // Row 1 is one of the considered rows; a change in row 6 would not reach the correlation
        // at all.
        pes[1] += c.perturbation;
        lrtest::AddNumeric(m, L"AreaPes", pes);
        FitRLOptionsModel o(m.modelo);
        const Snapshot before(m);
        const FitRLOptionsModel::Outcome out = o.Calcular(m.modelo, m.dados);
        if (c.collinear) {
            EXPECT_EQ(out.verdict, Verdict::DataCheckFailed) << c.perturbation;
            // Rows Area and AreaPes both hold the pair; the last one names it.
            EXPECT_EQ(out.markup, FitRLOptionsModel::Markup(
                                      L"As variáveis AreaPes e Area são 100% colineares!"));
            EXPECT_TRUE(SameModel(before, m));
        } else {
            EXPECT_EQ(out.verdict, Verdict::Accepted) << c.perturbation;
        }
    }
}

TEST(FitRLDataCheck, MatrixIsTheDataMatrixOfTheChoice)
{
    Model m;
    lrtest::FillHouses(m);
    FitRLOptionsModel o(m.modelo);
    o.rows[2].independent = false;
    o.rows[3].independent = true;
    // The matrix is built from the rows of the options before anything is committed, while
    // BuildDataMatrix below reads the model. Commit must therefore come first there, or the two
    // would describe different choices.
    const Eigen::MatrixXd check = o.CheckMatrix(m.modelo, m.dados);
    ASSERT_EQ(o.Calcular(m.modelo, m.dados).verdict, Verdict::Accepted);
    o.Commit(m.modelo);
    ASSERT_EQ(m.dados.BuildDataMatrix(), 1);
    // Twelve rows less the one not considered, and a column each for Valor, Area and Frente.
    EXPECT_EQ(check.rows(), 11);
    EXPECT_EQ(check.cols(), 3);
    EXPECT_EQ(check, m.dados.m_MatrizDados);
    EXPECT_EQ(check(0, 0), 76100);
    EXPECT_EQ(check(6, 2), 6);  // eighth row: row 6 is not considered
}

}  // namespace
