// A save killed at any moment leaves the old file or the new one, and what it
// left behind goes at the next save; names up to the file system's limit
// save; failures say why in plain words.
#include "ModelFixture.h"

#include "modelfile/ModelFileLayout.h"
#include "modelfile/sheetio/replaceFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <system_error>

namespace hostile::test {
namespace {

using modelfile::test::MakeFixture;
using modelfile::test::Model;
using modelfile::test::TempDir;
using modelfile::test::WriteBytes;

// Names are collected in a set because directory iteration has no defined order, so a test can
// compare the whole folder with one equality. Dotfiles and subfolders are included, and subfolders
// are not entered.
std::set<std::string> NamesIn(const std::filesystem::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// Opens the file with the full reader, so getting a generation's name back also shows that the
// file is whole. A refusal yields a marker text that equals neither "A" nor "B", so the caller's
// comparison fails and prints the reason.
std::wstring SavedName(const std::filesystem::path& path)
{
    Model read;
    ModelFileError error;
    if (!ReadModelFile(read.dados, path, error))
        return L"(ilegível: " + std::wstring(error.message.begin(), error.message.end()) + L")";
    return read.modelo.m_Ident.m_Nome;
}

// Each child process saves generation "B" over generation "A" and is killed
// (SIGKILL, no cleanup of any kind) at one of the moments of the save.
TEST(SaveDebris, KilledSavesKeepAGenerationAndTheNextSaveSweeps)
{
    TempDir dir;
    const auto path = dir / "avaliação.ald";
    auto model = MakeFixture();
    model->modelo.m_Ident.m_Nome = L"A";
    ModelFileError error;
    ASSERT_EQ(WriteModelFile(model->dados, path, true, error), 1) << error.message;
    // The name changes in memory before any fork, so each child inherits a model called "B" while
    // the file on disk still holds "A".
    model->modelo.m_Ident.m_Nome = L"B";

    const sheetio::WriteStage stages[] = {sheetio::WriteStage::BeforeEmit, sheetio::WriteStage::AfterTempComplete,
                                          sheetio::WriteStage::BeforeRename};
    // The prefix is derived from the target path, so the counts below take in this model's
    // temporaries only.
    const std::string prefix = sheetio::TemporaryPrefix(path);
    int killed = 0;
    int leftBehind = 0;
    for (int k = 0; k < 50; ++k) {
        // The 50 rounds go through the stages in turn: 17 deaths at BeforeEmit, 17 at
        // AfterTempComplete and 16 at BeforeRename.
        const sheetio::WriteStage dieAt = stages[k % 3];
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            sheetio::WriteOptions options;
            // SIGKILL cannot be caught, so no destructor or handler of the child runs. The kernel
            // closes its descriptors, which also releases any flock it held, and that is what
            // marks its temporary as abandoned.
            options.stageHook = [dieAt](sheetio::WriteStage stage) {
                if (stage == dieAt)
                    ::kill(::getpid(), SIGKILL);
            };
            ModelFileError childError;
            // The update mode (false) is used because the target already exists. Returning from
            // this call means the hook never fired; the child then exits with 0, is not counted in
            // `killed`, and the check for 50 fails. `_exit` keeps it from running destructors or
            // exit handlers inherited from the test process.
            WriteModelFile(model->dados, path, false, childError, options);
            ::_exit(0);
        }
        int status = 0;
        // Waiting for the child's death comes first, so the folder is not inspected while a save
        // is still changing it.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            ++killed;
        // Nothing accumulates: the next save (or open) sweeps what one left.
        int left = 0;
        // `rfind(prefix, 0) == 0` is a starts-with test. The count must come before SavedName,
        // because opening the model sweeps leftovers too and would hide them.
        for (const std::string& name : NamesIn(dir.path()))
            left += name.rfind(prefix, 0) == 0 ? 1 : 0;
        EXPECT_LE(left, 1) << k;
        leftBehind += left;
        // Either generation is accepted, since what matters is that a whole file is there at each
        // moment, not which one.
        const std::wstring generation = SavedName(path);
        EXPECT_TRUE(generation == L"A" || generation == L"B") << k;
    }
    EXPECT_EQ(killed, 50);
    // Without a single leftover the sweeping checks would pass with nothing to sweep, so this
    // shows that the kills did produce debris.
    EXPECT_GT(leftBehind, 0) << "the kills should have left temporaries to sweep";

    ASSERT_EQ(WriteModelFile(model->dados, path, false, error), 1) << error.message;
    // Equality with a one-name set rules out temporaries and also any other stray file.
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"avaliação.ald"}));
    EXPECT_EQ(SavedName(path), L"B");
}

