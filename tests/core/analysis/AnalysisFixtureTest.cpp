// The shared analysis fixture holds what its description says, and its
// tables are those of a sound calculated model.
#include "support/analysis/AnalysisFixture.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/ModelMatrices.h"
#include "core/model/dadoModelo.h"
#include "support/model/ModelFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace fixturetest {

TEST(AnalysisFixture, CountsAndVariables)
{
    dadoModelo m;
    CDados_Ameldo d;
    FillAnalysisFixture(m, d);
    const dadoRL& rl = m.m_RL;
    EXPECT_EQ(rl.Nv, 5);
    EXPECT_EQ(rl.NvNum, 4);
    EXPECT_EQ(rl.NvConsid, 3);
    EXPECT_EQ(rl.Nd, 9);
    EXPECT_EQ(rl.NdConsid, 8);
    EXPECT_EQ(rl.NdProj, 3);
    EXPECT_EQ(rl.Ne, 2);
    EXPECT_EQ(rl.NeSelec, 0);
    EXPECT_EQ(rl.VarDep, 4);
    EXPECT_EQ(m.m_Variaveis.Nome[4], L"Preço");
    EXPECT_EQ(m.GetEnabledVarIndex(1), 3);  // x2
    EXPECT_FALSE(d.IsRowEnabled(3));        // Rua D
    EXPECT_EQ(d.m_Linhas[3]->m_Textos[0], L"Rua D");
    EXPECT_EQ(d.m_LinhasProj[0]->m_Valores(0), 4.5);
    EXPECT_EQ(d.m_LinhasProj[1]->m_Textos[0], L"Rua Y");
    EXPECT_EQ(rl.grau(1, 1), 1.8000000000000007);
    EXPECT_EQ(rl.DW(2, 0), 1.69317221914498);
    EXPECT_EQ(rl.DW(0, 0), -1.0);
    EXPECT_TRUE(CheckModelInvariants(m, d).empty());

    // The regression's own view of the rows: y as ln y over the eight rows.
    NEWMAT::ColumnVector y(8);
    BuildYVector(y, &m, &d, false);
    EXPECT_NEAR(y(8), 3.33220451017520, 1e-14);  // ln 28
}

TEST(AnalysisFixture, Stackloss)
{
    dadoModelo m;
    CDados_Ameldo d;
    FillStacklossFixture(m, d);
    EXPECT_EQ(m.m_RL.NdConsid, 21);
    EXPECT_EQ(m.m_RL.NvConsid, 4);
    EXPECT_EQ(d.m_Linhas[20]->m_Valores(0), 70.0);
    EXPECT_EQ(d.m_Linhas[20]->m_Valores(3), 15.0);
    EXPECT_TRUE(CheckModelInvariants(m, d).empty());
}

}  // namespace fixturetest
