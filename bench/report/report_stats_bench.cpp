// The model report computes its statistics once per report; on a large
// model (10,000 considered rows, 30 regressors of every transformation code)
// that must take well under a second and little memory: the hat values come
// from the QR factor, never from the 10,000 x 10,000 hat matrix (800 MB).
// Reported: milliseconds per call and the process's peak resident memory.

#include "core/model/CDados_Ameldo.h"
#include "core/report/ReportStatistics.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <random>

namespace {

constexpr int kRows = 10000;
constexpr int kRegressors = 30;

struct LargeReportModel {
    dadoModelo modelo;
    CDados_Ameldo dados;

    LargeReportModel()
    {
        const int nv = kRegressors + 1;
        modelo.Initialize(nv, nv, kRows, 0, 1);
        dadoRL& rl = modelo.m_RL;
        rl.VarDep = nv - 1;
        dados.SetModelo(&modelo, true, false);

        std::mt19937 gen(14653);
        std::uniform_real_distribution<double> value(1.0, 1000.0);
        std::uniform_real_distribution<double> coefficient(-0.01, 0.01);
        for (auto& linha : dados.m_Linhas)
            for (Eigen::Index k = 0; k < linha->m_Valores.size(); ++k)
                linha->m_Valores[k] = value(gen);
        for (int l = 0; l < nv; ++l) {
            rl.EQ(l, 0) = l == nv - 1 ? 3 : l % 8;
            rl.grau(l, 0) = 0.37;
            rl.b(l, 0) = coefficient(gen);
        }
        rl.DPReg(0) = 0.5;
        rl.Calculado = 1;
    }
};

long PeakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ComputeReportStatistics(benchmark::State& state)
{
    static LargeReportModel model;
    const long before = PeakResidentKiB();
    for (auto _ : state) {
        const ReportStatistics r = ComputeReportStatistics(model.modelo, model.dados);
        if (r.status != ReportStatus::Ok)
            state.SkipWithError("the statistics refused the model");
        benchmark::DoNotOptimize(r.DistCook.data());
    }
    state.counters["peak_MB"] = static_cast<double>(PeakResidentKiB()) / 1024.0;
    state.counters["peak_growth_MB"] = static_cast<double>(PeakResidentKiB() - before) / 1024.0;
}
BENCHMARK(BM_ComputeReportStatistics)->Unit(benchmark::kMillisecond);

}  // namespace
