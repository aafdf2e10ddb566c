// The data operation window in the main window, opened through "Operar
// dados" on the calculated five-row model: the filter bar, the three row
// commands on the rows shown, what each save writes back, changes made
// elsewhere while it is open, the close prompt and the window's lifetime.

#include "../core/dataedit/CalculatedFiveRowModel.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/MdiWindowFactory.h"
#include "app/ShellContext.h"
#include "app/program/ProgramServices.h"
#include "dataedit/CFilterBarGridCtrl.h"
#include "dataedit/CFilterBarGridFrame.h"
#include "dataedit/CFilterBarGridView.h"
#include "dataedit/FilterBarHeader.h"
#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "document/commands/DataVariableCommands.h"
#include "kit/KitTestSupport.h"
#include "kit/datagrid/DataTableModel.h"
#include "shell/CmdUi.h"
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
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

const QString kOperarSalvar = QStringLiteral("Salvar alterações em");
const QString kExcluirSelecionados = QStringLiteral("Deseja excluir os dados selecionados?");
const QString kReconsiderar = QStringLiteral("Deseja reconsiderar todos os dados selecionados?");
const QString kDesabilitar = QStringLiteral("Deseja desabilitar todos os dados selecionados?");

// Column of variable v (A, B, C, D) behind the two checks.
constexpr int ColunaDe(int v)
{
    // The checks take columns 0 and 1, so A is column 2 and D, variable 3, is column 5.
    return CFilterBarGridCtrl::kPrimeiraVariavel + v;
}

// A moves to the last place, as the regression's preparation moves the
// dependent: every column of the table and every row's numbers (A, C, D
// become C, D, A; B, the one text, stays), A still the dependent.
void MoverAParaOFim(dadoModelo& modelo, CDados_Ameldo& dados)
{
    // Rotating by one brings the first entry to the end and shifts the others left: A, B, C, D
    // becomes B, C, D, A.
    dadoVariaveis& v = modelo.m_Variaveis;
    std::rotate(v.Nome.begin(), v.Nome.begin() + 1, v.Nome.end());
    std::rotate(v.Descricao.begin(), v.Descricao.begin() + 1, v.Descricao.end());
    // These vectors are parallel to the names, one entry per variable. Leaving one out would hand
    // its settings to the wrong variable, for example A's width to B.
    for (Eigen::VectorXi* coluna : {&v.Crescimento, &v.Tipo, &v.Classificacao, &v.Continua, &v.Decimais, &v.Reserva,
                                    &v.Habilitada, &v.VarVinculada, &v.Unitario, &v.LarguraColuna,
                                    &v.TransformacaoRL})
        std::rotate(coluna->begin(), coluna->begin() + 1, coluna->end());
    // A row's m_Valores holds only the numeric variables, so A, C, D turns into C, D, A, which
    // agrees with the new column order once the text B is left out.
    for (auto& linha : dados.m_Linhas)
        std::rotate(linha->m_Valores.begin(), linha->m_Valores.begin() + 1, linha->m_Valores.end());
    // Only the first three numbers take part here; anything stored after them keeps its place. The
    // row must have at least three.
    for (auto& linha : dados.m_LinhasProj)
        std::rotate(linha->m_Valores.begin(), linha->m_Valores.begin() + 1, linha->m_Valores.begin() + 3);
    // The dependent is kept as an index, so it has to follow A from 0 to 3.
    modelo.m_RL.VarDep = 3;
}

// The five-row model before any fit, A its dependent.
void SemAjusteDependenteA(dadoModelo& modelo, CDados_Ameldo& dados)
{
    FillFiveRowModel(modelo, dados);
    // A is at index 0 until MoverAParaOFim moves it and sets the index to 3.
    modelo.m_RL.VarDep = 0;
}

// A regression on the reordered model: one equation over the two enabled
// variables (D and A), A the dependent in the last place.
void RegressaoCalculada(dadoModelo& modelo)
{
    dadoRL& rl = modelo.m_RL;
    rl.Calculado = 1;
    rl.VarDep = 3;
    rl.Ne = 1;
    // The matrices have a row for each of the two variables and a column for the single equation.
    // setConstant sizes them itself, while b needs its resize before the values are streamed in.
    rl.EQ.setConstant(2, 1, 1);
    rl.grau.setConstant(2, 1, 1.0);
    rl.b.resize(2, 1);
    rl.b << 0.5, 0.01;
}

