/*
 * Runs the projection window inside a real main window, over a document whose window factory,
 * projection and report sink come from the program while its file store, shell hooks and dialogs
 * are doubles. Actions go in through the document's command, the toolbar or key events, and most
 * then drain the event loop so that a test sees settled state. The accessors look the window up
 * from the document on each call, so nothing stale is held after it closes. A Qt message handler
 * gathers editor warnings throughout, and the teardown fails on what it gathered.
 */
#include "ProjectionSafetyFixture.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/MdiWindowFactory.h"
#include "app/ShellContext.h"
#include "app/program/ProgramServices.h"
#include "document/CAmeldoDoc.h"
#include "document/commands/DataVariableCommands.h"
#include "kit/PropertyEditor.h"
#include "kit/PropertyGrid.h"
#include "projection/CProjetarDadosView.h"
#include "projection/CProjetarFormView.h"
#include "projection/CProjetarFrame.h"
#include "projection/CProjetarTabView.h"
#include "projection/common/ProjectionWindowOf.h"
#include "shell/CommandIds.h"
#include "shell/TraceLog.h"
#include "support/document/RecordingShellHooks.h"
#include "support/model/ModelFixtures.h"
#include "support/model/StacklossModel.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Qt calls a message handler on whichever thread logs, so the list is guarded. These are globals
// because the handler is a plain function pointer that carries no object.
std::mutex g_mutex;
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

} // namespace

EditorWarnings::EditorWarnings()
{
    // The handler replaced is kept twice: the member restores it in the destructor, the global
    // lets the static Handler pass messages on.
    m_previous = qInstallMessageHandler(&EditorWarnings::Handler);
    g_previous = m_previous;
}

EditorWarnings::~EditorWarnings()
{
    qInstallMessageHandler(m_previous);
}

QStringList EditorWarnings::Take()
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    QStringList taken;
    // The swap leaves the shared list empty, so the next call returns only what came in between.
    taken.swap(g_warnings);
    return taken;
}

void EditorWarnings::Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // An editor closed twice, or by a view it does not belong to.
    if (message.contains(QStringLiteral("closeEditor")) || message.contains(QStringLiteral("commitData"))) {
        // The lock ends with this block, so the chained handler below runs without it.
        const std::lock_guard<std::mutex> lock(g_mutex);
        g_warnings << message;
    }
    if (g_previous)
        g_previous(type, context, message);
}

// A failed ASSERT leaves this method at once with doc still null if it comes before the document
// is made; TearDown checks for that. A test may also call TearDown and SetUp again for a fresh
// window.
void ProjectionSafety::SetUp()
{
    PinnedSeparators::SetUp();
    // Drops what was logged before this run, so it is not charged to the test.
    m_warnings.Take();
    SetTraceFolderForTesting(m_env.TempPath().toStdString());
    m_shell = std::make_unique<ShellContext>();
    m_main = std::make_unique<CMainFrame>(*m_shell);
    m_main->resize(1200, 800);
    ASSERT_TRUE(m_main->Create());
    m_main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));

    // The program's windows and projection, the other services doubles.
    const DocumentServices programa = ProgramServices::MakeDocumentServices(*m_shell);
    DocumentServices services;
    services.windows = programa.windows;
    services.projection = programa.projection;
    services.projectionReport = programa.projectionReport;
    factory = std::dynamic_pointer_cast<MdiWindowFactory>(services.windows);
    ASSERT_TRUE(factory);
    files = std::make_shared<InMemoryModelFileStore>(&log);
    services.files = files;
    services.shell = std::make_shared<RecordingShellHooks>(&log);
    services.dialogs = std::make_shared<ScriptedDocumentDialogs>();
    services.commands = DataVariableCommand::Factories();
    doc = new CAmeldoDoc(std::move(services));

    FillStacklossModel(doc->m_Modelo, doc->m_Dados);
    doc->m_Dados.ResetProjectionRows(2);
    // Variables 0 to 3 in order; the fourth is the one to be estimated and starts at 0. Valor(0,
    // 0) therefore reads 70 and Valor(1, 0) reads 60.
    doc->m_Dados.m_LinhasProj[0]->m_Valores.head(4) << 70, 20, 85, 0;
    doc->m_Dados.m_LinhasProj[1]->m_Valores.head(4) << 60, 22, 88, 0;

    doc->SetPathName(m_env.TempPath() + QStringLiteral("/stackloss.ald"));
    doc->SetTitle(QStringLiteral("stackloss.ald"));
    // Cleared after the filling, so a modified document later means that the test changed it.
    doc->SetModifiedFlag(false);
    view = std::make_unique<RecordingView>(doc.data(), &log);
    outra = factory->OpenFrame(*doc, [](CAmeldoDoc&, QWidget* parent) { return new QWidget(parent); });
    ASSERT_TRUE(outra);
}

