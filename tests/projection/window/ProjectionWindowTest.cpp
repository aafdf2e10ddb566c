// The projection window as "Projetar" opens it on the projection engine's
// model: its panes and toolbar, the parameters and the equation choice that
// re-project, and its closing.

#include "ProjectionWindowFixture.h"

#include "app/CChildFrame.h"
#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "projection/CProjetarFrame.h"
#include "projection/CProjetarTabView.h"
#include "shell/CommandIds.h"
#include "support/projection/TestProjectionFrame.h"

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

const QString kSalvar = QStringLiteral("Salvar alterações em");

// Keeps the order of the items, so comparing the result checks the order on screen as well as the
// captions.
QStringList Titulos(const std::vector<PropertyGridItem*>& itens)
{
    QStringList titulos;
    for (const PropertyGridItem* item : itens)
        titulos << item->GetCaption();
    return titulos;
}

// Picks the categories out of the grid's items and leaves the order as the grid gives it.
std::vector<PropertyGridItem*> Categorias(const PropertyGrid& grade)
{
    std::vector<PropertyGridItem*> categorias;
    for (PropertyGridItem* item : grade.Items())
        if (item->IsCategory())
            categorias.push_back(item);
    return categorias;
}

// The texts of an item's drop-down list, in list order, so a position here is the index that
// Escolher takes.
QStringList Escolhas(const PropertyGridItem* item)
{
    QStringList textos;
    for (const PropertyGridItem::Constraint& c : item->Constraints())
        textos << c.text;
    return textos;
}

// The pane whose tab is in front, by its title.
QString AbaDosPaineis(const QMainWindow& frame)
{
    // QMainWindow makes the tab bars of tabbed docks itself and offers no accessor for them. The
    // search therefore goes through all tab bars below the frame, the page tabs included, and
    // knows the right one by a pane title it must contain.
    for (const QTabBar* abas : frame.findChildren<QTabBar*>())
        for (int i = 0; i < abas->count(); ++i)
            if (abas->tabText(i) == QStringLiteral("Envelopamento Dados"))
                return abas->tabText(abas->currentIndex());
    return {};
}

} // namespace

