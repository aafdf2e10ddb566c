// The main window's "Planilha de Dados" pane with the program's view: the
// current model's observations read-only after each refresh, nothing after
// its document closed, and the view the program's own start-up installs.

#include "app/CMainFrame.h"
#include "app/ShellContext.h"
#include "app/program/FilterGridViewFactory.h"
#include "app/startup/CAmeldoApp.h"
#include "dataedit/CFilterGridCtrl.h"
#include "dataedit/CFilterGridView.h"
#include "document/CAmeldoDoc.h"
#include "kit/KitTestSupport.h"
#include "kit/datagrid/DataTableModel.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/TraceLog.h"
#include "support/TempEnvironmentGuard.h"
#include "support/model/ModelFixtures.h"

#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Deletes requested through deleteLater need a DeferredDelete delivery of their own, as a plain
// processEvents outside a running event loop leaves them waiting. Deleting one object or handling
// its events can post further ones, so the pair is repeated for a fixed ten rounds.
void EsvaziarEventosPane()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

class DataSheetPaneView : public PinnedSeparators
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, and the trace folder is redirected before the shell and
        // the window exist.
        PinnedSeparators::SetUp();
        SetTraceFolderForTesting(m_env.TempPath().toStdString());
        m_shell = std::make_unique<ShellContext>();
        m_main = std::make_unique<CMainFrame>(*m_shell);
        m_factory = std::make_shared<FilterGridViewFactory>();
        // The factory has to be in place before Create, which builds the pane and its view.
        m_main->SetDataSheetViewFactory(m_factory);
        m_main->resize(1200, 800);
        ASSERT_TRUE(m_main->Create());
        // The fixture owns this document through a bare pointer. It is not the shell's current
        // document until a test calls SetCurrentDoc.
        m_doc = new CAmeldoDoc;
        FillFiveRowModel(m_doc->m_Modelo, m_doc->m_Dados);
    }
    void TearDown() override
    {
        // The window holds a reference to the shell, so it goes first, and its deferred deletions
        // are drained while document and shell still exist.
        m_main.reset();
        EsvaziarEventosPane();
        // One test deletes the document itself. The QPointer is null by then, and deleting null
        // does nothing.
        delete m_doc.data();
        m_shell.reset();
        SetTraceFolderForTesting({});
        PinnedSeparators::TearDown();
    }

    // Null when the pane holds another kind of widget. Grade and Modelo dereference the result
    // unchecked.
    CFilterGridView* Vista() const { return qobject_cast<CFilterGridView*>(m_main->Pane(447)->widget()); }
    CFilterGridCtrl& Grade() const { return *Vista()->m_pGrid; }
    const DataTableModel& Modelo() const { return Grade().Modelo(); }
    bool Atualizar() { return m_shell->Router().Execute(ID_PAINEL_PLANILHA_ATUALIZAR); }

    TempEnvironmentGuard m_env;
    std::unique_ptr<ShellContext> m_shell;
    std::unique_ptr<CMainFrame> m_main;
    std::shared_ptr<FilterGridViewFactory> m_factory;
    QPointer<CAmeldoDoc> m_doc;
};

