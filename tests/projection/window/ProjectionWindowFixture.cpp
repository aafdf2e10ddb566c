/*
 * Builds a main window, a document on an in-memory store and a projection that counts its runs,
 * and gives tests the steps to open and drive the projection window. The document gets its window
 * factory from the program's own services, so the shell must exist first. Store, shell hooks and
 * view write to one log, which Logou and Hints search by whole line. The recording pages likewise
 * share the fixture's PageRecord. Work may be posted rather than done at once, so Abrir drains the
 * event loop before it looks up the frame.
 */
#include "ProjectionWindowFixture.h"

#include "../../core/projection/EngineFixture.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/MdiWindowFactory.h"
#include "app/ShellContext.h"
#include "app/program/ProgramServices.h"
#include "document/CAmeldoDoc.h"
#include "document/commands/DataVariableCommands.h"
#include "kit/PropertyEditor.h"
#include "kit/PropertyGrid.h"
#include "projection/CProjetarFrame.h"
#include "projection/CProjetarTabView.h"
#include "projection/common/ProjectionWindowOf.h"
#include "shell/CommandIds.h"
#include "shell/TraceLog.h"
#include "support/document/RecordingShellHooks.h"
#include "support/document/RecordingView.h"
#include "support/model/ModelFixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <algorithm>

RecordingDadosPage::RecordingDadosPage(CAmeldoDoc& document, QWidget* parent, PageRecord& record)
    : CProjetarDadosView(document, parent), m_record(record)
{
}

void RecordingDadosPage::ConnectPages(const ProjectionPageLinks& links)
{
    // Recorded before the base class acts on the links, so the entries keep the order of the
    // calls.
    m_record.links.emplace_back("dados", links);
    CProjetarDadosView::ConnectPages(links);
}

RecordingFormPage::RecordingFormPage(CAmeldoDoc& document, QWidget* parent, PageRecord& record)
    : CProjetarFormView(document, parent), m_record(record)
{
}

void RecordingFormPage::ConnectPages(const ProjectionPageLinks& links)
{
    m_record.links.emplace_back("form", links);
    CProjetarFormView::ConnectPages(links);
}

RecordingGrafPage::RecordingGrafPage(QWidget* parent, PageRecord& record) : QWidget(parent), m_record(record) {}

void RecordingGrafPage::ConnectPages(const ProjectionPageLinks& links)
{
    // There is no base behaviour to forward to: this page is a bare widget that only notes its
    // links.
    m_record.links.emplace_back("graf", links);
}

void ProjectionWindow::SetUp()
{
    PinnedSeparators::SetUp();
    SetTraceFolderForTesting(m_env.TempPath().toStdString());
    m_shell = std::make_unique<ShellContext>();
    m_main = std::make_unique<CMainFrame>(*m_shell);
    m_main->resize(1200, 800);
    // A fatal failure here leaves SetUp with doc still null. gtest runs TearDown all the same,
    // which is why that checks doc before using it.
    ASSERT_TRUE(m_main->Create());
    m_main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));

    // The program's window creators, the document's other services doubles.
    DocumentServices services;
    services.windows = ProgramServices::MakeDocumentServices(*m_shell).windows;
    factory = std::dynamic_pointer_cast<MdiWindowFactory>(services.windows);
    ASSERT_TRUE(factory);
    files = std::make_shared<InMemoryModelFileStore>(&log);
    // Reads the selection at the moment of the write, so a test can tell whether it was stored
    // before the save. Data without a model is noted as -1.
    files->onWrite = [this](const CDados_Ameldo& dados) {
        neSelecGravado.push_back(dados.m_pModelo ? dados.m_pModelo->m_RL.NeSelec : -1);
    };
    services.files = files;
    services.shell = std::make_shared<RecordingShellHooks>(&log);
    dialogs = std::make_shared<ScriptedDocumentDialogs>();
    services.dialogs = dialogs;
    services.commands = DataVariableCommand::Factories();
    // The QPointer does not own the document; TearDown deletes it. The services are moved in, so
    // tests reach the doubles through the fixture's own shared pointers.
    doc = new CAmeldoDoc(std::move(services));

    enginetest::FillEngineModel(doc->m_Modelo, doc->m_Dados);
    doc->m_Dados.ResetProjectionRows(2);
    // The columns are area, pad and y; y stays 0 because it is the value to be projected.
    doc->m_Dados.m_LinhasProj[0]->m_Valores.head(3) << 100, 2, 0;
    doc->m_Dados.m_LinhasProj[1]->m_Valores.head(3) << 150, 3, 0;
    ASSERT_EQ(doc->m_Modelo.m_RL.Ne, 4);

    doc->SetPathName(m_env.TempPath() + QStringLiteral("/modelo.ald"));
    doc->SetTitle(QStringLiteral("modelo.ald"));
    doc->SetModifiedFlag(false);
    view = std::make_unique<RecordingView>(doc.data(), &log);
    outra = factory->OpenFrame(*doc, [](CAmeldoDoc&, QWidget* parent) { return new QWidget(parent); });
    ASSERT_TRUE(outra);
    projection = std::make_unique<ScopedRecordingProjection>(*doc);
}

