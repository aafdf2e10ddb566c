#pragma once

#include <Eigen/Core>

#include <filesystem>
#include <optional>
#include <string>

// The peer the search's speed is read beside: a loop in R that, for each
// combination of transformation codes, transforms the columns of the sample
// (regressors and the dependent, codes as the search numbers them: x, 1/x,
// ln x, x², √x, 1/x², 1/√x) into a design with an intercept and calls
// `.lm.fit` on it, the least a user of R does per equation. Base R only,
// run as `Rscript --vanilla` in a process of its own; R times its loop
// itself, so its start-up and the reading of the sample are not counted.
class RLmFitLoop {
public:
    struct Timing {
        int fits = 0;          // combinations fitted
        double seconds = 0.0;  // R's elapsed time of the loop
    };

    // A scratch folder of its own under the system's temporary folder,
    // removed with the object.
    RLmFitLoop();
    ~RLmFitLoop();
    RLmFitLoop(const RLmFitLoop&) = delete;
    RLmFitLoop& operator=(const RLmFitLoop&) = delete;

    // R's version text, or nothing when Rscript cannot be run here (the
    // reason in `error`).
    std::optional<std::string> Version(std::string& error) const;

    // Times the loop over `fits` of the lastCode^columns combinations of
    // codes 1..lastCode (all of them when fits is at least that; else that
    // many spread evenly over the enumeration) on `sample`: the regressors,
    // then the dependent in its last column. Nothing on failure, with R's
    // last words in `error`.
    std::optional<Timing> Time(const Eigen::MatrixXd& sample, int lastCode, int fits,
                               std::string& error) const;

private:
    std::filesystem::path m_Folder;
};