class DataOperationWindow : public PinnedSeparators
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
        // Only the window creators are taken from the program's services; files, shell and dialogs
        // are replaced below, so saves land in memory.
        services.windows = ProgramServices::MakeDocumentServices(*m_shell).windows;
        // The concrete factory is kept because the fixture calls its OpenFrame, and the services
        // are moved into the document further down.
        factory = std::dynamic_pointer_cast<MdiWindowFactory>(services.windows);
        ASSERT_TRUE(factory);
        files = std::make_shared<InMemoryModelFileStore>(&log);
        services.files = files;
        services.shell = std::make_shared<RecordingShellHooks>(&log);
        services.dialogs = std::make_shared<ScriptedDocumentDialogs>();
        services.commands = DataVariableCommand::Factories();
        doc = new CAmeldoDoc(std::move(services));
        FillCalculatedFiveRowModel(doc->m_Modelo, doc->m_Dados);
        doc->SetPathName(m_env.TempPath() + QStringLiteral("/modelo.ald"));
        doc->SetTitle(QStringLiteral("modelo.ald"));
        // Cleared after the model is filled, so that a later IsModified can only come from what
        // the test does.
        doc->SetModifiedFlag(false);
        view = std::make_unique<RecordingView>(doc.data(), &log);
        // Another window of the model, so that the document outlives the
        // operation window.
        outra = factory->OpenFrame(*doc, [](CAmeldoDoc&, QWidget* parent) { return new QWidget(parent); });
        ASSERT_TRUE(outra);
    }

    void TearDown() override
    {
        // Pending events run first, so the invariants are checked on the state the test finally
        // leaves behind.
        Drain();
        if (doc) {
            // Checked after each test whose document is still alive, whatever the test itself
            // looked at. The first broken rule becomes the failure text.
            const std::vector<std::string> erros = CheckModelInvariants(doc->m_Modelo, doc->m_Dados);
            EXPECT_TRUE(erros.empty()) << (erros.empty() ? std::string() : erros.front());
        }
        // A question that was expected but not asked fails the test here.
        m_prompt->VerifyAllConsumed();
        if (doc)
            doc->SetModifiedFlag(false);
        // The windows go before the recording view and the document, since they show its data. The
        // shell goes last of these because the main window refers to it.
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
        // Closing a window posts deferred deletions, and those can post more, hence the repeated
        // passes before pointers are tested for null.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }

    CFilterBarGridFrame* Abrir()
    {
        // Opens through the document's command, so the document's own pointers to frame and view
        // are filled as in use. The result is null if no such frame came up.
        doc->OnCommand(ID_DADOS_OPERAR);
        Drain();
        auto* frame = qobject_cast<CChildFrame*>(doc->m_pFrameOperarDados.data());
        return frame ? qobject_cast<CFilterBarGridFrame*>(frame->widget()) : nullptr;
    }
    // Null once the window is gone, which the closing tests rely on. Vista and Grade dereference
    // without a check and may only be called while it is open.
    CChildFrame* Moldura() const { return qobject_cast<CChildFrame*>(doc->m_pFrameOperarDados.data()); }
    CFilterBarGridView& Vista() const { return *qobject_cast<CFilterBarGridView*>(doc->m_pViewOperarDados.data()); }
    CFilterBarGridCtrl& Grade() const { return *Vista().m_pGrid; }

    // Model rows (1-based) the filter shows, in order.
    std::vector<int> Visiveis() const
    {
        // Walks the filtered view and maps each of its rows back to the table. With D filtered by
        // >250, view rows 0, 1, 2 map to table rows 2, 3, 4 and are listed as 3, 4, 5.
        std::vector<int> linhas;
        const QAbstractItemModel& vista = *Grade().model();
        for (int r = 0; r < vista.rowCount(); ++r)
            linhas.push_back(Grade().LinhaModelo(vista.index(r, 0)) + 1);
        return linhas;
    }
    // (enabled, marked) of a grid row.
    std::pair<bool, bool> Checks(int linha) const
    {
        // Reads the table behind the filter, so linha counts hidden rows too and a test can look
        // at rows that are not shown.
        const DataTableModel& modelo = Grade().Modelo();
        return {modelo.Valor(linha, 0).toBool(), modelo.Valor(linha, 1).toBool()};
    }
    // Only a current cell, nothing selected.
    void SoAtual(int linha)
    {
        // The selection is emptied before the current cell moves, and NoUpdate keeps the move from
        // selecting anything. The commands then act on the current row alone.
        Grade().selectionModel()->clearSelection();
        Grade().selectionModel()->setCurrentIndex(Grade().IndiceVista(linha, ColunaDe(0)),
                                                  QItemSelectionModel::NoUpdate);
    }
    void Executar(quint16 comando) { Vista().OnCommand(comando); }
    bool Salvar() { return doc->DoFileSave(); }
    ScriptedPrompt& Prompt() { return m_prompt.Script(); }

    // Row r of the model against row f of the fixture: every value and flag.
    ::testing::AssertionResult LinhaIgual(std::size_t r, const CDados_Ameldo& fixture, std::size_t f) const
    {
        // at throws for an index out of range, so a row missing from either side ends the test
        // instead of reading past the end.
        const dadoLinha& p = *doc->m_Dados.m_Linhas.at(r);
        const dadoLinha& q = *fixture.m_Linhas.at(f);
        // For m_ValoresEq only the sizes are compared, so changed contents there would go
        // unnoticed.
        if (p.m_Valores != q.m_Valores || p.m_Textos != q.m_Textos || p.m_bNaoConsiderado != q.m_bNaoConsiderado ||
            p.m_bMarcado != q.m_bMarcado || p.m_ValoresEq.size() != q.m_ValoresEq.size())
            return ::testing::AssertionFailure() << "row " << r << " is not the fixture's row " << f;
        return ::testing::AssertionSuccess();
    }
    void EsperarAjustesInvalidos() const
    {
        const dadoModelo& m = doc->m_Modelo;
        EXPECT_EQ(m.m_RL.Calculado, 0);
        EXPECT_EQ(m.m_RNA.Calculado, 0);
        EXPECT_EQ(m.m_DEA.Calculado, 0);
        EXPECT_EQ(m.m_RNL.Calculado, 0);
        // The user's ranking option ("Seleção do Modelo") is not a fit.
        EXPECT_TRUE(m.m_Opcoes.SeleMod);
    }

    // Declared first and therefore destroyed last, which keeps the temporary folder while the
    // other members go.
    TempEnvironmentGuard m_env;
    ScopedPrompt m_prompt;
    std::unique_ptr<ShellContext> m_shell;
    std::unique_ptr<CMainFrame> m_main;
    std::shared_ptr<MdiWindowFactory> factory;
    std::shared_ptr<InMemoryModelFileStore> files;
    CallLog log;
    // Reads null as soon as the document is deleted. TearDown depends on this to skip its checks
    // and to delete at most once.
    QPointer<CAmeldoDoc> doc;
    std::unique_ptr<RecordingView> view;
    QPointer<CChildFrame> outra;
};

