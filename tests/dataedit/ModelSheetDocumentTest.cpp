// The properties command of a model document with the real property sheet:
// a cancelled sheet leaves the model as it was, an accepted one with only
// the identification changed keeps the table, the rows and the fits.

#include "ModelSheetFixtures.h"

#include "dataedit/CPropModelSheet.h"
#include "dataedit/CPropNovoModelo.h"
#include "dataedit/ModelSheetFactory.h"
#include "document/commands/DataVariableCommands.h"
#include "core/model/RecordFields.h"
#include "shell/CommandIds.h"
#include "support/document/DocumentTestHarness.h"
#include "support/model/ModelFixtures.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The document's dialogs with the real sheet over the small catalogue.
class SheetDialogs : public ScriptedDocumentDialogs {
public:
    // Adds the properties sheet to whatever kinds the scripted base can make; the other kinds keep
    // the base's answer, so a test that needs another dialog still gets the scripted one.
    bool canCreateDialog(ModelDialogKind kind) const override
    {
        return kind == ModelDialogKind::PropertiesSheet ||
               ScriptedDocumentDialogs::canCreateDialog(kind);
    }
    std::unique_ptr<ModelPropertiesSheet>
    createPropertiesSheet(const PropertiesSheetRequest& request) override
    {
        // The request arrives const, so a copy takes the small catalogue in place of whatever the
        // document supplied. Identification, table and password travel on to the factory as the
        // command filled them in.
        PropertiesSheetRequest withCatalogue = request;
        withCatalogue.catalogue = SmallCatalogue();
        return ModelSheetFactory::CreateProperties(withCatalogue);
    }
};

// Flattens both row lists into one text, so a single string comparison covers values, texts, flags
// and row order. Projected rows carry a "proj " prefix and have no equation values or flags in
// their line. Numbers print at the stream's default six significant digits.
std::string RowsText(const CDados_Ameldo& dados)
{
    std::ostringstream out;
    for (const auto& linha : dados.m_Linhas) {
        out << linha->m_Valores.transpose() << " | " << linha->m_ValoresEq.transpose() << " |";
        for (const auto& texto : linha->m_Textos)
            out << ' ' << QString::fromStdWString(texto).toStdString();
        out << " | " << linha->m_bNaoConsiderado << linha->m_bMarcado << '\n';
    }
    for (const auto& linha : dados.m_LinhasProj) {
        out << "proj " << linha->m_Valores.transpose() << " |";
        for (const auto& texto : linha->m_Textos)
            out << ' ' << QString::fromStdWString(texto).toStdString();
        out << '\n';
    }
    return out.str();
}

class SheetOnDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillFiveRowModel(h.doc->m_Modelo, h.doc->m_Dados);
        h.doc->m_Modelo.m_Ident.m_Nome = L"Terrenos";
        h.doc->m_Modelo.m_Ident.m_Autor = L"Ana";
        h.doc->m_Modelo.m_Ident.m_DataCriacao = L"05/03/1965";
        h.doc->m_Modelo.m_Ident.m_AreaConcentracao = 1;
        // Typology 10 belongs to area 1 in the small catalogue, so the page can show the stored
        // pair and commit it again without changing either code.
        h.doc->m_Modelo.m_Ident.m_Tipologia = 10;
        h.doc->SetPathName(QStringLiteral("/modelos/terrenos.ald"));
        h.doc->Services().dialogs = std::make_shared<SheetDialogs>();
        for (const DocumentServices::CommandFactory& make : DataVariableCommand::Factories())
            h.doc->RegisterCommand(make());
        ASSERT_TRUE(CheckModelInvariants(h.doc->m_Modelo, h.doc->m_Dados).empty());
        // Both snapshots come last, after the identification is filled in and the model has passed
        // its invariants; taken earlier they would differ from the document for reasons unrelated
        // to the sheet.
        before = std::make_unique<dadoModelo>(h.doc->m_Modelo);
        rowsBefore = RowsText(h.doc->m_Dados);
    }

    // Puts the first broken invariant into the failure text; the empty check in the message keeps
    // front() from being called on an empty list.
    void ExpectSoundModel()
    {
        const auto broken = CheckModelInvariants(h.doc->m_Modelo, h.doc->m_Dados);
        EXPECT_TRUE(broken.empty()) << (broken.empty() ? std::string() : broken.front());
    }

    DocumentTestHarness h;
    std::unique_ptr<dadoModelo> before;
    std::string rowsBefore;
};

