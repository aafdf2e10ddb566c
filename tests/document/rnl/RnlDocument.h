#pragma once

#include "../lr/LrDocument.h"

#include <Eigen/Core>

#include <QByteArray>

#include <functional>
#include <string>
#include <vector>

namespace rnltest {

// What a calculation that stores and shows leaves in the call log: the
// save (hint 1 and the three pane refreshes), hint 2 and the pane reset.
extern const std::vector<std::string> kStoredAndShown;

// NIST StRD DanWood as a model file: variables 0 "y" (dependent, first)
// and 1 "x", six rows. Opens it in the document.
bool OpenDanWood(lrtest::LrDocument& d);
// DanWood after the linear search with the built search library, both
// variables in Ln(x) and 10 models: one equation, the variables now x, y.
// The log is cleared afterwards.
bool OpenDanWoodSearched(lrtest::LrDocument& d);

// The options dialog accepted as it opens.
void ScriptAcceptOptions(lrtest::LrDocument& d);
// The progress window run to its end; "Cancelar" pressed when the fit
// reports `cancelAt` (never when negative).
void ScriptProgress(lrtest::LrDocument& d, int cancelAt = -1);

QByteArray FileBytes(const lrtest::LrDocument& d);

// A fitter that records what it was given and answers as scripted: b and
// info as given (unchanged b when empty), the other vectors as passed.
struct ScriptedFit {
    int result = 0;
    double stopReason = 0;
    Eigen::VectorXd b;       // empty: keep the start
    int calls = 0;
    Eigen::VectorXd startB;  // b as the last call received it
    Eigen::VectorXd options;
    int maxIterations = 0;
    NonLinearFitter Fitter();
};

}  // namespace rnltest
