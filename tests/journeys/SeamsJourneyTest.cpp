// Where windows meet: the panes follow the model of the window in front and
// come back after the windows that fold them; closing a window of a model
// hands over to another window of that model; a survey is made into a model
// with the focus still in its pane; a model made with "Novo" and saved is
// in the recent files.

#include "JourneyFixture.h"

#include "../app/panes/StacklossModel.h"

#include "app/CMainFrame.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "dataedit/CCustomEditListBox.h"
#include "dataedit/CDadosEditView.h"
#include "dataedit/CIconListProp.h"
#include "dataedit/CPropModelSheet.h"
#include "dataedit/CPropNomeVariaveis.h"
#include "dataedit/CPropNovoModelo.h"
#include "dataedit/CPropTipoVariaveis.h"
#include "kit/PropertyGrid.h"
#include "kit/ribbon/RibbonBar.h"
#include "kit/ribbon/SystemMenu.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"
#include "modelfile/sheetio/sheetio.h"
#include "projection/CProjetarFrame.h"
#include "shell/CommandIds.h"
#include "spreadsheet/CXLSFrame.h"
#include "spreadsheet/CXLSTabView.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Answer = UserPrompt::Answer;

constexpr int kGroupPanes[] = {CMainFrame::kPaneDados, CMainFrame::kPaneResultadosRL,
                               CMainFrame::kPaneResultadosRNA, CMainFrame::kPaneResultadosRNL};

QString Joined(const QStringList& texts)
{
    return texts.join(QLatin1Char('|'));
}

// Stack loss with Portuguese names: the dependent is "Perda", not
// "stack.loss", so the panes tell the two models apart.
void FillRenamedStackloss(dadoModelo& modelo, CDados_Ameldo& dados)
{
    FillStackloss(modelo, dados);
    modelo.m_Variaveis.Nome = {L"Vazão de ar", L"Temperatura da água", L"Concentração", L"Perda", L"Dia"};
}

// A survey as Windsor's house sales come (Anglin and Gençay, 1996; the
// first ten sales of R's AER::HousePrices): the sales on "Pesquisa", where
// they come from on "Fonte".
QString WriteWindsorSurvey(const QString& path)
{
    sheetio::Workbook book;
    sheetio::Sheet& sales = book.addSheet("Pesquisa");
    sales.setText(1, 1, "price");
    sales.setText(1, 2, "lotsize");
    sales.setText(1, 3, "bedrooms");
    const std::int32_t rows[10][3] = {{42000, 5850, 3}, {38500, 4000, 2}, {49500, 3060, 3}, {60500, 6650, 3},
                                      {61000, 6360, 2}, {66000, 4160, 3}, {66000, 3880, 3}, {69000, 4160, 3},
                                      {83800, 4800, 3}, {88500, 5500, 3}};
    for (std::uint32_t r = 0; r < 10; ++r)
        for (std::uint32_t c = 0; c < 3; ++c)
            sales.setInt(r + 2, c + 1, rows[r][c]);
    sheetio::Sheet& source = book.addSheet("Fonte");
    source.setText(1, 1, "Vendas de casas em Windsor, Canadá, 1987");
    sheetio::WriteXlsx(book, path.toStdWString());
    return path;
}

// The kind of a variable chosen in the types page's drop-down.
bool ChooseKind(CPropTipoVariaveis& page, const QString& variable, const QString& kind)
{
    QTreeWidget& tree = *page.m_wndPropList;
    for (CIconListProp* prop : page.m_vPropsNumericas) {
        if (prop->GetName() != variable)
            continue;
        tree.setCurrentItem(prop, 1);
        tree.editItem(prop, 1);
        auto* combo = tree.findChild<QComboBox*>(QStringLiteral("tipos"));
        const int index = combo ? combo->findText(kind) : -1;
        if (index < 0)
            break;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        return true;
    }
    ADD_FAILURE() << "no kind " << kind.toStdString() << " for " << variable.toStdString();
    return false;
}

