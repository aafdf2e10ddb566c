// The data editing window in the main window, opened through "Editar dados"
// on the calculated five-row model: what each save writes back, what it
// leaves alone, changes made elsewhere while it is open, the close prompt,
// the value box and the window's lifetime.

#include "../core/dataedit/CalculatedFiveRowModel.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/MdiWindowFactory.h"
#include "app/ShellContext.h"
#include "app/program/ProgramServices.h"
#include "dataedit/CDadosAvalView.h"
#include "dataedit/CDadosEditView.h"
#include "dataedit/CDadosFrame.h"
#include "dataedit/CDadosViewTab.h"
#include "document/CAmeldoDoc.h"
#include "document/commands/DataVariableCommands.h"
#include "kit/KitTestSupport.h"
#include "kit/datagrid/CBasicGridCtrl.h"
#include "kit/datagrid/DataTableModel.h"
#include "shell/CommandIds.h"
#include "shell/FrameBase.h"
#include "shell/TraceLog.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"
#include "support/document/InMemoryModelFileStore.h"
#include "support/document/RecordingShellHooks.h"
#include "support/document/RecordingView.h"
#include "support/document/ScriptedDocumentDialogs.h"

#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Plays a user on the data window inside a real main frame, while files, dialogs and prompts are
// replaced by doubles. A test opens the window by command, types into a grid, saves or closes, and
// then checks the document, often against a Modelo filled by the same function and altered by
// hand. Grid edits stay in the window until a save writes them back, so direct changes to the
// document in between act as changes from elsewhere. A question has to be scripted before the
// action that raises it, and teardown checks that the script was used up.
const QString kSalvar = QStringLiteral("Salvar alterações em");
const QString kLayoutMudou = QStringLiteral("A estrutura das variáveis do modelo mudou");

// The fixture apart from the document, to compare with.
struct Modelo
{
    // Uses the same filler as SetUp, so an unaltered Modelo equals the document as opened, and a
    // comparison also shows up changes a test did not expect.
    Modelo() { FillCalculatedFiveRowModel(modelo, dados); }
    dadoModelo modelo;
    CDados_Ameldo dados;
};

// A and C exchange places: every column of the table and every row's
// values (both numeric: positions 0 and 1 among the numbers).
void TrocarAeC(dadoModelo& modelo, CDados_Ameldo& dados)
{
    dadoVariaveis& v = modelo.m_Variaveis;
    std::swap(v.Nome[0], v.Nome[2]);
    std::swap(v.Descricao[0], v.Descricao[2]);
    // These vectors hold one entry per variable. One left out would keep its old position while
    // the name moves, and the table would no longer describe the same variables.
    for (Eigen::VectorXi* coluna : {&v.Crescimento, &v.Tipo, &v.Classificacao, &v.Continua, &v.Decimais, &v.Reserva,
                                    &v.Habilitada, &v.VarVinculada, &v.Unitario, &v.LarguraColuna,
                                    &v.TransformacaoRL})
        std::swap((*coluna)(0), (*coluna)(2));
    // m_Valores holds just the numeric variables: A, C, D sit at 0, 1, 2, and the swap makes that
    // C, A, D. B's text lives in m_Textos and keeps its place.
    for (auto& linha : dados.m_Linhas)
        std::swap(linha->m_Valores(0), linha->m_Valores(1));
    for (auto& linha : dados.m_LinhasProj)
        std::swap(linha->m_Valores(0), linha->m_Valores(1));
}

// The fits as a data edit leaves them, set by hand.
void SemAjustes(dadoModelo& modelo)
{
    modelo.m_RL.Calculado = 0;
    modelo.m_RNA.Calculado = 0;
    modelo.m_DEA.Calculado = 0;
    modelo.m_RNL.Calculado = 0;
    modelo.m_RNL.bReservaRNL = false;
}

