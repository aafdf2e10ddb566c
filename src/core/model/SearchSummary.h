#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a transformation search reports when it ends, besides its equations:
// the counts behind the kept list and, when it could keep nothing, the
// reason for the user. The search library fills it in the data set it was
// handed; the program reads it after the call.
struct SearchSummary {
    std::int64_t fits = 0;          // combinations scored
    std::int64_t singular = 0;      // skipped: linearly dependent regressors
    std::int64_t kept = 0;          // equations written
    // Kept equations whose reported score (from the QR refit) differs from
    // the search's fast score by more than 1e-9 relatively.
    std::int64_t refitDiffers = 0;
    // Enabled positions of the regressors in the first singular
    // combination's dependence (ascending).
    std::vector<int> firstSingular;
    // UTF-8 message of a search that ended without any equation to keep;
    // empty otherwise.
    std::string failure;
};
