/*
 * Loads catalogue workbooks, built in a temporary folder or kept as fixtures, through
 * CListaVariaveis and checks the lists, the load result and the messages shown to the user.
 * Construction already loads the file, so a MessageRecorder has to exist before the object whose
 * messages are counted, and a later Load on that object counts as a second load. A table of
 * layouts drives the parameterised test; the others pin down sorting, number conversion, the ways
 * a load can fail, the old xls format and the default path.
 */
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "CatalogueLayouts.h"
#include "CatalogueTestSupport.h"
#include "modelfile/catalogue/CListaVariaveis.h"
#include "modelfile/catalogue/CataloguePath.h"

using namespace catalogue_test;

namespace {


class CatalogueLayout : public ::testing::TestWithParam<LayoutCase> {};

// Flattens the templates to their list numbers in load order, so that one comparison checks how
// many there are, their order and the sheet each came from.
std::vector<int> ListsOf(const CListaVariaveis& c)
{
    std::vector<int> out;
    for (const itemVariavel& v : c.m_Variaveis) out.push_back(v.m_Lista);
    return out;
}

} // namespace

TEST_P(CatalogueLayout, ListsResultAndMessages)
{
    const LayoutCase& lc = GetParam();
    TempDir dir;
    const auto path = dir / "ListaVar.dat";
    sheetio::WriteXlsx(lc.build(), path);

    MessageRecorder recorder;
    CListaVariaveis lista(path);
    EXPECT_EQ(lista.m_Areas.size(), lc.areas);
    EXPECT_EQ(lista.m_Lista2.size(), lc.lista2);
    EXPECT_EQ(lista.m_Lista3.size(), lc.lista3);
    EXPECT_EQ(lista.m_Lista4.size(), lc.lista4);
    EXPECT_EQ(lista.m_Tipologias.size(), lc.tipologias);
    EXPECT_EQ(ListsOf(lista), lc.templateLists);
    EXPECT_EQ(lista.m_NomesListas, lc.sheetNames);
    EXPECT_EQ(lista.LastLoad() == CatalogueLoad::Complete, lc.loaded);
    // Counted before the second object below is constructed, since that one loads the file again
    // and may add messages of its own.
    ASSERT_EQ(recorder.messages().size(), lc.messages);
    for (const RecordedMessage& m : recorder.messages()) {
        // rfind with position 0 can match only at the start, so this is a prefix test: whatever
        // follows the common text is left open.
        EXPECT_EQ(m.text.rfind(CatalogueErrorText(), 0), 0u);
        EXPECT_EQ(m.title, L""); // the program title
    }

    CListaVariaveis again(path);
    EXPECT_EQ(again.Load(path), lc.loaded) << "a second load of the same file";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueLayout, ::testing::ValuesIn(Layouts()),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so "a-b" becomes
        // "a_b". Two layouts whose names differ only in replaced characters would collide. The
        // cast is needed because isalnum is undefined for negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Catalogue, TypologiesSortByTextCaseSensitiveKeepingEqualTextsInOrder)
{
    sheetio::Workbook b = FiveLists(1, 0, 0, 0, 0);
    // Replace the typology sheet's rows: texts in row order with codes and areas.
    sheetio::Sheet& tip = b.sheet(5);
    // The two "Casa" rows differ only in their codes, 1 and 4, which is what makes their relative
    // order visible after sorting. Capitals come before small letters by character value, so
    // "apartamento" ends up last, after "Casa".
    const std::pair<const char*, int> rows[] = {{"Casa", 1}, {"Apartamento", 2}, {"apartamento", 3}, {"Casa", 4}};
    std::uint32_t r = 3;
    for (const auto& [text, code] : rows) {
        tip.setInt(r, 1, code);
        tip.setText(r, 2, text);
        tip.setInt(r, 3, 1);
        ++r;
    }
    TempDir dir;
    sheetio::WriteXlsx(b, dir / "ListaVar.dat");
    MessageRecorder recorder;
    CListaVariaveis lista(dir / "ListaVar.dat");
    ASSERT_EQ(lista.LastLoad(), CatalogueLoad::Complete);
    std::vector<std::pair<std::wstring, int>> got;
    for (const itemLista& t : lista.m_Tipologias) got.emplace_back(t.m_Texto, t.m_Codigo);
    const std::vector<std::pair<std::wstring, int>> expected{
        {L"Apartamento", 2}, {L"Casa", 1}, {L"Casa", 4}, {L"apartamento", 3}};
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(recorder.messages().empty());
}

TEST(Catalogue, TypologyOrderIsThatOfUtf16CodeUnits)
{
    // "É" (U+00C9) after "Z"; a prefix first; U+1F3E0 (surrogates D83C DFE0)
    // before U+FF21 in UTF-16 although its code point is larger.
    sheetio::Workbook b = FiveLists(1, 0, 0, 0, 0);
    sheetio::Sheet& tip = b.sheet(5);
    // Written in exactly the reverse of the expected order, so a load that left the rows unsorted
    // would fail. Where wchar_t has 32 bits, a plain comparison of wide strings would put U+1F3E0
    // after U+FF21; by code units D83C is less than FF21.
    const char* texts[] = {"\xEF\xBC\xA1", "\xF0\x9F\x8F\xA0", "Édifício", "Zona", "Zon"};
    std::uint32_t r = 3;
    for (const char* t : texts) {
        tip.setInt(r, 1, static_cast<int>(r));
        tip.setText(r++, 2, t);
    }
    TempDir dir;
    sheetio::WriteXlsx(b, dir / "ListaVar.dat");
    CListaVariaveis lista(dir / "ListaVar.dat");
    std::vector<std::wstring> got;
    for (const itemLista& t : lista.m_Tipologias) got.push_back(t.m_Texto);
    const std::vector<std::wstring> expected{L"Zon", L"Zona", L"\u00C9difício", L"\U0001F3E0", L"\uFF21"};
    EXPECT_EQ(got, expected);
}

TEST(Catalogue, TemplateCellsReadAsWholeNumbers)
{
    sheetio::Workbook b = FiveLists();
    // The first template sheet after the five lists, hence m_Lista 1 below. Its data start in row
    // 2, under a single heading row, while the list sheets are filled from row 3. The cells map by
    // position: the third, the text "12", to m_Tipo, the eighth to m_Tipologia and the ninth to
    // m_LarguraColuna.
    AddSheet(b, "T",
        {{std::string("Nome")},
         {std::string("Área"), std::string("m²"), std::string("12"), 2.7, -3.9, 0, 1, 4, 150}});
    TempDir dir;
    sheetio::WriteXlsx(b, dir / "ListaVar.dat");
    MessageRecorder recorder;
    CListaVariaveis lista(dir / "ListaVar.dat");
    // Stops the test here if the row was not loaded, because the next line indexes the vector.
    ASSERT_EQ(lista.m_Variaveis.size(), 1u);
    const itemVariavel& v = lista.m_Variaveis[0];
    EXPECT_EQ(v.m_Nome, L"Área");
    EXPECT_EQ(v.m_Descricao, L"m²");
    EXPECT_EQ(v.m_Tipo, 12);            // text "12"
    EXPECT_EQ(v.m_Classificacao, 2);    // 2.7 truncated
    EXPECT_EQ(v.m_Decimais, -3);        // toward zero
    EXPECT_EQ(v.m_Tipologia, 4);
    EXPECT_EQ(v.m_LarguraColuna, 150);
    EXPECT_EQ(v.m_Lista, 1);
    EXPECT_TRUE(recorder.messages().empty());
}

TEST(Catalogue, CodeBeyondThirtyTwoBitsIsTheCatalogueError)
{
    sheetio::Workbook b = FiveLists();
    // 3e9 lies above 2147483647, the largest signed 32-bit value, although it would still fit an
    // unsigned one.
    b.sheet(1).setReal(3, 1, 3e9);
    TempDir dir;
    sheetio::WriteXlsx(b, dir / "ListaVar.dat");
    MessageRecorder recorder;
    CListaVariaveis lista(dir / "ListaVar.dat");
    EXPECT_FALSE(lista.Load(dir / "ListaVar.dat"));
    ASSERT_EQ(recorder.messages().size(), 2u); // once per load
    EXPECT_EQ(recorder.messages()[0].text.rfind(CatalogueErrorText(), 0), 0u);
    EXPECT_EQ(lista.LastLoad(), CatalogueLoad::Damaged);
}

TEST(Catalogue, MissingFileReportsCreateFileOncePerConstruction)
{
    TempDir dir;
    MessageRecorder recorder;
    {
        // The inner scope destroys the first object before the second is made, so the two messages
        // come from two independent constructions.
        CListaVariaveis a(dir / "ListaVar.dat");
        EXPECT_EQ(a.LastLoad(), CatalogueLoad::NotOpened);
        EXPECT_TRUE(a.m_Areas.empty() && a.m_Tipologias.empty() && a.m_Variaveis.empty());
    }
    CListaVariaveis b(dir / "ListaVar.dat");
    ASSERT_EQ(recorder.messages().size(), 2u);
    for (const RecordedMessage& m : recorder.messages()) {
        EXPECT_EQ(m.title, L"Erro");
        EXPECT_EQ(m.text.rfind(L"CreateFile finalizou com o erro 2: ", 0), 0u) << std::string(m.text.begin(), m.text.end());
    }
}

TEST(Catalogue, EmptyOrForeignFilesLoadNothingSilently)
{
    TempDir dir;
    // Opening and closing the stream without writing leaves a file of zero bytes, which is told
    // apart from one holding plain text.
    std::ofstream(dir / "empty.dat").close();
    std::ofstream(dir / "text.dat") << "Código;Descrição\n1;Imóveis urbanos\n";
    MessageRecorder recorder;
    const std::pair<const char*, CatalogueLoad> cases[] = {
        {"empty.dat", CatalogueLoad::Empty}, {"text.dat", CatalogueLoad::NotAWorkbook}};
    for (const auto& [file, why] : cases) {
        CListaVariaveis lista(dir / file);
        EXPECT_EQ(lista.LastLoad(), why) << file;
        EXPECT_FALSE(lista.Load(dir / file));
        EXPECT_TRUE(lista.m_Areas.empty() && lista.m_Tipologias.empty() && lista.m_NomesListas.empty());
    }
    // Unlike a missing file, these two report nothing on either load; only LastLoad tells the
    // reason.
    EXPECT_TRUE(recorder.messages().empty());
}

TEST(Catalogue, LegacyXlsLoadsAsItsXlsxTwin)
{
    const std::filesystem::path fixtures = CATALOGUE_FIXTURE_DIR;
    MessageRecorder recorder;
    CListaVariaveis xls(fixtures / "catalogue.xls");
    CListaVariaveis xlsx(fixtures / "catalogue.xlsx");
    ASSERT_EQ(xls.LastLoad(), CatalogueLoad::Complete);
    ASSERT_EQ(xlsx.LastLoad(), CatalogueLoad::Complete);
    EXPECT_TRUE(recorder.messages().empty());

    // The twins' contents as written by the script.
    const auto items = [](const std::vector<itemLista>& l) {
        std::vector<std::tuple<std::wstring, int, int>> out;
        for (const itemLista& i : l) out.emplace_back(i.m_Texto, i.m_Codigo, i.m_Area);
        return out;
    };
    using T = std::vector<std::tuple<std::wstring, int, int>>;
    // Eight numbers per template, the last being its list: 1, 1 and 2 in the expected rows mean
    // two templates under "Urbanos" and one under "Rurais".
    const auto templates = [](const std::vector<itemVariavel>& l) {
        std::vector<std::vector<int>> out;
        for (const itemVariavel& v : l)
            out.push_back({v.m_Tipo, v.m_Classificacao, v.m_Decimais, v.m_Coluna6, v.m_Continua, v.m_Tipologia,
                v.m_LarguraColuna, v.m_Lista});
        return out;
    };
    // Each twin is held against the same literal values rather than against the other, so a
    // mistake common to both formats would still show.
    for (const CListaVariaveis* c : {&xls, &xlsx}) {
        EXPECT_EQ(items(c->m_Areas), (T{{L"Imóveis urbanos", 1, 0}, {L"Imóveis rurais", 2, 0}}));
        EXPECT_TRUE(c->m_Lista2.empty());
        EXPECT_EQ(items(c->m_Lista3), (T{{L"Sete", 7, 0}}));
        // "Fazenda" and "Terreno" share code 1 but belong to areas 2 and 1, so a typology's code
        // identifies it only together with its area.
        EXPECT_EQ(items(c->m_Tipologias),
            (T{{L"Apartamento", 2, 1}, {L"Casa", 3, 1}, {L"Fazenda", 1, 2}, {L"Terreno", 1, 1}}));
        EXPECT_EQ(c->m_NomesListas, (std::vector<std::wstring>{L"Urbanos", L"Rurais"}));
        EXPECT_EQ(templates(c->m_Variaveis),
            (std::vector<std::vector<int>>{{1, 1, 2, 0, 1, 2, -1, 1}, {2, 8, 0, 0, 0, 2, 120, 1},
                {1, 1, 4, 0, 1, 1, -1, 2}}));
        ASSERT_EQ(c->m_Variaveis.size(), 3u);
        EXPECT_EQ(c->m_Variaveis[0].m_Nome, L"Área privativa");
        EXPECT_EQ(c->m_Variaveis[0].m_Descricao, L"Área privativa em m²");
        EXPECT_EQ(c->m_Variaveis[1].m_Nome, L"Bairro");
    }
}

TEST(Catalogue, DefaultPathIsTheDataFolderBesideTheProgramUnlessSet)
{
    // The folder setting outlives a single test, so it is cleared first in case an earlier test
    // left one.
    SetCatalogueFolder({});
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(CatalogueDefaultPath(), exe.parent_path() / "data" / "ListaVar.dat");
    SetCatalogueFolder("/some/folder");
    EXPECT_EQ(CatalogueDefaultPath(), std::filesystem::path("/some/folder/ListaVar.dat"));
    // Clears the folder again for later tests. The checks above are EXPECTs, so a failed one does
    // not skip this line.
    SetCatalogueFolder({});
}
