// The correlations view and the principal-component view recompute on every
// update: the correlation engine on 30 enabled variables over 5,000
// considered rows should stay under 100 ms in a Release build.
// Reported: milliseconds per call.

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "core/analysis/CCorrelacoes.h"
#include "core/analysis/PrincipalComponents.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Times two calculations on synthetic data prepared outside the timed loops. The CorrelationModel
// is static, so one instance serves every run of its benchmark; CCorrelacoes reads it and fills
// two matrices. PrincipalComponents works on a NEWMAT matrix that is filled again from a fixed
// seed each time its function is entered, and its return value is checked in every iteration.
constexpr int kRows = 5000;
constexpr int kCorrelationVariables = 30;
constexpr int kPcaVariables = 60;

struct CorrelationModel {
    dadoModelo modelo;
    CDados_Ameldo dados;

    CorrelationModel()
    {
        const int n = kCorrelationVariables;
        modelo.Initialize(n, n, kRows, 0, 1);
        // VarDep is a zero-based index: with 30 variables the dependent one is the last, 29.
        modelo.m_RL.VarDep = n - 1;
        dados.SetModelo(&modelo, true, false);
        // Positive, correlated through a shared term, so every code applies.
        std::mt19937 gen(14653);
        std::uniform_real_distribution<double> value(1.0, 1000.0);
        for (auto& linha : dados.m_Linhas) {
            const double shared = value(gen);
            for (Eigen::Index k = 0; k < linha->m_Valores.size(); ++k)
                linha->m_Valores[k] = shared + value(gen);
        }
        dadoRL& rl = modelo.m_RL;
        rl.Calculado = 1;
        rl.EQ.resize(n, 1);
        rl.grau.setConstant(n, 1, 0.37);
        rl.b.setConstant(n, 1, 0.01);
        // The codes cycle from 0 to 7 over the variables, so variable 9 gets 1 and the dependent
        // variable, 29, gets 5.
        for (int l = 0; l < n; ++l)
            rl.EQ(l, 0) = l % 8;
    }
};

void BM_CCorrelacoes(benchmark::State& state)
{
    static CorrelationModel model;
    Eigen::MatrixXd isoladas, parciais;
    for (auto _ : state) {
        CCorrelacoes(&model.modelo, &model.dados, isoladas, parciais);
        benchmark::DoNotOptimize(parciais.data());
    }
    // Checked after the loop to stay out of the timing, so it sees the matrix of the last
    // iteration.
    if (!parciais.allFinite())
        state.SkipWithError("the engine gave a non-finite value");
}
BENCHMARK(BM_CCorrelacoes)->Unit(benchmark::kMillisecond);

void BM_PrincipalComponents(benchmark::State& state)
{
    NEWMAT::Matrix data(kRows, kPcaVariables);
    std::mt19937 gen(1984);
    std::normal_distribution<double> value(0.0, 1.0);
    for (int i = 1; i <= kRows; ++i) {
        const double shared = value(gen);
        // NEWMAT's parentheses count from 1. The factor j % 5 varies the correlation: columns 5,
        // 10 and so on get 0 and are pure noise, while columns 4 and 9 both get 4 and correlate at
        // about 16 / 17 = 0.94.
        for (int j = 1; j <= kPcaVariables; ++j)
            data(i, j) = shared * (j % 5) + value(gen);
    }
    NEWMAT::Matrix correlation, eigenvectors;
    NEWMAT::ColumnVector eigenvalues;
    for (auto _ : state) {
        if (!PrincipalComponents(data, correlation, eigenvectors, eigenvalues, 'r'))
            state.SkipWithError("the QL iteration did not converge");
        benchmark::DoNotOptimize(eigenvalues.Store());
    }
}
BENCHMARK(BM_PrincipalComponents)->Unit(benchmark::kMillisecond);

}  // namespace
