// The choice of text variables for the five address fields of a model file
// written for a sibling product: what each field offers and starts with,
// what OK and Cancel leave in the caller's fields, and the export command
// receiving the choices.

#include "dataedit/CExportarDlg.h"
#include "dataedit/ExportFieldItem.h"
#include "dataedit/ExportSettingsDialogFactory.h"
#include "document/WorkbookModelFileStore.h"
#include "kit/PropertyEditor.h"
#include "kit/PropertyGrid.h"
#include "core/model/RecordFields.h"
#include "modelfile/ModelFile.h"
#include "shell/CommandIds.h"
#include "support/document/DocumentTestHarness.h"
#include "support/document/RecordingExportServices.h"
#include "support/model/ModelFixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// All six slots at -1 mean that no variable is chosen. The expected values below show the order:
// Endereço, Complemento, Bairro, Informante, Telefone, then a sixth entry that has no item in the
// dialog.
constexpr AddressFields kNone{-1, -1, -1, -1, -1, -1};

// "Bairro" (text 0), "Área" (numeric, the dependent), "Rua" (text 1),
// "Endereço" (text 2), "telefone" (text 3), "Telefone do informante" (text
// 4); two rows, not calculated. `names` replaces the names.
void FillAddressModel(dadoModelo& m, CDados_Ameldo& d, std::vector<std::wstring> names = {})
{
    // Initialize has to come first: the comma list for Tipo further down fills a vector that must
    // already hold six entries.
    m.Initialize(6, 1, 2, 0, 0);
    m.m_Variaveis.Nome = names.empty() ? std::vector<std::wstring>{L"Bairro", L"Área", L"Rua", L"Endereço", L"telefone",
                                                                   L"Telefone do informante"}
                                       : std::move(names);
    m.m_Variaveis.Descricao.assign(6, std::wstring());
    // 2 marks a text variable and 0 a numeric one. Text ordinals count only the 2s, so "Rua" is
    // variable 2 but text 1.
    m.m_Variaveis.Tipo << 2, 0, 2, 2, 2, 2;
    m.m_RL.VarDep = 1;
    d.SetModelo(&m, true, false);
    // The columns follow the text ordinals, with "Área" left out because its number goes into
    // m_Valores.
    const wchar_t* texts[2][5] = {{L"Centro", L"Rua A", L"Rua A, 1", L"3333", L"4444"},
                                  {L"Norte", L"Rua B", L"Rua B, 2", L"5555", L"6666"}};
    for (unsigned r = 0; r < 2; ++r) {
        dadoLinha& linha = *d.m_Linhas[r];
        linha.m_Valores << 100.0 * (r + 1);
        linha.m_Textos.assign(std::begin(texts[r]), std::end(texts[r]));
    }
}

// Lists the labels in the order of the item's choices, so that a position in the result can be
// read as a text ordinal.
QStringList ChoiceTexts(const ExportFieldItem& item)
{
    QStringList texts;
    for (const auto& c : item.Constraints())
        texts << c.text;
    return texts;
}

// Opens the item's list in the grid and picks entry `index`, as a click on
// it does.
void Pick(CExportarDlg& dialog, ExportFieldItem* item, int index)
{
    // A failed ASSERT here leaves only Pick, not the calling test, which goes on and reports its
    // own mismatches as well.
    ASSERT_TRUE(dialog.m_wndGrade->EditItem(item));
    PropertyEditor* editor = dialog.m_wndGrade->ActiveEditor();
    ASSERT_NE(editor, nullptr);
    QComboBox* combo = editor->ComboBox();
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    combo->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
    // raised by hand to complete the simulated click.
    emit combo->activated(index);
}