TEST_F(DataOperationWindow, OpensReadOnlyWithTheChecksAndTheVariables)
{
    CFilterBarGridFrame* frame = Abrir();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Moldura()->isMaximized());
    // The frame must report this same view as its active one.
    EXPECT_EQ(Moldura()->GetActiveView(), &Vista());
    // The grid works on the view's own table of variables, not on a copy.
    EXPECT_EQ(Grade().m_pVariaveis, &Vista().m_Variaveis);
    EXPECT_FALSE(Vista().m_bModificado);
    EXPECT_FALSE(Vista().m_bDadosAlterados);
    EXPECT_EQ(Vista().m_nLinhas, 5);

    const DataTableModel& modelo = Grade().Modelo();
    // Two checks and four variables. There is no Id column here, unlike the seven columns of the
    // data sheet pane.
    ASSERT_EQ(modelo.ColunaCount(), 6);
    EXPECT_EQ(Grade().columnWidth(0), 24);
    EXPECT_EQ(Grade().columnWidth(1), 24);
    EXPECT_EQ(Grade().columnWidth(ColunaDe(0)), 120); // A's own width
    // B's 80, widened where the filter's prompt would be cut.
    EXPECT_GE(Grade().columnWidth(ColunaDe(1)), 80);
    EXPECT_LT(Grade().fontMetrics().horizontalAdvance(QStringLiteral("<Exibir tudo>")),
              Grade().columnWidth(ColunaDe(1)));
    // Names only, C's disabled mark left to the data editing window.
    const std::array<QString, 4> titulos{"A", "B", "C", "D"};
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(modelo.Coluna(ColunaDe(v)).titulo, titulos[static_cast<std::size_t>(v)]);
    EXPECT_EQ(modelo.Texto(1, ColunaDe(0)), QStringLiteral("2,25"));
    EXPECT_EQ(modelo.Texto(1, ColunaDe(1)), QStringLiteral("Norte"));
    // Each pair is enabled, then marked. Rows 3 and 4 are both disabled, and only row 4 is marked
    // as well.
    EXPECT_EQ(Checks(2), std::make_pair(false, false)); // row 3 disabled
    EXPECT_EQ(Checks(3), std::make_pair(false, true));  // row 4 marked
    EXPECT_EQ(Checks(0), std::make_pair(true, false));

    // Nothing can be typed in, and the filter bar waits under the captions.
    EXPECT_TRUE(modelo.ReadOnly());
    EXPECT_FALSE(modelo.flags(modelo.index(0, ColunaDe(0))) & Qt::ItemIsEditable);
    // The checks cannot be clicked either; they change through the row commands.
    EXPECT_FALSE(modelo.flags(modelo.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(Grade().FilterBar()->BarraVisivel());
    ASSERT_NE(Grade().FilterBar()->Caixa(ColunaDe(3)), nullptr);
    EXPECT_EQ(Grade().FilterBar()->Caixa(ColunaDe(3))->placeholderText(), QStringLiteral("<Exibir tudo>"));
    // A check column has no filter box.
    EXPECT_EQ(Grade().FilterBar()->Caixa(0), nullptr);
    EXPECT_EQ(Grade().currentIndex(), Grade().IndiceVista(0, ColunaDe(0)));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DataOperationWindow, FilterTextsShowTheRowsThatPass)
{
    ASSERT_TRUE(Abrir());
    // Typed into D's box as a user would.
    QLineEdit* caixaD = Grade().FilterBar()->Caixa(ColunaDe(3));
    ASSERT_NE(caixaD, nullptr);
    // The filter follows the keystrokes with no Enter or loss of focus. Afterwards, emptying the
    // box brings the hidden rows back.
    QTest::keyClicks(caixaD, QStringLiteral(">250"));
    EXPECT_EQ(Visiveis(), (std::vector<int>{3, 4, 5}));
    caixaD->clear();
    EXPECT_EQ(Visiveis(), (std::vector<int>{1, 2, 3, 4, 5}));

    Grade().SetFiltro(ColunaDe(1), QStringLiteral("or")); // "Norte", not "Centro" or "Oeste"
    EXPECT_EQ(Visiveis(), (std::vector<int>{2}));
    // Letter case makes no difference in a text filter, which otherwise passes wherever the text
    // occurs.
    Grade().SetFiltro(ColunaDe(1), QStringLiteral("NORTE"));
    EXPECT_EQ(Visiveis(), (std::vector<int>{2}));
    // Two filters: both must pass.
    Grade().SetFiltro(ColunaDe(1), QStringLiteral("e"));
    Grade().SetFiltro(ColunaDe(0), QStringLiteral("<=3"));
    EXPECT_EQ(Visiveis(), (std::vector<int>{1, 2}));
    // An empty text removes a column's filter, so after both calls the five rows are back.
    Grade().SetFiltro(ColunaDe(1), QString());
    Grade().SetFiltro(ColunaDe(0), QString());
    EXPECT_EQ(Visiveis(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(Vista().m_bModificado);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DataOperationWindow, DisablingTheShownRowsLeavesTheHiddenOnesAndInvalidatesTheFitsOnce)
{
    ASSERT_TRUE(Abrir());
    Grade().SetFiltro(ColunaDe(3), QStringLiteral(">250"));
    // Selects what the filter shows, table rows 2 to 4. The hidden rows 0 and 1 must come through
    // the command unchanged.
    Grade().selectAll();
    Prompt().ExpectMessage(kDesabilitar, UserPrompt::Answer::Yes);
    Executar(ID_DADOS_DESABILITAR);
    // Row 3 held a mark before. Disabling takes it away, so the pair is false, false there too.
    for (int r : {2, 3, 4})
        EXPECT_EQ(Checks(r), std::make_pair(false, false)) << r;
    EXPECT_EQ(Checks(0), std::make_pair(true, false));
    EXPECT_EQ(Checks(1), std::make_pair(true, false));
    EXPECT_TRUE(Vista().m_bModificado);
    EXPECT_TRUE(Vista().m_bDadosAlterados);
    EXPECT_TRUE(doc->IsModified());

    ASSERT_TRUE(Salvar());
    // Disabled rows still count in Nd. Only NdConsid drops, to 5 - 3 = 2.
    EXPECT_EQ(doc->m_Modelo.m_RL.Nd, 5);
    EXPECT_EQ(doc->m_Modelo.m_RL.NdConsid, 2);
    for (std::size_t r : {2u, 3u, 4u}) {
        EXPECT_TRUE(doc->m_Dados.m_Linhas[r]->m_bNaoConsiderado) << r;
        EXPECT_FALSE(doc->m_Dados.m_Linhas[r]->m_bMarcado) << r;
    }
    EsperarAjustesInvalidos();
    EXPECT_FALSE(Vista().m_bDadosAlterados);
    EXPECT_FALSE(Vista().m_bModificado);
    // Widths stay the model's: A 120, the others unset.
    EXPECT_EQ(doc->m_Modelo.m_Variaveis.LarguraColuna(0), 120);
    // The grid shows B with a real width, but the model keeps -1, so the save must not write back
    // widths the user never set.
    EXPECT_EQ(doc->m_Modelo.m_Variaveis.LarguraColuna(1), -1);
    // The filter is still there after the save.
    EXPECT_EQ(Visiveis(), (std::vector<int>{3, 4, 5}));

    // A calculation's results saved afterwards stay calculated.
    doc->m_Modelo.m_RL.Calculado = 1;
    doc->m_Modelo.m_Opcoes.SeleMod = true;
    // The update arrives while the grid has nothing pending, as the first save cleared both flags.
    doc->UpdateAllViews(view.get(), ATUALIZA_MODELO);
    doc->SetModifiedFlag(true);
    // With no row changes to write, this save must leave the fit alone. Resetting it on each save
    // would throw away a fresh calculation.
    ASSERT_TRUE(Salvar());
    EXPECT_EQ(doc->m_Modelo.m_RL.Calculado, 1);
    EXPECT_TRUE(doc->m_Modelo.m_Opcoes.SeleMod);
}

TEST_F(DataOperationWindow, DeletingTheShownRowsKeepsEveryValueOfTheOthers)
{
    ASSERT_TRUE(Abrir());
    Grade().SetFiltro(ColunaDe(3), QStringLiteral("<250"));
    ASSERT_EQ(Visiveis(), (std::vector<int>{1, 2}));
    Grade().selectAll();
    // No: nothing changes.
    Prompt().ExpectMessage(kExcluirSelecionados, UserPrompt::Answer::No);
    Executar(ID_DADOS_EXCLUIR);
    EXPECT_EQ(Grade().Modelo().LinhaCount(), 5);
    EXPECT_FALSE(Vista().m_bModificado);
    EXPECT_FALSE(doc->IsModified());

    Prompt().ExpectMessage(kExcluirSelecionados, UserPrompt::Answer::Yes);
    Executar(ID_DADOS_EXCLUIR);
    EXPECT_EQ(Grade().Modelo().LinhaCount(), 3);
    // Three rows remain in the table, but each fails <250, so the list of shown rows is empty
    // while LinhaCount is 3.
    EXPECT_TRUE(Visiveis().empty());
    ASSERT_TRUE(Salvar());

    dadoModelo modelo;
    CDados_Ameldo fixture;
    FillCalculatedFiveRowModel(modelo, fixture);
    EXPECT_EQ(doc->m_Modelo.m_RL.Nd, 3);
    // Rows 1, 2 and 5 were considered. With 1 and 2 deleted, only old row 5 still counts.
    EXPECT_EQ(doc->m_Modelo.m_RL.NdConsid, 1);
    // Saved row r must equal fixture row r + 2 in numbers, texts and flags, so the columns the
    // window does not let one edit survive as well.
    for (std::size_t r = 0; r < 3; ++r)
        EXPECT_TRUE(LinhaIgual(r, fixture, r + 2));
    EsperarAjustesInvalidos();
    // The rows to evaluate are not this window's.
    ASSERT_EQ(doc->m_Dados.m_LinhasProj.size(), 2u);
    // The evaluation rows live in a list of their own, which deleting data rows must not touch.
    EXPECT_EQ(doc->m_Dados.m_LinhasProj[1]->m_Valores, fixture.m_LinhasProj[1]->m_Valores);
}

TEST_F(DataOperationWindow, ReEnablingTheCurrentRowAsksAndClearsItsMark)
{
    ASSERT_TRUE(Abrir());
    SoAtual(3); // row 4: disabled and marked
    Prompt().ExpectMessage(kReconsiderar, UserPrompt::Answer::Yes);
    Executar(ID_DADOS_RECONSIDERAR);
    // Reconsidering sets the enabled check and clears the mark together.
    EXPECT_EQ(Checks(3), std::make_pair(true, false));
    // The other rows, untouched, keep what they had.
    EXPECT_EQ(Checks(2), std::make_pair(false, false));

    SoAtual(2);
    Prompt().ExpectMessage(kReconsiderar, UserPrompt::Answer::Yes);
    Executar(ID_DADOS_RECONSIDERAR);
    EXPECT_EQ(Checks(2), std::make_pair(true, false));

    // Deleting the current row names it.
    SoAtual(4);
    // The question uses the 1-based number, so index 4 is asked about as 5. With a selection the
    // text is the general one instead.
    Prompt().ExpectMessage(QStringLiteral("Deseja excluir o dado 5 ?"), UserPrompt::Answer::Yes);
    Executar(ID_DADOS_EXCLUIR);
    ASSERT_TRUE(Salvar());
    EXPECT_EQ(doc->m_Modelo.m_RL.Nd, 4);
    // Rows 3 and 4 were enabled again, so five were considered before row 5 was deleted and four
    // are left, equal to Nd.
    EXPECT_EQ(doc->m_Modelo.m_RL.NdConsid, 4);
    EXPECT_FALSE(doc->m_Dados.m_Linhas[3]->m_bMarcado);
}

TEST_F(DataOperationWindow, RowCommandsNeedMoreThanOneRow)
{
    ASSERT_TRUE(Abrir());
    DataTableModel& modelo = Grade().Modelo();
    for (quint16 id : {ID_DADOS_EXCLUIR, ID_DADOS_RECONSIDERAR, ID_DADOS_DESABILITAR}) {
        // The view writes its answer into this object, and true from OnUpdateCommand means that it
        // handled the id.
        CmdUi ui(id);
        EXPECT_TRUE(Vista().OnUpdateCommand(id, ui));
        EXPECT_TRUE(ui.IsEnabled()) << id;
    }
    // Rows are taken straight from the table rather than by the delete command, so no question is
    // asked and m_bModificado stays false for the check at the end.
    while (modelo.LinhaCount() > 1)
        modelo.RemoverLinha(0);
    for (quint16 id : {ID_DADOS_EXCLUIR, ID_DADOS_RECONSIDERAR, ID_DADOS_DESABILITAR}) {
        CmdUi ui(id);
        Vista().OnUpdateCommand(id, ui);
        EXPECT_FALSE(ui.IsEnabled()) << id;
        Executar(id); // nothing asked, nothing done
    }
    EXPECT_EQ(modelo.LinhaCount(), 1);
    EXPECT_FALSE(Vista().m_bModificado);
}

TEST_F(DataOperationWindow, AnUnmodifiedGridFollowsAReorderAndDeletesOntoTheRightVariables)
{
    // The model is refilled before the window opens, so the grid loads the order A, B, C, D
    // without a fit.
    SemAjusteDependenteA(doc->m_Modelo, doc->m_Dados);
    ASSERT_TRUE(Abrir());
    Grade().SetFiltro(ColunaDe(3), QStringLiteral(">250")); // on D

    // The model changes first and the views are told afterwards, as after a calculation. Having no
    // edits pending, the grid reloads in the new order.
    MoverAParaOFim(doc->m_Modelo, doc->m_Dados);
    RegressaoCalculada(doc->m_Modelo);
    doc->UpdateAllViews(view.get(), ATUALIZA_MODELO);
    const DataTableModel& modelo = Grade().Modelo();
    ASSERT_EQ(modelo.ColunaCount(), 6);
    const std::array<QString, 4> titulos{"B", "C", "D", "A"};
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(modelo.Coluna(ColunaDe(v)).titulo, titulos[static_cast<std::size_t>(v)]);
    // The filter went with D, now the third variable.
    EXPECT_EQ(Grade().Filtros(), (std::map<int, QString>{{ColunaDe(2), QStringLiteral(">250")}}));
    EXPECT_EQ(Visiveis(), (std::vector<int>{3, 4, 5}));
    // Row 1 does not pass >250, so the filter has to go before that row can be made current.
    Grade().SetFiltro(ColunaDe(2), QString());

    SoAtual(0);
    Prompt().ExpectMessage(QStringLiteral("Deseja excluir o dado 1 ?"), UserPrompt::Answer::Yes);
    Executar(ID_DADOS_EXCLUIR);
    ASSERT_TRUE(Salvar());

    dadoModelo reordenado;
    CDados_Ameldo fixture;
    SemAjusteDependenteA(reordenado, fixture);
    // The expected model goes through the same reorder, so the comparison is made in the new
    // variable order.
    MoverAParaOFim(reordenado, fixture);
    EXPECT_EQ(doc->m_Modelo.m_Variaveis.Nome, reordenado.m_Variaveis.Nome);
    ASSERT_EQ(doc->m_Modelo.m_RL.Nd, 4);
    // The first row was deleted, so saved row 0 is compared with fixture row 1 and so on.
    for (std::size_t r = 0; r < 4; ++r)
        EXPECT_TRUE(LinhaIgual(r, fixture, r + 1));
    EXPECT_EQ(doc->m_Modelo.m_RL.Calculado, 0); // a row went: the fit is gone
}

TEST_F(DataOperationWindow, AModifiedGridIsNotWrittenIntoAReorderedModel)
{
    SemAjusteDependenteA(doc->m_Modelo, doc->m_Dados);
    ASSERT_TRUE(Abrir());
    SoAtual(0);
    Prompt().ExpectMessage(QStringLiteral("Deseja excluir o dado 1 ?"), UserPrompt::Answer::Yes);
    // Leaves a deletion pending in the grid, still in the old order A, B, C, D.
    Executar(ID_DADOS_EXCLUIR);

    MoverAParaOFim(doc->m_Modelo, doc->m_Dados);
    // The update must not reload the grid now, as that would silently drop the pending deletion.
    doc->UpdateAllViews(view.get(), ATUALIZA_MODELO);
    EXPECT_EQ(Grade().Modelo().Coluna(ColunaDe(0)).titulo, QStringLiteral("A")); // kept until the save

    Prompt().ExpectMessage(QStringLiteral("A estrutura das variáveis do modelo mudou"), UserPrompt::Answer::Ok);
    // The save reports success, yet the grid's rows are not written: in the old order, A's numbers
    // would land under another variable.
    ASSERT_TRUE(Salvar());
    dadoModelo reordenado;
    CDados_Ameldo fixture;
    SemAjusteDependenteA(reordenado, fixture);
    MoverAParaOFim(reordenado, fixture);
    // Still five rows, so the pending deletion was dropped together with the rest of the grid's
    // edits.
    ASSERT_EQ(doc->m_Modelo.m_RL.Nd, 5);
    for (std::size_t r = 0; r < 5; ++r)
        EXPECT_TRUE(LinhaIgual(r, fixture, r));
    // Reloaded: the model as it is now, nothing pending.
    EXPECT_EQ(Grade().Modelo().Coluna(ColunaDe(0)).titulo, QStringLiteral("B"));
    EXPECT_EQ(Grade().Modelo().LinhaCount(), 5);
    EXPECT_FALSE(Vista().m_bModificado);
    EXPECT_FALSE(Vista().m_bDadosAlterados);
}

TEST_F(DataOperationWindow, ClosingAModifiedWindowAsks)
{
    ASSERT_TRUE(Abrir());
    SoAtual(0);
    Prompt().ExpectMessage(kDesabilitar, UserPrompt::Answer::Yes);
    Executar(ID_DADOS_DESABILITAR);

    Prompt().ExpectMessage(kOperarSalvar, UserPrompt::Answer::Cancel);
    // Cancel refuses the close. The window, its pending edit and the document's modified flag must
    // all remain.
    EXPECT_FALSE(Moldura()->close());
    // Runs deferred deletions, so a window that was wrongly scheduled to go would be gone before
    // the next check.
    Drain();
    ASSERT_TRUE(Moldura());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(Vista().m_bModificado);

    Prompt().ExpectMessage(kOperarSalvar, UserPrompt::Answer::No);
    EXPECT_TRUE(Moldura()->close());
    Drain();
    EXPECT_FALSE(doc->m_pFrameOperarDados);
    EXPECT_FALSE(doc->m_pViewOperarDados);
    // Answering No writes no file, and the disabled row never reaches the model, which is compared
    // with a fresh fixture below.
    EXPECT_TRUE(files->writes.empty());
    // The edit had marked the document as modified; dropping it must clear that flag again.
    EXPECT_FALSE(doc->IsModified());
    dadoModelo modelo;
    CDados_Ameldo fixture;
    FillCalculatedFiveRowModel(modelo, fixture);
    EXPECT_TRUE(SameModel(doc->m_Modelo, doc->m_Dados, modelo, fixture));
}

TEST_F(DataOperationWindow, YesWritesAndClosesAndThePointersGoWithTheWindow)
{
    ASSERT_TRUE(Abrir());
    // Tracks the first window itself: it is compared after the second open and must turn null
    // after the close.
    QPointer<QWidget> primeira = doc->m_pFrameOperarDados;
    ASSERT_TRUE(Abrir()); // one window per model
    EXPECT_EQ(doc->m_pFrameOperarDados, primeira);
    // Counted in the MDI area as well, since equal pointers alone would not reveal a second window
    // left beside the first.
    EXPECT_EQ(m_main->MdiArea()->findChildren<CFilterBarGridFrame*>().size(), 1);

    SoAtual(0);
    Prompt().ExpectMessage(kDesabilitar, UserPrompt::Answer::Yes);
    Executar(ID_DADOS_DESABILITAR);
    Prompt().ExpectMessage(kOperarSalvar, UserPrompt::Answer::Yes);
    EXPECT_TRUE(Moldura()->close());
    Drain();
    EXPECT_FALSE(primeira);
    EXPECT_FALSE(doc->m_pFrameOperarDados);
    EXPECT_FALSE(doc->m_pViewOperarDados);
    // One write for the one close, carrying the disabled row into the model before the window
    // goes.
    ASSERT_EQ(files->writes.size(), 1u);
    EXPECT_TRUE(doc->m_Dados.m_Linhas[0]->m_bNaoConsiderado);
    EXPECT_FALSE(doc->IsModified());

    // Unmodified: closes without a question.
    ASSERT_TRUE(Abrir());
    // No answer is scripted, because a window with nothing pending has nothing to ask.
    EXPECT_TRUE(Moldura()->close());
    Drain();
    EXPECT_FALSE(doc->m_pFrameOperarDados);
}

TEST_F(DataOperationWindow, AModelWithoutRowsShowsOneConsideredRow)
{
    // The counters are zeroed together with the rows, to keep the model consistent before the
    // window reads it.
    doc->m_Dados.DeleteRows(true, false);
    doc->m_Modelo.m_RL.Nd = 0;
    doc->m_Modelo.m_RL.NdConsid = 0;
    ASSERT_TRUE(Abrir());
    EXPECT_EQ(Grade().Modelo().LinhaCount(), 1);
    EXPECT_EQ(Checks(0), std::make_pair(true, false));
    // The row exists only in the grid, so it counts as a pending change from the moment the window
    // opens, before the user does anything.
    EXPECT_TRUE(Vista().m_bModificado);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(Salvar());
    // The save turns the grid's row into a real one, and both counters go from 0 to 1.
    EXPECT_EQ(doc->m_Modelo.m_RL.Nd, 1);
    EXPECT_EQ(doc->m_Modelo.m_RL.NdConsid, 1);
}

} // namespace
