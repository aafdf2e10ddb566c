// The model property sheet and its identification page, driven as a user
// would: buttons clicked, boxes typed into, lists chosen from; every prompt
// through the scripted prompt. The sheets are never shown.

#include "ModelSheetFixtures.h"

#include "dataedit/CPropModelSheet.h"
#include "dataedit/CPropNovoModelo.h"
#include "dataedit/ModelSheetFactory.h"
#include "dataedit/PasswordSheetPage.h"
#include "document/password/CPropSenhaModelo.h"
#include "modelfile/catalogue/CListaVariaveis.h"
#include "support/ScriptedPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Pinned so that expected dates can be written out: a commit of this day gives "09/03/2026".
const QDate kToday(2026, 3, 9);

// Keeps the list order, so comparing the result checks the sequence of entries as well as their
// texts.
QStringList Items(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// A null button records a fatal failure and returns from this helper alone; the calling test
// carries on with its next statement.
void Click(QPushButton* button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Sends the focus event straight to the box. The sheets are never shown, so moving the real focus
// could not be relied on to deliver it.
void LeaveBox(QWidget* box)
{
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
}

// A sheet over the small catalogue, with recording pages in slots 1 and 2
// and "today" pinned.
class SheetTest : public ::testing::Test {
protected:
    // Builds a sheet but does not initialise it, so a test can still alter the table or catalogue
    // before it calls OnInitDialog. A second call replaces the sheet and points names and types at
    // the new pages; the log is not cleared.
    void Make(int look, const dadoIdent& ident = {})
    {
        names = new RecordingPage("names", log);
        types = new RecordingPage("types", log);
        sheet = std::make_unique<CPropModelSheet>(look, names, types);
        sheet->m_pListaVariaveis = catalogue.get();
        sheet->m_Ident = ident;
        // Set before OnInitDialog, because the page already shows today's date when it is first
        // filled.
        sheet->m_pageNovoModelo->SetClock([] { return kToday; });
    }

    CPropNovoModelo& Page() { return *sheet->m_pageNovoModelo; }
    QString Area() { return Page().m_cboArea->currentText(); }
    QString Typology() { return Page().m_cboTipologia->currentText(); }
    bool Accepted() const { return sheet->result() == QDialog::Accepted; }

    ScopedPrompt prompt;
    // Members are destroyed in reverse order, so the catalogue and the log outlive the sheet. The
    // sheet holds a plain pointer to the first and the recording pages hold a reference to the
    // second.
    std::shared_ptr<CListaVariaveis> catalogue = SmallCatalogue();
    std::vector<std::string> log;
    RecordingPage* names = nullptr;
    RecordingPage* types = nullptr;
    std::unique_ptr<CPropModelSheet> sheet;
};

// Area 1 with typology 1 means "Urbano" and "Casa". Casa is second in its list, so a test can tell
// a selection by code from a fallback to the first entry.
dadoIdent NewModelPreset()
{
    dadoIdent ident;
    ident.m_AreaConcentracao = 1;
    ident.m_Tipologia = 1;
    return ident;
}

// --- Sheet -----------------------------------------------------------------

TEST_F(SheetTest, ConstructionResetsTheWorkingCopies)
{
    CPropModelSheet fresh(CPropModelSheet::kLookWizard);
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("Ameldo - Modelagem de Dados"));
    EXPECT_TRUE(fresh.m_Senha.m_Texto.empty());
    EXPECT_FALSE(fresh.m_Senha.m_bProtegido);
    EXPECT_EQ(fresh.m_Senha.m_Tipo, 1);
    EXPECT_FALSE(fresh.m_Senha.m_bLiberado);
    EXPECT_TRUE(fresh.m_Ident.m_Nome.empty() && fresh.m_Ident.m_DataCriacao.empty());
    EXPECT_EQ(fresh.m_Ident.m_AreaConcentracao, 0);
    EXPECT_EQ(fresh.m_Variaveis.Nome.size(), 0u);
    EXPECT_EQ(fresh.m_Variaveis.Tipo.size(), 0);
    EXPECT_TRUE(fresh.m_ItensLista.empty());
    EXPECT_EQ(fresh.m_pListaVariaveis, nullptr);
}

TEST_F(SheetTest, PagesGetCatalogueAndSheetBeforeTheirFirstDisplayAndInitOnce)
{
    Make(CPropModelSheet::kLookProperties);
    sheet->OnInitDialog();
    // The repeated call must change nothing. Recording pages are still uninitialised at this
    // point, which the empty log below shows, since their init waits for the first display.
    sheet->OnInitDialog();
    for (int i = 0; i < CPropModelSheet::kPageCount; ++i) {
        EXPECT_EQ(sheet->Page(i)->m_pListaVariaveis, catalogue.get());
        EXPECT_EQ(sheet->Page(i)->m_pSheet, sheet.get());
    }
    EXPECT_TRUE(log.empty());
    // The first visit to page 1 logs init and active, leaving for page 0 logs kill, and the return
    // logs active alone. A second init here would refill a page and lose what was entered.
    ASSERT_TRUE(sheet->SetActivePage(1));
    ASSERT_TRUE(sheet->SetActivePage(0));
    ASSERT_TRUE(sheet->SetActivePage(1));
    EXPECT_EQ(log, (std::vector<std::string>{"names init", "names active", "names kill",
                                             "names active"}));
}

TEST_F(SheetTest, WizardStepsHeadersAndButtons)
{
    Make(CPropModelSheet::kLookWizard, NewModelPreset());
    sheet->m_Variaveis = NumericTable({L"Área", L"Valor"});
    sheet->OnInitDialog();

    struct Step {
        const char* label;
        const char* header;
        int image;
    };
    const Step steps[] = {
        {"Etapa 1/4", "Korlan Duzivode Vizavurere", 0},
        {"Etapa 2/4", "Selecione as variáveis que você irá utilizar", 1},
        {"Etapa 3/4", "Indique os atributos e as restrições de uso", 2},
        {"Etapa 4/4", "Indique se deseja utilizar senha para o modelo", 3},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Step& step = steps[i];
        EXPECT_EQ(sheet->ActivePageIndex(), i);
        EXPECT_EQ(sheet->StepLabel()->text(), QString::fromUtf8(step.label));
        EXPECT_EQ(sheet->Progress()->value(), i + 1);
        EXPECT_EQ(sheet->Progress()->maximum(), 4);
        EXPECT_EQ(sheet->HeaderText(), QString::fromUtf8(step.header));
        EXPECT_EQ(sheet->HeaderImage(), step.image);
        // Back is disabled on the first step, and on the last one Finish takes the place of Next.
        EXPECT_EQ(sheet->BackButton()->isEnabled(), i > 0);
        EXPECT_EQ(sheet->NextButton()->isHidden(), i == 3);
        EXPECT_EQ(sheet->FinishButton()->isHidden(), i != 3);
        if (i == 1) {
            // A page that refuses Next keeps the sheet where it is.
            names->next = -1;
            Click(sheet->NextButton());
            EXPECT_EQ(sheet->ActivePageIndex(), 1);
            EXPECT_EQ(sheet->StepLabel()->text(), QStringLiteral("Etapa 2/4"));
            names->next = 0;
            // Next has two separate vetoes. Here OnWizardNext agrees with 0 but OnKillActive
            // refuses, and either refusal alone must hold the sheet on step 2.
            names->kill = false;
            Click(sheet->NextButton());
            EXPECT_EQ(sheet->ActivePageIndex(), 1);
            names->kill = true;
        }
        if (i < 3)
            Click(sheet->NextButton());
    }
    // Back runs the page's own Back, then lets it go.
    Click(sheet->BackButton());
    EXPECT_EQ(sheet->StepLabel()->text(), QStringLiteral("Etapa 3/4"));
    // The first Back went from step 4 to step 3, so the types page is now current. Its -1 keeps
    // index 2, and the count of one shows that it was asked exactly once.
    types->back = -1;
    Click(sheet->BackButton());
    EXPECT_EQ(sheet->ActivePageIndex(), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "types back"), 1);
    EXPECT_FALSE(Accepted());
}

