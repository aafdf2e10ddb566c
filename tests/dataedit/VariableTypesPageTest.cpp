// The variable types page of the model property sheet, driven as a user
// would: rows clicked, kinds chosen in the drop-down, the side controls
// typed into and left, pages changed, OK; every prompt through the scripted
// prompt. The sheets are never shown.

#include "ModelSheetFixtures.h"

#include "dataedit/CCustomEditListBox.h"
#include "dataedit/CIconListProp.h"
#include "dataedit/CPropModelSheet.h"
#include "dataedit/CPropNomeVariaveis.h"
#include "dataedit/CPropTipoVariaveis.h"
#include "dataedit/IconKindDelegate.h"
#include "kit/VariableIcons.h"
#include "modelfile/catalogue/CListaVariaveis.h"
#include "support/ScriptedPrompt.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>
#include <numeric>

namespace {

// Must match the number of columns listed in Linha(): with fewer initialisers the array would be
// padded with zeros without any error.
constexpr int kColunas = 11;
using Colunas = std::array<int, kColunas>;

// Every integer column of variable k, in declaration order.
Colunas Linha(const dadoVariaveis& v, Eigen::Index k)
{
    // The tests patch expected rows by position, so this order matters: 2 is Classificacao, 3
    // Continua, 4 Decimais and 7 VarVinculada.
    return {v.Crescimento(k), v.Tipo(k),       v.Classificacao(k), v.Continua(k),
            v.Decimais(k),    v.Reserva(k),    v.Habilitada(k),    v.VarVinculada(k),
            v.Unitario(k),    v.LarguraColuna(k), v.TransformacaoRL(k)};
}

// area (numeric, quantitative, 2 decimals, continuous), Bairro (text),
// padrão (numeric, qualitative, 0 decimals, discrete), y (numeric,
// quantitative, 2 decimals), w (numeric, kind 9: none of the seven). Each
// column holds values of its own, so that a write to a wrong variable or a
// wrong column shows.
dadoVariaveis Tabela()
{
    dadoVariaveis v;
    v.Nome = {L"area", L"Bairro", L"padrão", L"y", L"w"};
    v.Descricao = {L"Área do terreno", L"Localização", L"Padrão construtivo", L"Valor unitário",
                   L"Peso"};
    // Builds an integer column from a plain list, sized to the list. Each list below needs five
    // values, one per name, in the order of Nome.
    auto col = [](std::initializer_list<int> values) {
        Eigen::VectorXi c(static_cast<Eigen::Index>(values.size()));
        Eigen::Index i = 0;
        for (int x : values)
            c(i++) = x;
        return c;
    };
    v.Crescimento = col({0, 0, 1, 0, 1});
    v.Tipo = col({1, 2, 1, 1, 1});
    v.Classificacao = col({1, 8, 2, 1, 9});
    v.Continua = col({1, 0, 0, 1, 0});
    v.Decimais = col({2, 0, 0, 2, 3});
    // These values differ for every variable, so a row written to the wrong position is noticed
    // even where the other columns agree.
    v.Reserva = col({11, 12, 13, 14, 15});
    v.Habilitada = col({1, 1, 0, 1, 1});
    // y refers to variable 0, area, and the others hold -1. This is a table position, so it has to
    // follow area when the variables are reordered.
    v.VarVinculada = col({-1, -1, -1, 0, -1});
    v.Unitario = col({0, 0, 0, 1, 0});
    v.LarguraColuna = col({80, 160, 100, 110, -1});
    v.TransformacaoRL = col({0, 0, 3, 5, 0});
    return v;
}

class TypesPageTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The pages are created here and handed to the sheet. The plain pointers are kept only to
        // reach their controls, and the fixture never deletes them.
        names = new CPropNomeVariaveis;
        types = new CPropTipoVariaveis;
        sheet = std::make_unique<CPropModelSheet>(CPropModelSheet::kLookProperties, names, types);
        // The sheet gets its catalogue, identification and table before OnInitDialog(), so the
        // pages find them in place when they are first filled.
        sheet->m_pListaVariaveis = catalogue.get();
        sheet->m_Ident.m_AreaConcentracao = 1;
        sheet->m_Ident.m_Tipologia = 10;
        sheet->m_Variaveis = antes;
        sheet->m_vOrigemVariaveis.resize(antes.Nome.size());
        // Each variable starts out as its own origin: 0, 1, 2, 3, 4.
        std::iota(sheet->m_vOrigemVariaveis.begin(), sheet->m_vOrigemVariaveis.end(), 0);
        sheet->OnInitDialog();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can rely on
        // the types page being active.
        ASSERT_TRUE(sheet->SetActivePage(2));
    }

    QTreeWidget& Tree() { return *types->m_wndPropList; }
    QStringList Names(QTreeWidgetItem* group)
    {
        QStringList names;
        for (int i = 0; i < group->childCount(); ++i)
            names << group->child(i)->text(0);
        return names;
    }
    // Searches the numeric rows, then the text rows, and gives null for an unknown name. Tests
    // call it again after the list may have been rebuilt instead of keeping a row pointer.
    CIconListProp* Row(const QString& name)
    {
        for (auto* list : {&types->m_vPropsNumericas, &types->m_vPropsTexto})
            for (CIconListProp* prop : *list)
                if (prop->GetName() == name)
                    return prop;
        return nullptr;
    }
    // The kind column as drawn: the name and whether an icon is there.
    QString KindText(QTreeWidgetItem* item)
    {
        // Asks the delegate to fill a style option for the kind cell, which shows what would be
        // painted without painting it. The suffix lets one string comparison cover text and icon;
        // an empty result means the cell has neither.
        QStyleOptionViewItem option;
        option.initFrom(&Tree());
        const QModelIndex index = Tree().indexFromItem(item, 1);
        auto* delegate = static_cast<IconKindDelegate*>(Tree().itemDelegateForColumn(1));
        QStyleOptionViewItem drawn = option;
        Probe::Init(delegate, &drawn, index);
        return drawn.text + (drawn.icon.isNull() ? QString() : QStringLiteral(" +icone"));
    }
    // A click on the row.
    void Select(QTreeWidgetItem* item)
    {
        // An ASSERT in a helper leaves only the helper. The calling test goes on with the failure
        // recorded.
        ASSERT_NE(item, nullptr);
        Tree().setCurrentItem(item, 0);
    }
    // A kind chosen in the row's drop-down.
    void ChooseKind(const QString& name, int kind)
    {
        // kind is the zero-based place in the drop-down, while the table stores one more: choosing
        // 6 ends up as classification 7.
        CIconListProp* prop = Row(name);
        ASSERT_NE(prop, nullptr);
        Tree().setCurrentItem(prop, 1);
        Tree().editItem(prop, 1);
        auto* combo = Tree().findChild<QComboBox*>(QStringLiteral("tipos"));
        ASSERT_NE(combo, nullptr);
        // Both calls are needed: the first moves the selection, the second reports it as the
        // user's choice, which Qt does not do for a change made from code.
        combo->setCurrentIndex(kind);
        emit combo->activated(kind);
        // Gives events posted by the choice a chance to run before the test looks at the row.
        QCoreApplication::processEvents();
    }
    void Leave(QWidget* w)
    {
        // The sheet is not on screen, so no real focus change can be relied on. The event is sent
        // straight to the control to stand for leaving it.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(w, &out);
    }
    void TypeDescription(const QString& text)
    {
        // Selecting everything first makes the inserted text replace the old description;
        // otherwise it would be added at the cursor.
        types->m_edtDescricao->selectAll();
        types->m_edtDescricao->insertPlainText(text);
        Leave(types->m_edtDescricao);
    }
    void SetDecimals(int n)
    {
        // Changing the value from code does not count as finished editing, so the signal that
        // follows Enter or leaving the box is emitted by hand.
        types->m_spinDecimais->setValue(n);
        emit types->m_spinDecimais->editingFinished();
    }

    // initStyleOption is protected: reached through a derived type.
    struct Probe : IconKindDelegate {
        // Naming the member through Probe satisfies the access rule, while the pointer can still
        // be applied to a plain IconKindDelegate. No Probe object is ever made, and a virtual
        // override would still be reached.
        static void Init(IconKindDelegate* d, QStyleOptionViewItem* o, const QModelIndex& i)
        {
            (d->*(&Probe::initStyleOption))(o, i);
        }
    };

    ScopedPrompt prompt;
    std::shared_ptr<CListaVariaveis> catalogue = SmallCatalogue();
    dadoVariaveis antes = Tabela();
    CPropNomeVariaveis* names = nullptr;
    CPropTipoVariaveis* types = nullptr;
    // Declared last, so it is destroyed first, while the catalogue it points to and the scripted
    // prompt still exist.
    std::unique_ptr<CPropModelSheet> sheet;
};

