/*
 * Checks how a model's counts are compared with the shapes of its tables and rows, and how stored
 * integer codes map to variable kinds and transformations. The data and linear tests run through
 * tables of cases: each case gets a fresh consistent record, alters it and names the fault
 * expected. Cases that upset two things at once fix the order in which faults are reported. The
 * network and DEA checks answer only yes or no, so their cases give shapes and a verdict.
 */
#include "core/model/CDados_Ameldo.h"
#include "core/model/ModelChecks.h"
#include "core/model/Transformacao.h"
#include "core/model/VariableKind.h"
#include "core/model/dadoModelo.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Fault = ModelChecks::Fault;

// Four variables: A numeric, B text, C numeric and disabled, D numeric, the
// dependent; so NvNum 3 and NvConsid 2. Three data rows, one row to
// evaluate, two equations calculated, the second selected.
struct Record {
    dadoModelo m;
    CDados_Ameldo d;

    // Initialize must come first, because the Eigen comma initializer fills arrays that already
    // have their four entries and does not size them.
    Record()
    {
        m.Initialize(4, 3, 3, 1, 2);
        dadoVariaveis& v = m.m_Variaveis;
        v.Tipo << 1, KindCode(VariableKind::Text), 1, 1;
        v.Habilitada << 1, 1, 0, 1;
        m.m_RL.NvConsid = 2;
        m.m_RL.VarDep = 3;
        m.m_RL.Calculado = 1;
        m.m_RL.NeSelec = 1;
        d.SetModelo(&m, true, true);
    }
};

// Describes one alteration and its outcome. The index matters only for the two row faults, and a
// found of 0 means that the number is not compared, so a case cannot demand a found of 0.
struct Case {
    const char* what;
    std::function<void(Record&)> spoil;
    Fault fault;
    int index = -1;
    int found = 0;
};

// Applies each case to a record of its own, so that alterations do not add up, and runs the given
// check on it. The check is passed in so that the data and the linear tests share one set of
// comparisons.
void ExpectCases(const std::vector<Case>& cases, const std::function<ModelChecks::Result(Record&)>& check)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record r;
        c.spoil(r);
        const ModelChecks::Result result = check(r);
        EXPECT_EQ(result.fault, c.fault);
        // Ties Ok() to the fault code: it must be true for Fault::None and false for the others.
        EXPECT_EQ(result.Ok(), c.fault == Fault::None);
        if (c.fault == Fault::DataRow || c.fault == Fault::ProjectionRow) {
            EXPECT_EQ(result.index, c.index);
        }
        if (c.found != 0) {
            EXPECT_EQ(result.found, c.found);
        }
    }
}