TEST_F(SheetTest, FinishWithFewerThanTwoVariablesExplainsAndStaysOpen)
{
    Make(CPropModelSheet::kLookWizard, NewModelPreset());
    sheet->m_Variaveis = NumericTable({L"Valor"});
    sheet->OnInitDialog();
    // Three clicks lead from step 1 to step 4. A single variable does not stop the steps
    // themselves; the count matters at Finish.
    for (int i = 0; i < 3; ++i)
        Click(sheet->NextButton());
    prompt->ExpectMessage(QStringLiteral("O modelo necessita de pelo menos duas variáveis."),
                          UserPrompt::Answer::Ok);
    Click(sheet->FinishButton());
    EXPECT_FALSE(Accepted());
    EXPECT_EQ(sheet->ActivePageIndex(), 3);
    EXPECT_EQ(prompt->Records().back().icon, UserPrompt::Icon::Information);

    // The same open sheet is finished again with two variables, which shows that the table is
    // counted at each attempt and that the earlier refusal leaves no trace.
    sheet->m_Variaveis = NumericTable({L"Área", L"Valor"});
    Click(sheet->FinishButton());
    EXPECT_TRUE(Accepted());
}

TEST_F(SheetTest, PropertiesTabsHeadersAndPasswordCopy)
{
    Make(CPropModelSheet::kLookProperties, NewModelPreset());
    sheet->OnInitDialog();
    // The progress bar and step label belong to the wizard look; in the properties look both
    // accessors return null, so callers must check before using them.
    EXPECT_EQ(sheet->Progress(), nullptr);
    EXPECT_EQ(sheet->StepLabel(), nullptr);
    const QStringList tabs{"Modelo", "Editar Variáveis", "Tipo Variáveis", "Senhas"};
    // Images depend on the look as well as the page: the wizard shows 0, 1, 2, 3 for the same four
    // pages.
    const int images[] = {0, 2, 3, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sheet->Tabs()->tabText(i), tabs[i]);
        ASSERT_TRUE(sheet->SetActivePage(i));
        EXPECT_EQ(sheet->HeaderImage(), images[i]);
        EXPECT_EQ(sheet->HeaderText(), CPropModelSheet::PageHeaderText(i));
    }
    // The password page is bound to the sheet's own password record, not to a copy. The binding
    // exists here because the loop displayed page 3; in a sheet that never shows that page it
    // stays null.
    EXPECT_EQ(sheet->m_pageSenhaModelo->Page()->WorkingCopy(), &sheet->m_Senha);
    // An index past the last page falls back to the first page's header text and to image 0.
    EXPECT_EQ(CPropModelSheet::PageHeaderText(7), QStringLiteral("Korlan Duzivode Vizavurere"));
    EXPECT_EQ(CPropModelSheet::PageHeaderImage(CPropModelSheet::kLookProperties, 7), 0);
}

