/*
 * Computes the Durbin-Watson statistic and turns it into a verdict by reading bounds from a table
 * file. The statistic works on an index order, so the caller's spans are left as they are. The
 * test opens the table anew on each call, tries the levels in turn and stops at the first that
 * shows no autocorrelation. The overload without a path takes it from one process-wide variable,
 * which has to be set before that overload runs to have an effect.
 */
#include "core/stats/DurbinWatson.h"

#include "core/stats/DurbinWatsonTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <system_error>
#include <vector>

namespace {

constexpr std::string_view kPositive = "Auto-regressão positiva ";
constexpr std::string_view kInconclusive = "Região nao conclusiva ";
constexpr std::string_view kNone = "Não auto-regressão ";
constexpr std::string_view kNegative = "Auto-regressão negativa ";
constexpr std::string_view kError = "Erro no Calculo de dw   ";
constexpr std::string_view kLevels[] = {"90%", "95%", "98%"};

// When the link cannot be read, folder is empty and the result is a relative path, resolved
// against the working directory.
std::filesystem::path DefaultTablePath()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::path() : exe.parent_path();
    return folder / "data" / "durbwat.dat";
}

std::filesystem::path& TablePath()
{
    static std::filesystem::path path = DefaultTablePath();
    return path;
}

}  // namespace

double DurbinWatsonStatistic(std::span<const double> keys, std::span<const double> residuals)
{
    if (keys.size() != residuals.size())
        return std::numeric_limits<double>::quiet_NaN();
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // NaN keys compare after every number and equal to each other, which
    // keeps the order strict-weak and puts them last.
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
        const double ka = keys[a];
        const double kb = keys[b];
        return !std::isnan(ka) && (std::isnan(kb) || ka < kb);
    });
    double numerator = 0.0;
    double denominator = 0.0;
    // Residuals 1, -1, 1 in key order give steps of -2 and 2, so the numerator is 8, the
    // denominator 3 and d about 2.67.
    for (std::size_t t = 0; t < order.size(); ++t) {
        const double v = residuals[order[t]];
        denominator += v * v;
        if (t > 0) {
            const double step = v - residuals[order[t - 1]];
            numerator += step * step;
        }
    }
    if (denominator == 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    return numerator / denominator;
}

void SetDurbinWatsonTablePath(const std::filesystem::path& path)
{
    TablePath() = path;
}

std::filesystem::path DurbinWatsonTablePath()
{
    return TablePath();
}

int DurbinWatsonTest(double d, int n, int k, std::string_view& verdict, std::string_view& level)
{
    return DurbinWatsonTest(TablePath(), d, n, k, verdict, level);
}

int DurbinWatsonTest(const std::filesystem::path& table, double d, int n, int k,
                     std::string_view& verdict, std::string_view& level)
{
    // Both outputs are set before the first check, so every early return of 2 already carries the
    // error text and an empty level.
    verdict = kError;
    level = std::string_view();
    const int group = DurbinWatsonTable::Group(k);
    if (!std::isfinite(d) || group < 0)
        return 2;
    const int row = DurbinWatsonTable::Row(n);

    DurbinWatsonTable file(table);
    if (!file.IsOpen())
        return 2;
    // Counts how many of the four limits d exceeds. They ascend while lower < upper <= 2, so the
    // count is also the band's index. With bounds 1.1 and 1.4 the limits are 1.1, 1.4, 2.6 and
    // 2.9: d = 2.0 gives 2 and ends the search, d = 2.7 gives 3 and moves on to the next level.
    int above = 0;
    int j = 1;
    for (; j <= DurbinWatsonTable::kLevels; ++j) {
        double lower = 0.0;
        double upper = 0.0;
        if (!file.ReadCell(DurbinWatsonTable::LowerCell(row, group, j), lower)
            || !file.ReadCell(DurbinWatsonTable::UpperCell(row, group, j), upper))
            return 2;
        // Strict comparisons: d equal to a bound lies in the band below it.
        above = (d > lower) + (d > upper) + (d > 4.0 - upper) + (d > 4.0 - lower);
        if (above == 2)
            break;
    }

    static constexpr std::string_view kBands[] = {kPositive, kInconclusive, kNone, kInconclusive,
                                                  kNegative};
    static constexpr int kResults[] = {1, 2, 3, 2, 1};
    verdict = kBands[above];
    // A loop that runs out leaves j at 4, which min brings back to the last level, the one above
    // was counted for.
    level = kLevels[std::min(j, DurbinWatsonTable::kLevels) - 1];
    return kResults[above];
}
