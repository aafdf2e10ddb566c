/*
 * Takes the program from its command line to a main window with a file opened or the start dialog
 * run. Run offers the file to a running program first, then sets up data paths, translations,
 * options and separators, creates and shows the frame, starts listening and finally opens the
 * file. Results are stored in the application object, while steps that show something or open a
 * file mostly go through the hooks. The order matters, as later steps use what earlier ones
 * stored.
 */
#include "app/startup/StartupSequence.h"

#include "app/CMainFrame.h"
#include "app/RecentFileList.h"
#include "app/ShellContext.h"
#include "shell/TraceLog.h"
#include "app/startup/CAmeldoApp.h"
#include "app/startup/DocTemplateRegistry.h"
#include "app/startup/MissingQtTexts.h"
#include "app/startup/SingleInstance.h"
#include "app/startup/SplashWindow.h"
#include "app/startup/StartupHooks.h"
#include "app/startup/TipOfTheDayDialog.h"
#include "core/stats/DurbinWatson.h"
#include "core/model/NumberText.h"
#include "modelfile/catalogue/CataloguePath.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QTranslator>

namespace {

void Trace(const char* text)
{
    if (g_bTraceLog)
        TraceLog(text);
}

const QString kFirstTimeKey = QStringLiteral("FirstTime/Value");

} // namespace

StartupSequence::StartupSequence(CAmeldoApp& app, StartupHooks& hooks)
    : m_app(app)
    , m_hooks(hooks)
{
}

// Strips blanks, tabs and line ends; a separator made only of these gives the fallback, so " "
// with the fallback "." becomes ".".
QString StartupSequence::CleanSeparator(const QString& raw, const QString& fallback)
{
    QString clean = raw;
    clean.remove(QLatin1Char(' '));
    clean.remove(QLatin1Char('\t'));
    clean.remove(QLatin1Char('\r'));
    clean.remove(QLatin1Char('\n'));
    return clean.isEmpty() ? fallback : clean;
}

void StartupSequence::LoadTranslator()
{
    // The standard dialogs' buttons and texts in Portuguese.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Two folders are tried in turn. A translator that loaded stays alive as the application's
    // child; one that found nothing is deleted, as it was never installed.
    if (translator->load(QStringLiteral("qtbase_pt_BR"), folder)
        || translator->load(QStringLiteral("qtbase_pt_BR"), folder + QStringLiteral("/../qt6/translations")))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    // Installed last, so asked first; it knows only texts the catalogue lacks.
    QCoreApplication::installTranslator(new MissingQtTexts(QCoreApplication::instance()));
}

void StartupSequence::LoadOptions()
{
    const std::unique_ptr<QSettings> profile = m_app.Shell().Profile();
    // A missing key reads as 1, which marks a first start. The application keeps the value read
    // for this run, while the stored one becomes 0 for the next.
    m_app.m_nFirstTime = profile->value(kFirstTimeKey, 1).toInt();
    // Only the flag: file types belong to the installed desktop entry, not
    // to a key of the whole machine.
    if (m_app.m_nFirstTime != 0)
        profile->setValue(kFirstTimeKey, 0);
}

void StartupSequence::LoadSeparators()
{
    const QLocale locale = QLocale::system();
    m_app.m_strDecimalSep = CleanSeparator(locale.decimalPoint(), QStringLiteral(","));
    m_app.m_strThousandSep = CleanSeparator(locale.groupSeparator(), QStringLiteral("."));
    // Built from the cleaned separators, so the number format and the application's own fields
    // agree.
    NumberFormat format;
    format.decimal = m_app.m_strDecimalSep.toStdWString();
    format.thousands = m_app.m_strThousandSep.toStdWString();
    format.leadingZero = 1;
    format.grouping = 3;
    format.negativeMode = 1;
    SetNumberFormat(format);
}

StartupSequence::Result StartupSequence::Run(const QStringList& arguments)
{
    Trace("Login");
    CommandLine& line = m_app.m_cmdInfo;
    line.Parse(arguments);
    // Made absolute here because the receiving program may have another working directory, and it
    // refuses relative paths.
    const QString file = line.m_strFileName.isEmpty()
        ? QString()
        : QFileInfo(line.m_strFileName).absoluteFilePath();
    // Comes before the splash and the main window, so a start whose file was taken ends without
    // showing either. When no program takes the file, the start goes on and opens it itself.
    if (!file.isEmpty() && SingleInstance::OfferFile(file))
        return {false, 0};

    Trace("Check point #1");
    ShellContext& shell = m_app.Shell();
    const std::filesystem::path dataDir = shell.DataDir();
    // Both data locations are set before the frame is built, so code run from then on finds them.
    SetCatalogueFolder(dataDir);
    SetDurbinWatsonTablePath(dataDir / "durbwat.dat");
    LoadTranslator();
    Trace("Check point #2");
    // Must precede the splash hook below, since SplashWindow shows nothing while its flag is off.
    SplashWindow::EnableSplash(line.m_bShowSplash);
    Trace("Check point #4");
    Trace("Check point #6");

    LoadOptions();
    LoadSeparators();
    DocTemplateRegistry& templates = m_app.Templates();
    // The registry keeps ownership of its templates; the application only refers to them.
    m_app.m_pModelDocTemplate = templates.Find(DocTemplate::Kind::Model);
    m_app.m_pRtfDocTemplate = templates.Find(DocTemplate::Kind::Report);
    m_app.m_pXlsDocTemplate = templates.Find(DocTemplate::Kind::Spreadsheet);
    templates.SetRecentFiles(&shell.RecentFiles());

    Trace("Load frame");
    m_hooks.ShowSplash();
    std::unique_ptr<CMainFrame> frame = m_hooks.CreateMainFrame(shell);
    // Without a main window the start ends with code 1, before listening begins, so this program
    // never accepts a later start's file.
    if (!frame) {
        Trace("Check point #6");
        return {false, 1};
    }
    // The plain pointer is taken before the move, which leaves the unique pointer empty.
    CMainFrame* main = frame.get();
    m_app.SetMainFrame(std::move(frame));
    // With the application as context object, the connection ends when either side is destroyed.
    QObject::connect(main, &CMainFrame::OpenFileRequested, &m_app,
                     [app = &m_app](const QString& path) { app->OpenFileByName(path); });
    shell.RecentFiles().Load();
    Trace("Check point #7");

    // The screen's whole working area first, so that the window fills it
    // even where no window manager maximises it.
    if (QScreen* screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen())
        main->setGeometry(screen->availableGeometry());
    main->showMaximized();
    main->update();
    Trace("Check point #8");
    Trace("Check point TES #1");
    Trace("Check point #9");
    Trace("Check point #10");

    // The first program answers later starts; a second one started without
    // a file runs without answering.
    m_app.Instance().Listen();

    if (!file.isEmpty()) {
        // A print request opens the file; it is not printed.
        line.m_nShellCommand = CommandLine::ShellCommand::Open;
        // Success ends the start here, without tip or start dialog. After a failure the user sees
        // the message and the start continues as if no file had been named.
        if (m_hooks.OpenFile(file))
            return {true, 0};
        Trace("Check point #12");
        m_hooks.ShowMessage(QStringLiteral("Não foi possível abrir o arquivo selecionado!"));
    }

    Trace("Check point #13");
    // The splash switch governs the tip too: when it is off, the tip's own setting is not even
    // asked.
    if (line.m_bShowSplash && TipOfTheDayDialog::ShowAtStartup())
        m_hooks.ShowTip();
    Trace("Check point #14");
    m_hooks.RunStartDialog();
    Trace("Check point #15");
    return {true, 0};
}