// A temporary whose writer still lives (it holds the lock) is not touched,
// nor anything that only looks alike.
TEST(SaveDebris, OnlyAbandonedTemporariesOfThatFileGo)
{
    TempDir dir;
    const auto path = dir / "modelo.ald";
    const std::string prefix = sheetio::TemporaryPrefix(path);
    // "vivo01" and "morto1" share the prefix and a six-character suffix, so only the lock taken
    // below tells them apart. "longo-demais" has twelve characters after the same prefix, and the
    // neighbour's temporary has the right shape but another model's prefix.
    WriteBytes(dir / (prefix + "vivo01"), "outro salvamento em curso");
    WriteBytes(dir / (prefix + "morto1"), "abandonado");
    WriteBytes(dir / (sheetio::TemporaryPrefix(dir / "vizinho.ald") + "morto2"), "de outro modelo");
    WriteBytes(dir / (prefix + "longo-demais"), "não é um temporário");
    WriteBytes(dir / ".modelo.ald.Ab12Cd", "nome antigo, de outro programa");
    // A flock belongs to the open file description, so this one conflicts with a lock tried
    // through another open of the file, even from this same process. It has to be held until the
    // save has returned; closing the descriptor releases it.
    const int holder = ::open((dir / (prefix + "vivo01")).c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    auto model = MakeFixture();
    ModelFileError error;
    ASSERT_EQ(WriteModelFile(model->dados, path, true, error), 1) << error.message;
    ::close(holder);

    const std::set<std::string> names = NamesIn(dir.path());
    EXPECT_EQ(names.count(prefix + "morto1"), 0u);
    // The list ends with the target itself, so the loop also confirms that the save produced its
    // file.
    for (const std::string& kept : {prefix + "vivo01", sheetio::TemporaryPrefix(dir / "vizinho.ald") + "morto2",
                                    prefix + "longo-demais", std::string(".modelo.ald.Ab12Cd"), std::string("modelo.ald")})
        EXPECT_EQ(names.count(kept), 1u) << kept;
}

// A temporary named by adding something to the target's name would pass the limit here, so the
// name must have a length of its own.
TEST(SaveDebris, TemporaryNameIsShortSoLongestNamesSave)
{
    TempDir dir;
    const std::string name = std::string(251, 'a') + ".ald";  // 255 bytes, the file system's limit
    auto model = MakeFixture();
    std::set<std::string> during;
    sheetio::WriteOptions options;
    // At this stage the temporary is complete and the target, saved for the first time, does not
    // exist yet, so the folder should hold one name only.
    options.stageHook = [&](sheetio::WriteStage stage) {
        if (stage == sheetio::WriteStage::AfterTempComplete)
            during = NamesIn(dir.path());
    };
    ModelFileError error;
    ASSERT_EQ(WriteModelFile(model->dados, dir / name, true, error, options), 1) << error.message;
    // An assertion, not an expectation, because the lines below dereference `begin()`, which an
    // empty set does not allow.
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during.begin()->size(), 19u) << *during.begin();
    EXPECT_EQ(during.begin()->rfind(".~ald", 0), 0u);
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{name}));
    EXPECT_EQ(SavedName(dir / name), model->modelo.m_Ident.m_Nome);
}

// One way for a save to fail. `make` prepares the folder, may set a hook in the options and
// returns the path to save to; `message` is the entire text expected, not a fragment.
struct SaveFailure {
    const char* name;
    std::function<std::filesystem::path(const TempDir&, sheetio::WriteOptions&)> make;
    std::string message;
};