class Seams : public JourneyFixture
{
protected:
    QString WriteModel(const QString& name, const std::function<void(dadoModelo&, CDados_Ameldo&)>& fill) const
    {
        const QString path = TempFile(name);
        dadoModelo modelo;
        CDados_Ameldo dados;
        dados.m_pModelo = &modelo;
        fill(modelo, dados);
        ModelFileError error;
        EXPECT_EQ(WriteModelFile(dados, path.toStdWString(), true, error), 1) << error.message;
        return path;
    }

    void Open(const QString& path)
    {
        Script().ExpectOpenFile(path);
        ASSERT_TRUE(Click(QStringLiteral("Abrir...")));
        ASSERT_NE(FindWindow(QFileInfo(path).fileName()), nullptr) << Joined(WindowTitles()).toStdString();
    }

    // The window picked from the "Janela" list, as the user brings it to
    // the front.
    void Activate(QMdiSubWindow* window)
    {
        ASSERT_NE(window, nullptr);
        MainWindow().MdiArea()->setActiveSubWindow(window);
        Drain();
    }

    QString ActiveTitle() const
    {
        const QMdiSubWindow* active = MainWindow().MdiArea()->activeSubWindow();
        return active ? active->windowTitle() : QStringLiteral("(nenhuma)");
    }

    // The data and results panes stand docked on the right, not folded
    // into the bar.
    bool PanesDocked() const
    {
        for (const int id : kGroupPanes) {
            const QDockWidget* pane = MainWindow().Pane(id);
            if (!pane || pane->isHidden() || pane->isFloating())
                return false;
        }
        return true;
    }

    bool PanesFolded() const
    {
        for (const int id : kGroupPanes)
            if (!MainWindow().Pane(id)->isHidden())
                return false;
        return true;
    }

    // What the "Dados" pane lists.
    QStringList DataPane() const
    {
        QStringList captions;
        const auto* grid = MainWindow().findChild<PropertyGrid*>(QStringLiteral("grid382"));
        if (!grid)
            return captions;
        for (QTreeWidgetItemIterator it(grid->Tree()); *it; ++it)
            captions << (*it)->text(0);
        return captions;
    }

    // A click on the value of a row of a property grid, which puts the
    // focus there and opens the row's editor.
    void ClickValue(PropertyGrid& grid, const QString& caption)
    {
        QTreeWidget* tree = grid.Tree();
        const QList<QTreeWidgetItem*> found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive, 0);
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        tree->scrollToItem(found.front());
        const QRect row = tree->visualItemRect(found.front());
        const int x = tree->header()->sectionViewportPosition(1) + 10;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(x, row.center().y()));
        Drain();
    }
};

// Two models and a survey open. "Editar Dados" folds the panes; once it is
// closed they stand docked again on its model. Beside the survey they show
// no model at all, and the other model's window brings them back docked
// on that model.
TEST_F(Seams, PanesFollowTheActiveModelAndComeBackAfterTheWindowsThatFoldThem)
{
    Open(WriteModel(QStringLiteral("primeiro.ald"), FillStackloss));
    Open(WriteModel(QStringLiteral("segundo.ald"), FillRenamedStackloss));
    Open(WriteWindsorSurvey(TempFile(QStringLiteral("windsor.xlsx"))));

    Activate(FindWindow(QStringLiteral("primeiro.ald")));
    ASSERT_TRUE(DataPane().contains(QStringLiteral("stack.loss"))) << Joined(DataPane()).toStdString();
    ASSERT_TRUE(Click(ID_DADOS_EDITAR));
    auto* data = FindView<CDadosEditView>();
    ASSERT_NE(data, nullptr) << Joined(WindowTitles()).toStdString();
    EXPECT_TRUE(PanesFolded());
    QMdiSubWindow* dataWindow = MainWindow().MdiArea()->activeSubWindow();
    ASSERT_NE(dataWindow, nullptr);
    ASSERT_TRUE(dataWindow->close());
    Drain();
    EXPECT_EQ(FindView<CDadosEditView>(), nullptr);
    EXPECT_TRUE(ActiveTitle().startsWith(QStringLiteral("primeiro.ald"))) << ActiveTitle().toStdString();
    EXPECT_TRUE(PanesDocked());
    EXPECT_TRUE(DataPane().contains(QStringLiteral("stack.loss"))) << Joined(DataPane()).toStdString();

    // The survey is no model: the panes show none, whatever was in front.
    Activate(FindWindow(QStringLiteral("windsor.xlsx")));
    const QStringList besideSurvey = DataPane();
    EXPECT_FALSE(besideSurvey.contains(QStringLiteral("stack.loss"))) << Joined(besideSurvey).toStdString();
    EXPECT_FALSE(besideSurvey.contains(QStringLiteral("Perda"))) << Joined(besideSurvey).toStdString();

    // The next model window comes up with the panes docked, on its model.
    Activate(FindWindow(QStringLiteral("segundo.ald")));
    EXPECT_TRUE(PanesDocked());
    EXPECT_TRUE(DataPane().contains(QStringLiteral("Perda"))) << Joined(DataPane()).toStdString();
}

