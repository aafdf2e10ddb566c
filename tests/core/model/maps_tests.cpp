/*
 * Checks how a record translates between a variable's index in the table and its position within a
 * class: numeric, text, enabled or regressor. The classes are derived from Tipo, Habilitada and
 * VarDep, and the coefficient tests then rely on the regressor order, since rows of b follow it.
 * Lookups that find nothing return -1, while tables too short for the record's counts throw. One
 * small record with five variables serves as the common starting point, and tests alter single
 * fields of it.
 */
#include "core/model/dadoModelo.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Five variables: numeric 0, 2, 3, 4 (2 disabled), text 1; dependent 4.
dadoModelo FiveVariables()
{
    dadoModelo m;
    m.Initialize(5, 4, 10, 1, 2);
    m.m_Variaveis.Tipo = (Eigen::VectorXi(5) << 1, 2, 1, 1, 1).finished();
    m.m_Variaveis.Habilitada = (Eigen::VectorXi(5) << 1, 1, 0, 1, 1).finished();
    m.m_RL.VarDep = 4;
    // Must agree with the tables by hand: the enabled numeric variables are 0, 3 and 4. Text
    // variable 1 has its flag set but does not count.
    m.m_RL.NvConsid = 3;
    return m;
}

using Map = int (dadoModelo::*)(int) const;

// Index maps go from a position to a variable and Pos maps go back, so argument and expected swap
// their meaning between the two kinds.
struct MapCase {
    const char* name;
    Map map;
    int argument;
    int expected;
};

TEST(IndexMaps, TranslateBothWaysOnTheFiveVariableTable)
{
    const dadoModelo m = FiveVariables();
    // The numeric class is {0, 2, 3, 4}, so position 2 is variable 3. The enabled class is {0, 3,
    // 4}, so variable 4 has position 2 and disabled variable 2 has none. The regressors drop the
    // dependent variable 4 and leave {0, 3}, so position 2 does not exist.
    const std::vector<MapCase> cases = {
        {"GetNumericVarIndex", &dadoModelo::GetNumericVarIndex, 2, 3},
        {"GetTextVarIndex", &dadoModelo::GetTextVarIndex, 0, 1},
        {"GetTextVarIndex", &dadoModelo::GetTextVarIndex, 1, -1},
        {"GetEnabledVarIndex", &dadoModelo::GetEnabledVarIndex, 2, 4},
        {"GetRegressorVarIndex", &dadoModelo::GetRegressorVarIndex, 1, 3},
        {"GetRegressorVarIndex", &dadoModelo::GetRegressorVarIndex, 2, -1},
        {"GetNumericVarPos", &dadoModelo::GetNumericVarPos, 1, -1},
        {"GetTextVarPos", &dadoModelo::GetTextVarPos, 1, 0},
        {"GetEnabledVarPos", &dadoModelo::GetEnabledVarPos, 2, -1},
        {"GetEnabledVarPos", &dadoModelo::GetEnabledVarPos, 4, 2},
        {"GetRegressorVarPos", &dadoModelo::GetRegressorVarPos, 4, -1},
        {"GetRegressorVarPos", &dadoModelo::GetRegressorVarPos, 3, 1},
    };
    for (const MapCase& c : cases)
        EXPECT_EQ((m.*c.map)(c.argument), c.expected) << c.name << "(" << c.argument << ")";

    const std::vector<std::pair<const char*, Map>> all = {
        {"GetNumericVarIndex", &dadoModelo::GetNumericVarIndex},
        {"GetTextVarIndex", &dadoModelo::GetTextVarIndex},
        {"GetEnabledVarIndex", &dadoModelo::GetEnabledVarIndex},
        {"GetRegressorVarIndex", &dadoModelo::GetRegressorVarIndex},
        {"GetNumericVarPos", &dadoModelo::GetNumericVarPos},
        {"GetTextVarPos", &dadoModelo::GetTextVarPos},
        {"GetEnabledVarPos", &dadoModelo::GetEnabledVarPos},
        {"GetRegressorVarPos", &dadoModelo::GetRegressorVarPos},
    };
    // Both values are outside as a variable index and as a position, since five variables allow 0
    // to 4 at most.
    for (const auto& [name, map] : all)
        for (int outside : {-1, 5})
            EXPECT_EQ((m.*map)(outside), -1) << name << "(" << outside << ")";
}

// Lists a class by asking for positions 0, 1, 2 and so on until the map answers negative. It
// relies on positions without gaps and on a map that ends with -1.
std::vector<int> Members(const dadoModelo& m, Map toIndex)
{
    std::vector<int> members;
    for (int n = 0; (m.*toIndex)(n) >= 0; ++n)
        members.push_back((m.*toIndex)(n));
    return members;
}