const std::vector<SaveFailure>& Failures()
{
    // NameTooLong uses 252 + 4 = 256 bytes, one more than the longest name that saves in the test
    // above.
    static const std::vector<SaveFailure> failures = {
        {"NameTooLong",
         [](const TempDir& dir, sheetio::WriteOptions&) { return dir / (std::string(252, 'a') + ".ald"); },
         "O nome do arquivo é longo demais."},
        {"TargetIsAFolder",
         [](const TempDir& dir, sheetio::WriteOptions&) {
             // The folder is made here, before the test lists the names, so it counts as already
             // present and must still be there afterwards.
             std::filesystem::create_directory(dir / "modelo.ald");
             return dir / "modelo.ald";
         },
         "Já existe uma pasta chamada \"modelo.ald\"; escolha outro nome para o modelo."},
        // The system's ENOSPC, however deep in the write it comes.
        {"DiskFull",
         [](const TempDir& dir, sheetio::WriteOptions& options) {
             WriteBytes(dir / "modelo.ald", "geração anterior");
             // Throwing from the hook stands in for a full disk at a point where the temporary has
             // been written, so the unchanged list of names also shows that the failed save
             // removed it.
             options.stageHook = [](sheetio::WriteStage stage) {
                 if (stage == sheetio::WriteStage::AfterTempComplete)
                     throw std::system_error(ENOSPC, std::generic_category(), "fsync");
             };
             return dir / "modelo.ald";
         },
         "Não há espaço suficiente no disco para salvar o modelo. O arquivo anterior foi mantido."},
    };
    return failures;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; without it a failure would print the parameter as raw bytes.
void PrintTo(const SaveFailure& c, std::ostream* out) { *out << c.name; }

class SaveFailureMessage : public ::testing::TestWithParam<SaveFailure> {};

TEST_P(SaveFailureMessage, SaysWhyAndKeepsThePreviousFile)
{
    const SaveFailure& c = GetParam();
    TempDir dir;
    sheetio::WriteOptions options;
    const auto path = c.make(dir, options);
    // Taken after `make`, which may itself create files, so the final comparison sees only what
    // the save added or removed.
    const std::set<std::string> before = NamesIn(dir.path());
    auto model = MakeFixture();
    ModelFileError error;
    EXPECT_EQ(WriteModelFile(model->dados, path, true, error, options), 0);
    EXPECT_EQ(error.message, c.message) << error.detail;
    EXPECT_EQ(NamesIn(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveFailureMessage, ::testing::ValuesIn(Failures()),
                         [](const ::testing::TestParamInfo<SaveFailure>& info) { return std::string(info.param.name); });

TEST(SaveFailureMessage, FolderWithoutWritePermission)
{
    // Permission bits do not stop root, so the save would succeed and the expectation would fail
    // for the wrong reason.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes in any folder";
    TempDir dir;
    std::filesystem::create_directory(dir / "fechada");
    // 0555 lets the folder be listed and entered but forbids creating anything in it, the
    // temporary included.
    std::filesystem::permissions(dir / "fechada", std::filesystem::perms(0555));
    auto model = MakeFixture();
    ModelFileError error;
    EXPECT_EQ(WriteModelFile(model->dados, dir / "fechada" / "modelo.ald", true, error), 0);
    EXPECT_EQ(error.message, "A pasta \"" + (dir / "fechada").string() + "\" não permite gravação.");
}

}  // namespace
}  // namespace hostile::test

namespace hostile::test {
namespace {

// The figure behind "killed at any moment": a model of about 5 MB saved again
// and again by a child process that is killed after a random delay, so the
// kills land inside the library's writing too, not only between stages.
// A measurement, not a check of every build: run it with
// --gtest_also_run_disabled_tests.
TEST(SaveDebris, DISABLED_RandomKillsDuringSavesOfALargeModel)
{
    using namespace ModelFileLayout;
    TempDir dir;
    const auto path = dir / "grande.ald";
    sheetio::Workbook wb = modelfile::test::FixtureWorkbook();
    constexpr int kRows = 60000;
    // The fixed seed repeats the same sequence in each run; the values and, later, the delays are
    // drawn from it.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(1.0, 1e6);
    sheetio::Sheet& data = wb.sheet(kData);
    // Each row gets one integer, five reals and one text, 420,000 cells in all. The texts repeat
    // with period 97: row 98 holds "texto 1" again, like row 1.
    for (int r = 1; r <= kRows; ++r) {
        data.setInt(static_cast<std::uint32_t>(r), kDataConsidered, 1);
        for (int k = 0; k < 6; ++k) {
            const auto col = static_cast<std::uint32_t>(kDataFirstValue + k);
            if (k == 1)
                data.setText(static_cast<std::uint32_t>(r), col, "texto " + std::to_string(r % 97));
            else
                data.setReal(static_cast<std::uint32_t>(r), col, value(random));
        }
    }
    // The counts must agree with the rows just written, as the reader refuses a model that
    // declares more rows than "Data" holds. Both are the same because each row is marked 1 in the
    // kDataConsidered column.
    wb.sheet(kModel).setInt(kModelNd, 2, kRows);
    wb.sheet(kModel).setInt(kModelNdConsid, 2, kRows);
    for (int k = 2; k <= 5; ++k)
        wb.sheet(kModel).setInt(kModelCalculado, static_cast<std::uint32_t>(k), 0);
    Model model;
    ModelFileError error;
    ASSERT_EQ(ReadModelWorkbook(wb, model.dados, error), 1) << error.message << error.detail;
    model.modelo.m_Ident.m_Nome = L"A";
    ASSERT_EQ(WriteModelFile(model.dados, path, true, error), 1) << error.message;
    std::printf("model file: %ju bytes\n", static_cast<std::uintmax_t>(std::filesystem::file_size(path)));
    model.modelo.m_Ident.m_Nome = L"B";

    // The timed save goes over an existing file, as the killed ones will, so its duration is a
    // fair upper bound for the delays.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(WriteModelFile(model.dados, path, false, error), 1);
    const auto saveMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // Puts "A" back on disk, so that the first round, which saves "B", has a different generation
    // to replace.
    model.modelo.m_Ident.m_Nome = L"A";
    ASSERT_EQ(WriteModelFile(model.dados, path, false, error), 1);
    std::printf("one save: %lld ms\n", static_cast<long long>(saveMs));

    // The delay is in microseconds: a save of 200 ms gives a range of 0 to 200,000. A child that
    // finishes before its kill stays a zombie until waitpid, so the signal cannot reach another
    // process.
    std::uniform_int_distribution<long long> delay(0, saveMs * 1000);
    int oldGeneration = 0, newGeneration = 0, maxLeft = 0;
    const std::string prefix = sheetio::TemporaryPrefix(path);
    for (int k = 0; k < 50; ++k) {
        model.modelo.m_Ident.m_Nome = k % 2 ? L"A" : L"B";
        // Opening the file here also sweeps what the previous round left, so `left` below counts
        // the debris of one kill.
        const std::wstring before = SavedName(path);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ModelFileError childError;
            WriteModelFile(model.dados, path, false, childError);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        int left = 0;
        for (const std::string& name : NamesIn(dir.path()))
            left += name.rfind(prefix, 0) == 0 ? 1 : 0;
        maxLeft = std::max(maxLeft, left);
        // Read after the count, for the same reason, and compared with `before` to tell whether
        // the rename had happened.
        const std::wstring after = SavedName(path);
        ASSERT_TRUE(after == L"A" || after == L"B") << k;
        (after == before ? oldGeneration : newGeneration)++;
    }
    ASSERT_EQ(WriteModelFile(model.dados, path, false, error), 1) << error.message;
    int left = 0;
    for (const std::string& name : NamesIn(dir.path()))
        left += name.rfind(prefix, 0) == 0 ? 1 : 0;
    std::printf("50 kills: old generation %d, new generation %d, at most %d temporary at once; "
                "after one more save: %d temporaries\n", oldGeneration, newGeneration, maxLeft, left);
    EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace hostile::test