// The document is held by a QPointer, which turns null if the document is deleted along with its
// last window; the teardown copes with both cases.
class DataEditWindow : public PinnedSeparators
{
protected:
    void SetUp() override
    {
        PinnedSeparators::SetUp();
        SetTraceFolderForTesting(m_env.TempPath().toStdString());
        m_shell = std::make_unique<ShellContext>();
        m_main = std::make_unique<CMainFrame>(*m_shell);
        m_main->resize(1200, 800);
        ASSERT_TRUE(m_main->Create());
        m_main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));

        // The program's window creators, with the document's other services
        // as doubles.
        DocumentServices services;
        services.windows = ProgramServices::MakeDocumentServices(*m_shell).windows;
        factory = std::dynamic_pointer_cast<MdiWindowFactory>(services.windows);
        ASSERT_TRUE(factory);
        files = std::make_shared<InMemoryModelFileStore>(&log);
        services.files = files;
        services.shell = std::make_shared<RecordingShellHooks>(&log);
        dialogs = std::make_shared<ScriptedDocumentDialogs>();
        services.dialogs = dialogs;
        services.commands = DataVariableCommand::Factories();
        doc = new CAmeldoDoc(std::move(services));
        FillCalculatedFiveRowModel(doc->m_Modelo, doc->m_Dados);
        doc->SetPathName(m_env.TempPath() + QStringLiteral("/modelo.ald"));
        doc->SetTitle(QStringLiteral("modelo.ald"));
        // Cleared after the filling, so that IsModified in a test reflects what the test did.
        doc->SetModifiedFlag(false);
        // Tests pass this view as the sender of UpdateAllViews, which makes a change look as if it
        // came from another window. It writes to the log that Logou searches.
        view = std::make_unique<RecordingView>(doc.data(), &log);
        // Another window of the model, so that the document outlives the
        // data window unless a test closes this one too.
        outra = factory->OpenFrame(*doc, [](CAmeldoDoc&, QWidget* parent) { return new QWidget(parent); });
        ASSERT_TRUE(outra);
    }

    void TearDown() override
    {
        Drain();
        if (doc) {
            EXPECT_TRUE(CheckModelInvariants(doc->m_Modelo, doc->m_Dados).empty());
        }
        m_prompt->VerifyAllConsumed();
        // Closed without a question: nothing is left unsaved on purpose here.
        if (doc)
            doc->SetModifiedFlag(false);
        // The frame goes before the shell it was built on. The drain then runs the deletions that
        // closing has queued, and deleting the document works even if the QPointer is already
        // null.
        m_main.reset();
        Drain();
        view.reset();
        delete doc.data();
        m_shell.reset();
        SetTraceFolderForTesting({});
        PinnedSeparators::TearDown();
    }

    static void Drain()
    {
        // processEvents alone leaves deferred deletions pending outside a running event loop, so
        // they are sent explicitly; repeating lets objects deleted in one pass queue more for the
        // next.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }

    ScriptedPrompt& Prompt() { return m_prompt.Script(); }

    CDadosFrame* Abrir()
    {
        // Goes through the menu command, as a user would. With the window already open the command
        // keeps it, so a second call returns the same frame; nullptr means no data frame was
        // found.
        doc->OnCommand(ID_DADOS_EDITAR);
        Drain();
        auto* frame = qobject_cast<CChildFrame*>(doc->m_pFrameDados.data());
        return frame ? qobject_cast<CDadosFrame*>(frame->widget()) : nullptr;
    }
    CChildFrame* Moldura() const { return qobject_cast<CChildFrame*>(doc->m_pFrameDados.data()); }
    // Dereferences without a check: use it, Amostra and Avaliacao just while the data window is
    // open, since the document's pointers turn null once it is gone.
    CDadosViewTab& Tab() const { return *qobject_cast<CDadosViewTab*>(doc->m_pViewDados.data()); }
    CDadosEditView& Amostra() const { return *Tab().m_pViewAmostra; }
    CDadosAvalView& Avaliacao() const { return *Tab().m_pViewProjecoes; }

    // A cell typed in as the grid's editor commits it.
    static void Digitar(CDadosEditView& grade, int linha, int coluna, const QString& texto)
    {
        DataTableModel& modelo = grade.m_pGrid->Modelo();
        // Inside a helper ASSERT_TRUE ends just the helper; the test records the failure and goes
        // on. In the sample grid A to D are columns 3 to 6, in the evaluation grid 0 to 3.
        ASSERT_TRUE(modelo.setData(modelo.index(linha, coluna), texto, Qt::EditRole));
    }
    static QStringList Titulos(const CDadosEditView& grade)
    {
        QStringList titulos;
        const DataTableModel& modelo = grade.m_pGrid->Modelo();
        // Skips the leading non-variable columns of the sample grid, so both grids list the
        // variables alike. A "* " marks a disabled variable and appears in the sample grid's
        // titles.
        for (int c = grade.m_pGrid->m_nPrimeiraColuna; c < modelo.ColunaCount(); ++c)
            titulos << modelo.Coluna(c).titulo;
        return titulos;
    }
    bool Salvar() { return doc->DoFileSave(); }
    bool Logou(const std::string& linha) const { return std::find(log.begin(), log.end(), linha) != log.end(); }

    ::testing::AssertionResult ModeloIgual(const Modelo& esperado) const
    {
        return SameModel(doc->m_Modelo, doc->m_Dados, esperado.modelo, esperado.dados);
    }
    static void Linha(Modelo& m, std::size_t r, double a, const wchar_t* b, double c, double d)
    {
        // The comma initialiser needs a vector that already has three entries, and a, c, d fill it
        // by position: after TrocarAeC they mean C, A, D.
        m.dados.m_Linhas[r]->m_Valores << a, c, d;
        m.dados.m_Linhas[r]->m_Textos = {b};
    }
    // The column widths a sample write-back leaves: A's own 120, the
    // grid's default 80 for the others.
    static void Larguras(Modelo& m) { m.modelo.m_Variaveis.LarguraColuna << 120, 80, 80, 80; }

    TempEnvironmentGuard m_env;
    ScopedPrompt m_prompt;
    std::unique_ptr<ShellContext> m_shell;
    std::unique_ptr<CMainFrame> m_main;
    std::shared_ptr<MdiWindowFactory> factory;
    std::shared_ptr<InMemoryModelFileStore> files;
    std::shared_ptr<ScriptedDocumentDialogs> dialogs;
    // Shared by the file store, the shell hooks and the recording view, so entries from all three
    // stand in one order.
    CallLog log;
    QPointer<CAmeldoDoc> doc;
    std::unique_ptr<RecordingView> view;
    QPointer<CChildFrame> outra;
};