TEST(IndexMaps, ClassesFollowTipoHabilitadaAndVarDep)
{
    dadoModelo m = FiveVariables();
    EXPECT_EQ(Members(m, &dadoModelo::GetNumericVarIndex), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(Members(m, &dadoModelo::GetEnabledVarIndex), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(Members(m, &dadoModelo::GetRegressorVarIndex), (std::vector<int>{0, 3}));

    // A dependent variable that is missing, text or disabled leaves the
    // regressors equal to the enabled variables.
    for (int varDep : {-1, 1, 2}) {
        m.m_RL.VarDep = varDep;
        EXPECT_EQ(Members(m, &dadoModelo::GetRegressorVarIndex), (std::vector<int>{0, 3, 4}))
            << "VarDep " << varDep;
    }
}

TEST(IndexMaps, EnabledPositionNeedsEnabledVariablesCounted)
{
    dadoModelo m = FiveVariables();
    // Makes the count disagree with the flags. Looking up a position then fails, while looking up
    // an index still works from the flags.
    m.m_RL.NvConsid = 0;
    EXPECT_EQ(m.GetEnabledVarPos(0), -1);
    EXPECT_EQ(m.GetEnabledVarIndex(0), 0);
}

TEST(IndexMaps, TipoZeroCountsAsNumeric)
{
    dadoModelo ones = FiveVariables();
    dadoModelo zeros = FiveVariables();
    zeros.m_Variaveis.Tipo = (Eigen::VectorXi(5) << 0, 2, 0, 0, 0).finished();
    // The range includes one value beyond either end, so the -1 answers are compared too.
    for (int k = -1; k <= 5; ++k) {
        EXPECT_EQ(zeros.GetNumericVarIndex(k), ones.GetNumericVarIndex(k)) << k;
        EXPECT_EQ(zeros.GetNumericVarPos(k), ones.GetNumericVarPos(k)) << k;
        EXPECT_EQ(zeros.GetEnabledVarPos(k), ones.GetEnabledVarPos(k)) << k;
        EXPECT_EQ(zeros.GetRegressorVarIndex(k), ones.GetRegressorVarIndex(k)) << k;
    }
}

TEST(IndexMaps, TableShorterThanNvThrows)
{
    dadoModelo m = FiveVariables();
    // Keeps the first four entries while the record still counts five variables.
    m.m_Variaveis.Tipo.conservativeResize(4);
    // Position 10 would give -1 with a full table; here the short table is reported instead of
    // being taken for an unknown position.
    EXPECT_THROW(m.GetNumericVarIndex(10), std::out_of_range);
    EXPECT_THROW(m.GetTextVarPos(4), std::out_of_range);
    dadoModelo h = FiveVariables();
    h.m_Variaveis.Habilitada.conservativeResize(4);
    // The first four flags enable just variables 0 and 3, so the search for position 3 has to go
    // on to the missing entry.
    EXPECT_THROW(h.GetEnabledVarIndex(3), std::out_of_range);
}

dadoModelo WithCoefficients(int calculado)
{
    dadoModelo m = FiveVariables();
    // Columns are equations. Rows 0 and 1 belong to regressors 0 and 3, and row 2 is the
    // intercept, so equation 1 has coefficients 2 and 4 and intercept 6.
    m.m_RL.b = (Eigen::MatrixXd(3, 2) << 1, 2, 3, 4, 5, 6).finished();
    m.m_RL.Calculado = calculado;
    return m;
}

TEST(Coefficients, RegressorsThenIntercept)
{
    dadoModelo m = WithCoefficients(1);
    EXPECT_EQ(m.GetCoefficients(1), Eigen::Vector2d(2, 4));
    EXPECT_EQ(m.GetIntercept(1), 6.0);
}

TEST(Coefficients, ZerosWhileNotCalculated)
{
    dadoModelo m = WithCoefficients(0);
    // The zero vector has NvConsid entries, three here, while a calculated model returns the two
    // regressors. Callers cannot count on the same length in both states.
    EXPECT_EQ(m.GetCoefficients(1), Eigen::Vector3d::Zero());
    EXPECT_EQ(m.GetIntercept(1), 0.0);
}

TEST(Coefficients, ReferenceShowsTheLatestCall)
{
    dadoModelo m = WithCoefficients(1);
    // The returned reference is to a member that the next call overwrites, so a caller needing two
    // equations at once must copy the first.
    const Eigen::VectorXd& first = m.GetCoefficients(0);
    m.GetCoefficients(1);
    EXPECT_EQ(first, Eigen::Vector2d(2, 4));
    EXPECT_EQ(&first, &m.m_Coeficientes);
}

TEST(Coefficients, InconsistentRecordThrows)
{
    dadoModelo m = WithCoefficients(1);
    EXPECT_THROW(m.GetCoefficients(2), std::out_of_range);
    EXPECT_THROW(m.GetCoefficients(-1), std::out_of_range);
    EXPECT_THROW(m.GetIntercept(2), std::out_of_range);
    // With b at three rows, a count of four makes even the valid equation 0 throw, for
    // coefficients and intercept alike.
    m.m_RL.NvConsid = 4;  // more regressors than b has rows
    EXPECT_THROW(m.GetCoefficients(0), std::out_of_range);
    EXPECT_THROW(m.GetIntercept(0), std::out_of_range);
}

}  // namespace
