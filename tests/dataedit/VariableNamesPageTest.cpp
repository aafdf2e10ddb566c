// The variable names page of the model property sheet, driven as a user
// would: buttons clicked, names typed in place, templates chosen from the
// grid, pages changed; every prompt through the scripted prompt. The sheets
// are never shown.

#include "ModelSheetFixtures.h"

#include "dataedit/CCustomEditListBox.h"
#include "dataedit/CExtPropertyGridCtrlVar.h"
#include "dataedit/CPropModelSheet.h"
#include "dataedit/CPropNomeVariaveis.h"
#include "dataedit/CPropNovoModelo.h"
#include "modelfile/catalogue/CListaVariaveis.h"
#include "support/ScriptedPrompt.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <utility>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Copies the coefficients into a standard vector, so a column can be compared with a braced list
// whatever its length; an empty vector gives an empty result.
std::vector<int> Ints(const Eigen::VectorXi& v)
{
    return std::vector<int>(v.data(), v.data() + v.size());
}

const QString kPergunta = QStringLiteral("Deseja salvar as alterações ?");

// A mouse click on a disabled button has no effect, so the button is checked first. The ASSERTs
// only leave this helper: the calling test goes on after a failure.
void Click(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList Items(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// The members are public because the lambdas of some tests reach them through a NamesPageTest
// reference, which protected access would not allow from a derived test class. One of the two Make
// methods must run before any other helper, since these go through `names`.
class NamesPageTest : public ::testing::Test {
public:
    // The wizard on its names page: area 1, typology `tipologia`.
    void MakeWizard(int tipologia = 1)
    {
        // The page is created first because the sheet takes it in its constructor; the raw pointer
        // is kept here only to reach the page's controls.
        names = new CPropNomeVariaveis;
        sheet = std::make_unique<CPropModelSheet>(CPropModelSheet::kLookWizard, names);
        // Catalogue and identification are set before OnInitDialog, so that the pages start from
        // them.
        sheet->m_pListaVariaveis = catalogue.get();
        sheet->m_Ident.m_AreaConcentracao = 1;
        sheet->m_Ident.m_Tipologia = tipologia;
        sheet->OnInitDialog();
        Click(sheet->NextButton());
        ASSERT_EQ(sheet->ActivePageIndex(), 1);
    }

    // The properties sheet of a model with `table` (area 1, typology 10) on
    // its names tab.
    void MakeProperties(const dadoVariaveis& table)
    {
        names = new CPropNomeVariaveis;
        sheet = std::make_unique<CPropModelSheet>(CPropModelSheet::kLookProperties, names);
        sheet->m_pListaVariaveis = catalogue.get();
        sheet->m_Ident.m_AreaConcentracao = 1;
        sheet->m_Ident.m_Tipologia = 10;
        sheet->m_Variaveis = table;
        // Each variable starts as its own origin: three variables give {0, 1, 2}. After a
        // reordering the same vector tells which old position each new one came from.
        sheet->m_vOrigemVariaveis.resize(table.Nome.size());
        std::iota(sheet->m_vOrigemVariaveis.begin(), sheet->m_vOrigemVariaveis.end(), 0);
        sheet->OnInitDialog();
        ASSERT_TRUE(sheet->SetActivePage(1));
    }

    CCustomEditListBox& List() { return *names->m_wndLista; }
    CExtPropertyGridCtrlVar& Grid() { return *names->m_wndGrade; }
    QToolButton* Button(int id) { return List().Button(id); }

    QStringList Texts()
    {
        QStringList texts;
        for (int i = 0; i < List().GetCount(); ++i)
            texts << List().GetItemText(i);
        return texts;
    }
    // Each entry as its kind of origin and its index there. Names alone could not show that a
    // moved entry kept its link to the template or variable behind it.
    Pairs ListPairs()
    {
        Pairs pairs;
        for (const ItemLista& item : List().m_vItens)
            pairs.emplace_back(item.nOrigem, item.nIndice);
        return pairs;
    }
    QString Caption() { return List().Caption()->text(); }
    // An empty string stands for no selection, so comparisons need no null check.
    QString Focused()
    {
        PropertyGridItem* item = Grid().GetSelectedItem();
        return item ? item->GetCaption() : QString();
    }
    // Gives the first item with the caption, or null when there is none; the callers use captions
    // they know to be in the grid.
    PropertyGridItem* Row(const QString& caption)
    {
        for (PropertyGridItem* item : Grid().Items())
            if (item->GetCaption() == caption)
                return item;
        return nullptr;
    }
    // Null unless the row is being edited in place, so tests use it both to type and to check that
    // editing has ended.
    QLineEdit* Editor(int row)
    {
        return qobject_cast<QLineEdit*>(
            List().List()->indexWidget(List().List()->model()->index(row, 0)));
    }
    // As a click on the row: current first, then selected.
    void Select(int row)
    {
        QListWidget& view = *List().List();
        const QModelIndex index = view.model()->index(row, 0);
        // NoUpdate moves the current index without touching the selection; the next call then
        // leaves this row as the only selected one. The page thus sees two separate changes in a
        // fixed order.
        view.selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        view.selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    }

    ScopedPrompt prompt;
    // The sheet holds only the raw pointer, so the catalogue must outlive it. Declared before
    // `sheet`, it is destroyed after it.
    std::shared_ptr<CListaVariaveis> catalogue = TemplateCatalogue();
    CPropNomeVariaveis* names = nullptr;
    std::unique_ptr<CPropModelSheet> sheet;
};

TEST_F(NamesPageTest, WizardStartsWithTheTypologysTextFields)
{
    MakeWizard();
    EXPECT_EQ(Items(*names->m_cboTipologias), (QStringList{"Apartamento", "Casa"}));
    // Typology 1 is "Casa", second in the combo, so the position in the combo is not the
    // typology's code.
    EXPECT_EQ(names->m_cboTipologias->currentText(), QStringLiteral("Casa"));
    // The category rows are shown even without templates below them: "Variável numérica" is empty
    // for this typology.
    EXPECT_EQ(Grid().ShownCaptions(),
              (QStringList{"Variável texto", "Bairro", "Endereço", "Variável numérica"}));
    EXPECT_EQ(Row("Bairro")->GetValue(), QStringLiteral("Texto"));
    EXPECT_TRUE(Row("Bairro")->GetReadOnly());
    EXPECT_EQ(Row("Bairro")->GetDescription(), QStringLiteral("Bairro do imóvel"));

    // Grid row order, each as the template it came from.
    EXPECT_EQ(Texts(), (QStringList{"Bairro", "Endereço"}));
    EXPECT_EQ(ListPairs(), (Pairs{{ORIGEM_CATALOGO, 0}, {ORIGEM_CATALOGO, 1}}));
    EXPECT_EQ(Caption(), QStringLiteral("Variáveis: 2"));
    EXPECT_EQ(names->m_nNumVariaveis, 2);
    // The wizard fills the list by itself, and that already counts as a change, so leaving the
    // page raises the question even when the user has touched nothing.
    EXPECT_TRUE(names->m_bAlterado);
    EXPECT_EQ(Focused(), QStringLiteral("Bairro"));
    EXPECT_TRUE(Grid().IncluirAction()->isEnabled());
}

TEST_F(NamesPageTest, AnotherTypologyShowsItsTemplatesAndOneIsIncluded)
{
    MakeWizard();
    // Only the grid follows the combo; the entries already in the list stay.
    names->m_cboTipologias->setCurrentIndex(0);
    EXPECT_EQ(Grid().ShownCaptions(),
              (QStringList{"Variável texto", "Variável numérica", "Área privativa", "Padrão"}));
    // Classification 1 and 2 among the numeric names.
    EXPECT_EQ(Row("Área privativa")->GetValue(), QStringLiteral("Quantitativa"));
    EXPECT_EQ(Row("Padrão")->GetValue(), QStringLiteral("Qualitativa (Códigos Alocados)"));
    EXPECT_EQ(Focused(), QStringLiteral("Área privativa"));

    // The action includes the template row that has the focus, here "Área privativa", the first
    // one of the new typology.
    Grid().IncluirAction()->trigger();
    EXPECT_EQ(Texts(), (QStringList{"Bairro", "Endereço", "Área privativa"}));
    // The index goes on from the other typology's templates, 0 and 1, so it does not restart with
    // each typology. The cast makes the pair hold two ints, like the entries of Pairs.
    EXPECT_EQ(ListPairs().back(), std::make_pair(int(ORIGEM_CATALOGO), 2));
    EXPECT_EQ(Caption(), QStringLiteral("Variáveis: 3"));

    // A category row has no template: nothing to include.
    Grid().SetSelectedItem(Row("Variável numérica"));
    EXPECT_FALSE(Grid().IncluirAction()->isEnabled());
    // Calling the handler directly goes past the disabled action, so this checks that the page
    // itself also ignores a row without a template.
    names->OnCommand(CExtPropertyGridCtrlVar::kIncluir);
    EXPECT_EQ(List().GetCount(), 3);
    Grid().SetSelectedItem(Row("Padrão"));
    EXPECT_TRUE(Grid().IncluirAction()->isEnabled());
}

TEST_F(NamesPageTest, NewVariablesAreTypedOverAndMovesCarryTheirOrigin)
{
    MakeWizard();
    // A new variable enters at the end under a default name, selected and with its editor already
    // open.
    Click(Button(CCustomEditListBox::kNovaVarNumerica));
    EXPECT_EQ(Texts(), (QStringList{"Bairro", "Endereço", "varNum"}));
    EXPECT_EQ(List().GetSelItem(), 2);
    QLineEdit* editor = Editor(2);
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("Vagas"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The view takes the name once the event loop runs, as it would.
    QCoreApplication::processEvents();
    EXPECT_EQ(Editor(2), nullptr);

    Click(Button(CCustomEditListBox::kNovaVarTexto));
    ASSERT_NE(Editor(3), nullptr);
    EXPECT_EQ(Texts(), (QStringList{"Bairro", "Endereço", "Vagas", "varTexto"}));
    // New variables have no template or model variable behind them, so their index is -1 and the
    // kind alone tells numeric from text.
    EXPECT_EQ(ListPairs(), (Pairs{{ORIGEM_CATALOGO, 0},
                                  {ORIGEM_CATALOGO, 1},
                                  {ORIGEM_NOVA_NUMERICA, -1},
                                  {ORIGEM_NOVA_TEXTO, -1}}));

    Select(1);
    Click(Button(CCustomEditListBox::kSubir));
    EXPECT_EQ(Texts(), (QStringList{"Endereço", "Bairro", "Vagas", "varTexto"}));
    // The pair travels with its text: "Bairro" still refers to template 0 although it is now
    // second.
    EXPECT_EQ(ListPairs(), (Pairs{{ORIGEM_CATALOGO, 1},
                                  {ORIGEM_CATALOGO, 0},
                                  {ORIGEM_NOVA_NUMERICA, -1},
                                  {ORIGEM_NOVA_TEXTO, -1}}));
    // The selection follows the moved entry, and at the top there is nowhere further up to go.
    EXPECT_EQ(List().GetSelItem(), 0);
    EXPECT_FALSE(Button(CCustomEditListBox::kSubir)->isEnabled());

    Select(2);
    Click(Button(CCustomEditListBox::kDescer));
    EXPECT_EQ(Texts(), (QStringList{"Endereço", "Bairro", "varTexto", "Vagas"}));
    // "Vagas" moved from row 2 to row 3 and is still the numeric one; had the pairs stayed in
    // place, it would have become a text variable.
    EXPECT_EQ(ListPairs()[3], std::make_pair(int(ORIGEM_NOVA_NUMERICA), -1));

    Select(1);
    Click(Button(CCustomEditListBox::kExcluir));
    EXPECT_EQ(Texts(), (QStringList{"Endereço", "varTexto", "Vagas"}));
    EXPECT_EQ(ListPairs(),
              (Pairs{{ORIGEM_CATALOGO, 1}, {ORIGEM_NOVA_TEXTO, -1}, {ORIGEM_NOVA_NUMERICA, -1}}));
    EXPECT_EQ(Caption(), QStringLiteral("Variáveis: 3"));
    EXPECT_EQ(names->m_nNumVariaveis, 3);
}

TEST_F(NamesPageTest, EveryChangeOfTheListMarksThePageChanged)
{
    // One row per way of changing the list, with a label that names the failing case.
    struct Case {
        const char* what;
        std::function<void(NamesPageTest&)> act;
    };
    const Case cases[] = {
        {"text", [](NamesPageTest& t) { Click(t.Button(CCustomEditListBox::kNovaVarTexto)); }},
        {"numeric",
         [](NamesPageTest& t) { Click(t.Button(CCustomEditListBox::kNovaVarNumerica)); }},
        {"include", [](NamesPageTest& t) { t.Grid().IncluirAction()->trigger(); }},
        {"delete",
         [](NamesPageTest& t) {
             t.Select(0);
             Click(t.Button(CCustomEditListBox::kExcluir));
         }},
        {"up",
         [](NamesPageTest& t) {
             // Row 1 rather than 0, because the first entry cannot move up and its button would be
             // disabled.
             t.Select(1);
             Click(t.Button(CCustomEditListBox::kSubir));
         }},
        {"down",
         [](NamesPageTest& t) {
             t.Select(1);
             Click(t.Button(CCustomEditListBox::kDescer));
         }},
        {"rename",
         [](NamesPageTest& t) {
             ASSERT_TRUE(t.List().EditItem(0));
             QLineEdit* editor = t.Editor(0);
             ASSERT_NE(editor, nullptr);
             editor->setText(QStringLiteral("Área útil"));
             QTest::keyClick(editor, Qt::Key_Return);
             // The view takes the name once the event loop runs, as it would.
             QCoreApplication::processEvents();
             EXPECT_EQ(t.List().GetItemText(0), QStringLiteral("Área útil"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new sheet, because a change left over from the case before would
        // satisfy the checks below.
        MakeProperties(NumericTable({L"Área", L"Padrão", L"Valor"}));
        // Unlike the wizard, the properties sheet starts unchanged; this must hold before the
        // action for the checks after it to mean anything.
        ASSERT_FALSE(names->m_bAlterado);
        ASSERT_FALSE(sheet->ApplyButton()->isEnabled());
        c.act(*this);
        EXPECT_TRUE(names->m_bAlterado);
        EXPECT_TRUE(sheet->ApplyButton()->isEnabled());
    }
}

TEST_F(NamesPageTest, AFullListTakesNothingMore)
{
    MakeWizard();
    const ItemLista modelo{ORIGEM_CATALOGO, 2};
    // The count goes up with each AddItem, which is what ends the loop: from the two entries of
    // the wizard it takes 61 additions to reach 63.
    while (names->m_nNumVariaveis < 63)
        List().AddItem(QStringLiteral("Área privativa"), &modelo);
    // The three ways a user can add an entry, each of which has to meet the limit.
    const std::function<void()> adds[] = {
        [this] { Click(Button(CCustomEditListBox::kNovaVarNumerica)); },
        [this] { Click(Button(CCustomEditListBox::kNovaVarTexto)); },
        [this] { Grid().IncluirAction()->trigger(); },
    };
    for (const auto& add : adds) {
        prompt->ExpectMessage(QStringLiteral("Número máximo de variáveis = 63 !"),
                              UserPrompt::Answer::Ok);
        // The message has to be queued before the action, since the prompt is answered inside the
        // click; afterwards the count and the caption must still say 63.
        add();
        EXPECT_EQ(prompt->Records().back().icon, UserPrompt::Icon::Information);
        EXPECT_EQ(List().GetCount(), 63);
        EXPECT_EQ(Caption(), QStringLiteral("Variáveis: 63"));
    }
}

TEST_F(NamesPageTest, OneVariableIsRefusedAndThePageStays)
{
    MakeWizard();
    Select(0);
    // Removes "Bairro", which leaves one entry, one short of the minimum of two.
    Click(Button(CCustomEditListBox::kExcluir));
    prompt->ExpectMessage(QStringLiteral("O modelo necessita de pelo menos duas variáveis."),
                          UserPrompt::Answer::Ok);
    Click(sheet->NextButton());
    EXPECT_EQ(prompt->Records().back().icon, UserPrompt::Icon::Information);
    EXPECT_EQ(sheet->ActivePageIndex(), 1);
    EXPECT_EQ(Texts(), (QStringList{"Endereço"}));
    // The refusal comes before the table is rebuilt, so the sheet still has no variables.
    EXPECT_EQ(sheet->m_Variaveis.Nome.size(), 0u);
}

TEST_F(NamesPageTest, ANewAreaOnTheFirstPageShowsItsTypologiesAndKeepsTheList)
{
    MakeWizard();
    // Going back also leaves a changed page, so it asks the same question as Next does.
    prompt->ExpectMessage(kPergunta, UserPrompt::Answer::Ok);
    Click(sheet->BackButton());
    ASSERT_EQ(sheet->ActivePageIndex(), 0);
    sheet->m_pageNovoModelo->m_cboArea->setCurrentIndex(1);  // "Rural"
    Click(sheet->NextButton());
    ASSERT_EQ(sheet->ActivePageIndex(), 1);

    EXPECT_EQ(Items(*names->m_cboTipologias), (QStringList{"Gleba", "Sítio"}));
    // The second area in the combo has code 2, and the page has taken it over on being entered
    // again.
    EXPECT_EQ(names->m_nArea, 2);
    EXPECT_EQ(names->m_nNumStores, 2);
    EXPECT_EQ(Grid().ShownCaptions(),
              (QStringList{"Variável texto", "Município", "Variável numérica"}));
    // The list keeps the entries of the former area; only the typologies and the templates offered
    // are replaced.
    EXPECT_EQ(Texts(), (QStringList{"Bairro", "Endereço"}));

    // Coming back with the same area leaves the grid as the user left it.
    names->m_cboTipologias->setCurrentIndex(1);
    // No question is queued for these two clicks: the OK given on the first way back has settled
    // the list, and choosing a typology does not change it.
    Click(sheet->BackButton());
    Click(sheet->NextButton());
    EXPECT_EQ(names->m_cboTipologias->currentText(), QStringLiteral("Sítio"));
}

TEST_F(NamesPageTest, WizardNextRebuildsTheTableAndStillAsks)
{
    MakeWizard();
    Click(Button(CCustomEditListBox::kNovaVarNumerica));
    // Cancel keeps the user on the page, but by then the table has been rebuilt, as the checks
    // below show.
    prompt->ExpectMessage(kPergunta, UserPrompt::Answer::Cancel);
    Click(sheet->NextButton());
    EXPECT_EQ(sheet->ActivePageIndex(), 1);
    EXPECT_EQ(prompt->Records().back().icon, UserPrompt::Icon::Question);
    EXPECT_EQ(prompt->Records().back().buttons, UserPrompt::Buttons::OkCancel);

    // Rebuilt by Next: two templates (type 2, widths 160 and 220, no
    // sixth value) and a new numeric one (type 1, 18, width -1).
    const dadoVariaveis& t = sheet->m_Variaveis;
    EXPECT_EQ(t.Nome, (std::vector<std::wstring>{L"Bairro", L"Endereço", L"varNum"}));
    EXPECT_EQ(Ints(t.Tipo), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(Ints(t.Classificacao), (std::vector<int>{8, 8, 1}));
    EXPECT_EQ(Ints(t.LarguraColuna), (std::vector<int>{160, 220, -1}));
    EXPECT_EQ(Ints(t.Reserva), (std::vector<int>{0, 0, 18}));
    EXPECT_EQ(Ints(t.VarVinculada), (std::vector<int>{-1, -1, -1}));
    // No entry comes from an existing model, so there is no old position to record for any of
    // them.
    EXPECT_EQ(sheet->m_vOrigemVariaveis, (std::vector<int>{-1, -1, -1}));
    // The entries themselves reach the sheet only when the question is answered with Ok, unlike
    // the table.
    EXPECT_TRUE(sheet->m_ItensLista.empty());
    EXPECT_TRUE(names->m_bAlterado);

    // The page still counts as changed after Cancel, so the same click asks once more.
    prompt->ExpectMessage(kPergunta, UserPrompt::Answer::Ok);
    Click(sheet->NextButton());
    EXPECT_EQ(sheet->ActivePageIndex(), 2);
    EXPECT_FALSE(names->m_bAlterado);
    ASSERT_EQ(sheet->m_ItensLista.size(), 3u);
    EXPECT_EQ(sheet->m_ItensLista[2].nOrigem, ORIGEM_NOVA_NUMERICA);
}

TEST_F(NamesPageTest, PropertiesListTheModelsVariablesAndAnUnchangedListRebuildsNothing)
{
    const dadoVariaveis table = NumericTable({L"Área", L"Padrão", L"Valor"});
    MakeProperties(table);
    EXPECT_EQ(Texts(), (QStringList{"Área", "Padrão", "Valor"}));
    // Entries of an existing model have their own kind of origin, with their position in its table
    // as the index.
    EXPECT_EQ(ListPairs(), (Pairs{{ORIGEM_MODELO, 0}, {ORIGEM_MODELO, 1}, {ORIGEM_MODELO, 2}}));
    EXPECT_EQ(Caption(), QStringLiteral("Variáveis: 3"));
    EXPECT_FALSE(names->m_bAlterado);
    // The model's area and typology (10, "Apartamento").
    EXPECT_EQ(names->m_cboTipologias->currentText(), QStringLiteral("Apartamento"));
    EXPECT_EQ(names->m_nArea, 1);

    // No question is queued: an unchanged page lets the sheet close at once.
    Click(sheet->OkButton());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_TRUE(sheet->m_ItensLista.empty());
    // The counter stays at 0, which shows that the table was left alone and not rebuilt with equal
    // contents.
    EXPECT_EQ(sheet->m_nGeracaoVariaveis, 0);
    EXPECT_EQ(sheet->m_Variaveis.Nome, table.Nome);
    EXPECT_EQ(sheet->m_Variaveis.Classificacao, table.Classificacao);
}

TEST_F(NamesPageTest, LeavingAfterAMoveAsksAndOkApplies)
{
    MakeProperties(NumericTable({L"Área", L"Padrão", L"Valor"}));
    // "Valor" moves from position 2 to 1, so the old positions now read 0, 2, 1.
    Select(2);
    Click(Button(CCustomEditListBox::kSubir));

    prompt->ExpectMessage(kPergunta, UserPrompt::Answer::Cancel);
    EXPECT_FALSE(sheet->SetActivePage(2));
    EXPECT_EQ(sheet->ActivePageIndex(), 1);
    // After Cancel the tab stays where it was and the sheet has received none of the entries.
    EXPECT_TRUE(sheet->m_ItensLista.empty());

    prompt->ExpectMessage(kPergunta, UserPrompt::Answer::Ok);
    EXPECT_TRUE(sheet->SetActivePage(2));
    EXPECT_EQ(sheet->Tabs()->tabText(2), QStringLiteral("Tipo Variáveis"));
    const std::vector<ItemLista>& itens = sheet->m_ItensLista;
    ASSERT_EQ(itens.size(), 3u);
    // The index is the position before the move: the second entry was third, and the third was
    // second.
    EXPECT_EQ(itens[1].nIndice, 2);
    EXPECT_EQ(itens[2].nIndice, 1);
    EXPECT_EQ(sheet->m_Variaveis.Nome, (std::vector<std::wstring>{L"Área", L"Valor", L"Padrão"}));
    // Valor's classification 7 (the dependent) moved with it.
    EXPECT_EQ(Ints(sheet->m_Variaveis.Classificacao), (std::vector<int>{1, 7, 1}));
    EXPECT_EQ(sheet->m_vOrigemVariaveis, (std::vector<int>{0, 2, 1}));
    // The page goes on reporting itself modified although its list has been handed to the sheet.
    EXPECT_TRUE(names->IsModified());
}

}  // namespace
