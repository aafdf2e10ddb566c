#pragma once

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "core/qdlCalcular/SearchProgress.h"

#include <memory>
#include <vector>

// The generated model the search benchmarks time, and what they share to
// time it: `rows` positive rows of `regressors` regressors drawn at random
// (no two-valued column) and a dependent variable that a log-log equation
// explains; Metodo 1, SeleMod, 500 kept, codes 1 to lastCode.
class SearchBenchModel {
public:
    dadoModelo model;
    CDados_Ameldo data;

    static std::unique_ptr<SearchBenchModel> Make(int regressors, int lastCode, int rows);

    // A search's reports, ignored.
    class Silent : public SearchProgress {
    public:
        void start(std::int64_t) override {}
        void position(int) override {}
        void bestScore(double) override {}
    };

    // The median of a figure's runs (0 for none).
    static double Median(std::vector<double> runs);

    // Runs the registered benchmarks, the runs of all figures interleaved
    // at random unless the command line says otherwise.
    static void RunInterleaved(int argc, char** argv);

    // The one-minute load average (-1 where the system does not give it):
    // the figures of a shared machine are read beside it.
    static double LoadAverage();
};
