#include "core/stats/DurbinWatson.h"
#include "core/stats/DurbinWatsonTable.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::string_view kError = "Erro no Calculo de dw   ";

// First in this program, before any test sets the path.
TEST(DurbinWatsonTablePath, DefaultsBesideExecutable)
{
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(DurbinWatsonTablePath(), exe.parent_path() / "data" / "durbwat.dat");
}

// ---- statistic -------------------------------------------------------------

TEST(DurbinWatsonStatistic, HandWorkedCases)
{
    struct Case {
        const char* name;
        std::vector<double> keys;
        std::vector<double> residuals;
        double expected;  // NaN: must be NaN
    };
    const Case cases[] = {
        // D = 3 * 2^2 = 12, S = 4.
        {"alternating", {1, 2, 3, 4}, {1, -1, 1, -1}, 3.0},
        // Sorted by key: keys 1, 2, 3, 4 carry 1, -1, 1, -1 again.
        {"sorted by key", {3, 1, 4, 2}, {1, 1, -1, -1}, 3.0},
        // Tied keys keep row order: v = 1, 0, 1, D = 2, S = 2 (swapped: 0.5).
        {"stable ties", {1, 1, 2}, {1, 0, 1}, 1.0},
        // NaN keys last: v = -1, 1, 5, D = 4 + 16, S = 27 (NaN first: 40/27).
        {"NaN key last", {kNaN, 2, 1}, {5, 1, -1}, 20.0 / 27.0},
        // NaN keys keep row order: v = 0, 3, 1, D = 9 + 4, S = 10 (swapped: 0.5).
        {"NaN keys in row order", {kNaN, 1, kNaN}, {3, 0, 1}, 1.3},
        {"one row", {7}, {2}, 0.0},
        {"all residuals zero", {1, 2, 3}, {0, 0, 0}, kNaN},
        {"no rows", {}, {}, kNaN},
        {"lengths differ", {1, 2}, {1}, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double d = DurbinWatsonStatistic(c.keys, c.residuals);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(d)) << d;
        else
            EXPECT_DOUBLE_EQ(d, c.expected);
    }
}

// ---- verdict on a synthetic table ------------------------------------------

struct Band {
    double lower;
    double upper;
};

// A table written by the test, in a file of its own.
class SyntheticTable : public testing::Test {
protected:
    void SetUp() override
    {
        path_ = std::filesystem::temp_directory_path()
                / ("durbwat_test_" + std::to_string(::getpid()) + "_"
                   + testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat");
        // Every cell a narrow band low down: d = 1.30 is then "no
        // autocorrelation" already at 90 %.
        cells_.assign(DurbinWatsonTable::kCells, 0.0);
        for (int r = 0; r < DurbinWatsonTable::kRows; ++r)
            for (int g = 0; g < DurbinWatsonTable::kGroups; ++g)
                SetBand(r, g, {{{0.5, 0.6}, {0.4, 0.5}, {0.3, 0.4}}});
    }
    void TearDown() override { std::filesystem::remove(path_); }

    void SetBand(int row, int group, const std::array<Band, 3>& levels)
    {
        for (int j = 1; j <= 3; ++j) {
            cells_[DurbinWatsonTable::LowerCell(row, group, j)] = levels[j - 1].lower;
            cells_[DurbinWatsonTable::UpperCell(row, group, j)] = levels[j - 1].upper;
        }
    }
    void Write(std::size_t bytes = DurbinWatsonTable::kBytes)
    {
        std::vector<unsigned char> raw(8 * cells_.size());
        for (std::size_t t = 0; t < cells_.size(); ++t)
            DurbinWatsonTable::EncodeCell(cells_[t], &raw[8 * t]);
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(raw.data()), static_cast<std::streamsize>(bytes));
    }

    std::filesystem::path path_;
    std::vector<double> cells_;
};

// The test band (the classic 5 / 2.5 / 1 % bounds of n = 20, k' = 1, rounded).
constexpr std::array<Band, 3> kTestBand = {{{1.20, 1.41}, {1.08, 1.28}, {0.95, 1.15}}};