TEST(ModelChecks, DataAgreesOrSaysWhereItDisagrees)
{
    // NvConsid counts variables that are both numeric and enabled. The text variable B is enabled
    // but not counted, so A and D give 2, and enabling C gives the 3 expected as found. Data rows
    // may hold more than the three values read, but not fewer, while a row to evaluate is already
    // too short with four.
    const std::vector<Case> cases{
        {"consistent", [](Record&) {}, Fault::None},
        {"a longer values row is read only to NvNum",
         [](Record& r) { r.d.m_Linhas[0]->m_Valores.conservativeResize(5); }, Fault::None},
        {"negative Nd", [](Record& r) { r.m.m_RL.Nd = -1; }, Fault::Counts},
        {"NvNum above Nv", [](Record& r) { r.m.m_RL.NvNum = 5; }, Fault::Counts},
        {"NdConsid above Nd", [](Record& r) { r.m.m_RL.NdConsid = 4; }, Fault::Counts},
        {"a name too few", [](Record& r) { r.m.m_Variaveis.Nome.pop_back(); }, Fault::VariableTable},
        {"a Tipo entry too many", [](Record& r) { r.m.m_Variaveis.Tipo.conservativeResize(5); },
         Fault::VariableTable},
        {"LarguraColuna short", [](Record& r) { r.m.m_Variaveis.LarguraColuna.resize(3); }, Fault::VariableTable},
        {"a text variable more than NvNum says",
         [](Record& r) { r.m.m_Variaveis.Tipo(0) = KindCode(VariableKind::Text); }, Fault::NumericCount, -1, 2},
        {"an enabled variable more than NvConsid says", [](Record& r) { r.m.m_Variaveis.Habilitada(2) = 1; },
         Fault::EnabledCount, -1, 3},
        {"a data row missing", [](Record& r) { r.d.m_Linhas.pop_back(); }, Fault::DataRowCount, -1, 2},
        {"a data row null", [](Record& r) { r.d.m_Linhas[1].reset(); }, Fault::DataRow, 1},
        {"a data row one value short", [](Record& r) { r.d.m_Linhas[2]->m_Valores.conservativeResize(2); },
         Fault::DataRow, 2},
        {"a data row with a text too many", [](Record& r) { r.d.m_Linhas[0]->m_Textos.push_back(L"x"); },
         Fault::DataRow, 0},
        {"a row left out that NdConsid counts", [](Record& r) { r.d.m_Linhas[0]->m_bNaoConsiderado = true; },
         Fault::ConsideredCount, -1, 2},
        {"a spare row to evaluate beyond NdProj is not read",
         [](Record& r) { r.d.m_LinhasProj.push_back(std::make_unique<dadoLinhaProj>()); }, Fault::None},
        {"no row to evaluate", [](Record& r) { r.d.m_LinhasProj.clear(); }, Fault::ProjectionRowCount},
        {"a row to evaluate one value short",
         [](Record& r) { r.d.m_LinhasProj[0]->m_Valores.conservativeResize(4); }, Fault::ProjectionRow, 0},
        {"a row to evaluate without its text", [](Record& r) { r.d.m_LinhasProj[0]->m_Textos.clear(); },
         Fault::ProjectionRow, 0},
        // The counts of flags come after the shapes.
        {"a short row and a stale NvConsid",
         [](Record& r) {
             // Both alterations would be faults on their own; the emptied texts of row 1 are
             // reported because rows are checked before flags are counted.
             r.m.m_RL.NvConsid = 1;
             r.d.m_Linhas[1]->m_Textos.clear();
         },
         Fault::DataRow, 1},
        {"a stale NvConsid and NdConsid",
         [](Record& r) {
             // Two variables are enabled and three rows considered, so both counts are wrong. The
             // variables are counted first, hence found is 2 and not 3.
             r.m.m_RL.NvConsid = 1;
             r.m.m_RL.NdConsid = 1;
         },
         Fault::EnabledCount, -1, 2},
    };
    ExpectCases(cases, [](Record& r) { return ModelChecks::Data(r.m, r.d); });
}