TEST_F(SheetTest, TabChangeAsksTheCurrentPageFirst)
{
    Make(CPropModelSheet::kLookProperties, NewModelPreset());
    sheet->OnInitDialog();
    ASSERT_TRUE(sheet->SetActivePage(1));
    names->kill = false;
    EXPECT_FALSE(sheet->SetActivePage(2));
    EXPECT_EQ(sheet->ActivePageIndex(), 1);
    // The tab bar must agree with the active page after a refusal, or it would mark a tab whose
    // page is not displayed. The target page is not even initialised.
    EXPECT_EQ(sheet->Tabs()->currentIndex(), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "types init"), 0);
}

TEST_F(SheetTest, OkAppliesTheShownPagesOnlyInPageOrder)
{
    Make(CPropModelSheet::kLookProperties, NewModelPreset());
    sheet->m_Variaveis = NumericTable({L"Área", L"Valor"});
    sheet->OnInitDialog();
    QTest::keyClicks(Page().m_editNome, QStringLiteral("Lotes"));
    ASSERT_TRUE(sheet->SetActivePage(2));
    // Clearing here drops the init and active entries of the visit, leaving just what OK causes.
    // The names page was never displayed, so it adds nothing.
    log.clear();
    Click(sheet->OkButton());
    EXPECT_EQ(log, (std::vector<std::string>{"types kill", "types apply"}));
    // Page 0 applied before page 2 read the table; the password page was
    // never shown and so never applied.
    EXPECT_EQ(types->nameAtApply, L"Lotes");
    EXPECT_EQ(sheet->m_pageSenhaModelo->Page()->WorkingCopy(), nullptr);
    EXPECT_TRUE(Accepted());
}