TEST_F(DataEditWindow, OpensMaximisedOnTheSampleTabWithThePanesHidden)
{
    CDadosFrame* frame = Abrir();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Moldura()->isMaximized());
    EXPECT_EQ(Tab().m_pTabCtrl->tabPosition(), QTabWidget::South);
    EXPECT_EQ(Tab().m_pTabCtrl->tabText(0), QStringLiteral("Amostra"));
    EXPECT_EQ(Tab().m_pTabCtrl->tabText(1), QStringLiteral("Projeções"));
    EXPECT_EQ(Tab().m_pTabCtrl->currentIndex(), 0);
    EXPECT_EQ(Moldura()->GetActiveView(), &Amostra());
    EXPECT_EQ(Amostra().m_pVariaveis, &Tab().m_Variaveis);
    EXPECT_EQ(Avaliacao().m_pVariaveis, &Tab().m_Variaveis);
    EXPECT_EQ(frame->m_pBarraEdicao->windowTitle(), QStringLiteral("Barra de Edição"));
    EXPECT_EQ(frame->m_pEditValor->width(), 280);
    EXPECT_EQ(frame->m_pEditRegistro->width(), 140);
    EXPECT_EQ(frame->m_pEditRegistro->text(), QStringLiteral("A / 1"));
    EXPECT_EQ(frame->m_pEditValor->text(), QStringLiteral("1,5"));
    for (int pane : {444, 445, 446})
        EXPECT_TRUE(m_main->Pane(pane)->isHidden()) << pane;

    // A tab change makes its grid the view commands reach.
    Tab().m_pTabCtrl->setCurrentIndex(1);
    EXPECT_EQ(Moldura()->GetActiveView(), &Avaliacao());
    Tab().m_pTabCtrl->setCurrentIndex(0);
    EXPECT_EQ(Moldura()->GetActiveView(), &Amostra());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DataEditWindow, SaveWritesTheEditsBackAndInvalidatesTheFits)
{
    ASSERT_TRUE(Abrir());
    Digitar(Amostra(), 1, 6, QStringLiteral("250"));      // D of row 2
    Digitar(Amostra(), 4, 4, QStringLiteral("Sul-Oeste")); // B of row 5
    ASSERT_TRUE(Salvar());

    ASSERT_EQ(files->writes.size(), 1u);
    Modelo esperado;
    Linha(esperado, 1, 2.25, L"Norte", 20, 250);
    Linha(esperado, 4, 5, L"Oeste", 50, 500);
    esperado.dados.m_Linhas[4]->m_Textos = {L"Sul-Oeste"};
    // Widths are written back with the sample grid even though no column was resized.
    Larguras(esperado);
    // D is an enabled numeric variable: every fit is gone.
    SemAjustes(esperado.modelo);
    EXPECT_TRUE(ModeloIgual(esperado));
    // The other views are told with this message when the fits go; the next test, where the fits
    // stay, expects none.
    EXPECT_TRUE(Logou("hint 0 (sender view)"));
    EXPECT_FALSE(Amostra().m_bModificado);
    EXPECT_FALSE(Avaliacao().m_bModificado);
    EXPECT_FALSE(doc->IsModified());
    ASSERT_TRUE(Moldura());
    EXPECT_TRUE(Moldura()->isMaximized());
}

