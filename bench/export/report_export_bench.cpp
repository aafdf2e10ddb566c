// The report workbook is written synchronously under a wait cursor, so a
// large model must export in well under three seconds: 10,000 data rows
// (500 of them left out), 40 variables (two of them texts), a dependent
// variable in logarithm and 200 items to appraise, written to a temporary
// file. Reported: milliseconds per export and data rows per second.

#include "export/ReportExport.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "modelfile/sheetio/sheetio.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRows = 10000;
constexpr int kExcluded = 500;
constexpr int kVariables = 40;
constexpr int kTexts = 2;
constexpr int kItems = 200;

struct LargeExportModel {
    dadoModelo modelo;
    CDados_Ameldo dados;
    std::filesystem::path folder;
    std::filesystem::path catalogue;

    LargeExportModel()
    {
        const int numeric = kVariables - kTexts;
        modelo.Initialize(kVariables, numeric, kRows, kItems, 1);
        dadoVariaveis& v = modelo.m_Variaveis;
        for (int j = 0; j < kVariables; ++j) {
            v.Nome[static_cast<std::size_t>(j)] = L"V" + std::to_wstring(j);
            v.Descricao[static_cast<std::size_t>(j)] = L"Variável " + std::to_wstring(j);
            // The texts sit at positions 0 and 20, between numeric variables.
            v.Tipo(j) = j % 20 == 0 ? 2 : 1;
        }
        dadoRL& rl = modelo.m_RL;
        rl.Calculado = 1;
        rl.NvConsid = numeric;
        rl.VarDep = kVariables - 1;
        rl.EQ.setOnes();
        rl.grau.setOnes();
        rl.EQ(numeric - 1, 0) = CodeOf(Transformation::Ln);
        std::mt19937 gen(14653);
        std::uniform_real_distribution<double> coefficient(-0.01, 0.01);
        for (int l = 0; l < numeric; ++l)
            rl.b(l, 0) = coefficient(gen);
        rl.b(numeric - 1, 0) = 5.0;
        rl.t.setConstant(3.0);
        rl.stdt.setConstant(99.0);
        rl.Normalidade.col(0) << 68.0, 90.0, 95.0;
        rl.CorrReg.setConstant(0.9);
        rl.CorrEst.setConstant(0.88);
        rl.DPReg.setConstant(0.3);
        rl.DPEst.setConstant(40.0);
        rl.SQTot.setConstant(100.0);
        rl.SQRes.setConstant(19.0);
        rl.FCalc.setConstant(1000.0);

        dados.SetModelo(&modelo, true, true);
        std::uniform_real_distribution<double> value(1.0, 1000.0);
        for (auto& linha : dados.m_Linhas) {
            for (Eigen::Index k = 0; k < linha->m_Valores.size(); ++k)
                linha->m_Valores[k] = value(gen);
            linha->m_Textos = {L"Rua das Flores", L"Centro"};
        }
        for (int i = 0; i < kExcluded; ++i)
            dados.DisableRow(static_cast<unsigned>(i * (kRows / kExcluded)));
        for (auto& item : dados.m_LinhasProj) {
            for (Eigen::Index k = 0; k < item->m_Valores.size(); ++k)
                item->m_Valores[k] = value(gen);
            item->m_Textos = {L"Avaliando", L"Bairro"};
        }

        folder = std::filesystem::temp_directory_path() / ("ameldo-export-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        catalogue = folder / "ListaVar.dat";
        // The variable-list catalogue's five lists: areas, three others and
        // the typologies, one entry where the model's codes look.
        sheetio::Workbook book;
        for (const char* name : {"Areas", "Lista2", "Lista3", "Lista4", "Tipologias"}) {
            sheetio::Sheet& list = book.addSheet(name);
            list.setText(1, 1, name);
            list.setText(2, 1, "Código");
            list.setText(2, 2, "Nome");
        }
        book.sheet(1).setInt(3, 1, 1);
        book.sheet(1).setText(3, 2, "Urbana");
        book.sheet(5).setInt(3, 1, 1);
        book.sheet(5).setText(3, 2, "Terreno");
        book.sheet(5).setInt(3, 3, 1);
        sheetio::WriteXlsx(book, catalogue);
    }

    ~LargeExportModel() { std::filesystem::remove_all(folder); }
};

void BM_ExportToExcel(benchmark::State& state)
{
    static LargeExportModel model;
    exporting::ReportExportOptions options;
    options.catalogPath = model.catalogue;
    const auto file = model.folder / "relatorio.xlsx";
    for (auto _ : state) {
        if (exporting::ExportToExcel(model.dados, file, options) != 1)
            state.SkipWithError("the export refused the model");
    }
    state.counters["data_rows_per_s"] =
        benchmark::Counter(static_cast<double>(kRows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ExportToExcel)->Unit(benchmark::kMillisecond);

}  // namespace
