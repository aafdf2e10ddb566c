#include "document/DurbinWatsonRun.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// x = 1..6, z = 1, 3, 5, 2, 4, 6, y = x + (1, -1, 1, -1, 1, -1); every code 1
// (no transformation). Equation 0: y^ = x; equation 1: y^ = x + 1.
// Residuals: equation 0 (1, -1, 1, -1, 1, -1), equation 1 (0, -2, 0, -2, 0, -2).
// In x order (= fitted order): D = 5 * 4 = 20, S = 6 and 12: d = 10/3, 5/3.
// In z order (rows 0, 3, 1, 4, 2, 5): v = (1, -1, -1, 1, 1, -1), D = 12,
// S = 6: d = 2; (0, -2, -2, 0, 0, -2): D = 12, S = 12: d = 1.
struct Fixture {
    dadoModelo modelo;
    CDados_Ameldo dados;

    // order[i]: 0 x, 1 z, 2 y at table index i. Rows (x, z, y - x,
    // considered).
    Fixture(std::array<int, 3> order, const std::vector<std::array<double, 4>>& rows)
    {
        const int nd = static_cast<int>(rows.size());
        modelo.Initialize(3, 3, nd, 0, 2);
        dadoRL& rl = modelo.m_RL;
        for (int i = 0; i < 3; ++i)
            if (order[i] == 2)
                rl.VarDep = i;
        dados.SetModelo(&modelo, true, false);
        for (int r = 0; r < nd; ++r) {
            const double x = rows[r][0];
            const double z = rows[r][1];
            const double y = x + rows[r][2];
            const double value[3] = {x, z, y};
            for (int i = 0; i < 3; ++i)
                dados.m_Linhas[r]->m_Valores[i] = value[order[i]];
        }
        for (int r = 0; r < nd; ++r)
            if (rows[r][3] == 0.0)
                dados.DisableRow(static_cast<unsigned>(r));
        rl.Calculado = 1;
        rl.EQ.setConstant(3, 2, 1);
        rl.grau.setZero(3, 2);
        rl.b.resize(3, 2);
        // Regressors in position order without y: x comes first in both
        // orders the tests use.
        rl.b.setZero();
        rl.b(0, 0) = 1.0;
        rl.b(0, 1) = 1.0;
        rl.b(2, 1) = 1.0;  // intercept of equation 1
        rl.DW.setZero(3, 2);
        rl.VarDW = -1;
        rl.CalculadoDW = false;
    }
};

const std::vector<std::array<double, 4>> kRows = {
    {1, 1, 1, 1}, {2, 3, -1, 1}, {3, 5, 1, 1}, {4, 2, -1, 1}, {5, 4, 1, 1}, {6, 6, -1, 1}};

TEST(RunDurbinWatson, HandCheckedFixture)
{
    Fixture f({0, 1, 2}, kRows);  // x, z, y: y is position 2
    const dadoRL& rl = f.modelo.m_RL;

    ASSERT_TRUE(RunDurbinWatson(&f.modelo, &f.dados, 0));
    EXPECT_NEAR(rl.DW(0, 0), 10.0 / 3.0, 1e-12);
    EXPECT_NEAR(rl.DW(0, 1), 5.0 / 3.0, 1e-12);
    EXPECT_EQ(rl.VarDW, 0);

    ASSERT_TRUE(RunDurbinWatson(&f.modelo, &f.dados, 1));
    EXPECT_NEAR(rl.DW(1, 0), 2.0, 1e-12);
    EXPECT_NEAR(rl.DW(1, 1), 1.0, 1e-12);
    // Row 0 stays, row 2 untouched.
    EXPECT_NEAR(rl.DW(0, 0), 10.0 / 3.0, 1e-12);
    EXPECT_EQ(rl.DW(2, 0), 0.0);
    EXPECT_EQ(rl.DW(2, 1), 0.0);
    EXPECT_EQ(rl.VarDW, 1);
    EXPECT_TRUE(rl.CalculadoDW);

    // The dependent's own position orders by the fitted values.
    ASSERT_TRUE(RunDurbinWatson(&f.modelo, &f.dados, 2));
    EXPECT_NEAR(rl.DW(2, 0), 10.0 / 3.0, 1e-12);
    EXPECT_NEAR(rl.DW(2, 1), 5.0 / 3.0, 1e-12);
    EXPECT_EQ(rl.VarDW, 2);
}

TEST(RunDurbinWatson, PositionAfterTheDependentReadsItsOwnColumn)
{
    Fixture f({0, 2, 1}, kRows);  // x, y, z: z at position 2, regressor column 1
    ASSERT_TRUE(RunDurbinWatson(&f.modelo, &f.dados, 2));
    EXPECT_NEAR(f.modelo.m_RL.DW(2, 0), 2.0, 1e-12);
    EXPECT_NEAR(f.modelo.m_RL.DW(2, 1), 1.0, 1e-12);
}

TEST(RunDurbinWatson, RowsLeftOutDoNotCount)
{
    std::vector<std::array<double, 4>> rows = kRows;
    rows.insert(rows.begin() + 3, {1000, 2.5, 300, 0});
    Fixture f({0, 1, 2}, rows);
    ASSERT_TRUE(RunDurbinWatson(&f.modelo, &f.dados, 1));
    EXPECT_NEAR(f.modelo.m_RL.DW(1, 0), 2.0, 1e-12);
    EXPECT_NEAR(f.modelo.m_RL.DW(1, 1), 1.0, 1e-12);
}

TEST(RunDurbinWatson, RefusesWithoutChangingAnything)
{
    struct Case {
        const char* name;
        void (*change)(Fixture&);
        int position;
        bool nullData;
    };
    const Case cases[] = {
        {"position below range", [](Fixture&) {}, -1, false},
        {"position beyond range", [](Fixture&) {}, 3, false},
        {"coefficient table narrower than Ne", [](Fixture& f) { f.modelo.m_RL.b.conservativeResize(3, 1); }, 0, false},
        {"DW shorter than NvConsid", [](Fixture& f) { f.modelo.m_RL.DW.setConstant(2, 2, 7.0); }, 0, false},
        {"no data set", [](Fixture&) {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f({0, 1, 2}, kRows);
        f.modelo.m_RL.DW.setConstant(3, 2, 7.0);
        c.change(f);
        const Eigen::MatrixXd before = f.modelo.m_RL.DW;
        EXPECT_FALSE(RunDurbinWatson(&f.modelo, c.nullData ? nullptr : &f.dados, c.position));
        EXPECT_EQ(f.modelo.m_RL.DW, before);
        EXPECT_EQ(f.modelo.m_RL.VarDW, -1);
        EXPECT_FALSE(f.modelo.m_RL.CalculadoDW);
    }
    EXPECT_FALSE(RunDurbinWatson(nullptr, nullptr, 0));
}

}  // namespace