TEST_F(DataSheetPaneView, RefreshesShowTheCurrentModelsRows)
{
    ASSERT_NE(Vista(), nullptr);
    EXPECT_EQ(m_factory->View(), Vista());
    // The refresh made as the pane is created, with no model, is skipped.
    ASSERT_TRUE(Atualizar());
    // Without a current document the command still succeeds and leaves a table of no columns.
    EXPECT_EQ(Modelo().ColunaCount(), 0);
    EXPECT_FALSE(Vista()->m_bIgnorarUpdate);

    m_shell->SetCurrentDoc(m_doc);
    ASSERT_TRUE(Atualizar());
    ASSERT_EQ(Modelo().LinhaCount(), 5);
    // Seven columns: the Id, two checks and the four variables, so variable v stands in column 3 +
    // v.
    ASSERT_EQ(Modelo().ColunaCount(), 7);
    EXPECT_EQ(Grade().m_nLinhas, 5);
    EXPECT_EQ(Grade().m_nVariaveis, 4);
    EXPECT_EQ(Grade().m_nColunas, 7);
    EXPECT_EQ(Modelo().Coluna(0).titulo, QStringLiteral("Id"));
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(Modelo().Valor(r, 0).toInt(), r + 1);
    // The role returns horizontal and vertical flags in one number; the mask keeps the horizontal
    // part for the comparison.
    EXPECT_EQ(Modelo().data(Modelo().index(0, 0), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    for (int c : {0, 1, 2})
        EXPECT_EQ(Grade().columnWidth(c), 25) << c;
    EXPECT_FALSE(Modelo().Valor(2, 1).toBool()); // row 3 disabled
    EXPECT_TRUE(Modelo().Valor(3, 2).toBool());  // row 4 marked
    EXPECT_TRUE(Modelo().Valor(0, 1).toBool());
    EXPECT_EQ(Modelo().Texto(1, 3), QStringLiteral("2,25")); // A with 2 decimals
    EXPECT_EQ(Grade().columnWidth(3), 120);
    EXPECT_EQ(Modelo().data(Modelo().index(1, 4), Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft); // B, text
    EXPECT_EQ(Modelo().Texto(1, 4), QStringLiteral("Norte"));
    EXPECT_TRUE(Modelo().ReadOnly());
    EXPECT_EQ(Grade().editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(Grade().currentIndex(), Modelo().index(0, 2));
    EXPECT_EQ(Grade().verticalHeader()->defaultSectionSize(), Grade().fontMetrics().height() + 12);

    // Two rows deleted in the model: numbered 1 to 3 again.
    auto& linhas = m_doc->m_Dados.m_Linhas;
    // The rows are erased behind the document's back, so the two counters must be set by hand to
    // agree with the three rows left.
    linhas.erase(linhas.begin(), linhas.begin() + 2);
    m_doc->m_Modelo.m_RL.Nd = 3;
    m_doc->m_Modelo.m_RL.NdConsid = 1; // rows 1 and 2 were considered
    ASSERT_TRUE(Atualizar());
    ASSERT_EQ(Modelo().LinhaCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(Modelo().Valor(r, 0).toInt(), r + 1);
    // Old row 3 is now row 0: its text moved up while its Id became 1, so Ids come from the
    // position.
    EXPECT_EQ(Modelo().Texto(0, 4), QStringLiteral("Sul"));
}

TEST_F(DataSheetPaneView, TheHeaderTipsAndSelectsAColumnThatCannotGetNarrowerThan16)
{
    m_shell->SetCurrentDoc(m_doc);
    ASSERT_TRUE(Atualizar());
    ASSERT_TRUE(Atualizar());
    EXPECT_EQ(Modelo().headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("Filter by A"));
    EXPECT_EQ(Modelo().headerData(3, Qt::Horizontal, Qt::StatusTipRole).toString(),
              QStringLiteral("Click para configurar novo filtro para esta variável"));

    m_main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
    m_main->Pane(447)->show();
    // With widths of 25, 25, 25 and 120, column 4 starts 195 pixels into the header, so a 600
    // pixel view leaves it within reach of the mouse.
    Vista()->resize(600, 300);
    EsvaziarEventosPane();
    QHeaderView* cabecalho = Grade().horizontalHeader();
    // The middle of the section is clicked, because a press near its edge would take hold of the
    // resize handle.
    const QPoint centro(cabecalho->sectionViewportPosition(4) + cabecalho->sectionSize(4) / 2, cabecalho->height() / 2);
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, centro);
    EXPECT_TRUE(Grade().selectionModel()->isColumnSelected(4));

    // A width of 3 is asked for, and the header must stop at the minimum.
    cabecalho->resizeSection(4, 3);
    EXPECT_EQ(cabecalho->sectionSize(4), CFilterGridCtrl::kMinimoColuna);
    // Nothing filters the pane.
    EXPECT_EQ(Grade().model()->rowCount(), 5);
}

TEST_F(DataSheetPaneView, AClosedDocumentLeavesTheGridEmpty)
{
    m_shell->SetCurrentDoc(m_doc);
    ASSERT_TRUE(Atualizar());
    ASSERT_TRUE(Atualizar());
    ASSERT_EQ(Modelo().LinhaCount(), 5);

    // The document goes while the pane still points at it.
    m_shell->SetCurrentDoc(nullptr);
    delete m_doc.data();
    // The view's pointer must read null after the deletion, or the update below would reach a dead
    // document.
    EXPECT_FALSE(Vista()->m_pDocAtual);
    // The factory's own update is tried first and the command afterwards; both must cope with
    // having no document.
    m_factory->update();
    EXPECT_EQ(Modelo().LinhaCount(), 0);
    EXPECT_EQ(Modelo().ColunaCount(), 0);
    EXPECT_EQ(Grade().m_nColunas, 0);
    ASSERT_TRUE(Atualizar());
    EXPECT_EQ(Modelo().ColunaCount(), 0);
}

TEST(DataSheetPaneStart, TheProgramsStartInstallsTheApplicationsFactory)
{
    TempEnvironmentGuard env;
    SetTraceFolderForTesting(env.TempPath().toStdString());
    {
        // The inner block destroys the application and then the shell before the trace folder is
        // reset below.
        ShellContext shell;
        CAmeldoApp app(shell);
        auto factory = std::make_shared<FilterGridViewFactory>();
        app.SetDataSheetViewFactory(factory);
        int exitCode = 0;
        // The application's own start-up steps, without the splash.
        ASSERT_TRUE(app.Start({QStringLiteral("AmeldoDesk"), QStringLiteral("--no-splash")}, exitCode));
        ASSERT_NE(app.MainFrame(), nullptr);
        QWidget* vista = app.MainFrame()->Pane(447)->widget();
        EXPECT_NE(qobject_cast<CFilterGridView*>(vista), nullptr);
        // The pane must hold the very view this factory made, not merely one of the same class.
        EXPECT_EQ(vista, factory->View());
        EsvaziarEventosPane();
    }
    SetTraceFolderForTesting({});
}

} // namespace
