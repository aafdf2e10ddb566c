/*
 * Carries the program from its command line to its end and handles the commands that belong to no
 * single window. Run passes the arguments to Start, which lets StartupSequence work through the
 * hooks; if that asks for an event loop, Run enters it, and ShutDown follows in both cases. The
 * router knows this object as its application and reaches HasCommandHandler, OnUpdateCommand and
 * OnCommand. Files from dialogs, the recent list or another instance go through OpenFileByName,
 * which chooses a document template by the kind of path.
 */
#include "app/startup/CAmeldoApp.h"
#include "document/LocalPath.h"

#include "app/CMainFrame.h"
#include "app/DataSheetViewFactory.h"
#include "shell/DocumentFrames.h"
#include "app/RecentFileList.h"
#include "app/ShellContext.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/DocumentBase.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"
#include "app/startup/CAboutDlg.h"
#include "app/startup/DocTemplateRegistry.h"
#include "app/startup/DocumentTypes.h"
#include "app/startup/LayoutReport.h"
#include "app/startup/SiblingImporter.h"
#include "app/startup/SingleInstance.h"
#include "app/startup/SplashWindow.h"
#include "app/startup/StartDialogLauncher.h"
#include "app/startup/StartupHooks.h"
#include "app/startup/StartupSequence.h"
#include "app/startup/TipOfTheDayDialog.h"
#include "document/CAmeldoDoc.h"
#include "document/ExportTarget.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "kit/ribbon/RibbonBar.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabBar>
#include <QTimer>
#include <QUrl>

namespace {

// The five recent-file commands are consecutive, so id minus kFirstRecent is the list index: 57618
// means index 2.
constexpr quint16 kFirstRecent = 57616;
constexpr quint16 kLastRecent = 57620;

// A QPointer turns null when the application object is destroyed, so Current() never returns a
// dangling pointer.
QPointer<CAmeldoApp> g_current;

// The program's own steps: real windows and dialogs.
class ProgramHooks : public StartupHooks
{
public:
    // The hooks are owned by the application they refer to, so the reference outlives its use.
    explicit ProgramHooks(CAmeldoApp& app)
        : m_app(app)
    {
    }

