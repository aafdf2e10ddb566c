// The built ribbon read back through its widgets and compared with the
// layout written out here: tabs, groups, option buttons, controls with
// their kind, column breaks, captions and popups; then enabling, routing
// and the icons.

#include "RibbonFixture.h"

#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/StringTable.h"
#include "app/ribbon/CommandIcons.h"
#include "kit/ribbon/RibbonBar.h"
#include "kit/ribbon/RibbonButton.h"
#include "kit/ribbon/RibbonCheckBox.h"
#include "kit/ribbon/RibbonComboGallery.h"
#include "kit/ribbon/RibbonGallery.h"
#include "kit/ribbon/RibbonGalleryItems.h"
#include "kit/ribbon/RibbonGroup.h"
#include "kit/ribbon/RibbonPage.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QWidgetAction>

#include <algorithm>
#include <set>

namespace {

// One expected control of a group. Rows are filled by position, so the order of the fields is part
// of the table's format, and the two defaults let a row stop after its caption: {57600, "button",
// "Novo"} is a control with no column break and no popup.
struct ExpControl
{
    int id;
    // Has to be one of the words KindName returns. The test compares it with a std::string, so the
    // text counts and not the pointer.
    const char* kind;
    // A null caption is checked as well: the control must then show no text at all.
    const char* caption; // nullptr: no caption
    bool newColumn = false;
    // Compared as a whole vector, so the order of the entries counts. Separators leave no entry
    // here, and an empty list demands a control with nothing to pop up.
    std::vector<std::string> popup = {}; // ids; "g<n>" a gallery over item set n
};

// One expected group; its controls are compared by index, so they stand in the order the group
// returns them.
struct ExpGroup
{
    // May equal the id of its tab or of a control, as 57607 does. The widgets stay apart through
    // their object names, "group57607" and "cmd57607".
    int id;
    const char* caption;
    // Command id carried by the option button. With 0 the group must have no option button at all,
    // which differs from having a hidden one.
    int option; // 0: none
    // Read only when option is not 0. Group 6024 has option 2039 with false here: the button must
    // exist but stay hidden.
    bool optionShown;
    std::vector<ExpControl> controls;
};

// One expected tab. Its place in the table is its index in the ribbon, and other tests of this
// file pick tabs by that index.
struct ExpTab
{
    int id;
    const char* caption;
    std::vector<ExpGroup> groups;
};

// Built on the first call and kept for the rest of the run, so the references the test takes into
// it stay valid.
const std::vector<ExpTab>& Expected()
{
    // A reading example: {57637, "split", "Colar", false, {"57637", "57639"}} is a split button in
    // the running column whose menu repeats its own command and then offers 57639. One command may
    // stand in several groups, as 32849 does in three groups of tab 459, and each place is a row
    // of its own.
    static const std::vector<ExpTab> tabs{
        {4012, "&Modelo",
         {{479, "&Modelo", 0, false,
           {{57600, "button", "Novo"}, {57601, "button", "Abrir"}, {57603, "button", "Salvar"},
            {57604, "button", "Salvar como"}, {32799, "button", "Propriedades"}}},
          {57607, "Imprimir", 0, false,
           {{57606, "button", "Configuração da Impressora"}, {57607, "button", "Imprimir"},
            {57609, "button", "Visualização de Impressão"}}}}},
        {458, "&Editar",
         {{6024, "&Área Transferência", 2039, false,
           {{57637, "split", "Colar", false, {"57637", "57639"}}, {57635, "button", "Recortar"},
            {57634, "button", "Copiar"}, {435, "button", "Pincel"}}},
          {6025, "Fonte", 6029, true,
           {{6035, "combo", nullptr, false, {"g2020"}}, {6036, "combo", nullptr, false, {"g2016"}},
            {2042, "button", nullptr, true}, {2044, "button", nullptr}, {2046, "button", nullptr, true},
            {32828, "button", "Negrito", true}, {32829, "button", "Itálico"},
            {32830, "split", "Sublinhado"}, {32853, "button", nullptr, true},
            {2048, "button", nullptr, true}, {32854, "button", nullptr}, {32855, "button", nullptr},
            {2055, "colour", nullptr, true, {"g500", "32844"}},
            {6037, "colour", nullptr, false, {"9948", "g499"}}}},
          {6023, "Parágrafo", 6031, true,
           {{32775, "button", "Marcadores"}, {2049, "button", nullptr}, {2050, "button", nullptr},
            {2051, "button", nullptr, true}, {2052, "button", nullptr}, {2053, "button", nullptr, true},
            {32833, "button", "Alinhar à esquerda", true}, {32834, "button", "Centralizar"},
            {32835, "button", "Alinhar à direita"}, {32856, "button", nullptr},
            {691, "button", nullptr, true}, {32857, "button", nullptr, true}}},
          {6009, "&Tabelas", 0, false, {{2022, "buttonpopup", "Inserir Tabela", false, {"53694", "g2022"}}}},
          {6026, "Localizar", 0, false,
           {{57636, "split", "Procurar", false, {"57636", "437"}}, {57641, "button", "Trocar"},
            {32892, "button", nullptr}}}}},
        {4022, "E&xibir",
         {{6003, "Exibir &Documentos", 0, false,
           {{439, "button", "&Normal"}, {57609, "button", "Visualização de Impressão"},
            {440, "button", "&Tela Cheia"}}},
          {6022, "&Exibir/Esconder", 0, false,
           {{59393, "check", "Alterna a Barra de Status"}, {59394, "check", "Abas de trabalho"},
            {59395, "check", "Lista de Colunas"}}},
          {6008, "&Relatórios", 0, false, {{32824, "button", "Resultados"}, {32774, "button", "Opções"}}},
          {6006, "&Janelas", 0, false,
           {{57648, "button", "Nova Janela"}, {57649, "button", "Organizar Ícones"},
            {442, "popup", "&Trocar as janelas"}}}}},
        {461, "Variáveis",
         {{461, "Variáveis", 0, false,
           {{32820, "button", "Exibir Variáveis"}, {32809, "button", "Incluir Variáveis"},
            {32808, "button", "Excluir Variáveis"}, {32817, "button", "Renomear"},
            {32810, "button", "Operar Variáveis"}, {32842, "button", "Micronumerosidade"}}},
          {6038, "Análise Multivariada", 0, false,
           {{32949, "button", "PCA - Componentes principais"}, {32950, "button", "Durbin Watson"}}}}},
        {460, "Dados",
         {{460, "Dados", 0, false,
           {{32802, "button", "Editar Dados"}, {32933, "split", "Incluir dados", false, {"32933", "32934"}},
            {32932, "button", "Excluir dados"}, {32803, "button", "Operar Dados"},
            {32806, "button", "Reconsiderar dados"}, {32948, "button", "Desabilitar dados"}}},
          {637, "Bloco de Notas", 0, false,
           {{32952, "button", "Adicionar"}, {32953, "button", "Excluir"}, {32954, "button", "Desabilitar"},
            {32955, "button", "Habilitar"}, {32957, "button", "Atualizar"}, {32956, "check", "Bloco de Notas"}}},
          {455, "Exportar", 0, false,
           {{32936, "button", "Planilhas do MS Excel"}, {32938, "button", "Modelos Velkor"},
            {32959, "button", "Modelos Tessaryn"}}},
          {456, "Importar", 0, false,
           {{32935, "button", "Planilhas do MS Excel"}, {32937, "button", "Modelos Velkor"}}}}},
        {459, "&Ferramentas",
         {{467, "Regressão Linear", 0, false,
           {{32813, "button", "Calcular"}, {32849, "button", "Modelos"}, {32822, "button", "Equação"},
            {32815, "button", "Resíduos"}, {32821, "button", "Outliers"}, {417, "button", "Aderência"},
            {32816, "button", "Projetar"}, {32823, "button", "Correlações"}}},
          {465, "Regressão não Linear", 0, false,
           {{423, "button", "Calcular"}, {32849, "button", "Modelos"}, {32822, "button", "Equação"},
            {32815, "button", "Resíduos"}, {417, "button", "Aderência"}, {32816, "button", "Projetar"}}},
          {472, "Redes Neurais Artificiais", 0, false,
           {{404, "button", "Treinamento RNA"}, {428, "button", "Poda"}, {431, "button", "Bagging"},
            {32822, "button", "Equação"}, {32815, "button", "Resíduos"}, {417, "button", "Aderência"},
            {32816, "button", "Projetar"}}},
          {469, "DEA", 0, false,
           {{421, "button", "Calcular"}, {32849, "button", "Modelos"}, {32816, "button", "Projetar"},
            {32815, "button", "Resíduos"}}}}},
        {462, "Gráficos",
         {{462, "Gráficos", 0, false,
           {{408, "button", "Distribuição Frequência"}, {32826, "button", "Variáveis"},
            {385, "button", "Personalizar"}, {32825, "button", "Numerar"}}}}},
    };
    return tabs;
}

// Turns the enum into the words used by the expected table, so that a mismatch prints as readable
// text and not as a number.
std::string KindName(RibbonControlKind kind)
{
    // Without a default branch a compiler can warn when an enumerator is added and not named here.
    switch (kind) {
    case RibbonControlKind::Button: return "button";
    case RibbonControlKind::Popup: return "popup";
    case RibbonControlKind::ButtonPopup: return "buttonpopup";
    case RibbonControlKind::SplitButton: return "split";
    case RibbonControlKind::Label: return "label";
    case RibbonControlKind::CheckBox: return "check";
    case RibbonControlKind::ComboBox: return "combo";
    case RibbonControlKind::Gallery: return "gallery";
    case RibbonControlKind::ColorPopup: return "colour";
    }
    // Reached for a value outside the cases above; no row of the table uses "?", so such a control
    // fails the comparison.
    return "?";
}

// Appends instead of "g" + std::to_string(n): GCC 12 reports a false
// -Wrestrict for the literal-plus-temporary concatenation at -O3.
std::string Tagged(const char* prefix, int number)
{
    // Tagged("g", 2020) gives "g2020" and Tagged("app:", 57600) gives "app:57600".
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

// Flattens what a control pops up into strings that compare directly with ExpControl::popup, in
// menu order. Control 2055, for instance, must give {"g500", "32844"}: a gallery followed by a
// plain command.
std::vector<std::string> PopupOf(QWidget* control)
{
    std::vector<std::string> out;
    // A combo gallery yields exactly one entry, the id of its item set, and returns before any
    // menu is looked for.
    if (auto* combo = qobject_cast<RibbonComboGallery*>(control)) {
        out.push_back(Tagged("g", combo->Gallery()->Items()->Id()));
        return out;
    }
    auto* button = qobject_cast<QToolButton*>(control);
    // A control that is no tool button, or has no menu, gives the empty list, the same value a row
    // without popup entries has.
    if (!button || !button->menu())
        return out;
    for (QAction* a : button->menu()->actions()) {
        // A QWidgetAction is also a QAction, so it has to be recognised first; otherwise a gallery
        // would be listed by the number in its data. A widget action holding anything but a
        // gallery adds nothing.
        if (auto* holder = qobject_cast<QWidgetAction*>(a)) {
            if (auto* gallery = qobject_cast<RibbonGallery*>(holder->defaultWidget()))
                out.push_back(Tagged("g", gallery->Items()->Id()));
        } else if (!a->isSeparator()) {
            // The command id travels in the action's data. An entry without data reads as 0, so it
            // shows up as "0" and breaks the comparison instead of vanishing.
            out.push_back(std::to_string(a->data().toInt()));
        }
    }
    return out;
}

// Reads the caption from the default action where there is one and from the button itself
// otherwise. Anything that is neither a tool button nor a check box gives an empty string, which
// suits rows whose caption is nullptr.
QString TextOf(QWidget* control)
{
    if (auto* button = qobject_cast<QToolButton*>(control))
        return button->defaultAction() ? button->defaultAction()->text() : button->text();
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return box->text();
    return {};
}

// Linear search through the table of named commands; it ties each expected control to an id the
// shell has a name for.
bool IsCommandId(int id)
{
    return std::any_of(kNamedCommandIds.begin(), kNamedCommandIds.end(),
                       [id](const NamedCommandId& n) { return n.id == id; });
}

} // namespace

using RibbonStructure = RibbonFixture;

// Walks tabs, groups and controls in step with Expected(). The counts are asserted before a level
// is indexed, because a shorter list would be read past its end; the other differences are only
// recorded, so one run shows as many of them as possible.
TEST_F(RibbonStructure, BuiltRibbonMatchesTheLayout)
{
    // The ribbon sits in the main window's menu slot, so no menu bar may exist anywhere below the
    // frame.
    EXPECT_EQ(frame->findChild<QMenuBar*>(), nullptr);
    EXPECT_EQ(frame->menuWidget(), &Ribbon());
    EXPECT_EQ(Ribbon().objectName(), "ribbon");
    EXPECT_EQ(Ribbon().Tabs()->objectName(), "ribbonTabs");

    const auto& tabs = Expected();
    const QList<RibbonPage*> pages = Ribbon().Pages();
    ASSERT_EQ(pages.size(), static_cast<qsizetype>(tabs.size()));
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        const ExpTab& tab = tabs[t];
        RibbonPage* page = pages[static_cast<qsizetype>(t)];
        // Each trace is added to the failures raised within its scope, so a message names tab,
        // group and control id together.
        SCOPED_TRACE(tab.caption);
        EXPECT_EQ(page->Id(), tab.id);
        EXPECT_EQ(Ribbon().Tabs()->tabText(static_cast<int>(t)), QString::fromUtf8(tab.caption));
        // The same id must lead to the same text in the string table, so the widget and the table
        // are both held against the literal and cannot drift apart unnoticed.
        EXPECT_EQ(StringTable::Caption(static_cast<quint16>(tab.id)), QString::fromUtf8(tab.caption));
        ASSERT_EQ(page->Groups().size(), tab.groups.size());
        for (std::size_t g = 0; g < tab.groups.size(); ++g) {
            const ExpGroup& eg = tab.groups[g];
            RibbonGroup* group = page->Groups()[g];
            SCOPED_TRACE(eg.caption);
            EXPECT_EQ(group->Id(), eg.id);
            EXPECT_EQ(group->objectName(), QStringLiteral("group%1").arg(eg.id));
            EXPECT_EQ(group->Caption(), QString::fromUtf8(eg.caption));
            EXPECT_EQ(StringTable::Caption(static_cast<quint16>(eg.id)), QString::fromUtf8(eg.caption));
            if (eg.option) {
                ASSERT_NE(group->OptionButton(), nullptr);
                // The option button carries its command id in the data of its default action, as
                // plain menu entries do.
                EXPECT_EQ(group->OptionButton()->defaultAction()->data().toInt(), eg.option);
                // Asks whether the button would show if its group did. Plain isVisible() would be
                // false for groups on a tab that is not current, whatever the button's own state.
                EXPECT_EQ(group->OptionButton()->isVisibleTo(group), eg.optionShown);
            } else {
                EXPECT_EQ(group->OptionButton(), nullptr);
            }
            const auto& controls = group->Controls();
            ASSERT_EQ(controls.size(), eg.controls.size());
            for (std::size_t c = 0; c < controls.size(); ++c) {
                const ExpControl& ec = eg.controls[c];
                QWidget* w = controls[c].widget;
                SCOPED_TRACE(ec.id);
                EXPECT_TRUE(IsCommandId(ec.id));
                EXPECT_EQ(w->objectName(), QStringLiteral("cmd%1").arg(ec.id));
                EXPECT_EQ(KindName(controls[c].kind), ec.kind);
                // A property that was never set reads as false, so a control that starts no column
                // needs no property to match.
                EXPECT_EQ(w->property("ribbonNewColumn").toBool(), ec.newColumn);
                // Compares contents and order in one step; a missing, extra or swapped entry
                // fails.
                EXPECT_EQ(PopupOf(w), ec.popup);
                if (ec.caption) {
                    EXPECT_EQ(TextOf(w), QString::fromUtf8(ec.caption));
                    EXPECT_EQ(StringTable::Caption(static_cast<quint16>(ec.id)), QString::fromUtf8(ec.caption));
                } else {
                    EXPECT_TRUE(TextOf(w).isEmpty());
                }
            }
        }
    }
}