// Pins the window as it stands right after opening: the docks, the items of each pane with their
// start values, the toolbar and the page tabs.
TEST_F(ProjectionWindow, OpensMaximisedWithTheThreePanesTabbedAndTheToolbar)
{
    CProjetarFrame* f = Abrir();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(Moldura()->isMaximized());

    // One tabbed group on the left, the regression pane in front.
    EXPECT_EQ(f->dockWidgetArea(f->RegressionDock()), Qt::LeftDockWidgetArea);
    // Qt returns the docks tabbed with the given one but not that dock itself, so only the other
    // two are looked for.
    const QList<QDockWidget*> grupo = f->tabifiedDockWidgets(f->RegressionDock());
    EXPECT_TRUE(grupo.contains(f->NetworkDock()));
    EXPECT_TRUE(grupo.contains(f->DeaDock()));
    EXPECT_EQ(f->RegressionDock()->windowTitle(), QString::fromUtf8("Regressão Linear"));
    EXPECT_EQ(f->NetworkDock()->windowTitle(), QStringLiteral("Redes Neurais Artificiais"));
    EXPECT_EQ(f->DeaDock()->windowTitle(), QStringLiteral("Envelopamento Dados"));
    EXPECT_EQ(AbaDosPaineis(*f), QString::fromUtf8("Regressão Linear"));

    const PropertyGrid& rl = *f->RegressionPane();
    const std::vector<PropertyGridItem*> categorias = Categorias(rl);
    EXPECT_EQ(Titulos(categorias), (QStringList{QString::fromUtf8("Valor Unitário"), "Valor Total",
                                                QString::fromUtf8("Intervalo Predição"),
                                                QString::fromUtf8("Campo de Arbítrio"),
                                                QString::fromUtf8("Parâmetros"), "Coeficientes"}));
    const QString min = QString::fromUtf8("Mínimo"), max = QString::fromUtf8("Máximo");
    // A group is reached through the parent of one of its items, which also proves that the item
    // hangs below a group.
    EXPECT_EQ(Titulos(f->ResultItem(ProjectionResult::UnitarioMinimo)->GetParentItem()->Children()), (QStringList{min, QString::fromUtf8("Médio"), max}));
    // Captions alone do not show which key leads to which row, so the items themselves are
    // compared too.
    EXPECT_EQ(f->ResultItem(ProjectionResult::UnitarioMinimo)->GetParentItem()->Children(),
              (std::vector<PropertyGridItem*>{f->ResultItem(ProjectionResult::UnitarioMinimo), f->ResultItem(ProjectionResult::UnitarioMedio), f->ResultItem(ProjectionResult::UnitarioMaximo)}));
    EXPECT_EQ(f->ResultItem(ProjectionResult::TotalMinimo)->GetParentItem()->Children(),
              (std::vector<PropertyGridItem*>{f->ResultItem(ProjectionResult::TotalMinimo), f->ResultItem(ProjectionResult::TotalMedio), f->ResultItem(ProjectionResult::TotalMaximo)}));
    EXPECT_EQ(Titulos(f->ResultItem(ProjectionResult::PredicaoTotalMinimo)->GetParentItem()->Children()), (QStringList{min, max, min, max}));
    // The captions of this group repeat, minimum and maximum twice over. Only the comparison of
    // items shows that the total pair comes before the unit pair.
    EXPECT_EQ(f->ResultItem(ProjectionResult::PredicaoTotalMinimo)->GetParentItem()->Children(), (std::vector<PropertyGridItem*>{f->ResultItem(ProjectionResult::PredicaoTotalMinimo), f->ResultItem(ProjectionResult::PredicaoTotalMaximo),
                                                                       f->ResultItem(ProjectionResult::PredicaoUnitMinimo), f->ResultItem(ProjectionResult::PredicaoUnitMaximo)}));
    EXPECT_EQ(Titulos(f->ResultItem(ProjectionResult::ArbitrioMinimo)->GetParentItem()->Children()),
              (QStringList{QString::fromUtf8("RL Mínimo"), QString::fromUtf8("RL Máximo")}));
    EXPECT_EQ(Titulos(f->ResultItem(ProjectionResult::NivelConfianca)->GetParentItem()->Children()),
              (QStringList{QString::fromUtf8("Nível de Confiança"), "Estimativa pela"}));
    EXPECT_EQ(Titulos(f->ResultItem(ProjectionResult::Correlacao)->GetParentItem()->Children()), (QStringList{QString::fromUtf8("Correlação")}));
    // Each category of the regression pane starts expanded, unlike the network pane further down,
    // where one group starts collapsed.
    for (PropertyGridItem* c : categorias)
        EXPECT_TRUE(rl.IsExpanded(c)) << c->GetCaption().toStdString();

    EXPECT_EQ(Escolhas(f->ResultItem(ProjectionResult::NivelConfianca)),
              (QStringList{"99%", "98%", "95%", "90%", "80%", "60%", "50%", "40%", "20%", "10%"}));
    EXPECT_EQ(f->ResultItem(ProjectionResult::NivelConfianca)->GetValue(), "80%");
    // Indices count from 0: 99%, 98%, 95% and 90% take 0 to 3, so 80% is 4.
    EXPECT_EQ(f->ResultItem(ProjectionResult::NivelConfianca)->GetCurrentIndex(), 4);
    EXPECT_EQ(Escolhas(f->ResultItem(ProjectionResult::EstimativaPela)), (QStringList{"Moda", "Mediana", QString::fromUtf8("Média")}));
    EXPECT_EQ(f->ResultItem(ProjectionResult::EstimativaPela)->GetCurrentIndex(), 0);
    for (PropertyGridItem* lista : {f->ResultItem(ProjectionResult::NivelConfianca), f->ResultItem(ProjectionResult::EstimativaPela), f->ResultItem(ProjectionResult::Correlacao)})
        EXPECT_TRUE(lista->GetListOnly());
    // The form lists the four equations, the selected one chosen.
    EXPECT_EQ(f->ResultItem(ProjectionResult::Correlacao)->Constraints().size(), 4u);
    EXPECT_EQ(f->ResultItem(ProjectionResult::Correlacao)->GetCurrentIndex(), 0);

    EXPECT_EQ(Titulos(f->ResultItem(ProjectionResult::RnaUnitario)->GetParentItem()->Children()), (QStringList{QString::fromUtf8("Unitário"), "Total"}));
    EXPECT_EQ(Titulos(f->ResultItem(ProjectionResult::RnaBagUnitario)->GetParentItem()->Children()), (QStringList{QString::fromUtf8("Unitário"), "Total"}));
    EXPECT_EQ(Titulos(f->ResultItem(ProjectionResult::RnaMinimo)->GetParentItem()->Children()),
              (QStringList{QString::fromUtf8("RNA Mínimo"), QString::fromUtf8("RNA Máximo"),
                           QString::fromUtf8("RNA Bag Mínimo"), QString::fromUtf8("RNA Bag Máximo")}));
    EXPECT_TRUE(f->NetworkPane()->IsExpanded(f->ResultItem(ProjectionResult::RnaUnitario)->GetParentItem()));
    // The bag group is the one that starts collapsed; its neighbours on either side are open.
    EXPECT_FALSE(f->NetworkPane()->IsExpanded(f->ResultItem(ProjectionResult::RnaBagUnitario)->GetParentItem()));
    EXPECT_TRUE(f->NetworkPane()->IsExpanded(f->ResultItem(ProjectionResult::RnaMinimo)->GetParentItem()));
    EXPECT_EQ(Titulos(Categorias(*f->DeaPane())), (QStringList{"Valor DEA", QString::fromUtf8("Campo de Arbítrio")}));
    EXPECT_EQ(Titulos(f->ResultItem(ProjectionResult::DeaMinimo)->GetParentItem()->Children()), (QStringList{"DEA Mínimo", "DEA Máximo"}));
    // Opening the window leaves the DEA results blank.
    for (PropertyGridItem* dea : {f->ResultItem(ProjectionResult::DeaUnitario), f->ResultItem(ProjectionResult::DeaTotal), f->ResultItem(ProjectionResult::DeaMinimo), f->ResultItem(ProjectionResult::DeaMaximo)})
        EXPECT_TRUE(dea->GetValue().isEmpty());

    // The commands in the order of the toolbar, 0 for a separator, then the
    // record box with the form's caption.
    EXPECT_EQ(f->EditBar()->windowTitle(), QString::fromUtf8("Barra de Edição"));
    // Each action carries its command number in data(). Separators have none and are written as 0,
    // so that the grouping is compared along with the order.
    std::vector<int> ids;
    const QList<QAction*> acoes = f->EditBar()->actions();
    for (QAction* a : acoes)
        ids.push_back(a->isSeparator() ? 0 : a->data().toInt());
    // pop_back on an empty vector is undefined, so an empty toolbar must end the test here.
    ASSERT_FALSE(ids.empty());
    ids.pop_back(); // the record box
    EXPECT_EQ(ids, (std::vector<int>{32911, 32965, 0, 32915, 32914, 0, 32799, 0, 32920, 0, 32912, 32913, 0, 32964}));
    // The record box is a widget placed in the toolbar, so its action is the last one and leads
    // back to the edit field.
    EXPECT_EQ(f->EditBar()->widgetForAction(acoes.back()), f->RecordEdit());
    EXPECT_EQ(f->RecordEdit()->width(), 140);
    // The form starts on the first of the two rows that SetUp gives the model.
    EXPECT_EQ(f->RecordEdit()->text(), QStringLiteral("Estimativa: 1 de 2"));

    CProjetarTabView* tab = Tab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->m_pTabCtrl->tabPosition(), QTabWidget::South);
    EXPECT_EQ(tab->m_pTabCtrl->tabText(0), QStringLiteral("Estimativa"));
    EXPECT_EQ(tab->m_pTabCtrl->tabText(1), QString::fromUtf8("Pontos Máx/Mín - RL"));
    EXPECT_EQ(tab->m_pTabCtrl->tabText(2), QStringLiteral("Estimativas"));
    // The document must point at the tab view itself, not at one of its pages.
    EXPECT_EQ(doc->m_pViewProjecao.data(), tab);
    EXPECT_FALSE(doc->IsModified());
}

