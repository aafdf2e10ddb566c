// The stale-row checks of the model writer, read back by openpyxl: another
// program opening the saved file finds no row the model no longer has.
#include "ModelFixture.h"

#include "modelfile/ModelFileLayout.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace modelfile::test {
namespace {

constexpr const char* kPython = "/usr/bin/python3";

// Asks the interpreter to import the module and looks at the exit status. A missing interpreter
// also gives a nonzero status, so the test is skipped there too.
bool HaveOpenpyxl()
{
    const std::string probe = std::string(kPython) + " -c 'import openpyxl' >/dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

// Sheet name → last row with a value, as openpyxl reads the file.
std::map<std::string, int> LastRows(const TempDir& dir, const std::filesystem::path& file)
{
    // The script's output and its errors go to the same file, so that on failure the report holds
    // Python's own message.
    const auto report = dir / "last_rows.txt";
    const std::string command = std::string(kPython) + " '" MODELFILE_TEST_DIR "/last_rows.py' '" + file.string()
        + "' >'" + report.string() + "' 2>&1";
    std::map<std::string, int> rows;
    // The empty map returned here makes each later lookup read 0; the failure added first tells
    // why.
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << ReadBytes(report);
        return rows;
    }
    std::istringstream lines(ReadBytes(report));
    std::string line;
    while (std::getline(lines, line)) {
        // The script writes a sheet name, a tab and a row number on each line; lines without a tab
        // are passed over.
        const auto tab = line.find('\t');
        if (tab != std::string::npos)
            rows[line.substr(0, tab)] = std::stoi(line.substr(tab + 1));
    }
    return rows;
}

TEST(FileSafetyModelWriterOracle, OpenpyxlFindsNoStaleRows)
{
    if (!HaveOpenpyxl())
        GTEST_SKIP() << "python3-openpyxl não instalado (scripts/setup o instala): verificação independente ignorada";
    TempDir dir;
    ModelFileError error;

    const auto rowsPath = dir / "linhas.ald";
    auto m = MakeFixture();
    SetDataRows(*m, 22);
    ASSERT_EQ(WriteModelFile(m->dados, rowsPath, true, error), 1) << error.message;
    EXPECT_EQ(LastRows(dir, rowsPath)["Data"], 22);
    // The rows and both counts shrink together, as the record must agree with the rows it
    // describes. The save then updates the existing file, where row 22 is still present.
    m->dados.m_Linhas.resize(21);
    m->modelo.m_RL.Nd = m->modelo.m_RL.NdConsid = 21;
    ASSERT_EQ(WriteModelFile(m->dados, rowsPath, false, error), 1) << error.message;
    EXPECT_EQ(LastRows(dir, rowsPath)["Data"], 21);

    const auto fitsPath = dir / "equacoes.ald";
    auto f = MakeFixture();
    ASSERT_EQ(WriteModelFile(f->dados, fitsPath, true, error), 1) << error.message;
    // Leaves one equation and one row to project and resets the network, so its weight sheets must
    // read as having no row with a value.
    ShrinkFits(*f, 1, 1);
    ASSERT_EQ(WriteModelFile(f->dados, fitsPath, false, error), 1) << error.message;
    std::map<std::string, int> last = LastRows(dir, fitsPath);
    EXPECT_EQ(last["RL"], static_cast<int>(ModelFileLayout::RLRowsNeeded(1)));
    EXPECT_EQ(last["Proj"], 1);
    EXPECT_EQ(last["WHeight"], 0);
    EXPECT_EQ(last["WBagging"], 0);
}

}  // namespace
}  // namespace modelfile::test
