#include "../lr/LrFixture.h"

#include "document/FitRLOptionsModel.h"

#include <gtest/gtest.h>

namespace {

using Verdict = FitRLOptionsModel::Verdict;
constexpr int kD = FitRLOptionsModel::kCodeD;
constexpr int kDOffset = FitRLOptionsModel::kIdOffsetD;

int DependentRows(const FitRLOptionsModel& o)
{
    int n = 0;
    for (const auto& r : o.rows)
        n += r.dependent ? 1 : 0;
    return n;
}

} // namespace

// The houses have the text variable "Bairro" before Area, Idade and Frente,
// so grid rows and variable indexes differ from row 1 on.
TEST(DependentMarker, MovingTheDependentAfterAFailedDataCheckLeavesOneD)
{
    lrtest::Model m;
    lrtest::FillHouses(m);
    // Frente constant: enabling it fails the data check.
    for (auto& row : m.dados.m_Linhas)
        row->m_Valores(3) = 10;
    FitRLOptionsModel o(m.modelo);
    ASSERT_EQ(o.rows.size(), 4u);

    // D on Idade (grid row 2, variable 3), Frente enabled.
    o.rows[2].dependent = true;
    ASSERT_EQ(o.OnCheckCellClicked(kD, kDOffset + 2), 1);
    o.rows[3].independent = true;
    EXPECT_EQ(o.Calcular(m.modelo, m.dados).verdict, Verdict::DataCheckFailed);
    EXPECT_EQ(o.dependentMarker, 2);

    // The user moves D to Area (grid row 1), keeps Idade as an independent
    // and drops Frente.
    o.rows[1].dependent = true;
    ASSERT_EQ(o.OnCheckCellClicked(kD, kDOffset + 1), 1);
    o.rows[2].independent = true;
    o.rows[3].independent = false;
    EXPECT_EQ(DependentRows(o), 1);
    EXPECT_FALSE(o.rows[2].dependent);

    const FitRLOptionsModel::Outcome out = o.Calcular(m.modelo, m.dados);
    ASSERT_EQ(out.verdict, Verdict::Accepted);
    o.Commit(m.modelo);
    // The record names the variable: Area is variable 2.
    EXPECT_EQ(m.modelo.m_RL.VarDep, 2);
    EXPECT_EQ(o.dependentMarker, 1);
}