TEST(ModelChecks, LinearResultsFitEveryEquation)
{
    // Variables and equations are counted from 0: VarDep 3 is D, 1 is the text B and 2 the
    // disabled C, and with two equations NeSelec 2 is already outside. The tables must serve both
    // equations, not just the selected one, with at least NvConsid rows where they hold a row per
    // variable; extra rows are accepted.
    const std::vector<Case> cases{
        {"consistent", [](Record&) {}, Fault::None},
        // As the model reader leaves them: NvNum rows, one per numeric variable.
        {"tables longer than NvConsid", [](Record& r) { r.m.m_RL.b.conservativeResize(4, 2); }, Fault::None},
        {"not calculated", [](Record& r) { r.m.m_RL.Calculado = 0; }, Fault::NotCalculated},
        {"the variable table disagrees", [](Record& r) { r.m.m_Variaveis.Habilitada(2) = 1; },
         Fault::EnabledCount},
        {"a text dependent", [](Record& r) { r.m.m_RL.VarDep = 1; }, Fault::NoDependent},
        {"a disabled dependent", [](Record& r) { r.m.m_RL.VarDep = 2; }, Fault::NoDependent},
        // Disabling the dependent leaves NvConsid behind: the dependent is named.
        {"the dependent disabled since", [](Record& r) { r.m.m_Variaveis.Habilitada(3) = 0; },
         Fault::NoDependent},
        {"no dependent", [](Record& r) { r.m.m_RL.VarDep = -1; }, Fault::NoDependent},
        {"NeSelec = Ne", [](Record& r) { r.m.m_RL.NeSelec = 2; }, Fault::NoEquation},
        {"NeSelec negative", [](Record& r) { r.m.m_RL.NeSelec = -1; }, Fault::NoEquation},
        {"b a row short of NvConsid", [](Record& r) { r.m.m_RL.b.conservativeResize(1, 2); }, Fault::ResultTables},
        // The selected equation is complete; the other one is not.
        {"EQ without the second equation", [](Record& r) { r.m.m_RL.EQ.conservativeResize(3, 1); },
         Fault::ResultTables},
        {"Normalidade two rows", [](Record& r) { r.m.m_RL.Normalidade.conservativeResize(2, 2); },
         Fault::ResultTables},
        {"nOutliers one entry", [](Record& r) { r.m.m_RL.nOutliers.conservativeResize(1); }, Fault::ResultTables},
        {"DPEst one entry", [](Record& r) { r.m.m_RL.DPEst.conservativeResize(1, 1); }, Fault::ResultTables},
        {"ProbF without a column", [](Record& r) { r.m.m_RL.ProbF.resize(2, 0); }, Fault::ResultTables},
        {"DW a row short", [](Record& r) { r.m.m_RL.DW.conservativeResize(1, 2); }, Fault::ResultTables},
    };
    ExpectCases(cases, [](Record& r) { return ModelChecks::LinearResults(r.m, r.m.m_RL.NeSelec); });

    Record r;
    EXPECT_TRUE(ModelChecks::LinearResultsAgree(r.m));
    // An emptied table is enough for disagreement while the model is marked as calculated.
    r.m.m_RL.SQRes.resize(0, 1);
    EXPECT_FALSE(ModelChecks::LinearResultsAgree(r.m));
    // The table stays empty, so the changed answer below comes from the flag alone.
    r.m.m_RL.Calculado = 0;  // nothing stored, nothing to disagree
    EXPECT_TRUE(ModelChecks::LinearResultsAgree(r.m));
}

TEST(ModelChecks, NetworkWeightsFitTheEnabledVariables)
{
    struct NetworkCase {
        const char* what;
        int hidden;
        Eigen::Index w1Rows, w1Cols, w2Rows, w2Cols;
        bool fits;
    };
    // NvConsid 2: the weights of H hidden units are H x 2 and 1 x (H + 1).
    const NetworkCase cases[] = {
        {"fits", 3, 3, 2, 1, 4, true},
        {"no hidden unit", 0, 0, 2, 1, 1, false},
        {"W1 for three inputs", 3, 3, 3, 1, 4, false},
        {"W1 a unit short", 3, 2, 2, 1, 4, false},
        {"W2 without its bias", 3, 3, 2, 1, 3, false},
        {"W2 two rows", 3, 3, 2, 2, 4, false},
    };
    for (const NetworkCase& c : cases) {
        SCOPED_TRACE(c.what);
        Record r;
        r.m.m_RNA.NEUROh = c.hidden;
        // setZero with two arguments resizes as well as clears, so each case sets its shapes
        // regardless of what Initialize left.
        r.m.m_RNA.W1.setZero(c.w1Rows, c.w1Cols);
        r.m.m_RNA.W2.setZero(c.w2Rows, c.w2Cols);
        EXPECT_EQ(ModelChecks::NetworkResults(r.m), c.fits);
    }
    Record one;
    // The shapes below, 1 x 1 and 1 x 2, follow the rule for one hidden unit and NvConsid 1, so
    // the refusal cannot come from the weights.
    one.m.m_RL.NvConsid = 1;  // a network needs an input besides the output
    one.m.m_RNA.NEUROh = 1;
    one.m.m_RNA.W1.setZero(1, 1);
    one.m.m_RNA.W2.setZero(1, 2);
    EXPECT_FALSE(ModelChecks::NetworkResults(one.m));
}

