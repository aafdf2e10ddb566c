// The projection window's pages: made from the registry in the order data,
// form, chart, linked to each other, the current tab's page the active
// view; and the rows to project that every save stores with the model.

#include "ProjectionWindowFixture.h"

#include "../../core/dataedit/CalculatedFiveRowModel.h"

#include "app/CChildFrame.h"
#include "document/CAmeldoDoc.h"
#include "kit/datagrid/CBasicGridCtrl.h"
#include "kit/datagrid/DataTableModel.h"
#include "projection/CProjetarFrame.h"
#include "projection/CProjetarTabView.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"

#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// The five-row model apart from the document, to compare with: A, B (text),
// C and D (the dependent, last); rows to project (7, Praia, 70, 700) and
// (8, Lago, 80, 800).
struct Modelo
{
    Modelo() { FillCalculatedFiveRowModel(modelo, dados); }
    dadoModelo modelo;
    CDados_Ameldo dados;
};

} // namespace

class ProjectionRows : public ProjectionWindow
{
protected:
    void SetUp() override
    {
        ProjectionWindow::SetUp();
        FillCalculatedFiveRowModel(doc->m_Modelo, doc->m_Dados);
        doc->SetModifiedFlag(false);
    }

    CProjetarDadosView& Dados() const { return *Tab()->m_pDadosView; }
    // A cell typed into the grid, as the user does.
    void Digitar(int linha, int variavel, const QString& texto)
    {
        DataTableModel& grade = Dados().m_pGrid->Modelo();
        ASSERT_TRUE(grade.setData(grade.index(linha, variavel), texto, Qt::EditRole));
    }
    ::testing::AssertionResult ModeloIgual(const Modelo& esperado) const
    {
        return SameModel(doc->m_Modelo, doc->m_Dados, esperado.modelo, esperado.dados);
    }
};

TEST_F(ProjectionWindow, ThePagesAreMadeInOrderLinkedAndTheFormIsActive)
{
    UsarPaginasGravadoras();
    CProjetarFrame* f = Abrir();
    ASSERT_NE(f, nullptr);
    CProjetarTabView* tab = Tab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(record.made, (std::vector<std::string>{"dados", "form", "graf"}));

    // Each page got the other two, the data page's rows and the form's
    // range-point table; once each, form first.
    ASSERT_EQ(record.links.size(), 3u);
    EXPECT_EQ(record.links[0].first, "form");
    EXPECT_EQ(record.links[1].first, "graf");
    EXPECT_EQ(record.links[2].first, "dados");
    for (const auto& [pagina, links] : record.links) {
        SCOPED_TRACE(pagina);
        EXPECT_EQ(links.dados, tab->m_pDadosView);
        EXPECT_EQ(links.form, tab->m_pFormView);
        EXPECT_EQ(links.graf, tab->m_pGrafView.data());
        EXPECT_EQ(links.grid, static_cast<ProjectionGridAccess*>(tab->m_pDadosView));
        EXPECT_EQ(links.pontos, &tab->m_pFormView->RangeTable());
    }
    EXPECT_EQ(tab->m_pDadosView->m_pFormView, tab->m_pFormView);
    EXPECT_EQ(tab->m_pFormView->FrameAccess(), static_cast<ProjectionFrameAccess*>(f));

    EXPECT_EQ(tab->m_pTabCtrl->currentIndex(), 0);
    EXPECT_EQ(Moldura()->GetActiveView(), static_cast<ViewBase*>(tab->m_pFormView));
    EXPECT_EQ(tab->m_pFormView->tabIndex(), 0);
    EXPECT_EQ(dynamic_cast<ProjectionPage*>(tab->m_pGrafView.data())->tabIndex(), 1);
    EXPECT_EQ(tab->m_pDadosView->tabIndex(), 2);

    // The data tab: the toolbar's "Adicionar" reaches its grid.
    tab->m_pTabCtrl->setCurrentIndex(2);
    EXPECT_EQ(Moldura()->GetActiveView(), static_cast<ViewBase*>(tab->m_pDadosView));
    ASSERT_NE(CommandRouter::Current(), nullptr);
    EXPECT_TRUE(CommandRouter::Current()->Execute(ID_REGISTRO_ADICIONAR, Moldura()));
    EXPECT_EQ(tab->m_pDadosView->RowCount(), 3);
    tab->m_pTabCtrl->setCurrentIndex(0);
    EXPECT_EQ(Moldura()->GetActiveView(), static_cast<ViewBase*>(tab->m_pFormView));
}

