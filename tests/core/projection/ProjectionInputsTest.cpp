// The projection grid read into input matrices.
#include "core/projection/ProjectionInputs.h"

#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

namespace {

// Variables T (text), A, Y (VarDep), D (disabled), B.
std::unique_ptr<dadoModelo> Model(int codeA, double grauA, int codeB, double grauB)
{
    auto owned = std::make_unique<dadoModelo>();
    dadoModelo& m = *owned;
    m.Initialize(5, 4, 1, 3, 1);
    m.m_Variaveis.Nome = {L"T", L"A", L"Y", L"D", L"B"};
    m.m_Variaveis.Tipo << 2, 1, 1, 1, 1;
    m.m_Variaveis.Habilitada << 1, 1, 1, 0, 1;
    dadoRL& rl = m.m_RL;
    rl.Calculado = 1;
    // VarDep counts over the five variables, so Y is 2 there. The rows of EQ and grau hold just
    // the three considered ones: A in row 0, Y in row 1, B in row 2.
    rl.VarDep = 2;
    rl.NvConsid = 3;
    rl.EQ.setOnes(3, 1);
    rl.grau.setOnes(3, 1);
    rl.EQ(0, 0) = codeA;
    rl.grau(0, 0) = grauA;
    rl.EQ(2, 0) = codeB;
    rl.grau(2, 0) = grauB;
    return owned;
}

using Cells = std::map<std::pair<int, int>, ProjectionCell>;

std::function<ProjectionCell(int, int)> Grid(const Cells& cells)
{
    // The map is captured by value because the callers pass a temporary. A missing key yields a
    // default cell, which is read as empty.
    return [cells](int row, int variable) -> ProjectionCell {
        const auto it = cells.find({row, variable});
        return it == cells.end() ? ProjectionCell{} : it->second;
    };
}

}  // namespace

TEST(ProjectionInputs, Table)
{
    // The format has to be set before the cells are read, because text cells are parsed with it.
    SetNumberFormat(NumberFormat{});  // pt-BR: "," decimal, "." thousands
    const double inf = std::numeric_limits<double>::infinity();
    Eigen::MatrixXd raw, moved;

    // A ln with 0, B sqrt with -4.
    auto m = Model(3, 1, 5, 1);
    ASSERT_EQ(BuildProjectionInputMatrices(Grid({{{0, 1}, 0.0}, {{0, 4}, -4.0}}), 1, *m, true,
                                           raw, moved).code,
              ProjectionInputStatus::Code::Ok);
    EXPECT_EQ(raw, Eigen::RowVector2d(0, -4));
    // Values outside a function's domain are not refused: the status is Ok, ln 0 stays -inf and
    // sqrt(-4) stays NaN. Columns follow the regressors, so A is 0 and B is 1.
    EXPECT_EQ(moved(0, 0), -inf);
    EXPECT_TRUE(std::isnan(moved(0, 1)));

    // 1/x² of 2, 1/sqrt x of 4; A as a power 0.5 of 9.
    m = Model(6, 1, 7, 1);
    BuildProjectionInputMatrices(Grid({{{0, 1}, 2.0}, {{0, 4}, 4.0}}), 1, *m, true, raw, moved);
    EXPECT_EQ(moved, Eigen::RowVector2d(0.25, 0.5));
    m = Model(0, 0.5, 1, 1);
    BuildProjectionInputMatrices(Grid({{{0, 1}, 9.0}, {{0, 4}, 4.0}}), 1, *m, true, raw, moved);
    EXPECT_EQ(moved, Eigen::RowVector2d(3, 4));

    // A code 9: its column 0, B still in column 1.
    m = Model(9, 1, 1, 1);
    BuildProjectionInputMatrices(Grid({{{0, 1}, 9.0}, {{0, 4}, 4.0}}), 1, *m, true, raw, moved);
    EXPECT_EQ(moved, Eigen::RowVector2d(0, 4));

    // Not calculated: transformed equals raw.
    m = Model(3, 1, 5, 1);
    // The codes still say ln and sqrt, but without a calculated model they are not applied and 9
    // stays 9.
    m->m_RL.Calculado = 0;
    BuildProjectionInputMatrices(Grid({{{0, 1}, 9.0}, {{0, 4}, 4.0}}), 1, *m, true, raw, moved);
    EXPECT_EQ(moved, raw);

    // Empty, comma decimals, currency with thousands.
    m = Model(1, 1, 1, 1);
    ASSERT_EQ(BuildProjectionInputMatrices(
                  Grid({{{0, 1}, std::wstring(L"12,5")}, {{1, 4}, std::wstring(L"R$ 1.250,00")}}),
                  2, *m, true, raw, moved)
                  .code,
              ProjectionInputStatus::Code::Ok);
    EXPECT_EQ(raw(0, 0), 12.5);
    // No cell was given for B in row 0; an empty cell counts as 0 and does not stop the read.
    EXPECT_EQ(raw(0, 1), 0.0);
    EXPECT_EQ(raw(1, 1), 1250.0);
}

TEST(ProjectionInputs, RefusalsLeaveTheMatrices)
{
    SetNumberFormat(NumberFormat{});
    // Three grid rows would need 3 x 2 matrices, so a 2 x 2 sentinel reveals a changed size as
    // well as a changed value. The valid cell in row 0 must not get through either.
    const Eigen::MatrixXd sentinel = Eigen::MatrixXd::Constant(2, 2, 42.0);
    Eigen::MatrixXd raw = sentinel, moved = sentinel;
    auto m = Model(1, 1, 1, 1);
    const ProjectionInputStatus bad = BuildProjectionInputMatrices(
        Grid({{{0, 1}, 1.0}, {{2, 1}, std::wstring(L"abc")}}), 3, *m, true, raw, moved);
    EXPECT_EQ(bad.code, ProjectionInputStatus::Code::BadCell);
    EXPECT_EQ(bad.row, 2);
    // The variable is reported by its index in the model, so A is 1 here although it fills column
    // 0.
    EXPECT_EQ(bad.variable, 1);
    EXPECT_EQ(raw, sentinel);
    EXPECT_EQ(moved, sentinel);

    m->m_RL.VarDep = 3;  // D, disabled
    EXPECT_EQ(BuildProjectionInputMatrices(Grid({}), 1, *m, true, raw, moved).code,
              ProjectionInputStatus::Code::BadDependent);
    EXPECT_EQ(raw, sentinel);

    m = Model(3, 1, 1, 1);
    // With false the transformed matrix is left alone, even though A carries ln.
    ASSERT_EQ(BuildProjectionInputMatrices(Grid({{{0, 1}, 5.0}}), 1, *m, false, raw, moved).code,
              ProjectionInputStatus::Code::Ok);
    EXPECT_EQ(raw, Eigen::RowVector2d(5, 0));
    EXPECT_EQ(moved, sentinel);
}
