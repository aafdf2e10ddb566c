// Saving and opening a model of 10,000 rows by 30 variables with the linear
// regression calculated over 500 equations: the document saves after every
// calculation and every change of the selected equation.
//
// Besides the in-process timings, each open is also measured in a process of
// its own (this program started again with --open-once), so that its
// high-water resident size is the open's alone; and the save is set beside
// the deflate floor of the very parts it wrote: zlib at level 6 in this
// process, and `zip -6` over the same parts when zip is installed. Both are
// also set beside the peer, openpyxl, on the same file in the same run
// (openpyxl_peer.py: its streaming read, and its write-only save). The
// closing table puts the figures beside the ones measured before the sheets
// were streamed (start-up with this model 1.3-1.6 s and 197 MiB, save
// 1.0-1.4 s) and beside the goals (open within 0.6 s and 80 MiB, save within
// 1.2x the deflate floor).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include "core/model/CDados_Ameldo.h"
#include "modelfile/ModelFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRows = 10000;
constexpr int kVars = 30;
constexpr int kEquations = 500;

// Measured on the landed code before the sheets were streamed (same machine,
// load 6-15): the program's start-up with this model, and its save.
constexpr double kPreviousOpenSeconds[] = {1.3, 1.6};
constexpr double kPreviousOpenMiB = 197.0;
constexpr double kPreviousSaveSeconds[] = {1.0, 1.4};
constexpr double kGoalOpenSeconds = 0.6;
constexpr double kGoalOpenMiB = 80.0;
constexpr double kGoalSaveOverFloor = 1.2;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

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
            modelo.m_Variaveis.Nome[static_cast<std::size_t>(k)] =
                L"Variável " + std::to_wstring(k + 1);
            modelo.m_Variaveis.Tipo(k) = 1;
        }
        modelo.m_RL.VarDep = kVars - 1;
        modelo.m_RL.Calculado = 1;
        for (Eigen::MatrixXd* m :
             {&modelo.m_RL.t, &modelo.m_RL.b, &modelo.m_RL.stdt, &modelo.m_RL.DW, &modelo.m_RL.grau,
              &modelo.m_RL.crescReg, &modelo.m_RL.crescEst})
            for (Eigen::Index i = 0; i < m->size(); ++i)
                m->data()[i] = value(random);
        dados.SetModelo(&modelo, true, true);
        for (auto& linha : dados.m_Linhas)
            for (Eigen::Index k = 0; k < linha->m_Valores.size(); ++k)
                linha->m_Valores(k) = value(random);
    }
};

std::filesystem::path Folder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("modelfile_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// The benchmark model, written once.
std::filesystem::path ModelFile()
{
    static const std::filesystem::path path = [] {
        const auto file = Folder() / "modelo.ald";
        BenchModel model;
        ModelFileError error;
        if (WriteModelFile(model.dados, file, true, error) != 1)
            throw std::runtime_error(error.message);
        return file;
    }();
    return path;
}

std::size_t CellCount(const std::filesystem::path& path)
{
    const sheetio::Workbook wb = sheetio::ReadWorkbook(path);
    std::size_t cells = 0;
    for (std::size_t s = 1; s <= wb.sheetCount(); ++s)
        cells += wb.sheet(s).cellCount();
    return cells;
}

// The uncompressed bytes of every part of a written file.
std::vector<std::pair<std::string, std::string>> Parts(const std::filesystem::path& path)
{
    std::vector<std::pair<std::string, std::string>> parts;
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive)
        throw std::runtime_error("zip_open");
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string bytes(static_cast<std::size_t>(stat.size), '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (!file ||
            zip_fread(file, bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size()))
            throw std::runtime_error("zip_fread");
        zip_fclose(file);
        parts.emplace_back(stat.name, std::move(bytes));
    }
    zip_discard(archive);
    return parts;
}

