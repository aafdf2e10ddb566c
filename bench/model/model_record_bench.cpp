// The regression search copies a whole record per call and the views copy
// parts often: these are the costs of a typical large model (60 variables,
// 50 numeric, 200 rows, 500 equation slots).

#include "core/model/dadoModelo.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RecordInitialize(benchmark::State& state)
{
    dadoModelo m;
    for (auto _ : state) {
        m.Initialize(60, 50, 200, 5, 500);
        benchmark::DoNotOptimize(m.m_RL.b.data());
    }
}
BENCHMARK(BM_RecordInitialize);

void BM_RecordInitializeFresh(benchmark::State& state)
{
    for (auto _ : state) {
        dadoModelo m;
        m.Initialize(60, 50, 200, 5, 500);
        benchmark::DoNotOptimize(m.m_RL.b.data());
    }
}
BENCHMARK(BM_RecordInitializeFresh);

void BM_RecordCopyConstruct(benchmark::State& state)
{
    dadoModelo source;
    source.Initialize(60, 50, 200, 5, 500);
    for (auto _ : state) {
        dadoModelo copy(source);
        benchmark::DoNotOptimize(copy.m_RL.b.data());
    }
}
BENCHMARK(BM_RecordCopyConstruct);

void BM_RecordAssign(benchmark::State& state)
{
    dadoModelo source;
    source.Initialize(60, 50, 200, 5, 500);
    dadoModelo target;
    target.Initialize(60, 50, 200, 5, 500);
    for (auto _ : state) {
        target.Assign(source);
        benchmark::DoNotOptimize(target.m_RL.b.data());
    }
}
BENCHMARK(BM_RecordAssign);

}  // namespace