// Compares the real frame with the test double key by key. The two frames own different items, so
// captions and group captions are compared instead of pointers.
TEST_F(ProjectionWindow, TheResultItemsAreThoseOfTheFrameThePagesWereTestedWith)
{
    CProjetarFrame* f = Abrir();
    ASSERT_NE(f, nullptr);
    TestProjectionFrame dupla(*doc);
    // Walks the keys by number from 0 up to RnaBagMaximo. It relies on that being the last key:
    // one added after it would not be visited.
    for (int k = 0; k <= static_cast<int>(ProjectionResult::RnaBagMaximo); ++k) {
        const auto chave = static_cast<ProjectionResult>(k);
        // Fatal, because the next lines dereference the item.
        ASSERT_NE(f->ResultItem(chave), nullptr) << k;
        EXPECT_EQ(f->ResultItem(chave)->GetCaption(), dupla.ResultItem(chave)->GetCaption()) << k;
        EXPECT_EQ(f->ResultItem(chave)->GetParentItem()->GetCaption(),
                  dupla.ResultItem(chave)->GetParentItem()->GetCaption())
            << k;
    }
    // Asking twice for one key must give the same item, not a fresh one for each call.
    EXPECT_EQ(f->ResultItem(ProjectionResult::PredicaoUnitMinimo), f->ResultItem(ProjectionResult::PredicaoUnitMinimo));
    EXPECT_EQ(f->ResultItem(ProjectionResult::ArbitrioMaximo), f->ResultItem(ProjectionResult::ArbitrioMaximo));
    EXPECT_EQ(f->ResultItem(ProjectionResult::RnaBagTotal), f->ResultItem(ProjectionResult::RnaBagTotal));

    // The form moves to the second row: the caption follows in the box.
    Tab()->m_pFormView->OnCommand(ID_REGISTRO_AVANCAR);
    EXPECT_EQ(f->RecordEdit()->text(), QStringLiteral("Estimativa: 2 de 2"));
    // The box takes whatever text it is given; the frame does not force the caption's wording on
    // it.
    f->SetRecordText(QStringLiteral("x"));
    EXPECT_EQ(f->RecordEdit()->text(), QStringLiteral("x"));
}