// Nothing is edited here: the test reads the freshly filled page, then walks through a group row,
// a text row and a numeric row to see which side controls each one enables.
TEST_F(TypesPageTest, ListShowsBothGroupsKindsAndTheFirstNumericVariable)
{
    EXPECT_EQ(Tree().headerItem()->text(0), QStringLiteral("Variável"));
    EXPECT_EQ(Tree().headerItem()->text(1), QStringLiteral("Tipo"));
    ASSERT_EQ(Tree().topLevelItemCount(), 2);
    EXPECT_EQ(Tree().topLevelItem(0)->text(0), QStringLiteral("Variáveis Numéricas"));
    EXPECT_EQ(Tree().topLevelItem(1)->text(0), QStringLiteral("Variáveis Alfanuméricas"));
    EXPECT_EQ(Names(types->m_pGrupoNumericas), (QStringList{"area", "padrão", "y", "w"}));
    EXPECT_EQ(Names(types->m_pGrupoTexto), (QStringList{"Bairro"}));

    // Kind index = classification - 1; the text kind is fixed; 9 is none.
    EXPECT_EQ(KindText(Row("area")), QStringLiteral("Quantitativa +icone"));
    // padrão has classification 2, so it shows kind 1, the second name.
    EXPECT_EQ(KindText(Row("padrão")), QStringLiteral("Qualitativa (Códigos Alocados) +icone"));
    // Classification 9 would be index 8, beyond the seven numeric kinds 0 to 6, so the cell stays
    // blank instead of borrowing a name.
    EXPECT_EQ(KindText(Row("w")), QString());
    EXPECT_EQ(KindText(Row("Bairro")), QStringLiteral("Texto +icone"));
    EXPECT_EQ(types->m_lstClassNumerica.size(), 7);
    EXPECT_EQ(types->m_lstClassNumerica.back(), QStringLiteral("Dependente"));
    // Index 7 is the text kind, Bairro's 8 less 1, and comes right after the numeric ones. The
    // icons are compared as rendered images, since QIcon has no equality operator.
    EXPECT_EQ(types->m_imgTipos[7].pixmap(16).toImage(), VariableIcon(7).pixmap(16).toImage());
    // GetData() is the position in the table, not in the group: w is the fourth numeric row but
    // variable 4, because Bairro takes position 1.
    EXPECT_EQ(Row("w")->GetData(), 4);

    // No row has been clicked yet, so this is the page's own initial selection, with the side
    // controls already filled from it.
    EXPECT_EQ(Tree().currentItem(), Row("area"));
    EXPECT_EQ(types->m_spinDecimais->value(), 2);
    EXPECT_TRUE(types->m_btnContinua->isChecked());
    EXPECT_FALSE(types->m_btnDiscreta->isChecked());
    EXPECT_EQ(types->m_edtDescricao->toPlainText(), QStringLiteral("Área do terreno"));

    // A group row stands for no variable, so every side control is off and the description is
    // emptied.
    Select(types->m_pGrupoNumericas);
    for (QWidget* w : std::initializer_list<QWidget*>{types->m_spinDecimais, types->m_edtDescricao,
                                                      types->m_btnContinua, types->m_btnDiscreta})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(types->m_edtDescricao->toPlainText().isEmpty());

    // A text variable has a description, but neither decimals nor a continuous or discrete
    // setting.
    Select(Row("Bairro"));
    EXPECT_TRUE(types->m_edtDescricao->isEnabled());
    EXPECT_EQ(types->m_edtDescricao->toPlainText(), QStringLiteral("Localização"));
    for (QWidget* w : std::initializer_list<QWidget*>{types->m_spinDecimais, types->m_btnContinua,
                                                      types->m_btnDiscreta})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    Select(Row("padrão"));
    EXPECT_TRUE(types->m_spinDecimais->isEnabled());
    EXPECT_TRUE(types->m_btnDiscreta->isChecked());
    // Moving between rows loads the side controls, and that loading must not count as an edit.
    EXPECT_FALSE(types->IsModified());
}

