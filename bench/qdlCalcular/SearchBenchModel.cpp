/*
 * Prepares generated models for the search benchmarks and holds small helpers for running and
 * summarising them. Make fills both the rows and the matrices of the data object from one seeded
 * sample, so equal arguments give the same model in the same build. The dependent variable is the
 * last column throughout.
 */
#include "SearchBenchModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

std::unique_ptr<SearchBenchModel> SearchBenchModel::Make(int regressors, int lastCode, int rows)
{
    const int p = regressors + 1;
    const int n = rows;
    std::mt19937_64 rng(4242);
    std::uniform_real_distribution<double> u(1.0, 50.0);
    Eigen::MatrixXd d(n, p);
    for (int i = 0; i < n; ++i) {
        double y = 10.0;
        for (int j = 0; j < regressors; ++j) {
            d(i, j) = u(rng);
            y += (j % 2 == 0 ? 2.0 : -0.5) * std::log(d(i, j)) + 0.01 * d(i, j);
        }
        // The noise factor lies between 1.0004 and 1.02, so the logarithm of the dependent stays
        // close to a sum of ln x and x terms.
        d(i, p - 1) = std::exp(0.2 * y) * (1.0 + 0.02 * u(rng) / 50.0);
    }
    auto m = std::make_unique<SearchBenchModel>();
    m->model.Initialize(p, p, n, 0, 1);
    m->model.m_RL.VarDep = p - 1;
    m->model.m_Opcoes.Metodo = 1;
    m->model.m_Opcoes.SeleMod = true;
    m->model.m_Opcoes.neModelos = 500;
    for (int c = 0; c < 10; ++c) {
        m->model.m_Opcoes.transf[c] = c >= 1 && c <= lastCode;
    }
    // SetModelo comes first because the loop below writes into rows that must already exist.
    m->data.SetModelo(&m->model, true, false);
    for (int i = 0; i < n; ++i) {
        m->data.m_Linhas[static_cast<size_t>(i)]->m_Valores = d.row(i).transpose();
    }
    // The matrices and statistics are set directly from d and have to agree with the rows above.
    m->data.m_MatrizDados = d;
    m->data.m_MatrizYBruta = d.rightCols(1);
    m->data.m_MatrizRegressaoBruta = d.leftCols(p - 1);
    m->data.m_MediaVar = d.colwise().sum().transpose() / n;
    m->data.m_MinVar = d.colwise().minCoeff().transpose();
    m->data.m_MaxVar = d.colwise().maxCoeff().transpose();
    return m;
}

// Sorts its own copy: 4, 1, 3, 2 gives 2.5, and an empty list gives 0.
double SearchBenchModel::Median(std::vector<double> runs)
{
    if (runs.empty()) {
        return 0.0;
    }
    std::sort(runs.begin(), runs.end());
    const size_t h = runs.size() / 2;
    return runs.size() % 2 == 1 ? runs[h] : 0.5 * (runs[h - 1] + runs[h]);
}

void SearchBenchModel::RunInterleaved(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    // A named string, since args keeps a pointer into it until the benchmarks have run.
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

double SearchBenchModel::LoadAverage()
{
    double load[3] = {0.0, 0.0, 0.0};
    return getloadavg(load, 3) < 1 ? -1.0 : load[0];
}
