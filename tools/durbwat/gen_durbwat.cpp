// Writes the Durbin-Watson bounds table from the exact definition of the
// bounds. Usage: gen_durbwat [output]  (default data/durbwat.dat)

#include "DurbinWatsonBounds.h"

#include "core/stats/DurbinWatsonTable.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

// Solves every cell in memory before opening any file, then writes the cells in index order to a
// temporary file and renames that over the target, so a failed run leaves an existing table as it
// was. Cell positions and the 8-byte encoding both come from DurbinWatsonTable.
int main(int argc, char** argv)
{
    const std::filesystem::path target = argc > 1 ? argv[1] : "data/durbwat.dat";
    // One-sided significance of each two-sided level "90%", "95%", "98%".
    constexpr double kAlpha[DurbinWatsonTable::kLevels] = {0.05, 0.025, 0.01};

    const auto start = std::chrono::steady_clock::now();
    // A cell that no index below reaches is still written, as 0.0.
    std::vector<double> cells(DurbinWatsonTable::kCells, 0.0);
    for (int r = 0; r < DurbinWatsonTable::kRows; ++r) {
        const int n = DurbinWatsonTable::SampleSize(r);
        for (int g = 0; g < DurbinWatsonTable::kGroups; ++g) {
            // k counts the intercept, so group 0 is one regressor plus the intercept, k = 2.
            const int k = g + 2;
            for (int j = 1; j <= DurbinWatsonTable::kLevels; ++j) {
                const double lower = durbwat::CriticalBound(n, k, kAlpha[j - 1], durbwat::Bound::Lower);
                const double upper = durbwat::CriticalBound(n, k, kAlpha[j - 1], durbwat::Bound::Upper);
                // CriticalBound signals failure with NaN, for example when n - k < 1.
                if (!std::isfinite(lower) || !std::isfinite(upper)) {
                    std::fprintf(stderr, "no bound for n = %d, k = %d, level %d\n", n, k, j);
                    return 1;
                }
                cells[static_cast<std::size_t>(DurbinWatsonTable::LowerCell(r, g, j))] = lower;
                cells[static_cast<std::size_t>(DurbinWatsonTable::UpperCell(r, g, j))] = upper;
            }
        }
        std::fprintf(stderr, "n = %d done\n", n);
    }

    // Written beside the target and renamed over it only when complete.
    std::filesystem::path temporary = target;
    // The suffix keeps the file in the target's directory, so the rename does not cross file
    // systems.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::out | std::ios::binary | std::ios::trunc);
        for (double v : cells) {
            unsigned char bytes[8];
            DurbinWatsonTable::EncodeCell(v, bytes);
            out.write(reinterpret_cast<const char*>(bytes), 8);
        }
        // Closing flushes the buffer, so the test below also catches a late write error, as well
        // as a failed open.
        out.close();
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::fprintf(stderr, "cannot rename to %s: %s\n", target.c_str(), error.message().c_str());
        return 1;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%s: %d cells in %.1f s\n", target.c_str(), DurbinWatsonTable::kCells,
                elapsed.count());
    return 0;
}