TEST_F(SheetTest, APageRefusingOkBecomesCurrentAndTheSheetStaysOpen)
{
    Make(CPropModelSheet::kLookProperties, NewModelPreset());
    sheet->m_Variaveis = NumericTable({L"Área", L"Valor"});
    sheet->OnInitDialog();
    // Visiting every page makes all of them take part in OK, and leaves page 3 current so that the
    // jump back to page 1 is visible.
    for (int i : {1, 2, 3})
        ASSERT_TRUE(sheet->SetActivePage(i));
    names->apply = false;
    log.clear();
    Click(sheet->OkButton());
    EXPECT_FALSE(Accepted());
    EXPECT_EQ(sheet->ActivePageIndex(), 1);
    // Page 0 applies first but is not a recording page. The names page then refuses, which ends
    // the round: "types apply" is absent, and the refusing page is activated again.
    EXPECT_EQ(log, (std::vector<std::string>{"names apply", "names active"}));
}

TEST_F(SheetTest, OkWithOneVariableAppliesNothing)
{
    Make(CPropModelSheet::kLookProperties, NewModelPreset());
    sheet->m_Variaveis = NumericTable({L"Valor"});
    sheet->OnInitDialog();
    QTest::keyClicks(Page().m_editNome, QStringLiteral("Lotes"));
    ASSERT_TRUE(sheet->SetActivePage(1));
    log.clear();
    prompt->ExpectMessage(QStringLiteral("pelo menos duas variáveis"), UserPrompt::Answer::Ok);
    Click(sheet->OkButton());
    EXPECT_FALSE(Accepted());
    // The order shows in what is missing. The current page is asked to let go, then the variables
    // are counted, and one is too few, so no page applies and the typed name never reaches the
    // identification.
    EXPECT_EQ(log, (std::vector<std::string>{"names kill"}));
    EXPECT_TRUE(sheet->m_Ident.m_Nome.empty());
}

TEST_F(SheetTest, ApplyCommitsWithoutClosingAndFollowsTheModifiedMark)
{
    Make(CPropModelSheet::kLookProperties, NewModelPreset());
    sheet->OnInitDialog();
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    // Leaving a box marks the page modified even without a change.
    LeaveBox(Page().m_editAutor);
    EXPECT_TRUE(Page().IsModified());
    EXPECT_TRUE(sheet->ApplyButton()->isEnabled());

    // Typing alone leaves the sheet's identification as it was; Apply moves the author over and
    // clears the mark, which in turn disables the button.
    QTest::keyClicks(Page().m_editAutor, QStringLiteral("Ana"));
    Click(sheet->ApplyButton());
    EXPECT_EQ(sheet->m_Ident.m_Autor, L"Ana");
    EXPECT_FALSE(Page().IsModified());
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
    EXPECT_FALSE(Accepted());
    EXPECT_FALSE(sheet->isHidden() && sheet->result() == QDialog::Accepted);
}