void ProjectionSafety::TearDown()
{
    // Pending events may still write to the rows, so they run before the invariants are checked.
    Drain();
    if (doc) {
        const std::vector<std::string> erros = CheckModelInvariants(doc->m_Modelo, doc->m_Dados);
        EXPECT_TRUE(erros.empty()) << (erros.empty() ? std::string() : erros.front());
    }
    m_prompt->VerifyAllConsumed();
    if (doc)
        doc->SetModifiedFlag(false);
    // The order matters: the windows go first, then their queued events, then the view and the
    // document they refer to, and last the shell the main window was built on. The warnings are
    // read after that, so those from closing count too.
    m_main.reset();
    Drain();
    view.reset();
    delete doc.data();
    m_shell.reset();
    SetTraceFolderForTesting({});
    // Every editor of the window was closed once, by the view it belongs to.
    const QStringList warnings = m_warnings.Take();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    PinnedSeparators::TearDown();
}

void ProjectionSafety::Drain()
{
    DrainProjectionEvents();
}

CProjetarFrame* ProjectionSafety::Abrir()
{
    doc->OnCommand(ID_PROJETAR);
    Drain();
    return Frame();
}

CChildFrame* ProjectionSafety::Moldura() const
{
    return ProjectionChildFrame(doc.data());
}

CProjetarFrame* ProjectionSafety::Frame() const
{
    return ProjectionFrame(doc.data());
}

CProjetarTabView* ProjectionSafety::Tab() const
{
    return ProjectionTabs(doc.data());
}

CProjetarFormView* ProjectionSafety::Form() const
{
    CProjetarTabView* tab = Tab();
    return tab ? tab->m_pFormView : nullptr;
}

CProjetarDadosView* ProjectionSafety::Dados() const
{
    CProjetarTabView* tab = Tab();
    return tab ? tab->m_pDadosView : nullptr;
}

// Finds the button by the command id in its action's data. An ASSERT here ends only this helper,
// and the calling test goes on.
void ProjectionSafety::Clicar(quint16 id)
{
    CProjetarFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    QAction* found = nullptr;
    for (QAction* action : frame->EditBar()->actions())
        if (action->data().toInt() == id)
            found = action;
    ASSERT_NE(found, nullptr) << id;
    // Triggering a disabled action does nothing, so without this check the click would be lost
    // silently.
    ASSERT_TRUE(found->isEnabled()) << id;
    found->trigger();
    Drain();
}

// Sends no Enter and does not drain, so the text is left uncommitted in the editor. Selecting
// first makes the keys replace: over 70, typing 65 gives 65 and not 7065.
void ProjectionSafety::Digitar(const QString& text)
{
    CProjetarFormView* form = Form();
    ASSERT_NE(form, nullptr);
    PropertyEditor* editor = form->Items().ActiveEditor();
    ASSERT_NE(editor, nullptr);
    QLineEdit* line = editor->LineEdit();
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, text);
}

void ProjectionSafety::Enter()
{
    CProjetarFormView* form = Form();
    ASSERT_NE(form, nullptr);
    PropertyEditor* editor = form->Items().ActiveEditor();
    // The cast gives both branches one type, as the line edit and the tree are unrelated widget
    // pointers.
    QWidget* target = editor && editor->LineEdit() ? static_cast<QWidget*>(editor->LineEdit())
                                                  : form->Items().Tree();
    QTest::keyClick(target, Qt::Key_Return);
    Drain();
}

double ProjectionSafety::Valor(int item, int variable) const
{
    CProjetarDadosView* dados = Dados();
    // Gives -1 when there is no data page; a cell that is not a number reads as 0.
    return dados ? dados->Cell(item, variable).toDouble() : -1.0;
}

int ProjectionSafety::Itens() const
{
    CProjetarDadosView* dados = Dados();
    // A count is never -1, which tells a missing page from one with no rows.
    return dados ? dados->RowCount() : -1;
}