// Three variables are edited in different ways and two are left alone, so the comparison after OK
// covers both the written columns and the untouched ones.
TEST_F(TypesPageTest, OkWritesOnlyTheTouchedVariables)
{
    ChooseKind(QStringLiteral("y"), 6);
    EXPECT_TRUE(Row("y")->m_bAlterada);
    EXPECT_TRUE(types->IsModified());
    EXPECT_EQ(KindText(Row("y")), QStringLiteral("Dependente +icone"));

    Select(Row("padrão"));
    SetDecimals(1);
    // padrão starts as discrete, so this click changes its Continua from 0 to 1.
    QTest::mouseClick(types->m_btnContinua, Qt::LeftButton);
    Select(Row("Bairro"));
    TypeDescription(QStringLiteral("Bairro do imóvel"));
    // Nothing reaches the table before it is applied.
    EXPECT_EQ(sheet->m_Variaveis.Classificacao, antes.Classificacao);

    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    ASSERT_EQ(sheet->result(), QDialog::Accepted);
    const dadoVariaveis& v = sheet->m_Variaveis;
    ASSERT_EQ(v.Nome, antes.Nome);
    // y: classification 7 (index 6 + 1); padrão: 1 decimal, continuous;
    // everything else as it was.
    Colunas y = Linha(antes, 3);
    // Starting from the old row and patching only the edited positions makes the comparison fail
    // on any extra write to the same variable.
    y[2] = 7;
    Colunas padrao = Linha(antes, 2);
    padrao[3] = 1;
    padrao[4] = 1;
    EXPECT_EQ(Linha(v, 3), y);
    EXPECT_EQ(Linha(v, 2), padrao);
    EXPECT_EQ(Linha(v, 0), Linha(antes, 0));
    EXPECT_EQ(Linha(v, 1), Linha(antes, 1));
    EXPECT_EQ(Linha(v, 4), Linha(antes, 4));
    EXPECT_EQ(v.Descricao, (std::vector<std::wstring>{L"Área do terreno", L"Bairro do imóvel",
                                                      L"Padrão construtivo", L"Valor unitário",
                                                      L"Peso"}));
    // Applying clears the page's and the row's change marks. The current row is area again,
    // although Bairro was the last one selected.
    EXPECT_FALSE(types->IsModified());
    EXPECT_FALSE(Row("y")->m_bAlterada);
    EXPECT_EQ(Tree().currentItem(), Row("area"));
}