TEST_F(DataEditWindow, EditsOutsideTheFittedDataKeepTheFits)
{
    ASSERT_TRUE(Abrir());
    Digitar(Amostra(), 0, 5, QStringLiteral("15"));         // C, disabled
    Digitar(Amostra(), 0, 4, QStringLiteral("Centro-Sul")); // B, text
    // Colouring marks the grid as modified but changes no value, so together with the disabled C
    // and the text B it leaves the fits valid.
    for (int linha : {2, 3}) {
        Amostra().m_pGrid->SelecionarCelula(linha, 3);
        Amostra().OnCommand(ID_COR_FUNDO);
    }
    EXPECT_TRUE(Amostra().m_bModificado);
    ASSERT_TRUE(Salvar());

    Modelo esperado;
    Linha(esperado, 0, 1.5, L"Centro-Sul", 15, 100);
    Larguras(esperado);
    EXPECT_TRUE(ModeloIgual(esperado));
    EXPECT_EQ(doc->m_Modelo.m_RL.Calculado, 1);
    EXPECT_TRUE(doc->m_Modelo.m_Opcoes.SeleMod);
    EXPECT_FALSE(Logou("hint 0 (sender view)"));
}

TEST_F(DataEditWindow, AnEvaluationEditLeavesTheObservationsAndFitsAlone)
{
    ASSERT_TRUE(Abrir());
    Tab().m_pTabCtrl->setCurrentIndex(1);
    Digitar(Avaliacao(), 0, 0, QStringLiteral("7,5"));
    Digitar(Avaliacao(), 1, 1, QStringLiteral("Lagoa"));
    EXPECT_FALSE(Amostra().m_bModificado);
    ASSERT_TRUE(Salvar());

    // No Larguras here: the sample grid was not modified, so it is not written and the widths keep
    // their old values.
    Modelo esperado;
    esperado.dados.m_LinhasProj[0]->m_Valores(0) = 7.5;
    esperado.dados.m_LinhasProj[1]->m_Textos = {L"Lagoa"};
    // Observation rows, counts, widths and fits exactly as they were.
    EXPECT_TRUE(ModeloIgual(esperado));
    EXPECT_FALSE(Avaliacao().m_bModificado);
}

TEST_F(DataEditWindow, AFlagChangedElsewhereSurvivesTheSave)
{
    ASSERT_TRUE(Abrir());
    Digitar(Amostra(), 0, 3, QStringLiteral("11"));
    // Changes the document behind a grid that holds an unsaved edit. The save has to keep both: 11
    // goes into the first row and the fifth stays out, leaving two considered rows.
    doc->m_Dados.DisableRow(4);
    doc->UpdateAllViews(view.get(), ATUALIZA_SALVO);
    ASSERT_TRUE(Salvar());

    EXPECT_TRUE(doc->m_Dados.m_Linhas[4]->m_bNaoConsiderado);
    EXPECT_EQ(doc->m_Dados.m_Linhas[0]->m_Valores(0), 11.0);
    EXPECT_EQ(doc->m_Modelo.m_RL.NdConsid, 2);
}