TEST(ModelChecks, DeaScoresFitTheConsideredRows)
{
    struct DeaCase {
        const char* what;
        int calculated;
        int rows1, cols1, rows2, cols2;
        bool fits;
    };
    // NdConsid 3: one score per considered row, in one row, for both modes.
    const DeaCase cases[] = {
        {"fits", 1, 1, 3, 1, 3, true},
        {"not calculated", 0, 1, 3, 1, 3, false},
        {"first scores a row short", 1, 1, 2, 1, 3, false},
        {"second scores as a column", 1, 1, 3, 3, 1, false},
        {"second scores missing", 1, 1, 3, 0, 0, false},
    };
    for (const DeaCase& c : cases) {
        SCOPED_TRACE(c.what);
        Record r;
        r.m.m_DEA.Calculado = c.calculated;
        r.d.m_EficienciaDEA.ReSize(c.rows1, c.cols1);
        r.d.m_EficienciaDEA2.ReSize(c.rows2, c.cols2);
        EXPECT_EQ(ModelChecks::DeaResults(r.m, r.d), c.fits);
    }
}

TEST(ModelChecks, ColumnAndEntryOfAnEquation)
{
    const Eigen::MatrixXd table = Eigen::MatrixXd::Zero(3, 2);  // three positions, two equations
    // The arguments are the table, the column and the number of rows needed. Column 1 with three
    // rows just fits, column 2 or a fourth row does not, and a negative column is refused even
    // when no rows are asked for.
    EXPECT_TRUE(ModelChecks::HasColumn(table, 1, 3));
    EXPECT_FALSE(ModelChecks::HasColumn(table, 2, 3));
    EXPECT_FALSE(ModelChecks::HasColumn(table, 1, 4));
    EXPECT_FALSE(ModelChecks::HasColumn(table, -1, 0));
    const Eigen::MatrixXd statistic = Eigen::MatrixXd::Zero(2, 1);  // Ne x 1
    EXPECT_TRUE(ModelChecks::HasEntry(statistic, 1));
    EXPECT_FALSE(ModelChecks::HasEntry(statistic, 2));
    EXPECT_FALSE(ModelChecks::HasEntry(statistic, -1));
    // Row 0 exists here but the matrix has no column, so a check of the row count alone would
    // wrongly accept it.
    EXPECT_FALSE(ModelChecks::HasEntry(Eigen::MatrixXd(2, 0), 0));
}

TEST(VariableKind, StoredCodesRoundTrip)
{
    EXPECT_EQ(KindOf(2), VariableKind::Text);
    // Only 2 means text. Other stored codes, negative ones included, read as numeric instead of
    // being rejected.
    for (const int numeric : {0, 1, 3, -1})
        EXPECT_EQ(KindOf(numeric), VariableKind::Numeric) << numeric;
    // The round trip holds from kind to code and back. It cannot hold from code to kind and back,
    // since 0, 1, 3 and -1 all become Numeric.
    EXPECT_EQ(KindOf(KindCode(VariableKind::Text)), VariableKind::Text);
    EXPECT_EQ(KindOf(KindCode(VariableKind::Numeric)), VariableKind::Numeric);
}

// The codes EQ and the model files store, as the label tables name them:
// 0 the power x^p, 1 x, 2 1/x, 3 ln x, 4 x², 5 x½, 6 1/x², 7 1/x½.
TEST(Transformation, StoredCodesRoundTrip)
{
    const std::pair<int, Transformation> stored[] = {
        {0, Transformation::Power},         {1, Transformation::X},
        {2, Transformation::Inverse},       {3, Transformation::Ln},
        {4, Transformation::Square},        {5, Transformation::Root},
        {6, Transformation::InverseSquare}, {7, Transformation::InverseRoot},
    };
    // Both directions are checked against the literal number, so renumbering the enumeration fails
    // here even if the two functions still agree with each other.
    for (const auto& [code, t] : stored) {
        EXPECT_EQ(TransformationOf(code), t) << code;
        EXPECT_EQ(CodeOf(t), code) << code;
        EXPECT_TRUE(IsTransformationCode(code)) << code;
    }
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    // The values next to the range, -1 and 8, catch a bound that is off by one; the extremes of
    // int catch a check that overflows or narrows its argument. Codes outside give an empty
    // optional and not some default transformation.
    for (const int outside : {-1, 8, lowest, highest}) {
        EXPECT_EQ(TransformationOf(outside), std::nullopt) << outside;
        EXPECT_FALSE(IsTransformationCode(outside)) << outside;
    }
}

}  // namespace