// Follows a choice from the drop-down list to the projection, and checks that the same values set
// from code take no such path.
TEST_F(ProjectionWindow, AParameterChosenReprojectsOnceWithoutSaving)
{
    CProjetarFrame* f = Abrir();
    ASSERT_NE(f, nullptr);
    // The index is the position in the item's list: 99% is 0, 98% is 1 and 95% is 2; Moda is 0 and
    // Mediana is 1.
    const struct
    {
        PropertyGridItem* item;
        int indice;
        const char* valor;
    } casos[] = {{f->ResultItem(ProjectionResult::NivelConfianca), 2, "95%"}, {f->ResultItem(ProjectionResult::EstimativaPela), 1, "Mediana"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        // Taken anew for each case, so that the runs of opening the window and of the case before
        // are left out.
        const int antes = (*projection)->calls;
        Escolher(*f->RegressionPane(), c.item, c.indice);
        EXPECT_EQ(c.item->GetValue(), QString::fromUtf8(c.valor));
        EXPECT_EQ((*projection)->calls, antes); // posted, not run yet
        Drain();
        EXPECT_EQ((*projection)->calls, antes + 1);
        // The frame's choice reached the projection.
        const ProjectionChoices& escolhas = (*projection)->lastChoices;
        // Each case looks at the field that belongs to its item: the first expects level 2, the
        // second estimator 1.
        EXPECT_EQ(c.item == f->ResultItem(ProjectionResult::NivelConfianca) ? escolhas.nivelConfianca : escolhas.estimativaPela, c.indice);
    }
    // The choices steer the projection only; they neither mark the document as modified nor reach
    // the store.
    EXPECT_TRUE(files->writes.empty());
    EXPECT_FALSE(doc->IsModified());

    // Set by the program, not by the user: nothing.
    const int antes = (*projection)->calls;
    // SetValue goes past the editor, so no choice is reported and draining finds no projection to
    // run.
    f->ResultItem(ProjectionResult::NivelConfianca)->SetValue(QStringLiteral("99%"));
    f->ResultItem(ProjectionResult::EstimativaPela)->SetValue(QString::fromUtf8("Média"));
    Drain();
    EXPECT_EQ((*projection)->calls, antes);
}

// The selected equation belongs to the model, so unlike the parameters it is written to the store
// at once.
TEST_F(ProjectionWindow, AnotherEquationIsStoredAndSavedAtOnceTheSameOneDoesNothing)
{
    CProjetarFrame* f = Abrir();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(doc->m_Modelo.m_RL.NeSelec, 0);
    // Equation 1 takes ln y, equation 3 1/y: only the first lets the
    // estimator be chosen.
    EXPECT_FALSE(f->ResultItem(ProjectionResult::EstimativaPela)->GetReadOnly());
    // Drops the entries from opening the window, so that Hints counts only what the choice causes.
    log.clear();
    int antes = (*projection)->calls;
    // Equations count from 0 here, so index 2 is equation 3, the one with 1/y.
    Escolher(*f->RegressionPane(), f->ResultItem(ProjectionResult::Correlacao), 2);
    EXPECT_EQ(doc->m_Modelo.m_RL.NeSelec, 2);
    // The store noted 2 in its single write, which proves that the selection was stored before the
    // save and saved once.
    EXPECT_EQ(neSelecGravado, (std::vector<int>{2}));
    EXPECT_EQ(Hints("hint 2 (sender null)"), 1);
    EXPECT_FALSE(doc->IsModified());
    // The form refreshes on the save's hint 1 and on hint 2, each time with
    // a projection; the posted command projects once more.
    EXPECT_EQ((*projection)->calls, antes + 2);
    Drain();
    EXPECT_EQ((*projection)->calls, antes + 3);
    ASSERT_TRUE(Frame()); // saved: the update does not close the window
    // Equation 3 takes 1/y, so the estimator that could be chosen before is now locked.
    EXPECT_TRUE(f->ResultItem(ProjectionResult::EstimativaPela)->GetReadOnly());

    // The same equation again, then an entry past the model's equations.
    antes = (*projection)->calls;
    log.clear();
    // Escolher emits activated even when the index stays the same, so it is the comparison with
    // the stored equation that must stop this one.
    Escolher(*f->RegressionPane(), f->ResultItem(ProjectionResult::Correlacao), 2);
    f->ResultItem(ProjectionResult::Correlacao)->AddConstraint(QStringLiteral("5 - antiga"));
    // The added entry has index 4, while the model's four equations take 0 to 3, so the choice
    // must be ignored and not stored.
    Escolher(*f->RegressionPane(), f->ResultItem(ProjectionResult::Correlacao), 4);
    Drain();
    EXPECT_EQ(doc->m_Modelo.m_RL.NeSelec, 2);
    // Still the one write from the first choice; clearing the log does not clear the store's list.
    EXPECT_EQ(files->writes.size(), 1u);
    EXPECT_EQ(Hints("hint 2 (sender null)"), 0);
    EXPECT_EQ((*projection)->calls, antes);
}

TEST_F(ProjectionWindow, ASecondProjectRaisesTheSameWindow)
{
    UsarPaginasGravadoras();
    CProjetarFrame* f = Abrir();
    ASSERT_NE(f, nullptr);
    // A QPointer turns null when its object is destroyed, so the later comparison fails if the
    // window was replaced rather than raised.
    const QPointer<CChildFrame> moldura = Moldura();
    doc->OnCommand(ID_PROJETAR);
    Drain();
    EXPECT_EQ(Moldura(), moldura.data());
    // Three entries after two commands: pages built a second time would have made it six.
    EXPECT_EQ(record.made, (std::vector<std::string>{"dados", "form", "graf"}));
}

TEST_F(ProjectionWindow, APageAskingToCloseWithUnsavedChangesAsksOnce)
{
    ASSERT_TRUE(Abrir());
    // The added row lives in the page and only marks the document as modified; the model keeps its
    // two rows until a save.
    ASSERT_TRUE(Tab()->m_pDadosView->AddRow());
    ASSERT_TRUE(doc->IsModified());

    // Two requests, one question; cancelled: everything stays.
    Prompt().ExpectMessage(kSalvar, UserPrompt::Answer::Cancel);
    // Both requests are made before the event loop runs, so they are pending together when the
    // question comes.
    Tab()->m_pDadosView->CloseView();
    Tab()->m_pDadosView->CloseView();
    Drain();
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(doc->m_pFrameProjecao);
    // A cancelled close has to clear the closing state, or the request further down would find the
    // window already closing.
    EXPECT_FALSE(Frame()->IsClosing());
    EXPECT_TRUE(doc->IsModified());

    // "Não": the window goes; only its own rows were unsaved.
    Prompt().ExpectMessage(kSalvar, UserPrompt::Answer::No);
    // This time the frame is asked directly, and it has to lead to the same question as a request
    // from a page.
    Frame()->RequestClose();
    Drain();
    EXPECT_FALSE(doc->m_pFrameProjecao);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(files->writes.empty());
    // The dropped row never reached the model, which still has the two rows of SetUp.
    EXPECT_EQ(doc->m_Modelo.m_RL.NdProj, 2);

    // The next "Projetar" makes a new window.
    ASSERT_TRUE(Abrir());
    // The new page fills itself from the model, so the row refused above does not come back.
    EXPECT_EQ(Tab()->m_pDadosView->RowCount(), 2);
}

TEST_F(ProjectionWindow, AModelChangeWhileUnsavedClosesThroughTheSamePromptAfterASaveItStays)
{
    ASSERT_TRUE(Abrir());
    // The fixture's own view stands as the sender, so the update reaches the projection window
    // from elsewhere in the document.
    doc->UpdateAllViews(static_cast<ViewBase*>(view.get()), ATUALIZA_SALVO);
    doc->UpdateAllViews(static_cast<ViewBase*>(view.get()), ATUALIZA_MODELO);
    Drain();
    ASSERT_TRUE(Frame()); // nothing unsaved

    ASSERT_TRUE(Tab()->m_pDadosView->AddRow());
    // The save clears the modified flag, so the update that follows it finds nothing to ask about
    // and leaves the window open.
    ASSERT_TRUE(doc->DoFileSave());
    Drain();
    ASSERT_TRUE(Frame()); // hint 1 after the save

    ASSERT_TRUE(Tab()->m_pDadosView->AddRow());
    // With Yes the row is saved before the window closes, so this makes the second write after
    // DoFileSave's.
    Prompt().ExpectMessage(kSalvar, UserPrompt::Answer::Yes);
    doc->UpdateAllViews(static_cast<ViewBase*>(view.get()), ATUALIZA_MODELO);
    Drain();
    EXPECT_FALSE(doc->m_pFrameProjecao);
    EXPECT_FALSE(doc->IsModified());
    // Two rows added to the two of the model, each save writing them all.
    EXPECT_EQ(files->writes.size(), 2u);
    // The two rows of SetUp, one stored by DoFileSave and one by the answer Yes make 4.
    EXPECT_EQ(doc->m_Modelo.m_RL.NdProj, 4);
    EXPECT_EQ(doc->m_Dados.m_LinhasProj.size(), 4u);
}

// The counterpart of refusing the page's own rows: here the unsaved change sits in the model and
// outlives the window.
TEST_F(ProjectionWindow, NoAfterARenameKeepsTheDocumentModified)
{
    ASSERT_TRUE(Abrir());
    // Stands in for the user's typing: it renames the variable in the model and returns Accepted,
    // so the command carries on as after a confirmed dialog.
    Prompt().ExpectDialog([this](QDialog&) {
        doc->m_Modelo.m_Variaveis.Nome[0] = L"area_m2";
        return QDialog::Accepted;
    });
    // Scripted before the command is sent, because the question about the window follows from the
    // rename itself.
    Prompt().ExpectMessage(kSalvar, UserPrompt::Answer::No);
    doc->OnCommand(ID_VARIAVEIS_RENOMEAR);
    Drain();
    EXPECT_FALSE(doc->m_pFrameProjecao);
    // Closing the window does not undo the rename, so clearing the flag here would lose it without
    // a word.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_Modelo.m_Variaveis.Nome[0], L"area_m2");
    EXPECT_TRUE(files->writes.empty());
}

TEST_F(ProjectionWindow, ARegressionClearedClosesTheWholeWindowThroughOneQuestion)
{
    // Both pages ask to close on the update, and the tab view as well: one
    // question, and no window is left behind without its document pointer.
    ASSERT_TRUE(Abrir());
    ASSERT_TRUE(Tab()->m_pDadosView->AddRow());
    const QPointer<CChildFrame> moldura = Moldura();
    // Calculado at 0 stands for a model without a regression, which the window cannot go on
    // showing.
    doc->m_Modelo.m_RL.Calculado = 0;
    Prompt().ExpectMessage(kSalvar, UserPrompt::Answer::Cancel);
    doc->UpdateAllViews(static_cast<ViewBase*>(view.get()), ATUALIZA_MODELO);
    Drain();
    ASSERT_TRUE(moldura);
    // After Cancel the document must still point at the very frame that stayed open.
    EXPECT_EQ(doc->m_pFrameProjecao.data(), moldura.data());

    // Unmodified: it closes without a question.
    doc->SetModifiedFlag(false);
    doc->UpdateAllViews(static_cast<ViewBase*>(view.get()), ATUALIZA_MODELO);
    Drain();
    // Null means the frame was destroyed, not merely hidden.
    EXPECT_TRUE(moldura.isNull());
    EXPECT_FALSE(doc->m_pFrameProjecao);
    // Put back because TearDown checks the invariants of this same model.
    doc->m_Modelo.m_RL.Calculado = 1;
}
