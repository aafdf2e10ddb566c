// Where users wait: the "Planilha de Dados" pane starts closed, and a model's
// observations are formatted into it only once the user shows it, not at
// every refresh the opening of a model makes.

#include "app/CMainFrame.h"
#include "app/ShellContext.h"
#include "app/program/FilterGridViewFactory.h"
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
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

void Drain()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

class DataSheetPaneWait : public PinnedSeparators {
protected:
    void SetUp() override
    {
        PinnedSeparators::SetUp();
        SetTraceFolderForTesting(m_env.TempPath().toStdString());
        m_shell = std::make_unique<ShellContext>();
        m_main = std::make_unique<CMainFrame>(*m_shell);
        m_main->SetDataSheetViewFactory(std::make_shared<FilterGridViewFactory>());
        m_main->resize(1200, 800);
        ASSERT_TRUE(m_main->Create());
        m_doc = new CAmeldoDoc;
        FillFiveRowModel(m_doc->m_Modelo, m_doc->m_Dados);
    }
    void TearDown() override
    {
        m_main.reset();
        Drain();
        delete m_doc.data();
        m_shell.reset();
        SetTraceFolderForTesting({});
        PinnedSeparators::TearDown();
    }

    CFilterGridView* Vista() const
    {
        return qobject_cast<CFilterGridView*>(m_main->Pane(447)->widget());
    }
    const DataTableModel& Modelo() const { return Vista()->m_pGrid->Modelo(); }
    bool Atualizar() { return m_shell->Router().Execute(ID_PAINEL_PLANILHA_ATUALIZAR); }

    TempEnvironmentGuard m_env;
    std::unique_ptr<ShellContext> m_shell;
    std::unique_ptr<CMainFrame> m_main;
    QPointer<CAmeldoDoc> m_doc;
};

TEST_F(DataSheetPaneWait, TheClosedPaneIsFilledWhenFirstShown)
{
    m_main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
    ASSERT_NE(Vista(), nullptr);
    ASSERT_FALSE(m_main->Pane(447)->isVisible());  // as the program starts
    m_shell->SetCurrentDoc(m_doc);
    ASSERT_TRUE(Atualizar());  // the refresh made as the pane is created
    ASSERT_TRUE(Atualizar());  // and the one opening a model makes
    Drain();
    EXPECT_EQ(Modelo().LinhaCount(), 0);
    EXPECT_EQ(Modelo().ColunaCount(), 0);

    m_main->Pane(447)->show();
    Drain();
    ASSERT_EQ(Modelo().LinhaCount(), 5);
    ASSERT_EQ(Modelo().ColunaCount(), 7);
    EXPECT_EQ(Modelo().Texto(1, 3), QStringLiteral("2,25"));  // A with 2 decimals
    EXPECT_EQ(Modelo().Texto(1, 4), QStringLiteral("Norte"));

    // Closed again, a refresh waits; shown, the pane holds the model as it
    // is then (two rows fewer).
    m_main->Pane(447)->hide();
    auto& linhas = m_doc->m_Dados.m_Linhas;
    linhas.erase(linhas.begin(), linhas.begin() + 2);
    m_doc->m_Modelo.m_RL.Nd = 3;
    m_doc->m_Modelo.m_RL.NdConsid = 1;
    ASSERT_TRUE(Atualizar());
    EXPECT_EQ(Modelo().LinhaCount(), 0);
    m_main->Pane(447)->show();
    Drain();
    ASSERT_EQ(Modelo().LinhaCount(), 3);
    EXPECT_EQ(Modelo().Texto(0, 4), QStringLiteral("Sul"));

    // While shown, a refresh fills at once.
    ASSERT_TRUE(Atualizar());
    EXPECT_EQ(Modelo().LinhaCount(), 3);
}

}  // namespace