// Checks the enabled state that follows from handlers: the first list holds commands expected to
// have none here, the ids after it commands that have one.
TEST_F(RibbonStructure, ControlsWithoutHandlersAreDisabledAndHandledOnesEnabled)
{
    // Runs before any state is read, so the widgets reflect the handlers registered at this point.
    shell->Router().UpdateAll();
    for (int id : {2042, 2044, 2048, 2049, 2050, 2053, 435, 439, 440, 32774, 385, 32952, 32953, 32954, 32955,
                   32956, 32957}) {
        QWidget* w = Control(id);
        // Stops at an id without a widget, since the next line would use the null pointer; the id
        // is streamed to tell which one it was.
        ASSERT_NE(w, nullptr) << id;
        EXPECT_FALSE(w->isEnabled()) << id;
    }
    for (int id : {57600, 57601})
        EXPECT_TRUE(Control(id)->isEnabled()) << id;
    // 57664 stands in no group of Expected(), yet it has a control that must be enabled too.
    EXPECT_TRUE(Control(57664)->isEnabled());
}

// Works in three passes: collect the ids on the tabs, give a handler to those that have none, then
// click each control and read the log after every click.
TEST_F(RibbonStructure, ClicksOnModelVariablesAndToolsReachTheirHandlersOnce)
{
    // Every command of these tabs handled by the application, each logs once.
    std::set<int> ids;
    // Positions 0, 3 and 5 are tabs 4012, 461 and 459, which by the expected table hold only plain
    // buttons. The set removes repeats such as 32849, and mid(3) cuts "cmd" from "cmd57600" to
    // leave the number.
    for (int t : {0, 3, 5})
        for (RibbonGroup* group : Ribbon().Pages()[t]->Groups())
            for (const auto& c : group->Controls())
                ids.insert(c.widget->objectName().mid(3).toInt());
    // Commands that already have a handler are left alone, so that each click is answered by a
    // single one.
    for (int id : ids)
        if (!app->handlers.Has(static_cast<quint16>(id)))
            app->handlers.Handle(static_cast<quint16>(id));
    shell->Router().UpdateAll();
    // Throws away what was logged so far; from here on each call returns just the entries since
    // the previous one.
    Taken();
    for (int t : {0, 3, 5}) {
        // Controls on a tab that is not current are not visible. The tab is switched first, and
        // handling the pending events lets it be laid out before the clicks.
        Ribbon().SetCurrentTab(t);
        QCoreApplication::processEvents();
        for (RibbonGroup* group : Ribbon().Pages()[t]->Groups())
            for (const auto& c : group->Controls()) {
                const int id = c.widget->objectName().mid(3).toInt();
                ASSERT_TRUE(c.widget->isVisible()) << id;
                QTest::mouseClick(c.widget, Qt::LeftButton, {}, QPoint(5, 5));
                // Comparing the whole list catches a click that is lost as well as one that is
                // sent twice. A command found in several groups is clicked in each of them and
                // must log once each time.
                EXPECT_EQ(Taken(), (std::vector<std::string>{Tagged("app:", id)})) << id;
            }
    }
}