TEST_F(SheetOnDocument, CancelLeavesEverythingUntouched)
{
    // The dialog script is queued before the command runs, because the sheet opens from within the
    // command and needs its answers ready.
    h.prompt->ExpectDialog([](QDialog& dialog) {
        auto& sheet = dynamic_cast<CPropModelSheet&>(dialog);
        EXPECT_EQ(sheet.Look(), 4);
        CPropNovoModelo& page = *sheet.m_pageNovoModelo;
        EXPECT_EQ(page.m_editNome->text(), QStringLiteral("Terrenos"));
        page.m_editAutor->clear();
        QTest::keyClicks(page.m_editAutor, QStringLiteral("Bia"));
        // Index 1 is "Rural", code 2. An area change reaches the sheet's own identification at
        // once, so the cancel below has more than typed text to discard.
        page.m_cboArea->setCurrentIndex(1);
        page.m_dataCriacao->setDate(QDate(2024, 4, 1));
        // Apply commits into the sheet's working copy and leaves it open. Cancelling after that
        // proves the document takes its data from an accepted result and not from an earlier
        // Apply.
        QTest::mouseClick(sheet.ApplyButton(), Qt::LeftButton);
        EXPECT_EQ(sheet.m_Ident.m_Autor, L"Bia");
        QTest::mouseClick(sheet.CancelButton(), Qt::LeftButton);
        return QDialog::Rejected;
    });
    h.doc->OnCommand(ID_MODELO_PROPRIEDADES);
    // Work the command posted has to run before the checks, or they could look at the document too
    // early.
    h.RunPosted();

    EXPECT_TRUE(recordfields::RecordsEqual(*before, h.doc->m_Modelo));
    EXPECT_EQ(RowsText(h.doc->m_Dados), rowsBefore);
    EXPECT_FALSE(h.doc->IsModified());
    EXPECT_TRUE(h.files->writes.empty());
    ExpectSoundModel();
}

TEST_F(SheetOnDocument, NewNameAndAuthorKeepTableRowsAndFits)
{
    // Every fit marked done, the regression with one equation of the shape
    // a calculated record has.
    dadoRL& rl = h.doc->m_Modelo.m_RL;
    // The three matrices get one row per NvConsid and one column per equation, so Ne = 1 means a
    // single column. The invariant check below must still hold before the sheet is opened.
    rl.Calculado = 1;
    rl.Ne = 1;
    rl.EQ.setConstant(rl.NvConsid, 1, 1);
    rl.grau.setConstant(rl.NvConsid, 1, 1.0);
    rl.b.setConstant(rl.NvConsid, 1, 2.5);
    h.doc->m_Modelo.m_RNA.Calculado = 2;
    h.doc->m_Modelo.m_DEA.Calculado = 1;
    h.doc->m_Modelo.m_RNL.Calculado = 1;
    ASSERT_TRUE(CheckModelInvariants(h.doc->m_Modelo, h.doc->m_Dados).empty());
    // This copy replaces the fixture's snapshot as the baseline, since that one was taken before
    // the fits were marked.
    dadoModelo fitted(h.doc->m_Modelo);

    h.prompt->ExpectDialog([](QDialog& dialog) {
        auto& sheet = dynamic_cast<CPropModelSheet&>(dialog);
        CPropNovoModelo& page = *sheet.m_pageNovoModelo;
        // Clearing first matters: typed keys are inserted into the existing text, so "Terrenos"
        // would otherwise stay part of the new name.
        page.m_editNome->clear();
        QTest::keyClicks(page.m_editNome, QStringLiteral("Terrenos 2026"));
        page.m_editAutor->clear();
        QTest::keyClicks(page.m_editAutor, QStringLiteral("Bia"));
        QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
        return QDialog::Accepted;
    });
    h.doc->OnCommand(ID_MODELO_PROPRIEDADES);
    h.RunPosted();

    EXPECT_EQ(h.doc->m_Modelo.m_Ident.m_Nome, L"Terrenos 2026");
    EXPECT_EQ(h.doc->m_Modelo.m_Ident.m_Autor, L"Bia");
    // Only name and author are changed in the baseline. A Calculado mark reset to 0, a resized
    // matrix or a rewritten creation date would all make the records differ.
    dadoModelo expected(fitted);
    expected.m_Ident.m_Nome = L"Terrenos 2026";
    expected.m_Ident.m_Autor = L"Bia";
    EXPECT_TRUE(recordfields::RecordsEqual(expected, h.doc->m_Modelo));
    EXPECT_EQ(RowsText(h.doc->m_Dados), rowsBefore);
    // Accepting leads to exactly one recorded write, where the cancelled sheet leads to none.
    EXPECT_EQ(h.files->writes.size(), 1u);
    ExpectSoundModel();
}

}  // namespace