TEST_F(DataEditWindow, AnUnmodifiedGridFollowsAReorderAndWritesOntoTheRightVariables)
{
    ASSERT_TRUE(Abrir());
    TrocarAeC(doc->m_Modelo, doc->m_Dados);
    doc->UpdateAllViews(view.get(), ATUALIZA_MODELO);
    // An unmodified grid has nothing to lose, so it takes over the new order; the disabled mark
    // travels with C.
    EXPECT_EQ(Titulos(Amostra()), (QStringList{"* C", "B", "A", "D"}));
    EXPECT_EQ(Titulos(Avaliacao()), (QStringList{"C", "B", "A", "D"}));

    Digitar(Amostra(), 0, 5, QStringLiteral("11")); // A, now third
    ASSERT_TRUE(Salvar());
    Modelo esperado;
    TrocarAeC(esperado.modelo, esperado.dados);
    Linha(esperado, 0, 10, L"Centro", 11, 100); // (C, A, D) among the numbers
    esperado.modelo.m_Variaveis.LarguraColuna << 80, 80, 120, 80;
    SemAjustes(esperado.modelo);
    EXPECT_TRUE(ModeloIgual(esperado));
}

TEST_F(DataEditWindow, AModifiedGridIsNotWrittenIntoAReorderedModel)
{
    ASSERT_TRUE(Abrir());
    Digitar(Amostra(), 0, 3, QStringLiteral("11"));
    // With an edit pending the grid keeps its old layout; writing it now would put A's 11 into C,
    // which has taken the first place.
    TrocarAeC(doc->m_Modelo, doc->m_Dados);
    doc->UpdateAllViews(view.get(), ATUALIZA_MODELO);
    // The same names in another order are not a rename.
    EXPECT_EQ(Titulos(Amostra()), (QStringList{"A", "B", "* C", "D"}));

    Prompt().ExpectMessage(kLayoutMudou, UserPrompt::Answer::Ok);
    // The save succeeds all the same: the document is stored without the grid's values, the typed
    // 11 is dropped and the grid reloads.
    ASSERT_TRUE(Salvar());
    Modelo esperado;
    TrocarAeC(esperado.modelo, esperado.dados);
    EXPECT_TRUE(ModeloIgual(esperado));
    // Reloaded: the model as it is now, nothing pending.
    EXPECT_EQ(Titulos(Amostra()), (QStringList{"* C", "B", "A", "D"}));
    EXPECT_EQ(Amostra().m_pGrid->Modelo().Texto(0, 3), QStringLiteral("10"));
    EXPECT_FALSE(Amostra().m_bModificado);
}

TEST_F(DataEditWindow, AModifiedGridFollowsARenameAndWritesItsEdit)
{
    ASSERT_TRUE(Abrir());
    Digitar(Amostra(), 0, 3, QStringLiteral("11"));
    // Just the name at this position differs, so the columns still match and the pending 11 can be
    // kept and written.
    doc->m_Modelo.m_Variaveis.Nome[0] = L"Custo";
    doc->UpdateAllViews(view.get(), ATUALIZA_MODELO);
    EXPECT_EQ(Titulos(Amostra()), (QStringList{"Custo", "B", "* C", "D"}));
    EXPECT_TRUE(Amostra().m_bModificado);

    ASSERT_TRUE(Salvar());
    EXPECT_EQ(doc->m_Dados.m_Linhas[0]->m_Valores(0), 11.0);
    EXPECT_EQ(doc->m_Modelo.m_Variaveis.Nome[0], L"Custo");
}

TEST_F(DataEditWindow, ClosingAsksToSaveCancelKeepsYesSaves)
{
    ASSERT_TRUE(Abrir());
    Digitar(Amostra(), 1, 6, QStringLiteral("250"));
    Prompt().ExpectMessage(kSalvar, UserPrompt::Answer::Cancel);
    // Cancel makes close() return false, and both window and edit survive for the second attempt.
    EXPECT_FALSE(Moldura()->close());
    Drain();
    ASSERT_TRUE(Moldura());
    EXPECT_TRUE(doc->IsModified());

    Prompt().ExpectMessage(kSalvar, UserPrompt::Answer::Yes);
    EXPECT_TRUE(Moldura()->close());
    Drain();
    EXPECT_FALSE(doc->m_pFrameDados);
    ASSERT_EQ(files->writes.size(), 1u);
    EXPECT_EQ(doc->m_Dados.m_Linhas[1]->m_Valores(2), 250.0);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DataEditWindow, NoClosesWithoutWritingTheGrids)
{
    ASSERT_TRUE(Abrir());
    Digitar(Amostra(), 1, 6, QStringLiteral("250"));
    Digitar(Avaliacao(), 0, 0, QStringLiteral("9"));
    Prompt().ExpectMessage(kSalvar, UserPrompt::Answer::No);
    EXPECT_TRUE(Moldura()->close());
    Drain();
    EXPECT_FALSE(doc->m_pFrameDados);
    EXPECT_FALSE(doc->m_pViewDados);
    // Compared with a fresh Modelo: the edits lived in the grids alone, so dropping them leaves
    // the document as loaded and unmodified.
    EXPECT_TRUE(ModeloIgual(Modelo()));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(files->writes.empty());
}