// Tells the two parts of a split button apart by where the click lands: the right edge opens the
// menu and sends nothing, the main part sends the command.
TEST_F(RibbonStructure, SplitButtonArrowOpensItsPopupMainPartSends)
{
    // Both entries of the popup get a handler, so the update that follows can enable them.
    app->handlers.Handle(32933);
    app->handlers.Handle(32934);
    shell->Router().UpdateAll();
    // Position 4 is tab 460, where 32933 stands.
    Ribbon().SetCurrentTab(4);
    QCoreApplication::processEvents();
    auto* split = Control<RibbonButton>(32933);
    ASSERT_NE(split, nullptr);
    Taken();
    bool shown = false;
    // Has to be queued before the click. The open menu runs an event loop of its own and the click
    // returns only once the menu is closed, so this callback runs inside that loop, notes that the
    // menu is up and closes it. Queued after the click, it would come too late and the test would
    // hang.
    QTimer::singleShot(0, [&] {
        QMenu* menu = split->menu();
        shown = menu->isVisible();
        menu->close();
    });
    // Four pixels in from the right edge, at half height, lies on the arrow.
    QTest::mouseClick(split, Qt::LeftButton, {}, QPoint(split->width() - 4, split->height() / 2));
    EXPECT_TRUE(shown);
    // Opening the menu and closing it without a choice must not send any command.
    EXPECT_TRUE(Taken().empty());
    QTest::mouseClick(split, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(Taken(), (std::vector<std::string>{"app:32933"}));
}

// Asks for the icon of each listed id at the size of its strip. An id may stand in both lists, as
// 57600 does, and is then needed at both sizes.
TEST(RibbonIcons, EveryIconOfTheStripsAtItsSize)
{
    const std::vector<int> strip32{57600, 57601, 57602, 57603, 57604, 57637, 57636, 57606, 57607, 57609, 439,
                                   440,   57648, 57649, 442,   423,   421,   32813, 404,   408,   32826, 385,
                                   32825, 32820, 32809, 32808, 32810, 32817, 32802, 32933, 32932, 32803, 32806,
                                   32935, 32936, 32937, 32938, 32824, 32774, 2022,  32948, 418,   32949, 32950,
                                   32959, 32842, 57605, 32799, 57612, 32939, 438};
    const std::vector<int> strip16{57600, 57601, 57603, 57635, 57634, 57637, 57643, 57644, 57607, 57664, 57665,
                                   32940, 428,   431,   32952, 32953, 32954, 32955, 32957, 32813, 32849, 32816,
                                   32822, 32815, 32821, 32823, 417,   57636, 57641, 437,   32892, 32802, 32803,
                                   32804, 32820, 32809, 32808, 32810, 408,   435,   2042,  2044,  2046,  32828,
                                   32829, 32830, 32853, 32854, 32855, 2048,  6037,  2055,  32775, 2049,  2050,
                                   2051,  2052,  32833, 32834, 32835, 32856, 32857, 2053,  691};
    // Gathers the failing ids instead of stopping at the first, so one run names them all; an id
    // that fails at both sizes appears twice.
    std::vector<int> missing;
    // A null pixmap means the icon has nothing to draw.
    for (int id : strip32)
        if (CommandIcons::Icon(static_cast<quint16>(id), 32).pixmap(32, 32).isNull())
            missing.push_back(id);
    for (int id : strip16)
        if (CommandIcons::Icon(static_cast<quint16>(id), 16).pixmap(16, 16).isNull())
            missing.push_back(id);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}