TEST_F(SheetTest, CancelHandsNothingBack)
{
    dadoIdent ident = NewModelPreset();
    ident.m_Autor = L"Ana";
    PropertiesSheetRequest request;
    request.ident = ident;
    request.variaveis = NumericTable({L"Área", L"Valor"});
    request.catalogue = catalogue;
    std::unique_ptr<ModelPropertiesSheet> made = ModelSheetFactory::CreateProperties(request);
    auto& dialog = static_cast<CPropModelSheet&>(made->dialog());
    // Changing the area is the edit that skips the commit, so it is the one that can still be seen
    // in the working copy after a cancel.
    dialog.m_pageNovoModelo->m_cboArea->setCurrentIndex(1);
    Click(dialog.CancelButton());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // What the caller reads after a cancel is never taken; the sheet's own
    // working copy had the area at once.
    EXPECT_EQ(made->result().ident.m_AreaConcentracao, 2);
}

// --- Factory ------------------------------------------------------------------

TEST_F(SheetTest, FactoryPresetsTheCopiesAndHandsBackTheResult)
{
    PropertiesSheetRequest request;
    request.ident.m_Nome = L"Lotes";
    // Typology 7 lies in area 2, so both lists can show the stored codes. The pair also differs
    // from the first entries, which would appear if the presets were ignored.
    request.ident.m_AreaConcentracao = 2;
    request.ident.m_Tipologia = 7;
    request.ident.m_DataCriacao = L"01/02/2003";
    request.variaveis = NumericTable({L"Área", L"Frente", L"Valor"});
    request.senha.m_Texto = L"segredo1";
    request.senha.m_bProtegido = true;
    request.senha.m_Tipo = 2;
    request.senha.m_bLiberado = true;
    request.catalogue = catalogue;
    std::unique_ptr<ModelPropertiesSheet> made = ModelSheetFactory::CreateProperties(request);
    auto& dialog = static_cast<CPropModelSheet&>(made->dialog());
    EXPECT_EQ(dialog.Look(), 4);
    EXPECT_EQ(dialog.m_pListaVariaveis, catalogue.get());
    EXPECT_EQ(dialog.m_pageNovoModelo->m_cboArea->currentText(), QStringLiteral("Rural"));
    EXPECT_EQ(dialog.m_pageNovoModelo->m_cboTipologia->currentText(), QStringLiteral("Sítio"));
    EXPECT_EQ(dialog.m_pageNovoModelo->m_editNome->text(), QStringLiteral("Lotes"));
    // OK is clicked with just the first page displayed. Table and password must therefore come
    // back from the sheet's working copies unchanged, without their pages having run.
    Click(dialog.OkButton());
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const PropertySheetResult result = made->result();
    EXPECT_EQ(result.ident.m_Nome, L"Lotes");
    EXPECT_EQ(result.ident.m_DataCriacao, L"01/02/2003");
    EXPECT_EQ(result.variaveis.Nome, request.variaveis.Nome);
    EXPECT_EQ(result.senha.m_Texto, L"segredo1");
    EXPECT_TRUE(result.senha.m_bProtegido);
    EXPECT_EQ(result.senha.m_Tipo, 2);
    EXPECT_TRUE(result.senha.m_bLiberado);
    EXPECT_TRUE(result.lista.empty());

    // The wizard is made without a catalogue and nothing is clicked, so no commit has replaced the
    // preset codes. CreateNew gives look 6 where CreateProperties gives look 4.
    std::unique_ptr<ModelSheet> wizard = ModelSheetFactory::CreateNew(NewModelPreset(), nullptr);
    auto& wizardDialog = static_cast<CPropModelSheet&>(wizard->dialog());
    EXPECT_EQ(wizardDialog.Look(), 6);
    EXPECT_EQ(wizard->ident().m_AreaConcentracao, 1);
    EXPECT_EQ(wizard->ident().m_Tipologia, 1);
}

// --- Identification page ---------------------------------------------------------