TEST_F(DataEditWindow, NoAfterARenameKeepsTheDocumentModified)
{
    ASSERT_TRUE(Abrir());
    Digitar(Amostra(), 1, 6, QStringLiteral("250"));
    Prompt().ExpectDialog([this](QDialog&) {
        doc->m_Modelo.m_Variaveis.Nome[0] = L"Custo";
        return QDialog::Accepted;
    });
    doc->OnCommand(ID_VARIAVEIS_RENOMEAR);
    Drain();
    ASSERT_TRUE(Moldura()); // a rename does not close the window

    // No drops the typed 250, but the rename is already in the document and still unsaved, so the
    // modified flag stays.
    Prompt().ExpectMessage(kSalvar, UserPrompt::Answer::No);
    EXPECT_TRUE(Moldura()->close());
    Drain();
    EXPECT_FALSE(doc->m_pFrameDados);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_Dados.m_Linhas[1]->m_Valores(2), 200.0);

    // Closing the document (its last window) asks again.
    Prompt().ExpectMessage(kSalvar, UserPrompt::Answer::Cancel);
    EXPECT_FALSE(outra->close());
    Drain();
    EXPECT_TRUE(doc);
}

TEST_F(DataEditWindow, CloseDataWindowsAsksAndCancelStops)
{
    ASSERT_TRUE(Abrir());
    Digitar(Amostra(), 1, 6, QStringLiteral("250"));
    Prompt().ExpectMessage(kSalvar, UserPrompt::Answer::Cancel);
    // False tells the caller that the user cancelled, so whatever needed the windows closed must
    // not go on.
    EXPECT_FALSE(doc->CloseDataWindows());
    Drain();
    EXPECT_TRUE(doc->m_pFrameDados);
    EXPECT_TRUE(Amostra().m_bModificado);
}

TEST_F(DataEditWindow, TheValueBoxCommitsIntoTheCurrentCellWhenLeft)
{
    CDadosFrame* frame = Abrir();
    ASSERT_TRUE(frame);
    // Focus events reach widgets of an active window, and the value box commits on losing focus,
    // so the window is activated first.
    m_main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
    Amostra().m_pGrid->SelecionarCelula(0, 3);
    frame->m_pEditValor->setFocus();
    Drain();
    EXPECT_EQ(frame->m_pEditValor->selectedText(), QStringLiteral("1,5"));
    // Focusing has selected the old text, so typing replaces it. The point groups thousands and
    // the comma is the decimal sign: 1.234,5 is stored as 1234.5 and shown as 1.234,50.
    QTest::keyClicks(frame->m_pEditValor, QStringLiteral("1.234,5"));
    Amostra().m_pGrid->setFocus();
    Drain();

    EXPECT_EQ(Amostra().m_pGrid->Modelo().Texto(0, 3), QStringLiteral("1.234,50"));
    EXPECT_TRUE(Amostra().m_bModificado);
    EXPECT_TRUE(Amostra().m_bDadosAlterados);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(Salvar());
    EXPECT_EQ(doc->m_Dados.m_Linhas[0]->m_Valores(0), 1234.5);
}

TEST_F(DataEditWindow, OneWindowPerModelAndItsPointersLastAsLongAsIt)
{
    ASSERT_TRUE(Abrir());
    // This QPointer follows the first window: it equals the document's pointer after the second
    // opening and turns null after the close.
    QPointer<QWidget> primeira = doc->m_pFrameDados;
    EXPECT_TRUE(doc->m_pViewDados);
    ASSERT_TRUE(Abrir());
    EXPECT_EQ(doc->m_pFrameDados, primeira);
    EXPECT_EQ(m_main->MdiArea()->findChildren<CDadosFrame*>().size(), 1);

    EXPECT_TRUE(Moldura()->close()); // nothing edited: no question
    Drain();
    EXPECT_FALSE(primeira);
    EXPECT_FALSE(doc->m_pFrameDados);
    EXPECT_FALSE(doc->m_pViewDados);
}

} // namespace