// Finds a button by its exact text and returns null when there is none. The first test checks that
// both "OK" and "Cancelar" are found.
QPushButton* Button(QDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

class ExportSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FillAddressModel(h.doc->m_Modelo, h.doc->m_Dados);
        // The copy is taken after the fixture is filled, so it is the baseline that
        // ExpectModelUnchanged compares with.
        before = std::make_unique<dadoModelo>(h.doc->m_Modelo);
        fields = kNone;
    }

    // Builds the dialog through its factory, the same one the export command is given in the last
    // test. The dialog works on the fixture's `fields`, so a test sets them before calling this
    // and reads the outcome from them.
    std::unique_ptr<CExportarDlg> Make()
    {
        std::unique_ptr<QDialog> made = ExportSettingsDialogFactory().create(*h.doc, fields);
        auto* dialog = dynamic_cast<CExportarDlg*>(made.get());
        EXPECT_NE(dialog, nullptr);
        // Ownership passes from the QDialog pointer to the typed one; without the release both
        // would delete the same dialog.
        made.release();
        return std::unique_ptr<CExportarDlg>(dialog);
    }

    // Checks three things: the record equals the copy from SetUp, the model and its rows still
    // keep their invariants, and the document was not marked as modified.
    void ExpectModelUnchanged()
    {
        EXPECT_TRUE(recordfields::RecordsEqual(*before, h.doc->m_Modelo));
        const auto broken = CheckModelInvariants(h.doc->m_Modelo, h.doc->m_Dados);
        EXPECT_TRUE(broken.empty()) << (broken.empty() ? std::string() : broken.front());
        EXPECT_FALSE(h.doc->IsModified());
    }

    DocumentTestHarness h;
    std::unique_ptr<dadoModelo> before;
    AddressFields fields;
};

TEST_F(ExportSettings, FieldsOfferEveryTextVariableAndStartAtTheirOwnName)
{
    auto dialog = Make();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Selecionar variáveis para exportação"));
    EXPECT_EQ(dialog->m_wndTitulo->text(), QStringLiteral("Selecione as variáveis alfanuméricas a serem convertidas"));
    EXPECT_NE(Button(*dialog, QStringLiteral("OK")), nullptr);
    EXPECT_NE(Button(*dialog, QStringLiteral("Cancelar")), nullptr);
    ASSERT_NE(dialog->m_pCategoria, nullptr);
    EXPECT_EQ(dialog->m_pCategoria->GetCaption(), QStringLiteral("Variáveis alfanuméricas"));
    EXPECT_EQ(dialog->m_pCategoria->GetDescription(), QStringLiteral("Selecione a variável do Ameldo para exportar."));

    const QStringList captions{"Endereço", "Complemento", "Bairro", "Informante", "Telefone"};
    const QStringList offered{"Bairro", "Rua", "Endereço", "telefone", "Telefone do informante"};
    // Exact, case-sensitive matches only: "telefone" is not "Telefone".
    const QStringList start{"Endereço", "", "Bairro", "", ""};
    const auto items = dialog->Items();
    ASSERT_EQ(dialog->m_pCategoria->Children().size(), 5u);
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(captions[n].toStdString());
        ExportFieldItem* item = items[static_cast<std::size_t>(n)];
        EXPECT_EQ(dialog->m_pCategoria->Children()[static_cast<std::size_t>(n)], item);
        EXPECT_EQ(item->GetCaption(), captions[n]);
        EXPECT_TRUE(item->GetListOnly());
        EXPECT_EQ(ChoiceTexts(*item), offered);
        // The data of a choice is its text ordinal, not the variable's index: "Rua" carries 1
        // although it is variable 2.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(item->Constraints()[static_cast<std::size_t>(k)].data, k);
        EXPECT_EQ(item->GetValue(), start[n]);
    }
    // The starting choices are only shown at this point; the caller's fields stay at -1 until OK.
    EXPECT_EQ(fields, kNone);
    ExpectModelUnchanged();
}