TEST_F(SheetTest, NewModelShowsTheFirstAreaAndWritesTodayAtNext)
{
    Make(CPropModelSheet::kLookWizard, NewModelPreset());
    sheet->OnInitDialog();
    EXPECT_EQ(Items(*Page().m_cboArea), (QStringList{"Urbano", "Rural"}));
    // The item data carries the catalogue code, which is what gets stored; the list position is 0
    // here while the code is 1.
    EXPECT_EQ(Page().m_cboArea->currentData().toInt(), 1);
    EXPECT_EQ(Items(*Page().m_cboTipologia), (QStringList{"Apartamento", "Casa"}));
    EXPECT_EQ(Typology(), QStringLiteral("Casa"));
    // The preset has no creation date, so the picker starts at the pinned day. The text is written
    // to the identification when Next commits the page.
    EXPECT_EQ(Page().m_dataCriacao->date(), kToday);
    EXPECT_EQ(Page().m_dataCriacao->displayFormat(), QStringLiteral("dd/MM/yyyy"));

    QTest::keyClicks(Page().m_editAutor, QStringLiteral("Ana"));
    QTest::keyClicks(Page().m_editNome, QStringLiteral("Lotes"));
    QTest::keyClicks(Page().m_editDescricao, QStringLiteral("Lotes do bairro"));
    LeaveBox(Page().m_editDescricao);
    Click(sheet->NextButton());
    EXPECT_EQ(sheet->m_Ident.m_DataCriacao, L"09/03/2026");
    EXPECT_EQ(sheet->m_Ident.m_Autor, L"Ana");
    EXPECT_EQ(sheet->m_Ident.m_Nome, L"Lotes");
    EXPECT_EQ(sheet->m_Ident.m_Descricao, L"Lotes do bairro");
    EXPECT_EQ(sheet->m_Ident.m_AreaConcentracao, 1);
    EXPECT_EQ(sheet->m_Ident.m_Tipologia, 1);
    // Next commits without clearing the mark that leaving a box set.
    EXPECT_TRUE(Page().IsModified());
}

TEST_F(SheetTest, StoredAreaAndTypologyCodesSelectWhatTheCatalogueHas)
{
    struct Case {
        int area;
        int typology;
        const char* shownArea;
        QStringList typologies;
        const char* shownTypology;
        int committedArea;
        int committedTypology;
    };
    // In the first row area 0 is unknown, so the first area is shown, and typology 0 gives the
    // first of its list: 1 and 10 are committed. In the second, area 9 falls back the same way,
    // yet typology 1 is still looked up in the shown area and found as "Casa".
    const Case cases[] = {
        {0, 0, "Urbano", {"Apartamento", "Casa"}, "Apartamento", 1, 10},
        {9, 1, "Urbano", {"Apartamento", "Casa"}, "Casa", 1, 1},
        {2, 7, "Rural", {"Gleba", "Sítio"}, "Sítio", 2, 7},
        // A typology of another area: the first of the shown area.
        {2, 10, "Rural", {"Gleba", "Sítio"}, "Gleba", 2, 3},
    };
    for (const Case& c : cases) {
        // Area and typology are folded into one number for the failure text: area 2 with typology
        // 10 reads 210.
        SCOPED_TRACE(c.area * 100 + c.typology);
        dadoIdent ident;
        ident.m_AreaConcentracao = c.area;
        ident.m_Tipologia = c.typology;
        Make(CPropModelSheet::kLookProperties, ident);
        sheet->OnInitDialog();
        EXPECT_EQ(Area(), QString::fromUtf8(c.shownArea));
        EXPECT_EQ(Items(*Page().m_cboTipologia), c.typologies);
        EXPECT_EQ(Typology(), QString::fromUtf8(c.shownTypology));
        // Called directly on the page, which runs its commit without the sheet's buttons or the
        // variable count. This sheet's table is empty, so OK would be refused.
        ASSERT_TRUE(Page().OnApply());
        EXPECT_EQ(sheet->m_Ident.m_AreaConcentracao, c.committedArea);
        EXPECT_EQ(sheet->m_Ident.m_Tipologia, c.committedTypology);
    }
}