// The projection of the first model, a look at the second model in between,
// back to the projection and closed: the first model is in front again and
// the next command is about it, not about the model visited.
TEST_F(Seams, ClosingAProjectionBringsBackItsOwnModel)
{
    Open(WriteModel(QStringLiteral("primeiro.ald"), FillStackloss));
    Open(WriteModel(QStringLiteral("segundo.ald"), FillRenamedStackloss));
    Activate(FindWindow(QStringLiteral("primeiro.ald")));
    ASSERT_TRUE(Click(ID_PROJETAR));
    QMdiSubWindow* projection = MainWindow().MdiArea()->activeSubWindow();
    ASSERT_NE(FindView<CProjetarFrame>(), nullptr) << Joined(WindowTitles()).toStdString();
    ASSERT_NE(projection, nullptr);

    Activate(FindWindow(QStringLiteral("segundo.ald")));
    ASSERT_TRUE(ActiveTitle().startsWith(QStringLiteral("segundo.ald"))) << ActiveTitle().toStdString();
    ASSERT_TRUE(DataPane().contains(QStringLiteral("Perda"))) << Joined(DataPane()).toStdString();
    Activate(projection);
    ASSERT_TRUE(projection->close());
    Drain();
    ASSERT_EQ(FindView<CProjetarFrame>(), nullptr);

    EXPECT_TRUE(ActiveTitle().startsWith(QStringLiteral("primeiro.ald"))) << ActiveTitle().toStdString();
    EXPECT_TRUE(DataPane().contains(QStringLiteral("stack.loss"))) << Joined(DataPane()).toStdString();
    EXPECT_TRUE(PanesDocked());
}

// A Windsor survey imported from the ribbon: the dialog opens on a filter
// that shows .xlsx workbooks, the tabs carry the sheets' names, and with
// the focus still in the pane (the model's name just typed there) "Salvar"
// is there to make the model from the pane's range.
TEST_F(Seams, ASurveyIsSavedAsAModelWithTheFocusInItsPane)
{
    const QString survey = WriteWindsorSurvey(TempFile(QStringLiteral("windsor.xlsx")));
    const QString model = TempFile(QStringLiteral("windsor.ald"));
    Script().ExpectOpenFile(survey);
    ASSERT_TRUE(Click(ID_IMPORTAR_EXCEL));
    {
        const ScriptedPrompt::Record& asked = Script().Records().back();
        ASSERT_EQ(asked.kind, ScriptedPrompt::Kind::OpenFile);
        const QString opensOn = asked.request.nameFilters.value(asked.request.selectedFilter);
        EXPECT_TRUE(opensOn.contains(QStringLiteral("*.xlsx")) && opensOn.contains(QStringLiteral("*.xls)")))
            << opensOn.toStdString();
    }
    auto* frame = qobject_cast<CXLSFrame*>(FindWindow(QStringLiteral("windsor.xlsx")));
    ASSERT_NE(frame, nullptr) << Joined(WindowTitles()).toStdString();
    ASSERT_EQ(frame->TabView()->TabCount(), 2);
    EXPECT_EQ(frame->TabView()->TabCaption(0), QStringLiteral("Pesquisa"));
    EXPECT_EQ(frame->TabView()->TabCaption(1), QStringLiteral("Fonte"));

    ClickValue(*frame->Grid(), QStringLiteral("Nome do modelo"));
    Type(QStringLiteral("Windsor"));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(frame->Pane()->isAncestorOf(focus)) << focus->metaObject()->className();

    // The whole sheet as the pane offers it: the names row and ten sales.
    Script().ExpectDialog([](QDialog& types) {
        Press(types, QStringLiteral("OK"));
        return types.result();
    });
    Script().ExpectDialog([](QDialog& properties) {
        Press(properties, QStringLiteral("OK"));
        return properties.result();
    });
    Script().ExpectSaveFile(model);
    ASSERT_TRUE(Click(ID_FILE_SAVE));
    ASSERT_NE(FindWindow(QStringLiteral("windsor.ald")), nullptr) << Joined(WindowTitles()).toStdString();

    dadoModelo written;
    CDados_Ameldo rows;
    rows.m_pModelo = &written;
    ModelFileError error;
    ASSERT_EQ(ReadModelFile(rows, model.toStdWString(), error), 1) << error.message;
    EXPECT_EQ(written.m_RL.Nv, 3);
    EXPECT_EQ(written.m_RL.Nd, 10);
    EXPECT_EQ(written.m_Variaveis.Nome[0], L"price");
    EXPECT_EQ(written.m_Ident.m_Nome, L"Windsor");
    ASSERT_EQ(rows.m_Linhas.size(), 10u);
    EXPECT_EQ(rows.m_Linhas[9]->m_Valores(1), 5500.0);
}