TEST_F(SyntheticTable, RowAndGroupLookup)
{
    // With the test band only at the expected row and group, d = 1.30 reads
    // "95%" there and "90%" anywhere else.
    struct Case {
        int n;
        int k;
        int row;
        int group;
    };
    const Case cases[] = {
        {10, 2, 0, 0},  {15, 2, 0, 0},  {40, 2, 25, 0}, {41, 2, 25, 0}, {43, 3, 25, 1},
        {45, 2, 26, 0}, {47, 4, 26, 2}, {100, 2, 37, 0}, {250, 5, 37, 3}, {20, 6, 5, 4},
        {20, 9, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " k " << c.k);
        SetUp();
        SetBand(c.row, c.group, kTestBand);
        Write();
        std::string_view verdict;
        std::string_view level;
        EXPECT_EQ(DurbinWatsonTest(path_, 1.30, c.n, c.k, verdict, level), 3);
        EXPECT_EQ(verdict, "Não auto-regressão ");
        EXPECT_EQ(level, "95%");
    }
}

TEST_F(SyntheticTable, Bands)
{
    SetBand(5, 0, kTestBand);  // n = 20, k = 2
    Write();
    struct Case {
        double d;
        std::string_view verdict;
        std::string_view level;
        int result;
    };
    const Case cases[] = {
        {1.50, "Não auto-regressão ", "90%", 3},
        {1.30, "Não auto-regressão ", "95%", 3},
        {1.16, "Não auto-regressão ", "98%", 3},
        {1.00, "Região nao conclusiva ", "98%", 2},
        {0.95, "Auto-regressão positiva ", "98%", 1},  // d = dL counts as below it
        {2.70, "Não auto-regressão ", "95%", 3},
        {2.88, "Região nao conclusiva ", "98%", 2},  // 4 - 1.15 < d <= 4 - 0.95
        {3.50, "Auto-regressão negativa ", "98%", 1},
        {kNaN, kError, "", 2},
        {std::numeric_limits<double>::infinity(), kError, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        std::string_view verdict = "unset";
        std::string_view level = "unset";
        EXPECT_EQ(DurbinWatsonTest(path_, c.d, 20, 2, verdict, level), c.result);
        EXPECT_EQ(verdict, c.verdict);
        EXPECT_EQ(level, c.level);
    }
}

TEST_F(SyntheticTable, UnreadableGivesError)
{
    SetBand(0, 0, kTestBand);
    std::string_view verdict;
    std::string_view level;
    const auto expectError = [&](int k) {
        verdict = "unset";
        level = "unset";
        EXPECT_EQ(DurbinWatsonTest(path_, 1.30, 15, k, verdict, level), 2);
        EXPECT_EQ(verdict, kError);
        EXPECT_EQ(level, "");
    };
    {
        SCOPED_TRACE("missing file");
        expectError(2);
    }
    Write();
    {
        SCOPED_TRACE("k below 2");
        expectError(1);
    }
    // n = 15, k = 2 needs cells 1 .. 6; the file ends inside cell 4 (the
    // 90 % dU), after the 90 % dL was read.
    Write(8 * 4 + 3);
    {
        SCOPED_TRACE("file cut short");
        expectError(2);
    }
}

// ---- verdict with the committed table ----------------------------------------

TEST(DurbinWatsonTestCommitted, ClassicBands)
{
    // 5 / 2.5 / 1 % bounds: n = 20, k' = 1: (1.20, 1.41), (1.08, 1.28), (0.95, 1.15);
    // n = 15, k' = 1: (1.08, 1.36), (0.95, 1.23), (0.81, 1.07).
    struct Case {
        int n;
        double d;
        std::string_view verdict;
        std::string_view level;
        int result;
    };
    const Case cases[] = {
        {20, 1.30, "Não auto-regressão ", "95%", 3},
        {15, 1.00, "Região nao conclusiva ", "98%", 2},
        {15, 2.00, "Não auto-regressão ", "90%", 3},
        {15, 0.50, "Auto-regressão positiva ", "98%", 1},
    };
    SetDurbinWatsonTablePath(DURBWAT_FILE);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " d " << c.d);
        std::string_view verdict;
        std::string_view level;
        EXPECT_EQ(DurbinWatsonTest(c.d, c.n, 2, verdict, level), c.result);
        EXPECT_EQ(verdict, c.verdict);
        EXPECT_EQ(level, c.level);
    }
}

}  // namespace