void ProjectionWindow::TearDown()
{
    // Closings still in the queue must finish before the model is checked.
    Drain();
    if (doc) {
        const std::vector<std::string> erros = CheckModelInvariants(doc->m_Modelo, doc->m_Dados);
        EXPECT_TRUE(erros.empty()) << (erros.empty() ? std::string() : erros.front());
    }
    m_prompt->VerifyAllConsumed();
    // An unmodified document gives the closing main window nothing to ask about, now that the
    // script has been verified.
    if (doc)
        doc->SetModifiedFlag(false);
    // The windows go while the document still exists, and the drain lets their deferred work run.
    // Only then are the view and the document deleted. If the document is already gone, the
    // QPointer reads null and the delete does nothing.
    m_main.reset();
    Drain();
    view.reset();
    delete doc.data();
    projection.reset();
    m_shell.reset();
    SetTraceFolderForTesting({});
    PinnedSeparators::TearDown();
}

// Replaces the whole registry, so with comGrafico false no graph page is registered at all.
void ProjectionWindow::UsarPaginasGravadoras(bool comGrafico)
{
    ProjectionPageRegistry paginas;
    paginas.Register(QString::fromLatin1(ProjectionPageRegistry::kDados), [this](CAmeldoDoc& d, QWidget* parent) {
        record.made.push_back("dados");
        return new RecordingDadosPage(d, parent, record);
    });
    paginas.Register(QString::fromLatin1(ProjectionPageRegistry::kForm), [this](CAmeldoDoc& d, QWidget* parent) {
        record.made.push_back("form");
        return new RecordingFormPage(d, parent, record);
    });
    if (comGrafico)
        paginas.Register(QString::fromLatin1(ProjectionPageRegistry::kGraf), [this](CAmeldoDoc&, QWidget* parent) {
            record.made.push_back("graf");
            return new RecordingGrafPage(parent, record);
        });
    doc->Services().projectionPages = std::make_shared<ProjectionPageRegistry>(std::move(paginas));
}

void ProjectionWindow::Drain()
{
    DrainProjectionEvents();
}

CProjetarFrame* ProjectionWindow::Abrir()
{
    doc->OnCommand(ID_PROJETAR);
    Drain();
    return Frame();
}

CChildFrame* ProjectionWindow::Moldura() const
{
    return ProjectionChildFrame(doc.data());
}

CProjetarFrame* ProjectionWindow::Frame() const
{
    return ProjectionFrame(doc.data());
}

CProjetarTabView* ProjectionWindow::Tab() const
{
    return ProjectionTabs(doc.data());
}

bool ProjectionWindow::Logou(const std::string& linha) const
{
    return std::find(log.begin(), log.end(), linha) != log.end();
}

int ProjectionWindow::Hints(const std::string& linha) const
{
    return static_cast<int>(std::count(log.begin(), log.end(), linha));
}

// Returns void because the ASSERT macros need it; a failure ends this helper but not the test that
// called it.
void ProjectionWindow::Escolher(PropertyGrid& grade, PropertyGridItem* item, int indice)
{
    ASSERT_TRUE(grade.EditItem(item));
    PropertyEditor* editor = grade.ActiveEditor();
    ASSERT_NE(editor, nullptr);
    QComboBox* combo = editor->ComboBox();
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(indice);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent
    // by hand.
    emit combo->activated(indice);
}