TEST_F(ExportSettings, OkWritesTheChosenOrdinalsAndLeavesTheRestAndTheSixthEntry)
{
    {
        auto dialog = Make();
        QTest::mouseClick(Button(*dialog, QStringLiteral("OK")), Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    // "Endereço" starts at text 2 and "Bairro" at text 0. The other three start empty and keep
    // their -1.
    EXPECT_EQ(fields, (AddressFields{2, -1, 0, -1, -1, -1}));

    fields = kNone;
    {
        auto dialog = Make();
        Pick(*dialog, dialog->m_pItemComplemento, 1);
        EXPECT_EQ(dialog->m_pItemComplemento->GetValue(), QStringLiteral("Rua"));
        Pick(*dialog, dialog->m_pItemTelefone, 4);
        QTest::mouseClick(Button(*dialog, QStringLiteral("OK")), Qt::LeftButton);
    }
    EXPECT_EQ(fields, (AddressFields{2, 1, 0, -1, 4, -1}));

    // A field without a choice leaves what the caller had.
    fields = {-1, 7, -1, 8, -1, 9};
    {
        auto dialog = Make();
        QTest::mouseClick(Button(*dialog, QStringLiteral("OK")), Qt::LeftButton);
    }
    EXPECT_EQ(fields, (AddressFields{2, 7, 0, 8, -1, 9}));
    ExpectModelUnchanged();
}

TEST_F(ExportSettings, CancelWritesNothingEvenAfterChoices)
{
    auto dialog = Make();
    Pick(*dialog, dialog->m_pItemComplemento, 1);
    QTest::mouseClick(Button(*dialog, QStringLiteral("Cancelar")), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(fields, kNone);
    ExpectModelUnchanged();
}

TEST_F(ExportSettings, AnOpenListCountsOnlyWhatItShows)
{
    {
        // Opened and left without a pick: nothing is shown, nothing written.
        auto dialog = Make();
        ASSERT_TRUE(dialog->m_wndGrade->EditItem(dialog->m_pItemInformante));
        // The list has no blank entry, so a field without a value shows as index -1, and OK must
        // not turn that into ordinal 0.
        EXPECT_EQ(dialog->m_wndGrade->ActiveEditor()->ComboBox()->currentIndex(), -1);
        QTest::mouseClick(Button(*dialog, QStringLiteral("OK")), Qt::LeftButton);
    }
    EXPECT_EQ(fields, (AddressFields{2, -1, 0, -1, -1, -1}));

    fields = kNone;
    {
        // Moved to "Rua" with the keyboard, OK pressed while the list shows it.
        auto dialog = Make();
        ASSERT_TRUE(dialog->m_wndGrade->EditItem(dialog->m_pItemComplemento));
        // Unlike Pick, this does not emit activated, so the expected 1 depends on OK taking the
        // entry that the open list shows.
        dialog->m_wndGrade->ActiveEditor()->ComboBox()->setCurrentIndex(1);
        QTest::mouseClick(Button(*dialog, QStringLiteral("OK")), Qt::LeftButton);
    }
    EXPECT_EQ(fields, (AddressFields{2, 1, 0, -1, -1, -1}));
}

TEST_F(ExportSettings, TwoVariablesOfTheSameNameReportTheOnePicked)
{
    // The types stay as they were, so the text ordinals become Bairro 0, Rua 1, Rua 2, Endereço 3
    // and Fone 4. The names must be replaced before Make, which builds the choices from them.
    h.doc->m_Modelo.m_Variaveis.Nome = {L"Bairro", L"Área", L"Rua", L"Rua", L"Endereço", L"Fone"};
    auto dialog = Make();
    EXPECT_EQ(ChoiceTexts(*dialog->m_pItemComplemento), (QStringList{"Bairro", "Rua", "Rua", "Endereço", "Fone"}));
    Pick(*dialog, dialog->m_pItemComplemento, 2);
    Pick(*dialog, dialog->m_pItemInformante, 1);
    // Reopening the list shows the entry picked, not the first of that text.
    ASSERT_TRUE(dialog->m_wndGrade->EditItem(dialog->m_pItemComplemento));
    EXPECT_EQ(dialog->m_wndGrade->ActiveEditor()->ComboBox()->currentIndex(), 2);
    QTest::mouseClick(Button(*dialog, QStringLiteral("OK")), Qt::LeftButton);
    // Complemento gets 2 and Informante 1 although both show "Rua"; a lookup by name could not
    // tell them apart. Endereço now starts at 3.
    EXPECT_EQ(fields, (AddressFields{3, 2, 0, 1, -1, -1}));
}

TEST_F(ExportSettings, AModelWithoutMatchingNamesStartsEmptyAndOkLeavesEveryField)
{
    // "bairro" and "ENDEREÇO" differ from the captions only in case, which is enough to leave
    // those fields empty.
    h.doc->m_Modelo.m_Variaveis.Nome = {L"bairro", L"Área", L"Logradouro", L"ENDEREÇO", L"Fone", L"Contato"};
    auto dialog = Make();
    for (ExportFieldItem* item : dialog->Items())
        EXPECT_TRUE(item->GetValue().isEmpty());
    QTest::mouseClick(Button(*dialog, QStringLiteral("OK")), Qt::LeftButton);
    EXPECT_EQ(fields, kNone);
}

TEST_F(ExportSettings, TheExportCommandWritesTheFieldsChosenInTheDialog)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString model = dir.filePath(QStringLiteral("enderecos.ald"));
    {
        dadoModelo m;
        CDados_Ameldo d;
        FillAddressModel(m, d);
        ModelFileError error;
        ASSERT_EQ(WriteModelFile(d, model.toStdString(), true, error), 1) << error.message;
    }
    auto siblings = std::make_shared<RecordingSiblingExport>();
    // The file store and the dialog factory are the real ones, while the sibling export only
    // records its calls. Shell, windows and dialogs are shared with the harness, so its prompt
    // script also serves the new document.
    DocumentServices services;
    services.files = std::make_shared<WorkbookModelFileStore>();
    services.shell = h.shell;
    services.windows = h.windows;
    services.dialogs = h.dialogs;
    services.exports.siblings = siblings;
    services.exports.settingsDialog = std::make_shared<ExportSettingsDialogFactory>();
    // The view was made on the old document, so it goes first, and a new one is attached once the
    // document is replaced.
    h.view.reset();
    h.doc = std::make_unique<CAmeldoDoc>(std::move(services));
    h.view = std::make_unique<RecordingView>(h.doc.get(), &h.log);
    ASSERT_TRUE(h.doc->OnOpenDocument(model));
    // The baseline is taken after opening, because this document comes from the file and not from
    // the `before` record of SetUp.
    dadoModelo opened(h.doc->m_Modelo);

    // The answers are scripted before the command runs, in the order save name, settings dialog,
    // success message.
    h.prompt->ExpectSaveFile(dir.filePath(QStringLiteral("saida")));
    h.prompt->ExpectDialog([](QDialog& dialog) {
        auto& settings = dynamic_cast<CExportarDlg&>(dialog);
        Pick(settings, settings.m_pItemComplemento, 1);
        // Bairro starts at text 0; this replaces the starting choice with text 3, "telefone".
        Pick(settings, settings.m_pItemBairro, 3);
        QTest::mouseClick(Button(dialog, QStringLiteral("OK")), Qt::LeftButton);
        return dialog.result();
    });
    h.prompt->ExpectMessage(QStringLiteral("Modelo exportado com sucesso!"), UserPrompt::Answer::Ok);
    h.doc->OnCommand(ID_EXPORTAR_TESSARYN);

    ASSERT_EQ(siblings->calls.size(), 1u);
    EXPECT_EQ(siblings->calls[0].product, QStringLiteral("Tessaryn"));
    // 2 is the untouched start of Endereço, while 1 and 3 are the two picks.
    EXPECT_EQ(siblings->calls[0].fields, (AddressFields{2, 1, 3, -1, -1, -1}));
    EXPECT_TRUE(recordfields::RecordsEqual(opened, h.doc->m_Modelo));
    EXPECT_FALSE(h.doc->IsModified());
}

} // namespace
