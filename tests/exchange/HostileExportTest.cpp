// A failed Velkor or Tessaryn export says why, in the words of the model
// save, and keeps the previous file.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "exchange/TessarynExport.h"
#include "exchange/VelkorExport.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "support/exchange/SiblingExportFixtures.h"

namespace {

namespace fs = std::filesystem;

// Drives the Velkor and Tessaryn exports into write failures and checks what the caller is told.
// The fixture supplies an empty folder; a Failure row prepares a target and a fault in it and
// knows the message that target must give. The parameterised test runs a row once per exporter,
// then compares the error kind, the message and the bytes of any file that stood at the target
// before.
class HostileExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // For a parameterised test the name holds a slash before the row's name, so the path is
        // two folders deep. That is why SetUp needs create_directories, which makes the parent
        // too.
        dir = fs::temp_directory_path()
            / ("hostile_export_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

struct Failure {
    const char* name;
    // Makes the target and the fault; returns the target.
    std::function<fs::path(const fs::path& dir, sheetio::WriteOptions&)> make;
    // Takes the target because one row quotes the parent folder's full path in its message.
    std::function<std::string(const fs::path& target)> message;
};

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::vector<Failure>& Failures()
{
    static const std::vector<Failure> failures = {
        // The system's ENOSPC once the temporary file is complete, as the
        // model save's tests inject it.
        {"DiskFull",
         [](const fs::path& dir, sheetio::WriteOptions& options) {
             // The stream is a temporary that closes at the end of this statement, so the earlier
             // file is complete on disk before the export starts.
             std::ofstream(dir / "casas.out") << "geração anterior";
             options.stageHook = [](sheetio::WriteStage stage) {
                 if (stage == sheetio::WriteStage::AfterTempComplete)
                     throw std::system_error(ENOSPC, std::generic_category(), "fsync");
             };
             return dir / "casas.out";
         },
         [](const fs::path&) {
             return std::string("Não há espaço suficiente no disco para salvar o modelo. O arquivo anterior foi mantido.");
         }},
        {"FolderMissing", [](const fs::path& dir, sheetio::WriteOptions&) { return dir / "nao_existe" / "casas.out"; },
         [](const fs::path& target) { return "A pasta \"" + target.parent_path().string() + "\" não existe."; }},
        {"NameOf256Bytes",
         [](const fs::path& dir, sheetio::WriteOptions&) { return dir / (std::string(252, 'a') + ".out"); },
         [](const fs::path&) { return std::string("O nome do arquivo é longo demais."); }},
        {"TargetIsAFolder",
         [](const fs::path& dir, sheetio::WriteOptions&) {
             fs::create_directory(dir / "casas.out");
             return dir / "casas.out";
         },
         [](const fs::path&) {
             return std::string("Já existe uma pasta chamada \"casas.out\"; escolha outro nome para o modelo.");
         }},
    };
    return failures;
}

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// struct's raw bytes.
void PrintTo(const Failure& f, std::ostream* out) { *out << f.name; }

class HostileExportFailure : public HostileExport, public ::testing::WithParamInterface<Failure> {};

TEST_P(HostileExportFailure, SaysTheCauseInTheModelSavesWordsAndKeepsThePreviousFile)
{
    const Failure& f = GetParam();
    for (const bool velkor : {true, false}) {
        SCOPED_TRACE(velkor ? "Velkor" : "Tessaryn");
        // SetUp runs once for both exporters, so the folder is emptied again here; otherwise the
        // Tessaryn pass would start with what the Velkor pass left.
        fs::remove_all(dir);
        fs::create_directories(dir);
        sheetio::WriteOptions options;
        const fs::path target = f.make(dir, options);
        // The 256-byte name (252 letters plus ".out") can make the status query itself fail. With
        // an error code that counts as "not a regular file"; the overload without one would throw
        // before the export is tried.
        std::error_code ec;
        const std::string before = fs::is_regular_file(target, ec) ? Contents(target) : std::string();
        dadoModelo m;
        CDados_Ameldo d;
        sibling_export_fixtures::FillHouseModel(m, d);
        m.m_RL.NdConsid = 3;  // the fixture's count is stale on purpose; Tessaryn refuses it
        const std::array<std::int32_t, 6> mapping{0, 1, -1, -1, -1, -1};
        SiblingExportError error;
        const bool written = velkor ? ExportVelkorModel(m, d, target, mapping, &error, options)
                                    : ExportTessarynModel(m, d, target, mapping, &error, options);
        EXPECT_FALSE(written);
        EXPECT_EQ(error.kind, SiblingExportError::Kind::WriteFailed);
        EXPECT_EQ(error.message, f.message(target)) << error.reason;
        // Rows with no earlier file at the target leave this empty, and the comparison is skipped.
        if (!before.empty()) {
            EXPECT_EQ(Contents(target), before);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileExportFailure, ::testing::ValuesIn(Failures()),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

} // namespace
