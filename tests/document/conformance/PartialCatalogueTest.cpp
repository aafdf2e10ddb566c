/*
 * Creates a model from a spreadsheet selection while the variable catalogue is damaged or absent,
 * and checks which catalogue reaches the properties sheet. The fixture writes a small workbook,
 * loads it back and describes it as the source of the new model. Each test sets the catalogue
 * path, queues the answers in the order the run asks for them, and then reads the request kept by
 * the scripted dialogs.
 */
#include "../../spreadsheet/SpreadsheetFixture.h"

#include "modelfile/catalogue/CListaVariaveis.h"
#include "modelfile/import/LoadWorksheet.h"
#include "spreadsheet/NewModelFromSelection.h"
#include "support/document/ScriptedDocumentDialogs.h"

#include <QDialog>

namespace {

class PartialCatalogue : public SpreadsheetTest
{
protected:
    PartialCatalogue()
    {
        sheetio::Workbook book;
        sheetio::Sheet& s = book.addSheet("Pesquisa");
        s.setText(1, 1, "Área");
        s.setText(1, 2, "Valor");
        // Row 1 holds the titles and rows 2 to 6 the data: areas from 40 * 2 = 80 to 40 * 6 = 240,
        // values from 1800 to 5400.
        for (std::uint32_t r = 2; r <= 6; ++r) {
            s.setReal(r, 1, 40.0 * r);
            s.setInt(r, 2, static_cast<std::int32_t>(900 * r));
        }
        m_loaded = LoadWorksheet(sheetio::ReadWorkbook(Write(book, QStringLiteral("pesquisa.xlsx")).toStdWString())
                                     .sheet(1),
                                 1);
        // The source holds pointers into m_loaded, so the sheet must be loaded first and m_loaded
        // must not be replaced or destroyed while m_source is in use.
        m_source.cells = &m_loaded.cells;
        m_source.counts = &m_loaded.counts;
        m_source.sheet = m_loaded.info;
        m_source.selection = {1, 2, 1, 6, true};
        m_source.area = 1;
        m_source.typology = 1;
        m_dialogs = std::make_shared<ScriptedDocumentDialogs>();
        m_services.dialogs = m_dialogs;
    }

    LoadedSheet m_loaded;
    NewModelSource m_source;
    std::shared_ptr<ScriptedDocumentDialogs> m_dialogs;
    NewModelServices m_services;
};

} // namespace

// The areas were read, then the second list breaks the reading rules: the
// sheet still gets the areas, and the user hears of the damage once.
TEST_F(PartialCatalogue, CatalogueCutAfterTheAreasStillReachesThePropertySheet)
{
    sheetio::Workbook book;
    sheetio::Sheet& areas = book.addSheet("Areas");
    areas.setText(1, 1, "Código");
    // Data starts at row 3 because a catalogue sheet opens with two title rows. The other sheets
    // are added empty, so "Lista2" is the first one to break that rule.
    areas.setInt(3, 1, 3);
    areas.setText(3, 2, "Urbana");
    areas.setInt(4, 1, 7);
    areas.setText(4, 2, "Industrial");
    for (const char* name : {"Lista2", "Lista3", "Lista4", "Tipologias"})
        book.addSheet(name);
    const std::filesystem::path cut = Dir() / "cortado" / "ListaVar.dat";
    std::filesystem::create_directories(cut.parent_path());
    sheetio::WriteXlsx(book, cut);
    m_services.cataloguePath = cut;

    m_prompt->ExpectDialog([](QDialog&) { return int(QDialog::Accepted); });
    m_prompt->ExpectMessage(QStringLiteral("O arquivo \"ListaVar.dat\" está incompleto ou danificado: a planilha "
                                           "\"Lista2\" não tem as duas linhas de título."),
                            UserPrompt::Answer::Ok);
    // Rejecting the second dialog ends the run without a model, so the outcome is judged by the
    // recorded request and not by the return value.
    m_prompt->ExpectDialog([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(NewModelFromSelection(m_source, m_services));

    const std::shared_ptr<CListaVariaveis> catalogue = m_dialogs->lastPropertiesRequest.catalogue;
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->LastLoad(), CatalogueLoad::Damaged);
    // Both areas come back in sheet order, code 3 as "Urbana" and then code 7.
    ASSERT_EQ(catalogue->m_Areas.size(), 2u);
    EXPECT_EQ(catalogue->m_Areas[0].m_Texto, L"Urbana");
    EXPECT_EQ(catalogue->m_Areas[1].m_Codigo, 7);
}

// Only a catalogue that could not be opened at all is left out.
TEST_F(PartialCatalogue, MissingCatalogueIsLeftOut)
{
    // The folder "nenhum" is not created, so there is no file to open, in contrast to the damaged
    // workbook above.
    m_services.cataloguePath = Dir() / "nenhum" / "ListaVar.dat";
    m_prompt->ExpectDialog([](QDialog&) { return int(QDialog::Accepted); });
    m_prompt->ExpectMessage(QStringLiteral("CreateFile"), UserPrompt::Answer::Ok);
    m_prompt->ExpectDialog([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(NewModelFromSelection(m_source, m_services));
    EXPECT_EQ(m_dialogs->lastPropertiesRequest.catalogue, nullptr);
}