// "Novo", the wizard, and the name given when it asks to save: the model is
// in the program menu's recent files like a model opened.
TEST_F(Seams, AModelMadeWithNovoAndSavedIsInTheRecentFiles)
{
    const QString model = TempFile(QStringLiteral("casas.ald"));
    Script().ExpectDialog([](QDialog& dialog) {
        auto& sheet = dynamic_cast<CPropModelSheet&>(dialog);
        QTest::keyClicks(sheet.m_pageNovoModelo->m_editNome, QStringLiteral("Casas"));
        Press(dialog, QStringLiteral("Avançar >"));
        auto* names = dynamic_cast<CPropNomeVariaveis*>(sheet.Page(1));
        if (!names || sheet.ActivePageIndex() != 1) {
            ADD_FAILURE() << "not on the names page";
            return int(QDialog::Rejected);
        }
        CCustomEditListBox& list = *names->m_wndLista;
        while (list.GetCount() > 0) {
            list.SelectItem(0);
            QTest::mouseClick(list.Button(CCustomEditListBox::kExcluir), Qt::LeftButton);
        }
        for (const QString& name : {QStringLiteral("Área"), QStringLiteral("Valor")}) {
            QTest::mouseClick(list.Button(CCustomEditListBox::kNovaVarNumerica), Qt::LeftButton);
            QListWidget& view = *list.List();
            auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(view.model()->index(list.GetCount() - 1, 0)));
            if (!editor) {
                ADD_FAILURE() << "no editor on the new variable";
                return int(QDialog::Rejected);
            }
            editor->clear();
            QTest::keyClicks(editor, name);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        Press(dialog, QStringLiteral("Avançar >"));
        auto* types = dynamic_cast<CPropTipoVariaveis*>(sheet.Page(2));
        if (!types || sheet.ActivePageIndex() != 2) {
            ADD_FAILURE() << "not on the types page";
            return int(QDialog::Rejected);
        }
        ChooseKind(*types, QStringLiteral("Valor"), QStringLiteral("Dependente"));
        Press(dialog, QStringLiteral("Avançar >"));
        Press(dialog, QStringLiteral("Concluir"));
        return dialog.result();
    });
    Script().ExpectMessage(QStringLiteral("Deseja salvar as alterações ?"), Answer::Ok);
    Script().ExpectMessage(QStringLiteral("Salvar alterações em"), Answer::Yes);
    Script().ExpectSaveFile(model);
    ASSERT_TRUE(Click(ID_FILE_NEW));
    ASSERT_TRUE(QFileInfo::exists(model));

    const SystemMenu* menu = MainWindow().Ribbon()->GetSystemMenu();
    ASSERT_NE(menu, nullptr);
    QStringList recent;
    for (const QAction* entry : menu->RecentEntries())
        recent << entry->toolTip();
    EXPECT_TRUE(recent.contains(model)) << Joined(recent).toStdString();
}

}  // namespace