// Two near misses are tried: text left in the description box while a group row is current, and a
// drop-down opened without a choice. Neither may mark a row or alter the table.
TEST_F(TypesPageTest, DescriptionTypedOnAGroupRowAndAnUnchosenKindAreNotStored)
{
    Select(types->m_pGrupoTexto);
    // The box is disabled there; text put in anyway has no row to go to.
    types->m_edtDescricao->insertPlainText(QStringLiteral("solta"));
    Leave(types->m_edtDescricao);
    // The drop-down opened on w and closed without a choice.
    Tree().setCurrentItem(Row("w"), 1);
    Tree().editItem(Row("w"), 1);
    auto* combo = Tree().findChild<QComboBox*>(QStringLiteral("tipos"));
    ASSERT_NE(combo, nullptr);
    // The seven kinds are offered even though w's own classification matches none of them.
    EXPECT_EQ(combo->count(), 7);
    // Moving to another row ends the editing of w. If closing alone stored the drop-down's index,
    // the 9 would be replaced by a value from 1 to 7.
    Select(Row("area"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(Row("w")->m_bAlterada);
    EXPECT_FALSE(types->IsModified());

    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    ASSERT_EQ(sheet->result(), QDialog::Accepted);
    for (Eigen::Index k = 0; k < 5; ++k)
        EXPECT_EQ(Linha(sheet->m_Variaveis, k), Linha(antes, k)) << k;
    EXPECT_EQ(sheet->m_Variaveis.Descricao, antes.Descricao);
}

// Edits on one page have to survive a reorder and a deletion on the other, with rows, table
// positions and the reference to area all following.
TEST_F(TypesPageTest, ListFollowsTheTableAfterTheNamesPageChangedIt)
{
    ChooseKind(QStringLiteral("y"), 6);
    // Leaving the page puts the touched row into the table.
    ASSERT_TRUE(sheet->SetActivePage(1));
    EXPECT_EQ(sheet->m_Variaveis.Classificacao(3), 7);

    CCustomEditListBox& list = *names->m_wndLista;
    // y climbs from position 3 to 0 in three steps, giving y, area, Bairro, padrão, w. w is still
    // at 4 and is then deleted.
    list.SelectItem(3);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(list.Button(CCustomEditListBox::kSubir), Qt::LeftButton);
    list.SelectItem(4);
    QTest::mouseClick(list.Button(CCustomEditListBox::kExcluir), Qt::LeftButton);
    // The names page asks before its changes are taken over, so the answer has to be queued before
    // the page is changed.
    prompt->ExpectMessage(QStringLiteral("Deseja salvar as alterações ?"), UserPrompt::Answer::Ok);
    ASSERT_TRUE(sheet->SetActivePage(2));
    ASSERT_EQ(sheet->m_Variaveis.Nome,
              (std::vector<std::wstring>{L"y", L"area", L"Bairro", L"padrão"}));

    EXPECT_EQ(Names(types->m_pGrupoNumericas), (QStringList{"y", "area", "padrão"}));
    EXPECT_EQ(Names(types->m_pGrupoTexto), (QStringList{"Bairro"}));
    EXPECT_EQ(KindText(Row("y")), QStringLiteral("Dependente +icone"));
    // area was variable 0 and is now 1. A row still holding the old position would write its
    // decimals into y.
    EXPECT_EQ(Row("area")->GetData(), 1);

    Select(Row("area"));
    SetDecimals(0);
    QTest::mouseClick(sheet->OkButton(), Qt::LeftButton);
    ASSERT_EQ(sheet->result(), QDialog::Accepted);
    const dadoVariaveis& v = sheet->m_Variaveis;
    ASSERT_EQ(v.Nome, (std::vector<std::wstring>{L"y", L"area", L"Bairro", L"padrão"}));
    Colunas y = Linha(antes, 3);
    y[2] = 7;
    // Its base variable, area, now stands at position 1.
    y[7] = 1;
    Colunas area = Linha(antes, 0);
    area[4] = 0;
    // The new positions 0, 1, 2, 3 hold the old variables 3, 0, 1, 2. Only the patched entries may
    // differ from the original rows.
    EXPECT_EQ(Linha(v, 0), y);
    EXPECT_EQ(Linha(v, 1), area);
    EXPECT_EQ(Linha(v, 2), Linha(antes, 1));
    EXPECT_EQ(Linha(v, 3), Linha(antes, 2));
    EXPECT_EQ(v.Descricao, (std::vector<std::wstring>{L"Valor unitário", L"Área do terreno",
                                                      L"Localização", L"Padrão construtivo"}));
    prompt->VerifyAllConsumed();
}

// In the wizard look, Back discards what was typed once the user agrees, Next applies it, and each
// arrival on the page reads the table afresh.
TEST(TypesWizardTest, EveryVisitRebuildsAndBackAsksFirst)
{
    ScopedPrompt prompt;
    auto catalogue = SmallCatalogue();
    auto* types = new CPropTipoVariaveis;
    // A plain names page: the table changes only where the test changes it.
    CPropModelSheet sheet(CPropModelSheet::kLookWizard, nullptr, types);
    sheet.m_pListaVariaveis = catalogue.get();
    sheet.m_Ident.m_AreaConcentracao = 1;
    sheet.m_Ident.m_Tipologia = 1;
    sheet.m_Variaveis = Tabela();
    sheet.OnInitDialog();
    // Two clicks on Next lead from page 0 to page 2.
    for (int page = 1; page <= 2; ++page)
        QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
    ASSERT_EQ(sheet.ActivePageIndex(), 2);
    ASSERT_EQ(types->m_vPropsNumericas.size(), 4u);
    EXPECT_EQ(types->m_vPropsTexto.size(), 1u);
    EXPECT_EQ(types->m_spinDecimais->value(), 2);
    // The text goes in at the cursor and the box is not left, so it exists only in the control
    // when Back is pressed.
    types->m_edtDescricao->insertPlainText(QStringLiteral("perdida "));

    const QString aviso = QStringLiteral("As informações fornecidas serão perdidas. Deseja continuar ?");
    // Refusing the warning must keep the wizard on the types page; the same question is then
    // answered the other way.
    prompt->ExpectMessage(aviso, UserPrompt::Answer::Cancel);
    QTest::mouseClick(sheet.BackButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.ActivePageIndex(), 2);

    prompt->ExpectMessage(aviso, UserPrompt::Answer::Ok);
    QTest::mouseClick(sheet.BackButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.ActivePageIndex(), 1);
    // No rebuild by a names page, yet the next visit reads the table again.
    sheet.m_Variaveis.Decimais(0) = 4;
    // Decimais was changed from 2 to 4 directly in the table. Finding 4 in both the row and the
    // spin box shows that the page did not reuse its old rows.
    QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
    ASSERT_EQ(sheet.ActivePageIndex(), 2);
    ASSERT_EQ(types->m_vPropsNumericas.size(), 4u);
    EXPECT_EQ(types->m_vPropsNumericas[0]->m_nDecimais, 4);
    EXPECT_EQ(types->m_spinDecimais->value(), 4);
    // The dropped entry is nowhere: not in the list, not in the table.
    EXPECT_EQ(types->m_edtDescricao->toPlainText(), QStringLiteral("Área do terreno"));
    EXPECT_EQ(types->m_vPropsNumericas[0]->GetDescription(), QStringLiteral("Área do terreno"));
    EXPECT_EQ(sheet.m_Variaveis.Descricao, Tabela().Descricao);

    // Next applies: y made the dependent reaches the table.
    auto* y = types->m_vPropsNumericas[2];
    types->m_wndPropList->setCurrentItem(y, 1);
    types->m_wndPropList->editItem(y, 1);
    auto* combo = types->m_wndPropList->findChild<QComboBox*>(QStringLiteral("tipos"));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(6);
    emit combo->activated(6);
    QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
    ASSERT_EQ(sheet.ActivePageIndex(), 3);
    // y is the third numeric row but variable 3 of the table, so the kind index 6 must arrive
    // there as 7. w, which was not touched, keeps its 9.
    EXPECT_EQ(sheet.m_Variaveis.Classificacao(3), 7);
    EXPECT_EQ(sheet.m_Variaveis.Classificacao(4), 9);
    prompt->VerifyAllConsumed();
}

}  // namespace
