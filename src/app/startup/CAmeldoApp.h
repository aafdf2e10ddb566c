#pragma once

#include "shell/CommandTarget.h"
#include "app/startup/CommandLine.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class CAmeldoDoc;
class CMainFrame;
class DocTemplate;
class DocTemplateRegistry;
class DocumentBase;
class QPrinter;
class ShellContext;
class SiblingImporter;
class SingleInstance;
class StartDialogLauncher;
class DataSheetViewFactory;
class StartupHooks;

// The tip of the day's command.
inline constexpr quint16 ID_DICA_DO_DIA = 326;

// The application: starts the program, carries out the commands that open
// documents (new, open, imports, recent files, close, save, save as, new
// window), the About box, the tip of the day and the printer set-up, and
// shuts the program down.
class CAmeldoApp : public QObject, public CommandTarget
{
    Q_OBJECT

public:
    explicit CAmeldoApp(ShellContext& shell, QObject* parent = nullptr);
    ~CAmeldoApp() override;

    // The running application (the last constructed and still alive).
    static CAmeldoApp* Current();

    // Start, event loop and shut-down; the program's exit code. A
    // QApplication must exist.
    int Run(int argc, char* argv[]);
    int Run(const QStringList& arguments);
    // The start alone (no event loop): true when the program goes on.
    bool Start(const QStringList& arguments, int& exitCode);

    ShellContext& Shell() const { return m_shell; }
    DocTemplateRegistry& Templates() const { return *m_templates; }
    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    void SetMainFrame(std::unique_ptr<CMainFrame> frame);
    std::unique_ptr<CMainFrame> TakeMainFrame();
    CAmeldoDoc* CurrentDoc() const;

    // Seams filled by the program (or by tests).
    void SetHooks(std::unique_ptr<StartupHooks> hooks);
    void SetSiblingImporter(std::shared_ptr<SiblingImporter> importer);
    void SetStartDialog(std::shared_ptr<StartDialogLauncher> launcher);
    StartDialogLauncher* StartDialog() const { return m_startDialog.get(); }
    // The view maker of the main window's data-sheet pane, handed to the
    // main window the start-up makes.
    void SetDataSheetViewFactory(std::shared_ptr<DataSheetViewFactory> factory);
    const std::shared_ptr<DataSheetViewFactory>& DataSheetFactory() const { return m_dataSheetFactory; }
    SingleInstance& Instance() const { return *m_instance; }

    // Opens a file by its name as the command line, the recent list, a
    // dropped file or a second start do: models, spreadsheets and reports
    // directly, anything else through the sibling converter. False when nothing
    // opened (the reason was shown).
    bool OpenFileByName(const QString& path);

    // Commands.
    void OnFileNew();
    void OnFileOpen();
    void OnImportSpreadsheet();
    void OnImportVelkor();
    void OnOpenRecentFile(int index);
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();
    void OnWindowNew();
    void OnFilePrintSetup();
    void OnAppAbout();
    void OnTipOfTheDay();
    // "Ajuda On Line" and F1: the user's guide in the desktop's browser, or
    // where to find it when it cannot be shown.
    void OnHelpFinder();

    // The file dialog of the open commands, preselecting m_nFilterIndex.
    bool PromptForFileName(QString& path);

    // The printer every print and print set-up of the program shares.
    static QPrinter& SharedPrinter();

    // CommandTarget
    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;
    QObject* TargetObject() override { return this; }

    // State named after the program's members.
    QString m_strDecimalSep;
    QString m_strThousandSep;
    CommandLine m_cmdInfo;
    int m_nFilterIndex = 0;
    DocTemplate* m_pRtfDocTemplate = nullptr;
    DocTemplate* m_pModelDocTemplate = nullptr;
    DocTemplate* m_pXlsDocTemplate = nullptr;
    int m_nFirstTime = 0;

signals:
    // A document was opened or has gone.
    void DocumentsChanged();

private:
    friend class StartupSequence;
    // File Open and the two imports; velkorOnly sends spreadsheets to the
    // converter too.
    void OpenChosenFile(int filterIndex, bool velkorOnly);
    bool OpenConverted(const QString& source);
    DocumentBase* ActiveDocument() const;
    void InstallLayoutReport(const QString& path);
    void ShutDown();

    ShellContext& m_shell;
    std::unique_ptr<DocTemplateRegistry> m_templates;
    std::unique_ptr<StartupHooks> m_hooks;
    std::shared_ptr<SiblingImporter> m_importer;
    std::shared_ptr<StartDialogLauncher> m_startDialog;
    std::shared_ptr<DataSheetViewFactory> m_dataSheetFactory;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<CMainFrame> m_mainFrame;
};
