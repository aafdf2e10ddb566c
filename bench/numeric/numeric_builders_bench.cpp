// The views call these builders on every refresh, so each must stay well
// under one frame (16 ms) on a large model: 5,000 considered rows, 40 numeric
// variables of which 35 enabled, a text variable among them, one equation
// using all eight transformation codes, 500 rows to evaluate.
// Reported: microseconds per call and rows per second.

#include "core/model/CDados_Ameldo.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kRows = 5000;
constexpr int kLeftOut = 100;     // further rows, not considered
constexpr int kNumeric = 40;
constexpr int kEnabled = 35;
constexpr int kTextAt = 7;        // table index of the text variable
constexpr int kProjRows = 500;

struct LargeModel {
    dadoModelo modelo;
    CDados_Ameldo dados;

    LargeModel()
    {
        const int nv = kNumeric + 1;
        modelo.Initialize(nv, kNumeric, kRows + kLeftOut, kProjRows, 1);
        modelo.m_Variaveis.Tipo[kTextAt] = 2;
        // Disable the last numeric variables but one; the dependent variable
        // is the last of the table, as after a regression search.
        int disabled = 0;
        for (int j = nv - 2; disabled < kNumeric - kEnabled; --j) {
            if (modelo.m_Variaveis.Tipo[j] == 2)
                continue;
            modelo.m_Variaveis.Habilitada[j] = 0;
            ++disabled;
        }
        modelo.m_RL.NvConsid = kEnabled;
        modelo.m_RL.VarDep = nv - 1;
        dados.SetModelo(&modelo, true, true);

        std::mt19937 gen(14653);
        std::uniform_real_distribution<double> value(1.0, 1000.0);
        for (auto& linha : dados.m_Linhas)
            for (Eigen::Index k = 0; k < linha->m_Valores.size(); ++k)
                linha->m_Valores[k] = value(gen);
        for (auto& linha : dados.m_LinhasProj)
            for (Eigen::Index k = 0; k < linha->m_Valores.size(); ++k)
                linha->m_Valores[k] = value(gen);
        for (int i = 0; i < kLeftOut; ++i)
            dados.DisableRow(static_cast<unsigned>(i * (kRows / kLeftOut)));

        modelo.m_RL.Calculado = 1;
        modelo.m_RL.EQ.resize(kEnabled, 1);
        modelo.m_RL.grau.resize(kEnabled, 1);
        for (int l = 0; l < kEnabled; ++l) {
            modelo.m_RL.EQ(l, 0) = l % 8;
            modelo.m_RL.grau(l, 0) = 0.37;
        }
    }
};

LargeModel& Model()
{
    static LargeModel model;
    return model;
}

template <class Call>
void Run(benchmark::State& state, int rows, Call call)
{
    CDados_Ameldo& d = Model().dados;
    for (auto _ : state) {
        const int result = call(d);
        if (result != 1)
            state.SkipWithError("builder refused the model");
        benchmark::DoNotOptimize(result);
    }
    state.counters["rows_per_s"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BuildDataMatrix(benchmark::State& state)
{
    Run(state, kRows, [](CDados_Ameldo& d) { return d.BuildDataMatrix(); });
}
BENCHMARK(BM_BuildDataMatrix)->Unit(benchmark::kMicrosecond);

void BM_BuildRegressionMatrix(benchmark::State& state)
{
    Run(state, kRows, [](CDados_Ameldo& d) { return d.BuildRegressionMatrix(-1); });
}
BENCHMARK(BM_BuildRegressionMatrix)->Unit(benchmark::kMicrosecond);

void BM_BuildProjectionMatrix(benchmark::State& state)
{
    Run(state, kProjRows, [](CDados_Ameldo& d) { return d.BuildProjectionMatrix(-1); });
}
BENCHMARK(BM_BuildProjectionMatrix)->Unit(benchmark::kMicrosecond);

void BM_BuildNetworkMatrices(benchmark::State& state)
{
    Run(state, kRows, [](CDados_Ameldo& d) { return d.BuildNetworkMatrices(); });
}
BENCHMARK(BM_BuildNetworkMatrices)->Unit(benchmark::kMicrosecond);

}  // namespace