TEST_F(ProjectionWindow, APageThatCannotBeMadeLeavesThePagesUnlinked)
{
    UsarPaginasGravadoras(false);
    CProjetarFrame* f = Abrir();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(record.made, (std::vector<std::string>{"dados", "form"}));
    EXPECT_TRUE(record.links.empty());
    EXPECT_EQ(f->TabView(), nullptr);
    auto* tab = qobject_cast<CProjetarTabView*>(f->centralWidget());
    ASSERT_NE(tab, nullptr);
    EXPECT_NE(tab->m_pDadosView, nullptr);
    EXPECT_NE(tab->m_pFormView, nullptr);
    EXPECT_EQ(tab->m_pTabCtrl->count(), 0);
    EXPECT_TRUE(tab->m_pFormView->isHidden());
    // Saved without touching the rows; closed without a question.
    ASSERT_TRUE(tab->m_pDadosView->AddRow());
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_EQ(doc->m_Modelo.m_RL.NdProj, 2);
    EXPECT_TRUE(Moldura()->close());
    Drain();
    EXPECT_FALSE(doc->m_pFrameProjecao);
}

TEST_F(ProjectionRows, ASaveStoresTheGridRowsWithoutTheEstimate)
{
    ASSERT_TRUE(Abrir());
    // A = 5, B = Centro, C = 7 and, in D's place, an estimate of 999.
    Digitar(0, 0, QStringLiteral("5"));
    Digitar(0, 1, QStringLiteral("Centro"));
    Digitar(0, 2, QStringLiteral("7"));
    Digitar(0, 3, QStringLiteral("999"));
    ASSERT_TRUE(Dados().m_bLinhasAlteradas);
    ASSERT_TRUE(doc->DoFileSave());

    Modelo esperado;
    esperado.dados.m_LinhasProj[0]->m_Valores.head(3) << 5, 7, 0;
    esperado.dados.m_LinhasProj[0]->m_Textos = {L"Centro"};
    esperado.dados.m_LinhasProj[1]->m_Valores.head(3) << 8, 80, 0;
    EXPECT_TRUE(ModeloIgual(esperado));
    EXPECT_TRUE(Dados().m_bLinhasAlteradas);

    // Every later save writes the rows again, even unchanged.
    doc->m_Dados.m_LinhasProj[1]->m_Valores(0) = 42;
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_TRUE(ModeloIgual(esperado));
    EXPECT_EQ(files->writes.size(), 2u);
}

TEST_F(ProjectionRows, FiveGridRowsAreFiveRowsToProject)
{
    ASSERT_TRUE(Abrir());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Dados().AddRow());
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_EQ(doc->m_Modelo.m_RL.NdProj, 5);
    ASSERT_EQ(doc->m_Dados.m_LinhasProj.size(), 5u);
    // The two loaded rows without D; the added ones empty.
    Modelo esperado;
    esperado.dados.ResetProjectionRows(5);
    esperado.dados.m_LinhasProj[0]->m_Valores.head(3) << 7, 70, 0;
    esperado.dados.m_LinhasProj[0]->m_Textos = {L"Praia"};
    esperado.dados.m_LinhasProj[1]->m_Valores.head(3) << 8, 80, 0;
    esperado.dados.m_LinhasProj[1]->m_Textos = {L"Lago"};
    EXPECT_TRUE(ModeloIgual(esperado));
}

TEST_F(ProjectionRows, RowsNeverChangedAreSavedAsLoaded)
{
    ASSERT_TRUE(Abrir());
    doc->SetModifiedFlag(true);
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_TRUE(ModeloIgual(Modelo()));
    EXPECT_EQ(files->writes.size(), 1u);
}

TEST_F(ProjectionRows, AModelWithoutObservationsHoldsTheRowsItCounts)
{
    // Built in memory: the reader refuses a model file without rows.
    doc->m_Dados.DeleteRows(true, false);
    dadoRL& rl = doc->m_Modelo.m_RL;
    rl.Nd = 0;
    rl.NdConsid = 0;
    ASSERT_TRUE(Abrir());
    ASSERT_TRUE(Dados().AddRow());
    Digitar(2, 1, QStringLiteral("Ilha"));
    ASSERT_TRUE(doc->DoFileSave());
    EXPECT_EQ(rl.NdProj, 3);
    ASSERT_EQ(doc->m_Dados.m_LinhasProj.size(), 3u);
    EXPECT_TRUE(doc->m_Dados.m_Linhas.empty());
    EXPECT_EQ(doc->m_Dados.m_LinhasProj[2]->m_Textos, (std::vector<std::wstring>{L"Ilha"}));
    EXPECT_EQ(doc->m_Dados.m_LinhasProj[0]->m_Valores(0), 7.0);
}
