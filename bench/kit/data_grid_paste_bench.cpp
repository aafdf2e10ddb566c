// A 50 MB clipboard pasted into a data grid of 1,000 rows by 34 variables:
// the time of the paste and the memory it takes beyond the copied text.
#include "kit/datagrid/CBasicGridCtrl.h"
#include "kit/datagrid/DataTableModel.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kLinhas = 1000;
constexpr int kColunas = 34;
constexpr qsizetype kTamanho = qsizetype{50} * 1024 * 1024;

QApplication* Application()
{
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "data_grid_paste_bench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return app;
}

// Thirty numeric variables and four text ones, as a model's grid has them.
void PreencherGrade(CBasicGridCtrl& grade)
{
    std::vector<ColunaGrade> colunas(kColunas);
    for (int c = 0; c < kColunas; ++c) {
        colunas[static_cast<std::size_t>(c)].titulo = QStringLiteral("V%1").arg(c + 1);
        colunas[static_cast<std::size_t>(c)].tipo = c % 9 == 4 ? ColunaGrade::Tipo::Texto : ColunaGrade::Tipo::Numero;
    }
    grade.Modelo().SetColunas(colunas);
    grade.Modelo().AdicionarLinhas(kLinhas);
}

// Kilobytes of a line of /proc/self/status ("VmRSS:", "VmHWM:").
long long StatusKb(const std::string& chave)
{
    std::ifstream status("/proc/self/status");
    std::string linha;
    while (std::getline(status, linha))
        if (linha.rfind(chave, 0) == 0)
            return std::stoll(linha.substr(chave.size()));
    return 0;
}

// The peak resident size starts again from the current one.
void ZerarPico()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void Colar(benchmark::State& state, const QString& texto)
{
    Application();
    long long picoKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CBasicGridCtrl grade;
        PreencherGrade(grade);
        ZerarPico();
        const long long antesKb = StatusKb("VmRSS:");
        state.ResumeTiming();
        benchmark::DoNotOptimize(grade.ColarTexto(0, 0, texto, true));
        state.PauseTiming();
        picoKb = std::max(picoKb, StatusKb("VmHWM:") - antesKb);
        state.ResumeTiming();
    }
    state.counters["memoria_extra_MB"] = static_cast<double>(picoKb) / 1024.0;
    state.counters["texto_MB"] = static_cast<double>(texto.size()) / (1024.0 * 1024.0);
}

// 50 MB of line breaks: the paste that once split into millions of strings.
void BM_Paste50MBOfLineBreaks(benchmark::State& state)
{
    Colar(state, QString(kTamanho, u'\n'));
}
BENCHMARK(BM_Paste50MBOfLineBreaks)->Unit(benchmark::kMillisecond)->Iterations(3);

// 50 MB of full rows of numbers, more rows and values than the grid has.
void BM_Paste50MBOfNumbers(benchmark::State& state)
{
    QString linha;
    for (int c = 0; c < kColunas + 6; ++c)
        linha += QStringLiteral("1234,56\t");
    linha += u'\n';
    QString texto;
    texto.reserve(kTamanho + linha.size());
    while (texto.size() < kTamanho)
        texto += linha;
    Colar(state, texto);
}
BENCHMARK(BM_Paste50MBOfNumbers)->Unit(benchmark::kMillisecond)->Iterations(3);

// 50 MB in one line without a break: one row, the values the grid takes.
void BM_Paste50MBOneLine(benchmark::State& state)
{
    QString texto(kTamanho, u'7');
    for (qsizetype k = 5; k < texto.size(); k += 6)
        texto[k] = u'\t';
    Colar(state, texto);
}
BENCHMARK(BM_Paste50MBOneLine)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