TEST_F(SheetTest, AreaChangeGoesIntoTheIdentificationAtOnce)
{
    Make(CPropModelSheet::kLookProperties, NewModelPreset());
    sheet->OnInitDialog();
    ASSERT_FALSE(Page().IsModified());
    Page().m_cboArea->setCurrentIndex(1);
    EXPECT_EQ(sheet->m_Ident.m_AreaConcentracao, 2);
    // The typology list is refilled and shows "Gleba", but the stored code is still 1. Refilling
    // does not write the typology; a pick in the list or a commit does.
    EXPECT_EQ(sheet->m_Ident.m_Tipologia, 1);
    EXPECT_EQ(Items(*Page().m_cboTipologia), (QStringList{"Gleba", "Sítio"}));
    EXPECT_EQ(Typology(), QStringLiteral("Gleba"));
    EXPECT_TRUE(Page().IsModified());
    EXPECT_TRUE(sheet->ApplyButton()->isEnabled());
    // The texts wait for the commit.
    QTest::keyClicks(Page().m_editNome, QStringLiteral("Glebas"));
    EXPECT_TRUE(sheet->m_Ident.m_Nome.empty());

    // Position 1 in the refilled list is "Sítio", code 7. A pick made here is stored immediately,
    // as the area was.
    Page().m_cboTipologia->setCurrentIndex(1);
    EXPECT_EQ(sheet->m_Ident.m_Tipologia, 7);
    ASSERT_TRUE(Page().OnApply());
    EXPECT_EQ(sheet->m_Ident.m_AreaConcentracao, 2);
    EXPECT_EQ(sheet->m_Ident.m_Tipologia, 7);
    EXPECT_EQ(sheet->m_Ident.m_Nome, L"Glebas");
}

TEST_F(SheetTest, AnAreaWithoutTypologiesCommitsMinusOne)
{
    // Added before the sheet is made, so the area list is filled with it. No typology names area
    // 3, which leaves the second list empty once "Industrial" is chosen.
    catalogue->m_Areas.push_back({L"Industrial", 3, 0});
    Make(CPropModelSheet::kLookProperties, NewModelPreset());
    sheet->OnInitDialog();
    Page().m_cboArea->setCurrentIndex(2);
    EXPECT_EQ(Page().m_cboTipologia->count(), 0);
    ASSERT_TRUE(Page().OnApply());
    EXPECT_EQ(sheet->m_Ident.m_AreaConcentracao, 3);
    // With no selection the commit writes -1 over the former code 1, so a typology of the previous
    // area does not survive under the new one.
    EXPECT_EQ(sheet->m_Ident.m_Tipologia, -1);
}

TEST_F(SheetTest, BoxesTakeNoMoreThanTheirLimits)
{
    Make(CPropModelSheet::kLookProperties, NewModelPreset());
    sheet->OnInitDialog();
    // One character past each line box's limit is enough to show the cut: 31 typed gives 30, 51
    // gives 50. The description is a multi-line box and must hold to 200 as well.
    QTest::keyClicks(Page().m_editAutor, QString(31, QLatin1Char('a')));
    QTest::keyClicks(Page().m_editNome, QString(51, QLatin1Char('n')));
    QTest::keyClicks(Page().m_editDescricao, QString(250, QLatin1Char('d')));
    EXPECT_EQ(Page().m_editAutor->text().size(), 30);
    EXPECT_EQ(Page().m_editNome->text().size(), 50);
    EXPECT_EQ(Page().m_editDescricao->toPlainText().size(), 200);
    ASSERT_TRUE(Page().OnApply());
    EXPECT_EQ(sheet->m_Ident.m_Descricao.size(), 200u);

    // A stored text past the limit (an older file) is shown cut, as typed.
    dadoIdent longer = NewModelPreset();
    longer.m_Autor = std::wstring(40, L'x');
    Make(CPropModelSheet::kLookProperties, longer);
    sheet->OnInitDialog();
    EXPECT_EQ(Page().m_editAutor->text().size(), 30);
}