// Raw deflate at level 6 with zip's window and memory level: what `zip -6`
// spends compressing, without its file handling.
double DeflateSeconds(const std::vector<std::pair<std::string, std::string>>& parts)
{
    const auto t0 = Clock::now();
    std::vector<unsigned char> out;
    for (const auto& [name, bytes] : parts) {
        z_stream z{};
        deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        out.resize(deflateBound(&z, bytes.size()));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        z.avail_in = static_cast<uInt>(bytes.size());
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, Z_FINISH);
        benchmark::DoNotOptimize(z.total_out);
        deflateEnd(&z);
    }
    return Seconds(t0);
}

bool ZipInstalled()
{
    return std::system("command -v zip >/dev/null 2>&1") == 0;
}

// `zip -6` over the same parts written out as files; negative when zip is
// not installed.
double ZipSeconds(const std::vector<std::pair<std::string, std::string>>& parts)
{
    static const bool installed = ZipInstalled();
    if (!installed)
        return -1.0;
    const auto folder = Folder() / "parts";
    std::filesystem::remove_all(folder);
    for (const auto& [name, bytes] : parts) {
        const auto file = folder / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    const std::string command =
        "cd '" + folder.string() + "' && zip -6 -q -X -r ../partes.zip . && rm ../partes.zip";
    const auto t0 = Clock::now();
    if (std::system(command.c_str()) != 0)
        return -1.0;
    return Seconds(t0);
}

struct Figures {
    std::vector<double> saveSeconds, updateSeconds, openSeconds, freshOpenSeconds, freshOpenMiB,
        baselineMiB, deflateSeconds, zipSeconds, peerReadSeconds, peerReadMiB, peerBaselineMiB,
        peerWriteSeconds;
    double firstSaveSeconds = -1.0;
    std::size_t cells = 0;
} g_Figures;

void BM_SaveModel(benchmark::State& state)
{
    BenchModel model;
    const auto path = Folder() / "gravado.ald";
    ModelFileError error;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (WriteModelFile(model.dados, path, true, error) != 1)
            state.SkipWithError(error.message.c_str());
        const double s = Seconds(t0);
        if (g_Figures.firstSaveSeconds < 0)
            g_Figures.firstSaveSeconds = s;
        g_Figures.saveSeconds.push_back(s);
    }
    const auto parts = Parts(path);
    for (int i = 0; i < 3; ++i) {
        g_Figures.deflateSeconds.push_back(DeflateSeconds(parts));
        const double zip = ZipSeconds(parts);
        if (zip >= 0)
            g_Figures.zipSeconds.push_back(zip);
    }
    state.counters["cells"] = static_cast<double>(g_Figures.cells = CellCount(path));
    state.counters["deflate6_ms"] = Median(g_Figures.deflateSeconds) * 1e3;
    std::filesystem::remove(path);
}

// The document's own save: the file exists, so it is read and updated.
void BM_SaveOverExisting(benchmark::State& state)
{
    BenchModel model;
    const auto path = Folder() / "atualizado.ald";
    ModelFileError error;
    if (WriteModelFile(model.dados, path, true, error) != 1)
        state.SkipWithError(error.message.c_str());
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (WriteModelFile(model.dados, path, false, error) != 1)
            state.SkipWithError(error.message.c_str());
        g_Figures.updateSeconds.push_back(Seconds(t0));
    }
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
    const auto path = ModelFile();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        dadoModelo modelo;
        CDados_Ameldo dados;
        dados.m_pModelo = &modelo;
        ModelFileError error;
        if (ReadModelFile(dados, path, error) != 1)
            state.SkipWithError(error.message.c_str());
        g_Figures.openSeconds.push_back(Seconds(t0));
    }
}

// This program again, doing one thing; it writes its open time and its
// high-water resident size to `report`.
double RunChild(const std::string& mode, const std::filesystem::path& model,
                const std::filesystem::path& report, double& seconds)
{
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string modelText = model.string(), reportText = report.string(), modeText = mode;
    char* argv[] = {self.data(), modeText.data(), modelText.data(), reportText.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ) != 0)
        throw std::runtime_error("posix_spawn");
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the open in its own process failed");
    double kib = 0;
    std::ifstream(report) >> seconds >> kib;
    return kib / 1024.0;
}

