/*
 * Checks the catalogue file that ships with the program from three sides: its content against the
 * catalogue's rules, its content against what the generator makes from the text source, and the
 * generator's refusal of a faulty source. The first test loads the file through CListaVariaveis
 * and reads one sheet directly. The other two run the generator as a separate process inside a
 * TempDir and judge it by exit status, captured stderr and the file it leaves. Differences is the
 * shared yardstick for comparing two workbooks, and is itself tested on a workbook with one cell
 * altered.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "core/model/ErrorReport.h"
#include "modelfile/catalogue/CListaVariaveis.h"
#include "modelfile/sheetio/sheetio.h"

namespace fs = std::filesystem;

namespace {

// The random suffix keeps test processes running side by side apart. Pass it by reference, as
// Generate does: the destructor of a copy would delete the directory while the original still uses
// it.
class TempDir {
public:
    TempDir()
    {
        std::random_device rd;
        m_path = fs::temp_directory_path() / ("ameldo_listavar_" + std::to_string(rd()));
        fs::create_directories(m_path);
    }
    ~TempDir()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    fs::path operator/(const std::string& name) const { return m_path / name; }

private:
    fs::path m_path;
};

std::string ReadAll(const fs::path& path)
{
    // Binary mode leaves line ends as they are, which the newline search and line count of the
    // fault test depend on. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct GenRun {
    int status;
    std::string errors;
};

// Errors go through stderr.txt in dir, so a second run in the same directory overwrites the first
// one's text. What std::system returns beyond zero depends on the platform; compare the status
// with 0 and nothing else.
GenRun Generate(const fs::path& source, const fs::path& output, const TempDir& dir)
{
    const fs::path errors = dir / "stderr.txt";
    const std::string command = std::string("\"") + GEN_LISTAVAR + "\" \"" + source.string() + "\" \""
        + output.string() + "\" 2> \"" + errors.string() + "\"";
    const int status = std::system(command.c_str());
    return {status, ReadAll(errors)};
}

// Sheet names and every cell's type and value; empty when the two agree.
std::string Differences(const sheetio::Workbook& a, const sheetio::Workbook& b)
{
    std::ostringstream out;
    // Returns at once because the loop below uses a's count to index both workbooks.
    if (a.sheetCount() != b.sheetCount()) return "sheet count differs";
    for (std::size_t s = 1; s <= a.sheetCount(); ++s) {
        const sheetio::Sheet& x = a.sheet(s);
        const sheetio::Sheet& y = b.sheet(s);
        if (x.name() != y.name()) out << "sheet " << s << " name " << x.name() << " / " << y.name() << "\n";
        const auto cx = x.cells();
        const auto cy = y.cells();
        // Equal counts are what make cy[i] valid below; on a mismatch the sheet is reported once
        // and skipped.
        if (cx.size() != cy.size()) {
            out << "sheet " << x.name() << " cell count differs\n";
            continue;
        }
        for (std::size_t i = 0; i < cx.size(); ++i) {
            const sheetio::Cell& p = *cx[i];
            const sheetio::Cell& q = *cy[i];
            // The position is tested first, so kind and text are compared for the same cell. The
            // kind is needed beside the text: a number and a text that read alike still count as a
            // difference.
            if (p.row != q.row || p.col != q.col || x.kindCode(p.row, p.col) != y.kindCode(q.row, q.col)
                || x.readText(p.row, p.col) != y.readText(q.row, q.col))
                out << "sheet " << x.name() << " row " << p.row << " col " << p.col << "\n";
        }
    }
    return out.str();
}

// The installed callback holds this, so the object must stay in place until its destructor puts an
// empty reporter back.
struct Reporter {
    Reporter()
    {
        SetErrorReporter([this](const std::wstring&, const std::wstring& text) { messages.push_back(text); });
    }
    ~Reporter() { SetErrorReporter({}); }
    std::vector<std::wstring> messages;
};

} // namespace

TEST(ShippedCatalogue, LoadsCompleteWithConsistentCodes)
{
    // Has to stand before lista, whose constructor does the loading, or messages of the load would
    // be missed.
    Reporter reporter;
    CListaVariaveis lista(LISTAVAR_SHIPPED);
    ASSERT_EQ(lista.LastLoad(), CatalogueLoad::Complete);
    EXPECT_TRUE(reporter.messages.empty());

    // Areas by code and by position agree.
    ASSERT_EQ(lista.m_Areas.size(), 4u);
    for (std::size_t i = 0; i < lista.m_Areas.size(); ++i) EXPECT_EQ(lista.m_Areas[i].m_Codigo, static_cast<int>(i + 1));
    EXPECT_EQ(lista.m_Areas[0].m_Texto, L"Imóveis urbanos");
    EXPECT_EQ(lista.m_Areas[3].m_Texto, L"Máquinas, equipamentos e instalações");

    // Typology codes run 1, 2, 3 … within each area in row order: read from
    // the sheet itself, since the catalogue's list is sorted by text.
    const sheetio::Workbook book = sheetio::ReadWorkbook(LISTAVAR_SHIPPED);
    const sheetio::Sheet& tip = book.sheet(5);
    std::map<int, int> last;
    for (std::uint32_t r = 3; r <= tip.usedRange()->lastRow; ++r) {
        const int area = tip.readInt(r, 3);
        EXPECT_GE(area, 1);
        EXPECT_LE(area, 4);
        // An area not yet seen starts at 0, so its first code must be 1. Codes 1, 2, 4 fail at the
        // third row, where 3 is expected, and so does each later row that simply counts on from 4.
        EXPECT_EQ(tip.readInt(r, 1), ++last[area]) << "row " << r;
    }
    EXPECT_EQ(last[1], 10);
    // Codes restart in each area, so a typology is identified by the pair of area and code.
    std::set<std::pair<int, int>> typologies;
    for (const itemLista& t : lista.m_Tipologias) typologies.insert({t.m_Area, t.m_Codigo});
    EXPECT_TRUE(typologies.count({1, 10}));
    const auto gleba = std::find_if(lista.m_Tipologias.begin(), lista.m_Tipologias.end(),
        [](const itemLista& t) { return t.m_Area == 1 && t.m_Codigo == 10; });
    ASSERT_NE(gleba, lista.m_Tipologias.end());
    EXPECT_EQ(gleba->m_Texto, L"Gleba urbanizável");

    // One template sheet per area, each template within the rules.
    EXPECT_EQ(lista.m_NomesListas.size(), lista.m_Areas.size());
    std::set<int> listsWithTemplates;
    for (const itemVariavel& v : lista.m_Variaveis) {
        const std::string at = "template of list " + std::to_string(v.m_Lista);
        listsWithTemplates.insert(v.m_Lista);
        EXPECT_FALSE(v.m_Nome.empty()) << at;
        EXPECT_TRUE(v.m_Tipo == 1 || v.m_Tipo == 2) << at;
        EXPECT_TRUE(v.m_Classificacao >= 1 && v.m_Classificacao <= 8) << at;
        // Holds in both directions: classification 8 demands type 2, and type 2 demands 8. Type 2
        // with classification 1 gives false == true and fails.
        EXPECT_EQ(v.m_Classificacao == 8, v.m_Tipo == 2) << at;
        EXPECT_TRUE(v.m_Decimais >= 0 && v.m_Decimais <= 6) << at;
        EXPECT_TRUE(v.m_Continua == 0 || v.m_Continua == 1) << at;
        // The template's list number serves as the area code in this lookup.
        EXPECT_TRUE(typologies.count({v.m_Lista, v.m_Tipologia})) << at << " typology " << v.m_Tipologia;
        EXPECT_TRUE(v.m_LarguraColuna == -1 || (v.m_LarguraColuna >= 20 && v.m_LarguraColuna <= 400)) << at;
    }
    EXPECT_EQ(listsWithTemplates, (std::set<int>{1, 2, 3, 4}));
}

TEST(ShippedCatalogue, CommittedFileIsTheGeneratorsOutput)
{
    TempDir dir;
    const GenRun run = Generate(LISTAVAR_SOURCE, dir / "ListaVar.dat", dir);
    ASSERT_EQ(run.status, 0) << run.errors;
    const sheetio::Workbook fresh = sheetio::ReadWorkbook(dir / "ListaVar.dat");
    const sheetio::Workbook committed = sheetio::ReadWorkbook(LISTAVAR_SHIPPED);
    // Cells are compared, not bytes, so a difference in the file container alone does not fail the
    // test.
    EXPECT_EQ(Differences(fresh, committed), "")
        << "data/ListaVar.dat is stale: regenerate it from tools/listavar/listavar.txt";

    // The comparison sees a single changed cell.
    sheetio::Workbook stale = sheetio::ReadWorkbook(LISTAVAR_SHIPPED);
    // Goes through a write and a read like the real file, so the check covers the whole path of
    // the comparison.
    stale.sheet(6).setInt(2, 5, stale.sheet(6).readInt(2, 5) + 1);
    sheetio::WriteXlsx(stale, dir / "stale.dat");
    EXPECT_NE(Differences(fresh, sheetio::ReadWorkbook(dir / "stale.dat")), "");
}

TEST(ShippedCatalogue, SourceFaultsStopTheGeneratorAtTheirLine)
{
    const std::string source = ReadAll(LISTAVAR_SOURCE);
    struct Fault {
        const char* what;
        std::string line;    // a line of the shipped source …
        std::string becomes; // … and the faulty line put in its place
    };
    const Fault faults[] = {
        {"typology code 11 after 9 in area 1", "10\tGleba urbanizável\t1", "11\tGleba urbanizável\t1"},
        {"text template with classification 1", "Bairro\tBairro em que o imóvel se encontra\t2\t8\t0\t0\t0\t1\t160",
            "Bairro\tBairro em que o imóvel se encontra\t2\t1\t0\t0\t0\t1\t160"},
        {"template of typology 99", "Dormitórios\tNúmero de dormitórios\t1\t1\t0\t0\t0\t1\t80",
            "Dormitórios\tNúmero de dormitórios\t1\t1\t0\t0\t0\t99\t80"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        // The newlines on both sides force a match on a whole line; at is the newline before it,
        // hence at + 1 below.
        const std::size_t at = source.find("\n" + f.line + "\n");
        ASSERT_NE(at, std::string::npos);
        const auto lineNumber = std::count(source.begin(), source.begin() + static_cast<long>(at) + 1, '\n') + 1;
        std::string broken = source;
        broken.replace(at + 1, f.line.size(), f.becomes);

        // A new directory for each fault, so no output of an earlier run can be there when the
        // absence of ListaVar.dat is checked.
        TempDir dir;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the generator starts.
        std::ofstream(dir / "listavar.txt", std::ios::binary) << broken;
        const GenRun run = Generate(dir / "listavar.txt", dir / "ListaVar.dat", dir);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.errors.find("listavar.txt:" + std::to_string(lineNumber) + ":"), std::string::npos)
            << run.errors;
        EXPECT_FALSE(fs::exists(dir / "ListaVar.dat"));
    }
}
