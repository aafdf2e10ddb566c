// Saving and opening a model of 10,000 rows by 30 variables with the linear
// regression calculated over 500 equations: the document saves after every
// calculation and every change of the selected equation. Goal: each under 2 s.
#include <benchmark/benchmark.h>

#include "core/model/CDados_Ameldo.h"
#include "modelfile/ModelFile.h"

#include <unistd.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace {

constexpr int kRows = 10000;
constexpr int kVars = 30;
constexpr int kEquations = 500;

struct BenchModel {
    dadoModelo modelo;
    CDados_Ameldo dados;

    BenchModel()
    {
        dados.m_pModelo = &modelo;
        modelo.Initialize(kVars, kVars, kRows, 10, kEquations);
        std::mt19937_64 random(2026);
        std::uniform_real_distribution<double> value(1.0, 1.0e6);
        for (int k = 0; k < kVars; ++k) {
            modelo.m_Variaveis.Nome[static_cast<std::size_t>(k)] = L"Variável " + std::to_wstring(k + 1);
            modelo.m_Variaveis.Tipo(k) = 1;
        }
        modelo.m_RL.VarDep = kVars - 1;
        modelo.m_RL.Calculado = 1;
        for (Eigen::MatrixXd* m : {&modelo.m_RL.t, &modelo.m_RL.b, &modelo.m_RL.stdt, &modelo.m_RL.DW,
                                   &modelo.m_RL.grau, &modelo.m_RL.crescReg, &modelo.m_RL.crescEst})
            for (Eigen::Index i = 0; i < m->size(); ++i)
                m->data()[i] = value(random);
        dados.SetModelo(&modelo, true, true);
        for (auto& linha : dados.m_Linhas)
            for (Eigen::Index k = 0; k < linha->m_Valores.size(); ++k)
                linha->m_Valores(k) = value(random);
    }
};

std::filesystem::path BenchFile()
{
    return std::filesystem::temp_directory_path() / ("modelfile_bench_" + std::to_string(::getpid()) + ".ald");
}

std::size_t CellCount(const std::filesystem::path& path)
{
    const sheetio::Workbook wb = sheetio::ReadWorkbook(path);
    std::size_t cells = 0;
    for (std::size_t s = 1; s <= wb.sheetCount(); ++s)
        cells += wb.sheet(s).cellCount();
    return cells;
}

void BM_SaveModel(benchmark::State& state)
{
    BenchModel model;
    const auto path = BenchFile();
    ModelFileError error;
    for (auto _ : state) {
        if (WriteModelFile(model.dados, path, true, error) != 1)
            state.SkipWithError(error.message.c_str());
    }
    state.counters["cells"] = static_cast<double>(CellCount(path));
    std::filesystem::remove(path);
}

// The part of a save that is this layer's own: the cells built in memory.
void BM_BuildWorkbook(benchmark::State& state)
{
    BenchModel model;
    for (auto _ : state) {
        sheetio::Workbook wb = CreateModelWorkbook();
        WriteModelWorkbook(model.dados, wb);
        benchmark::DoNotOptimize(wb);
    }
}

void BM_OpenModel(benchmark::State& state)
{
    const auto path = BenchFile();
    {
        BenchModel model;
        ModelFileError error;
        if (WriteModelFile(model.dados, path, true, error) != 1)
            throw std::runtime_error(error.message);
    }
    for (auto _ : state) {
        dadoModelo modelo;
        CDados_Ameldo dados;
        dados.m_pModelo = &modelo;
        ModelFileError error;
        if (ReadModelFile(dados, path, error) != 1)
            state.SkipWithError(error.message.c_str());
    }
    state.counters["cells"] = static_cast<double>(CellCount(path));
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_SaveModel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BuildWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenModel)->Unit(benchmark::kMillisecond)->Iterations(3);