// A line of /proc/self/status in KiB ("VmHWM:"). The child's own figure:
// wait4's ru_maxrss would also count the parent it was spawned from.
double StatusKib(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::strtod(line.c_str() + key.size(), nullptr);
    return -1.0;
}

void BM_OpenInItsOwnProcess(benchmark::State& state)
{
    const auto path = ModelFile();
    const auto report = Folder() / "abertura.txt";
    double ignored = 0;
    g_Figures.baselineMiB.push_back(RunChild("--baseline", path, report, ignored));
    for (auto _ : state) {
        double seconds = 0;
        g_Figures.freshOpenMiB.push_back(RunChild("--open-once", path, report, seconds));
        g_Figures.freshOpenSeconds.push_back(seconds);
    }
    state.counters["peak_MiB"] = Median(g_Figures.freshOpenMiB);
    state.counters["open_ms"] = Median(g_Figures.freshOpenSeconds) * 1e3;
}

// The peer, openpyxl, on the same file in a python3 of its own: its
// streaming read of every cell, and the same cells written in its write-only
// mode. Without python3-openpyxl the table says so.
bool RunPeer(const std::string& mode, const std::filesystem::path& model,
             const std::filesystem::path& report, double (&figures)[3])
{
    std::string python = "/usr/bin/python3", script = AMELDO_OPENPYXL_PEER;
    std::string modelText = model.string(), reportText = report.string(), modeText = mode;
    char* argv[] = {python.data(), script.data(), modeText.data(), modelText.data(),
                    reportText.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, python.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    std::ifstream(report) >> figures[0] >> figures[1] >> figures[2];
    return true;
}

void BM_OpenpyxlPeer(benchmark::State& state)
{
    const auto path = ModelFile();
    const auto report = Folder() / "openpyxl.txt";
    for (auto _ : state) {
        double read[3] = {0, 0, 0}, write[3] = {0, 0, 0};
        if (!RunPeer("read", path, report, read) || !RunPeer("write", path, report, write)) {
            state.SkipWithError("python3 with openpyxl did not run (python3-openpyxl)");
            return;
        }
        g_Figures.peerReadSeconds.push_back(read[0]);
        g_Figures.peerReadMiB.push_back(read[1]);
        g_Figures.peerBaselineMiB.push_back(read[2]);
        g_Figures.peerWriteSeconds.push_back(write[0]);
    }
}

int OpenOnce(const char* model, const char* report, bool read)
{
    double seconds = 0;
    if (read) {
        const auto t0 = Clock::now();
        dadoModelo modelo;
        CDados_Ameldo dados;
        dados.m_pModelo = &modelo;
        ModelFileError error;
        if (ReadModelFile(dados, model, error) != 1)
            return 1;
        seconds = Seconds(t0);
    }
    std::ofstream(report) << seconds << ' ' << StatusKib("VmHWM:") << '\n';
    return 0;
}

void PrintTable()
{
    double load[3] = {-1.0, -1.0, -1.0};
    getloadavg(load, 3);
    const double save = Median(g_Figures.saveSeconds);
    const double deflate = Median(g_Figures.deflateSeconds);
    const double zip = Median(g_Figures.zipSeconds);
    const double floor = g_Figures.zipSeconds.empty() ? deflate : zip;
    const double open = Median(g_Figures.freshOpenSeconds);
    const double peak = Median(g_Figures.freshOpenMiB);
    std::printf("\nModel of %d rows x %d variables, %d equations (%zu cells), medians; load "
                "average %.1f %.1f %.1f\n",
                kRows, kVars, kEquations, g_Figures.cells, load[0], load[1], load[2]);
    // "before": the program's start-up with this model (reading the file,
    // then filling the data-sheet pane), and its save, on the landed code.
    std::printf("%-44s %10s %16s %14s %10s\n", "", "ours", "before", "ratio", "goal");
    std::printf("%-44s %9.3fs %9.1f-%.1f s %6.2f-%.2fx %9.1fs\n", "open, in its own process", open,
                kPreviousOpenSeconds[0], kPreviousOpenSeconds[1], open / kPreviousOpenSeconds[0],
                open / kPreviousOpenSeconds[1], kGoalOpenSeconds);
    std::printf("%-44s %7.1fMiB %12.0f MiB %13.2fx %7.0fMiB\n", "  its high-water resident size",
                peak, kPreviousOpenMiB, peak / kPreviousOpenMiB, kGoalOpenMiB);
    std::printf("%-44s %7.1fMiB\n", "  (the same program started without opening)",
                Median(g_Figures.baselineMiB));
    std::printf("%-44s %9.3fs\n", "open, in this process", Median(g_Figures.openSeconds));
    if (g_Figures.peerReadSeconds.empty()) {
        std::printf("%-44s %10s\n", "openpyxl (peer)", "not run");
    } else {
        const double peerOpen = Median(g_Figures.peerReadSeconds);
        const double peerMiB = Median(g_Figures.peerReadMiB);
        std::printf("%-44s %9.3fs %14s %13.2fx\n", "open: openpyxl's streaming read (peer)", peerOpen,
                    "", open / peerOpen);
        std::printf("%-44s %7.1fMiB %14s %13.2fx\n", "  its high-water resident size", peerMiB, "",
                    peak / peerMiB);
        std::printf("%-44s %7.1fMiB\n", "  (python3 with openpyxl imported)",
                    Median(g_Figures.peerBaselineMiB));
    }
    std::printf("%-44s %9.3fs %9.1f-%.1f s %6.2f-%.2fx\n", "save (new file)", save,
                kPreviousSaveSeconds[0], kPreviousSaveSeconds[1], save / kPreviousSaveSeconds[0],
                save / kPreviousSaveSeconds[1]);
    std::printf("%-44s %9.3fs\n", "  the first save in this process", g_Figures.firstSaveSeconds);
    if (!g_Figures.peerWriteSeconds.empty()) {
        const double peerSave = Median(g_Figures.peerWriteSeconds);
        std::printf("%-44s %9.3fs %14s %13.2fx\n", "save: openpyxl's write-only mode (peer)", peerSave,
                    "", save / peerSave);
    }
    std::printf("%-44s %9.3fs\n", "save over the existing file (read, update)",
                Median(g_Figures.updateSeconds));
    std::printf("%-44s %9.3fs\n", "deflate floor: zlib level 6, same parts", deflate);
    if (g_Figures.zipSeconds.empty())
        std::printf("%-44s %10s\n", "deflate floor: zip -6, same parts", "no zip");
    else
        std::printf("%-44s %9.3fs\n", "deflate floor: zip -6, same parts", zip);
    std::printf("%-44s %9.2fx %16s %14s %9.1fx\n", "save / deflate floor", save / floor, "", "",
                kGoalSaveOverFloor);
    std::printf("%-44s %9.2fx %16s %14s %9.1fx\n", "save over the existing file / deflate floor",
                Median(g_Figures.updateSeconds) / floor, "", "", kGoalSaveOverFloor);
}

}  // namespace

BENCHMARK(BM_SaveModel)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_SaveOverExisting)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BuildWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_OpenModel)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_OpenInItsOwnProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_OpenpyxlPeer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    if (argc == 4 &&
        (std::string(argv[1]) == "--open-once" || std::string(argv[1]) == "--baseline"))
        return OpenOnce(argv[2], argv[3], std::string(argv[1]) == "--open-once");
    // The benchmark model as a file, for trying it in the program.
    if (argc == 3 && std::string(argv[1]) == "--write-model") {
        BenchModel model;
        ModelFileError error;
        return WriteModelFile(model.dados, argv[2], true, error) == 1 ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
    return 0;
}