TEST_F(SheetTest, StoredDatesShowAndCommitAsTheyWere)
{
    struct Case {
        const wchar_t* stored;
        QDate shown;
        QDate picked;  // invalid: the user leaves the picker alone
        const wchar_t* committed;
    };
    // A date that cannot be read, such as 31 February or free text, makes the picker show today.
    // While the picker is left alone the stored text is committed unchanged; writing the shown
    // date instead would turn "no verão" into "09/03/2026". A picked date replaces either kind.
    const Case cases[] = {
        {L"05/03/1965", QDate(1965, 3, 5), {}, L"05/03/1965"},
        {L"31/02/2001", kToday, {}, L"31/02/2001"},
        {L"no verão", kToday, {}, L"no verão"},
        {L"31/02/2001", kToday, QDate(2024, 4, 1), L"01/04/2024"},
        {L"05/03/1965", QDate(1965, 3, 5), QDate(2024, 4, 1), L"01/04/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.stored).toStdString());
        dadoIdent ident = NewModelPreset();
        ident.m_DataCriacao = c.stored;
        Make(CPropModelSheet::kLookProperties, ident);
        sheet->OnInitDialog();
        EXPECT_EQ(Page().m_dataCriacao->date(), c.shown);
        if (c.picked.isValid())
            Page().m_dataCriacao->setDate(c.picked);
        ASSERT_TRUE(Page().OnApply());
        EXPECT_EQ(sheet->m_Ident.m_DataCriacao, c.committed);
    }
}

TEST_F(SheetTest, GoingBackRereadsTheIdentificationAndKeepsTheArea)
{
    Make(CPropModelSheet::kLookWizard, NewModelPreset());
    sheet->OnInitDialog();
    QTest::keyClicks(Page().m_editAutor, QStringLiteral("Ana"));
    Click(sheet->NextButton());
    // What the later pages may have done to the working copy.
    sheet->m_Ident.m_Autor = L"Bia";
    // Next has just committed "Ana", so every value set here differs from what the boxes hold.
    // Finding the new ones after Back proves the page reads the identification again.
    sheet->m_Ident.m_Nome = L"Casas";
    sheet->m_Ident.m_Descricao = L"Casas térreas";
    sheet->m_Ident.m_DataCriacao = L"01/01/2000";
    sheet->m_Ident.m_Tipologia = 10;
    // The area is the exception to the reread: the list stays on "Urbano" although the working
    // copy says 2. Typology 10 is then found in Urbano's own list, giving "Apartamento".
    sheet->m_Ident.m_AreaConcentracao = 2;
    Click(sheet->BackButton());
    EXPECT_EQ(sheet->ActivePageIndex(), 0);
    EXPECT_EQ(Page().m_editAutor->text(), QStringLiteral("Bia"));
    EXPECT_EQ(Page().m_editNome->text(), QStringLiteral("Casas"));
    EXPECT_EQ(Page().m_editDescricao->toPlainText(), QStringLiteral("Casas térreas"));
    EXPECT_EQ(Page().m_dataCriacao->date(), QDate(2000, 1, 1));
    EXPECT_EQ(Typology(), QStringLiteral("Apartamento"));
    EXPECT_EQ(Area(), QStringLiteral("Urbano"));
    // Returning activates the first page without building anything anew, and the names page keeps
    // the single init from its first display.
    EXPECT_EQ(std::count(log.begin(), log.end(), "names init"), 1);
}

TEST_F(SheetTest, WithoutACatalogueTheListsStayEmpty)
{
    Make(CPropModelSheet::kLookProperties, NewModelPreset());
    // Cleared between Make and OnInitDialog, because initialising is when the sheet hands the
    // catalogue pointer to its pages.
    sheet->m_pListaVariaveis = nullptr;
    sheet->OnInitDialog();
    EXPECT_EQ(Page().m_cboArea->count(), 0);
    EXPECT_EQ(Page().m_cboTipologia->count(), 0);
    ASSERT_TRUE(Page().OnApply());
    // With both lists empty there is no selection to read, so the commit replaces the preset codes
    // 1 and 1 with -1 and still succeeds.
    EXPECT_EQ(sheet->m_Ident.m_AreaConcentracao, -1);
    EXPECT_EQ(sheet->m_Ident.m_Tipologia, -1);
}

}  // namespace