    // Returns null when Create() fails; the half-made frame is then destroyed by its unique_ptr.
    std::unique_ptr<CMainFrame> CreateMainFrame(ShellContext& shell) override
    {
        auto frame = std::make_unique<CMainFrame>(shell);
        // Before Create(): the frame asks it while it makes its panes.
        frame->SetDataSheetViewFactory(m_app.DataSheetFactory());
        if (!frame->Create())
            return nullptr;
        return frame;
    }
    bool OpenFile(const QString& path) override { return m_app.OpenFileByName(path); }
    void ShowMessage(const QString& text) override
    {
        Prompt().Message(text, UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
    }
    void ShowTip() override { m_app.OnTipOfTheDay(); }
    void RunStartDialog() override
    {
        // The launcher is optional; without one this step does nothing.
        if (StartDialogLauncher* launcher = m_app.StartDialog())
            launcher->Run();
    }
    void ShowSplash() override { SplashWindow::ShowSplash(nullptr); }

private:
    CAmeldoApp& m_app;
};

} // namespace

CAmeldoApp::CAmeldoApp(ShellContext& shell, QObject* parent)
    : QObject(parent)
    , m_shell(shell)
    , m_templates(std::make_unique<DocTemplateRegistry>())
    , m_instance(std::make_unique<SingleInstance>())
{
    // The latest application object constructed becomes the current one.
    g_current = this;
    m_shell.Router().SetApplication(this);
    connect(m_templates.get(), &DocTemplateRegistry::DocumentsChanged, this,
            &CAmeldoApp::DocumentsChanged);
    // A path handed over by another instance. The window comes to the front first, so any message
    // from opening the file appears over it; an empty path only brings the window forward.
    connect(m_instance.get(), &SingleInstance::FileReceived, this, [this](const QString& path) {
        if (m_mainFrame) {
            m_mainFrame->raise();
            m_mainFrame->activateWindow();
        }
        OpenFileByName(path);
    });
}

// Harmless after Run has already shut down: the frame is gone by then, and only the splash is
// hidden again.
CAmeldoApp::~CAmeldoApp()
{
    ShutDown();
}

CAmeldoApp* CAmeldoApp::Current()
{
    return g_current.data();
}

// Must come before Start, which installs ProgramHooks when none are set. Tests or other hosts can
// replace the real windows this way.
void CAmeldoApp::SetHooks(std::unique_ptr<StartupHooks> hooks)
{
    m_hooks = std::move(hooks);
}

// Without an importer, OpenConverted tells the user so and opens nothing.
void CAmeldoApp::SetSiblingImporter(std::shared_ptr<SiblingImporter> importer)
{
    m_importer = std::move(importer);
}

// Read when ProgramHooks creates the main frame, so it has to be set before Start.
void CAmeldoApp::SetDataSheetViewFactory(std::shared_ptr<DataSheetViewFactory> factory)
{
    m_dataSheetFactory = std::move(factory);
}

void CAmeldoApp::SetStartDialog(std::shared_ptr<StartDialogLauncher> launcher)
{
    m_startDialog = std::move(launcher);
}

// Takes ownership; a frame held before is destroyed.
void CAmeldoApp::SetMainFrame(std::unique_ptr<CMainFrame> frame)
{
    m_mainFrame = std::move(frame);
}

// Gives ownership away. The application then has no main frame, and ShutDown will not close it.
std::unique_ptr<CMainFrame> CAmeldoApp::TakeMainFrame()
{
    return std::move(m_mainFrame);
}

CAmeldoDoc* CAmeldoApp::CurrentDoc() const
{
    return m_shell.CurrentDoc();
}

int CAmeldoApp::Run(int argc, char* argv[])
{
    QStringList arguments;
    // Kept byte for byte: a file name given on the command line need not be
    // UTF-8.
    for (int i = 0; i < argc; ++i)
        arguments.push_back(PathText(std::string_view(argv[i])));
    return Run(arguments);
}

// Does everything up to the event loop. Returns true when the caller should enter the loop;
// otherwise exitCode is the program's result.
bool CAmeldoApp::Start(const QStringList& arguments, int& exitCode)
{
    if (!m_hooks)
        m_hooks = std::make_unique<ProgramHooks>(*this);
    const StartupSequence::Result result = StartupSequence(*this, *m_hooks).Run(arguments);
    exitCode = result.exitCode;
    if (result.runEventLoop && m_mainFrame && !m_cmdInfo.m_strReportLayout.isEmpty())
        InstallLayoutReport(m_cmdInfo.m_strReportLayout);
    return result.runEventLoop;
}

// Needs a main frame, which Start has checked. Each signal restarts one single-shot timer, so a
// burst of changes gives one write, 300 ms after the last of them.
void CAmeldoApp::InstallLayoutReport(const QString& path)
{
    // Rewritten shortly after each change, once the windows have settled.
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(300);
    // The frame may have been destroyed or given away before the timer fires, so it is tested
    // again here.
    connect(timer, &QTimer::timeout, this, [this, path] {
        if (m_mainFrame)
            LayoutReport::Write(*m_mainFrame, path);
    });
    connect(this, &CAmeldoApp::DocumentsChanged, timer, qOverload<>(&QTimer::start));
    connect(m_mainFrame->MdiArea(), &QMdiArea::subWindowActivated, timer, qOverload<>(&QTimer::start));
    // Another tab shows other controls: a script looking for one finds it.
    if (const RibbonBar* ribbon = m_mainFrame->Ribbon(); ribbon && ribbon->Tabs())
        connect(ribbon->Tabs(), &QTabBar::currentChanged, timer, qOverload<>(&QTimer::start));
    // Writes a first report even if nothing changes after start-up.
    timer->start();
}

// ShutDown runs on both ways out, so an early end also closes what start-up had opened.
int CAmeldoApp::Run(const QStringList& arguments)
{
    int exitCode = 0;
    if (!Start(arguments, exitCode)) {
        ShutDown();
        return exitCode;
    }
    exitCode = QApplication::exec();
    ShutDown();
    return exitCode;
}

// May be called more than once. The window is closed before it is destroyed, because closing is
// when it saves its state.
void CAmeldoApp::ShutDown()
{
    SplashWindow::HideSplash();
    // The main window saved its theme, bars and layout when it closed; one
    // that was never closed (start-up ended early) is closed now.
    if (m_mainFrame && m_mainFrame->isVisible())
        m_mainFrame->close();
    m_mainFrame.reset();
}

// Null when there is no main frame; otherwise the document that the registry finds for the MDI
// area.
DocumentBase* CAmeldoApp::ActiveDocument() const
{
    return m_mainFrame ? DocTemplateRegistry::ActiveDocument(m_mainFrame->MdiArea()) : nullptr;
}

// Asks for an existing file, with the filter chosen by m_nFilterIndex. On cancel it returns false
// and leaves path as it was.
bool CAmeldoApp::PromptForFileName(QString& path)
{
    UserPrompt::FileRequest request;
    request.title = QStringLiteral("Abrir");
    const OpenFilters filters = GetOpenFilters(m_nFilterIndex);
    request.nameFilters = filters.names;
    request.selectedFilter = filters.selected;
    request.mustExist = true;
    const UserPrompt::FileAnswer answer = Prompt().OpenFile(request);
    if (answer.Cancelled())
        return false;
    path = answer.path;
    return true;
}

// Has the importer write a model file from source, then opens that result as a model. False when
// there is no importer, when the import returns 0, or when no file name or model template is
// available.
bool CAmeldoApp::OpenConverted(const QString& source)
{
    if (!m_importer) {
        Prompt().Message(StringTable::Get(332), UserPrompt::Icon::Warning,
                         UserPrompt::Buttons::Ok);
        return false;
    }
    QString converted;
    {
        // Working objects of the converter only.
        dadoModelo record;
        // Declared after record so that it is destroyed first, while its m_pModel still points to
        // a living object.
        CDados_Ameldo data;
        data.m_pModelo = &record;
        if (m_importer->ImportSiblingModel(record, data, source, converted) == 0)
            return false;
    }
    if (converted.isEmpty() || !m_pModelDocTemplate)
        return false;
    // The second argument is true for models and false for reports, which stay out of the recent
    // files.
    return m_pModelDocTemplate->OpenDocumentFile(converted, true) != nullptr;
}

// The common way in for every file. Returns true when a document was opened; a missing spreadsheet
// or report template is reported to the user, a missing model template is not.
bool CAmeldoApp::OpenFileByName(const QString& path)
{
    if (path.isEmpty())
        return false;
    switch (ClassifyPath(path)) {
    case PathKind::Model:
        return m_pModelDocTemplate && m_pModelDocTemplate->OpenDocumentFile(path, true);
    case PathKind::Spreadsheet:
        if (!m_pXlsDocTemplate) {
            Prompt().Message(QStringLiteral("Formato de arquivo inválido!"),
                             UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
            return false;
        }
        return m_pXlsDocTemplate->OpenDocumentFile(path, false) != nullptr;
    case PathKind::Report:
        // Reports never enter the recent files, which list models.
        if (!m_pRtfDocTemplate) {
            Prompt().Message(QStringLiteral("Formato de arquivo inválido!"),
                             UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
            return false;
        }
        return m_pRtfDocTemplate->OpenDocumentFile(path, false) != nullptr;
    case PathKind::Sibling:
        return OpenConverted(path);
    }
    // Reached when the path's kind is none of the cases above.
    return false;
}

// Sets the dialog's filter, asks for a file and opens it. With velkorOnly, whatever is not a model
// goes straight to the converter, even a spreadsheet or report that OpenFileByName would open
// directly.
void CAmeldoApp::OpenChosenFile(int filterIndex, bool velkorOnly)
{
    m_nFilterIndex = filterIndex;
    QString path;
    if (!PromptForFileName(path))
        return;
    if (velkorOnly && ClassifyPath(path) != PathKind::Model) {
        OpenConverted(path);
        return;
    }
    OpenFileByName(path);
}

void CAmeldoApp::OnFileNew()
{
    if (m_pModelDocTemplate)
        m_pModelDocTemplate->OpenNewDocument();
}

void CAmeldoApp::OnFileOpen()
{
    OpenChosenFile(0, false);
}

void CAmeldoApp::OnImportSpreadsheet()
{
    OpenChosenFile(kSpreadsheetImportPosition, false);
}

void CAmeldoApp::OnImportVelkor()
{
    OpenChosenFile(1, true);
}

void CAmeldoApp::OnOpenRecentFile(int index)
{
    RecentFileList& recent = m_shell.RecentFiles();
    // Copied out first, since opening the file may change the list. An empty path means there is
    // no such entry.
    const QString path = recent.At(index);
    if (path.isEmpty())
        return;
    // A listed file that no longer opens leaves the list.
    if (!OpenFileByName(path)) {
        // Searched again by path, not by index, so the right entry goes even if the list has
        // shifted meanwhile.
        for (int i = 0; i < recent.Count(); ++i)
            if (recent.At(i) == path) {
                recent.Remove(i);
                break;
            }
    }
}

void CAmeldoApp::OnFileClose()
{
    DocumentBase* document = ActiveDocument();
    // SaveModified returning false means that the document must stay open, so none of its windows
    // is closed.
    if (!document || !document->SaveModified())
        return;
    // Asked once for the whole document: its last window must not ask again.
    document->SetModifiedFlag(false);
    for (QMdiSubWindow* frame : DocumentFrames::Of(document))
        frame->close();
}

void CAmeldoApp::OnFileSave()
{
    // Only models are saved here; with another kind of document active, or none, the command does
    // nothing.
    auto* model = qobject_cast<CAmeldoDoc*>(ActiveDocument());
    if (!model)
        return;
    model->DoFileSave();
}

void CAmeldoApp::OnFileSaveAs()
{
    auto* model = qobject_cast<CAmeldoDoc*>(ActiveDocument());
    if (!model)
        return;
    const QFileInfo current(model->GetPathName());
    // A model never saved is proposed as its title plus ".ald", with no folder. One that has a
    // path is proposed under its present file name in its present folder.
    UserPrompt::FileRequest request = UserPrompt::ModelSaveRequest(
        model->GetPathName().isEmpty() ? model->GetTitle() + QStringLiteral(".ald") : current.fileName());
    request.title = QStringLiteral("Salvar como");
    request.folder = model->GetPathName().isEmpty() ? QString() : current.absolutePath();
    const UserPrompt::FileAnswer answer = Prompt().SaveFile(request);
    if (answer.Cancelled())
        return;
    const QString path = answer.path;
    // Another open model's file is that model's to write.
    if (DocumentBase* open = Templates().FindOpen(path); open && open != model) {
        Prompt().Message(QString::fromStdWString(OpenModelRefusal(path.toStdWString())), UserPrompt::Icon::Error,
                         UserPrompt::Buttons::Ok);
        return;
    }
    // The new name is taken after the write has succeeded, so a failed save leaves the document
    // under its old name.
    if (!model->OnSaveDocument(path))
        return;
    model->TakeSavedName(path);
    // The windows still show the old title until this call; the signal then lets listeners such as
    // the layout report follow.
    DocumentFrames::Retitle(model);
    emit DocumentsChanged();
}

void CAmeldoApp::OnWindowNew()
{
    DocumentBase* document = ActiveDocument();
    if (!document)
        return;
    DocTemplate* docTemplate = qobject_cast<CAmeldoDoc*>(document) ? m_pModelDocTemplate : nullptr;
    for (DocTemplate* t : {m_pRtfDocTemplate, m_pXlsDocTemplate})
        if (!docTemplate && t)
            docTemplate = t;
    if (docTemplate)
        docTemplate->CreateFrame(*document);
}

// Built on first use, because a QPrinter needs the QApplication to exist. It is one object for the
// whole run, so choices made in the print setup are still there next time.
QPrinter& CAmeldoApp::SharedPrinter()
{
    static QPrinter printer;
    return printer;
}

void CAmeldoApp::OnFilePrintSetup()
{
    QPrintDialog dialog(&SharedPrinter(), m_mainFrame.get());
    Prompt().RunDialog(dialog);
}

void CAmeldoApp::OnAppAbout()
{
    CAboutDlg dialog(m_mainFrame.get());
    Prompt().RunDialog(dialog);
}

// Also called by the start-up hook, so the tip looks the same at start and from the menu.
void CAmeldoApp::OnTipOfTheDay()
{
    TipOfTheDayDialog dialog(m_shell.DataDir() / "tips.txt", m_mainFrame.get());
    Prompt().RunDialog(dialog);
}

void CAmeldoApp::OnHelpFinder()
{
    const std::filesystem::path guide = m_shell.UserGuidePath();
    std::error_code error;
    const QString where = QDir::toNativeSeparators(PathText(guide));
    // The error_code overload does not throw, so an unreadable folder counts as a missing guide.
    if (!std::filesystem::is_regular_file(guide, error)) {
        Prompt().Message(QStringLiteral("O guia do usuário não foi encontrado. Ele acompanha o programa em:\n%1")
                             .arg(where),
                         UserPrompt::Icon::Information, UserPrompt::Buttons::Ok);
        return;
    }
    // Told when the desktop's opener has given its answer: on a desktop
    // without a browser it starts and then fails.
    m_shell.OpenOnDesktop(QUrl::fromLocalFile(PathText(guide)), [where] {
        Prompt().Message(QStringLiteral("Não foi possível abrir o guia do usuário no navegador. "
                                        "Abra-o diretamente em:\n%1")
                             .arg(where),
                         UserPrompt::Icon::Information, UserPrompt::Buttons::Ok);
    });
}

// Must list the same ids as OnCommand: a command handled there but absent here is not announced as
// ours.
bool CAmeldoApp::HasCommandHandler(quint16 id) const
{
    switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_IMPORTAR_EXCEL:
    case ID_IMPORTAR_VELKOR:
    case ID_FILE_CLOSE:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_WINDOW_NEW:
    case ID_FILE_PRINT_SETUP:
    case ID_APP_ABOUT:
    case ID_DICA_DO_DIA:
    case ID_HELP_FINDER:
    case ID_HELP:
        return true;
    default:
        return id >= kFirstRecent && id <= kLastRecent;
    }
}

void CAmeldoApp::OnCommand(quint16 id)
{
    switch (id) {
    case ID_FILE_NEW: OnFileNew(); break;
    case ID_FILE_OPEN: OnFileOpen(); break;
    case ID_IMPORTAR_EXCEL: OnImportSpreadsheet(); break;
    case ID_IMPORTAR_VELKOR: OnImportVelkor(); break;
    case ID_FILE_CLOSE: OnFileClose(); break;
    case ID_FILE_SAVE: OnFileSave(); break;
    case ID_FILE_SAVE_AS: OnFileSaveAs(); break;
    case ID_WINDOW_NEW: OnWindowNew(); break;
    case ID_FILE_PRINT_SETUP: OnFilePrintSetup(); break;
    case ID_APP_ABOUT: OnAppAbout(); break;
    case ID_DICA_DO_DIA: OnTipOfTheDay(); break;
    case ID_HELP_FINDER:
    case ID_HELP: OnHelpFinder(); break;
    default:
        // The range test keeps the index between 0 and 4.
        if (id >= kFirstRecent && id <= kLastRecent)
            OnOpenRecentFile(id - kFirstRecent);
        break;
    }
}

// Returns true when the state was decided here. False leaves it to the caller, as for opening and
// importing, which need no document.
bool CAmeldoApp::OnUpdateCommand(quint16 id, CmdUi& ui)
{
    switch (id) {
    case ID_FILE_NEW:
        ui.Enable(m_pModelDocTemplate && m_pModelDocTemplate->CanCreateNew());
        return true;
    case ID_FILE_CLOSE:
    case ID_WINDOW_NEW:
        ui.Enable(ActiveDocument() != nullptr);
        return true;
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
        // Narrower than closing: an active report or spreadsheet can be closed, but not saved by
        // these commands.
        ui.Enable(qobject_cast<CAmeldoDoc*>(ActiveDocument()) != nullptr);
        return true;
    default:
        if (id >= kFirstRecent && id <= kLastRecent) {
            // With three files listed, 57616 to 57618 are enabled and 57619 is not, as its index 3
            // is not below the count.
            ui.Enable(id - kFirstRecent < m_shell.RecentFiles().Count());
            return true;
        }
        return false;
    }
}
