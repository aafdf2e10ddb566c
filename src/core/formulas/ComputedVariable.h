#pragma once

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <Eigen/Core>

#include <functional>
#include <string>

// A test seam: called before each step of the append that allocates, with
// the step's number (1, 2, ...); it may throw to stand for a failure there.
struct AppendHooks {
    std::function<void(int step)> beforeStep;
};

struct AppendResult {
    bool ok = false;
    std::wstring message; // why nothing changed
};

// Appends `values` (one per data row) to the model as a new last variable:
// numeric, disabled, classification 1, 2 decimals, linked to nothing
// (VarVinculada -1), the description given. The record becomes a fresh one
// of the new shape with neModelos equation slots: the linear and non-linear
// results start over (their tables change shape), while the dependent
// variable, the search options, the page set-up, identification, password,
// considered rows, row flags, the network and DEA parts, the DEA scores
// (when DEA is calculated) and the bagged weights are kept. Rows to project
// get 0 for the new variable.
//
// Everything is built aside and handed over without allocating: on failure
// the model and its rows are exactly as they were (the same row objects),
// and the message says why. A record whose data disagree
// (ModelChecks::Data) is refused before anything is built. `modelo` and `dados` stay the same objects.
AppendResult AppendComputedVariable(dadoModelo& modelo, CDados_Ameldo& dados, const std::wstring& name,
                                    const std::wstring& descr, const Eigen::VectorXd& values, int neModelos,
                                    const AppendHooks& hooks = {});

// How many of the values are not numbers (an infinity or NaN: a division by
// zero, a logarithm of zero, a root of a negative number).
Eigen::Index CountNotNumbers(const Eigen::VectorXd& values);

// The question asked before such values are appended; %1 the count, %2 the
// number of rows.
extern const wchar_t* const kResultadoNaoNumerico;

// The refusals' texts.
extern const wchar_t* const kVariavelSemMemoria;
extern const wchar_t* const kVariavelDadosInconsistentes;
