// The 21 range points of the engine fixture's equation 0 (ln y on 1/area and
// pad, "Moda", 80 %): each point is R's predict() at that 1/area, shifted by
// -s² before exp, re-derived with mpmath.
#include "EngineFixture.h"

#include "core/projection/RangePoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using enginetest::Items;
using enginetest::MakeFixture;
using enginetest::SnapshotOf;

namespace {

struct PointRow {
    int j;
    double p[6];
};

void ExpectRow(const Eigen::MatrixXd& pontos, const PointRow& row)
{
    for (int c = 0; c < 6; ++c) {
        EXPECT_NEAR(pontos(row.j, c), row.p[c], 1e-9 * std::fabs(row.p[c]))
            << "point " << row.j << " column " << c;
    }
}

}  // namespace

TEST(ComputeRangePoints, ItemInsideTheRange)
{
    auto f = MakeFixture();
    const RegressionSnapshot s = SnapshotOf(*f, 0);
    const int pos = LinkedRegressorPosition(f->model);
    ASSERT_EQ(pos, 0);
    const RangePoints r = ComputeRangePoints(s, Items({{100, 2}}), 0, pos, {4, 0});
    ASSERT_EQ(r.status, RangePointsStatus::Calculado);
    ASSERT_EQ(r.pontos.rows(), 21);
    ASSERT_EQ(r.pontos.cols(), 6);
    const PointRow rows[] = {
        {0, {4034.20364209, 3951.60627518, 4118.52747783, 3894.20431153, 4179.23604514, 220}},
        {5, {4238.12927556, 4185.41154439, 4291.51101771, 4107.75949124, 4372.63666354,
             118.918918919}},
        {10, {4452.36317993, 4404.25239037, 4500.99951795, 4318.09929749, 4590.80176723,
              81.4814814815}},
        {15, {4677.4264297, 4595.52771648, 4760.78469221, 4522.70094928, 4837.44520156,
              61.9718309859}},
        {20, {4913.86643925, 4782.11426897, 5049.24851744, 4723.67541483, 5111.71519259, 50}},
    };
    for (const PointRow& row : rows) {
        ExpectRow(r.pontos, row);
    }
    // 1/area is decreasing: column 5 falls from point to point, never swapped.
    for (int j = 1; j < 21; ++j) {
        EXPECT_LT(r.pontos(j, 5), r.pontos(j - 1, 5));
    }

    // A second item with area 0 (1/area infinite) does not spoil item 0's
    // curve; as the current item it gives the zero table.
    Eigen::MatrixXd two = Items({{100, 2}, {1, 3}});
    two(1, 0) = std::numeric_limits<double>::infinity();
    const RangePoints same = ComputeRangePoints(s, two, 0, pos, {4, 0});
    EXPECT_EQ(same.status, RangePointsStatus::Calculado);
    EXPECT_EQ(same.pontos, r.pontos);
    const RangePoints bad = ComputeRangePoints(s, two, 1, pos, {4, 0});
    EXPECT_EQ(bad.status, RangePointsStatus::EntradaInvalida);
    EXPECT_EQ(bad.pontos, Eigen::MatrixXd::Zero(21, 6));

    // Row 7 of a two-row grid: row 0.
    const RangePoints wrapped = ComputeRangePoints(s, two, 7, pos, {4, 0});
    EXPECT_EQ(wrapped.linha, 0);
    EXPECT_EQ(wrapped.pontos, r.pontos);
}

TEST(ComputeRangePoints, RangeWidenedToTheItem)
{
    auto f = MakeFixture();
    const RegressionSnapshot s = SnapshotOf(*f, 0);
    // Area 300: below the smallest 1/area, so point 0 is the item itself.
    RangePoints r = ComputeRangePoints(s, Items({{300, 2}}), 0, 0, {4, 0});
    ASSERT_EQ(r.status, RangePointsStatus::Calculado);
    ExpectRow(r.pontos, {0, {3972.2717526, 3879.29336152, 4067.47863748, 3827.38917085,
                             4122.63874201, 300}});
    EXPECT_NEAR(r.pontos(10, 5), 85.7142857143, 1e-9 * 85.7);
    EXPECT_NEAR(r.pontos(10, 0), 4418.05532477, 1e-9 * 4418.0);
    // Area 40: above the largest 1/area, so point 20 is the item.
    r = ComputeRangePoints(s, Items({{40, 2}}), 0, 0, {4, 0});
    ExpectRow(r.pontos, {20, {5237.67644804, 5030.04682584, 5453.87657893, 4984.45328452,
                              5503.76400548, 40}});
}

TEST(ComputeRangePoints, LinkedRegressorAndEmptyGrid)
{
    struct Link {
        int varVinculada;
        int habilitada0;  // area enabled
        int tipo0;        // area's type (2: text)
        int expected;
    };
    const Link links[] = {
        {-1, 1, 1, -1}, {3, 1, 1, -1},  // none; Nv
        {0, 1, 2, -1},                  // a text variable
        {0, 0, 1, -1},                  // a disabled variable
        {2, 1, 1, -1},                  // the dependent itself
        {0, 1, 1, 0},  {1, 1, 1, 1},
    };
    for (const Link& l : links) {
        auto f = MakeFixture();
        f->model.m_Variaveis.VarVinculada(2) = l.varVinculada;
        f->model.m_Variaveis.Habilitada(0) = l.habilitada0;
        f->model.m_Variaveis.Tipo(0) = l.tipo0;
        EXPECT_EQ(LinkedRegressorPosition(f->model), l.expected) << l.varVinculada;
    }
    auto f = MakeFixture();
    const RegressionSnapshot s = SnapshotOf(*f, 0);
    RangePoints r = ComputeRangePoints(s, Items({{100, 2}}), 0, -1, {});
    EXPECT_EQ(r.status, RangePointsStatus::SemVinculada);
    EXPECT_EQ(r.pontos.size(), 0);  // the caller keeps its table
    r = ComputeRangePoints(s, Eigen::MatrixXd(0, 2), 0, 0, {});
    EXPECT_EQ(r.status, RangePointsStatus::SemLinhas);
    EXPECT_EQ(r.pontos.size(), 0);
}
