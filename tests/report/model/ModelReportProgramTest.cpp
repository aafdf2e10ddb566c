// The model report as the program makes it: the report template opens the
// template's copy, its view writes the report, and the report command goes
// through the router to the program's report documents.

#include "app/CMainFrame.h"
#include "app/ShellContext.h"
#include "app/program/ProgramReportDocuments.h"
#include "app/program/ProgramServices.h"
#include "app/startup/CAmeldoApp.h"
#include "app/startup/DocTemplate.h"
#include "app/startup/DocTemplateRegistry.h"
#include "document/CAmeldoDoc.h"
#include "document/ListaVarCatalogue.h"
#include "core/model/NumberText.h"
#include "report/rtfdoc/Reader.h"
#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "support/FakeShell.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"
#include "support/document/InMemoryModelFileStore.h"
#include "support/report/ReportModelFixtures.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Icon = UserPrompt::Icon;
using Answer = UserPrompt::Answer;

// Opening words of the refusal. The view test and the command test both expect them, so the two
// routes must refuse with the same message.
const QString kIncompatible = QStringLiteral("Os resultados da regressão linear não correspondem");

// A file that cannot be opened gives an empty array, just as an empty file does. The constructor
// therefore checks that the template's bytes are not empty before tests compare against them.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Drain()
{
    // Qt leaves deferred deletions out of a plain processEvents() called outside an event loop, so
    // they are sent explicitly, for every receiver. Deleting one object may post the deletion of
    // another, hence the repeated rounds.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The fixture holds two main windows: the program's own CMainFrame with the registered templates,
// and, after Route, a fake one through which the router finds the model. Reports appear among the
// application's documents, where OpenReports looks for them.
class ProgramReportTest : public ::testing::Test
{
protected:
    // A constructor cannot use the ASSERT macros, since they return a value-less return from a
    // void function; the set-up steps are checked with EXPECT.
    ProgramReportTest()
    {
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        // The number format and Qt's default locale are separate settings. Both are made Brazilian
        // before the shell and the application are built.
        SetNumberFormat(format);
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_shell = std::make_unique<ShellContext>();
        m_app = std::make_unique<CAmeldoApp>(*m_shell);
        auto frame = std::make_unique<CMainFrame>(*m_shell);
        EXPECT_TRUE(frame->Create());
        m_app->SetMainFrame(std::move(frame));
        ProgramServices::RegisterTemplates(*m_app);
        m_report = m_app->Templates().Find(DocTemplate::Kind::Report);
        m_app->m_pRtfDocTemplate = m_report;
        m_app->MainFrame()->show();

        // QFile creates no folders, so the path has to exist before the copy is written. MakeModel
        // later names the same "data" folder as the services' data folder.
        EXPECT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("data/Form")));
        m_template = ReadAll(CommittedReportTemplate());
        EXPECT_FALSE(m_template.isEmpty());
        QFile copy(Path("data/Form/mlc.rtf"));
        EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(m_template);
    }

    ~ProgramReportTest() override
    {
        // The order of the teardown matters. The router was given the fake main window, and the
        // fake view the model, so they go before the model does.
        m_router.reset();
        m_fakeMain.reset();
        // No document may still count as modified when the main frame is taken down.
        for (DocumentBase* document : m_app->Templates().Documents())
            document->SetModifiedFlag(false);
        m_model.reset();
        // The frame is taken out of the application and deleted while the application and the
        // shell it was built on still exist. Draining before m_app goes lets deferred deletions
        // run against a live application.
        std::unique_ptr<CMainFrame> frame = m_app->TakeMainFrame();
        frame.reset();
        Drain();
        m_app.reset();
        m_shell.reset();
        Drain();
        QLocale::setDefault(QLocale::c());
    }

    QString Path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    // The linear stack-loss model in a document with the program's services,
    // on the in-memory model store, with the committed catalogue and the
    // test's data folder.
    void MakeModel()
    {
        DocumentServices services = ProgramServices::MakeDocumentServices(*m_shell);
        // These three services replace the program's own, which keeps model files in memory and
        // the data folder inside the temporary directory.
        services.files = std::make_shared<InMemoryModelFileStore>();
        services.catalogue = std::make_shared<ListaVarCatalogue>(CommittedCatalogue());
        services.exports.dataFolder = Path("data");
        // An earlier model is replaced, so a test that spoils its model gets a fresh one by
        // calling MakeModel again.
        m_model = std::make_unique<CAmeldoDoc>(std::move(services));
        FillReportDocument(*m_model, ReportFit::Linear);
    }

    // A report document opened on a copy of the template, as the command does.
    CTerDoc* OpenTemplateCopy(const char* name)
    {
        QFile copy(Path(name));
        EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(m_template);
        // The bytes must be on disk before the template opens the file by its path.
        copy.close();
        // The cast gives null both for a failed opening and for a document of another type. EXPECT
        // records that and goes on, so the callers assert the returned pointer themselves.
        auto* report = qobject_cast<CTerDoc*>(m_report->OpenDocumentFile(Path(name), false));
        EXPECT_TRUE(report && report->GetView());
        return report;
    }

    std::vector<CTerDoc*> OpenReports() const
    {
        std::vector<CTerDoc*> reports;
        for (DocumentBase* document : m_app->Templates().Documents())
            if (auto* report = qobject_cast<CTerDoc*>(document))
                reports.push_back(report);
        return reports;
    }

    // The model document in a window of a main window, as the router sees it.
    void Route()
    {
        m_router = std::make_unique<CommandRouter>();
        m_fakeMain = std::make_unique<FakeMainFrame>("main", &m_routeLog);
        auto* frame = new FakeChildFrame("frame", &m_routeLog);
        // The view takes the model's pointer as it is now, so MakeModel has to run before Route
        // and must not run again after it.
        auto* view = new FakeView("view", &m_routeLog, m_model.get(), frame);
        frame->SetActiveView(view);
        m_router->SetMainFrame(m_fakeMain.get());
        m_fakeMain->resize(640, 480);
        m_fakeMain->show();
        QMdiSubWindow* sub = m_fakeMain->AddChild(frame);
        m_fakeMain->Area()->setActiveSubWindow(sub);
        // Activation can need a turn of the event loop. Going on before the child is active would
        // let the command run without the model's view as its target.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_fakeMain->Area()->activeSubWindow() == sub; }));
    }

    void RunReportCommand()
    {
        QAction* action = m_router->Action(ID_RESULTADOS);
        // The action's state is refreshed first, so the assertion below judges the model as the
        // test has left it.
        m_router->UpdateAll();
        ASSERT_TRUE(action->isEnabled());
        // The command is posted, not called, so events are processed before the test looks at the
        // outcome.
        m_router->Post(ID_RESULTADOS);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order of declaration, so the environment guard and the
    // temporary folder outlive the members declared after them.
    TempEnvironmentGuard m_env;
    QTemporaryDir m_dir;
    ScopedPrompt m_prompt;
    std::unique_ptr<ShellContext> m_shell;
    std::unique_ptr<CAmeldoApp> m_app;
    DocTemplate* m_report = nullptr;
    QByteArray m_template;
    std::unique_ptr<CAmeldoDoc> m_model;
    // Declared before the fake windows, which keep its address.
    CallLog m_routeLog;
    std::unique_ptr<CommandRouter> m_router;
    std::unique_ptr<FakeMainFrame> m_fakeMain;
};

TEST_F(ProgramReportTest, ViewWritesTheReportAfterTheTemplatesParagraphWithTheModelsPage)
{
    MakeModel();
    // A left margin unlike the right one of 15 mm, so that a mix-up of the two would show.
    m_model->m_Modelo.m_Pagina.m_Esq = 25;
    m_model->m_Modelo.m_Pagina.m_Cabecalho = L"Laudo &d";
    m_model->m_Modelo.m_Pagina.m_Rodape = L"Página &p de &P";
    CTerDoc* report = OpenTemplateCopy("rel.rtf");
    ASSERT_TRUE(report);
    const QString before = report->TextDocument().toPlainText();
    EXPECT_EQ(before, QString());
    // The report must start unmodified, or the later check of IsModified would prove nothing about
    // the writing.
    ASSERT_FALSE(report->IsModified());

    report->GetView()->WriteModelReport(m_model.get());

    const QString text = report->TextDocument().toPlainText();
    // The leading line break is the template's own empty paragraph: the report goes in after it
    // and does not replace it.
    EXPECT_TRUE(text.startsWith(QStringLiteral("\n1 ) \tINFORMAÇÕES BÁSICAS:\n"))) << text.left(80).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("14 ) \tTABELA DE FUNDAMENTAÇÃO - NBR 14653-2")));
    EXPECT_TRUE(report->IsModified());
    EXPECT_EQ(report->GetView()->textCursor().position(), 0);
    // The view lays the report out at its width, to the last paragraph.
    EXPECT_EQ(report->TextDocument().pageSize().width(), report->GetView()->viewport()->width());
    EXPECT_GT(report->TextDocument().documentLayout()->documentSize().height(), 0);
    // A paragraph has no lines until it is laid out, so a positive count for the last block shows
    // that the layout has reached the end.
    EXPECT_GT(report->TextDocument().lastBlock().layout()->lineCount(), 0);
    // 25 mm = 1417.32 twips; 15 mm = 850.39; 10 mm = 566.93.
    EXPECT_EQ(report->m_PageSetup.left, 1417);
    EXPECT_EQ(report->m_PageSetup.right, 850);
    // A twip is 1/1440 inch: 10 / 25.4 * 1440 = 566.93 is stored as 567 and 850.39 as 850, so the
    // values are rounded to the nearest, not cut.
    EXPECT_EQ(report->m_PageSetup.top, 567);
    EXPECT_EQ(report->m_PageSetup.bottom, 567);
    EXPECT_EQ(report->m_PageSetup.header, 567);
    EXPECT_EQ(report->m_PageSetup.footer, 567);
    // The & codes must arrive as typed; they are not expanded in the page setup.
    EXPECT_EQ(report->m_PageSetup.headerText, QStringLiteral("Laudo &d"));
    EXPECT_EQ(report->m_PageSetup.footerText, QStringLiteral("Página &p de &P"));
    // Nothing is saved: the file is the template until the user saves.
    EXPECT_EQ(ReadAll(Path("rel.rtf")), m_template);
}

TEST_F(ProgramReportTest, ViewRefusesModelsTheReportCannotReadAndChangesNothing)
{
    // Each function spoils one thing in an otherwise good model. Equations are counted from 0, so
    // selecting number Ne points one past the last.
    const std::vector<std::pair<const char*, std::function<void(CAmeldoDoc&)>>> cases = {
        {"no dependent", [](CAmeldoDoc& d) { d.m_Modelo.m_RL.VarDep = -1; }},
        {"no row",
         [](CAmeldoDoc& d) {
             for (unsigned r = 0; r < 22; ++r)
                 d.m_Dados.DisableRow(r);
         }},
        {"no such equation", [](CAmeldoDoc& d) { d.m_Modelo.m_RL.NeSelec = d.m_Modelo.m_RL.Ne; }},
    };
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        // A new model for each case keeps the spoilt state of one from reaching the next. The case
        // name also serves as the file name, so each case opens its own copy.
        MakeModel();
        spoil(*m_model);
        CTerDoc* report = OpenTemplateCopy(name);
        ASSERT_TRUE(report);
        const QString before = report->TextDocument().toPlainText();
        // Taken by value: a refusal must leave the page setup alone as well as the text.
        const rtf::PageSetup page = report->m_PageSetup;
        // The answer has to be scripted before the call, because the message comes up while
        // WriteModelReport runs.
        m_prompt->ExpectMessage(kIncompatible, Answer::Ok);
        report->GetView()->WriteModelReport(m_model.get());
        EXPECT_EQ(report->TextDocument().toPlainText(), before);
        EXPECT_FALSE(report->IsModified());
        EXPECT_EQ(report->m_PageSetup, page);
        ASSERT_FALSE(m_prompt->Records().empty());
        EXPECT_EQ(m_prompt->Records().back().icon, Icon::Error);
    }
}

TEST_F(ProgramReportTest, CommandRefusesResultsTheReportCannotReadBeforeAskingForAFile)
{
    MakeModel();
    // The selected equation's t column is missing; the other tables fit.
    m_model->m_Modelo.m_RL.t.resize(4, 0);
    Route();
    m_prompt->ExpectMessage(kIncompatible, Answer::Ok);
    RunReportCommand();
    // Exactly one record, and a message: no file dialogue was shown before the refusal.
    ASSERT_EQ(m_prompt->Records().size(), 1u);
    EXPECT_EQ(m_prompt->Records()[0].kind, ScriptedPrompt::Kind::Message);
    EXPECT_TRUE(OpenReports().empty());
    // QDir::Files lists the files of this folder and not of its subfolders, so the template copy
    // under data/Form does not count. No report file may have been started.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(ProgramReportTest, CommandLeavesAReportThatIsOpenAlone)
{
    MakeModel();
    CTerDoc* open = OpenTemplateCopy("rel.rtf");
    ASSERT_TRUE(open);
    // The unsaved note makes the window differ from the file, so both an overwritten file and a
    // reloaded window would be noticed below.
    open->GetView()->insertPlainText(QStringLiteral("Minhas notas"));
    const QString edited = open->TextDocument().toPlainText();
    // The same file by a link.
    ASSERT_TRUE(QFile::link(Path("rel.rtf"), Path("atalho.rtf")));

    Route();
    // The user picks the link, whose name differs from that of the open document. The command must
    // still see that both lead to one file, and its message uses the name that was picked.
    m_prompt->ExpectSaveFile(Path("atalho.rtf"));
    m_prompt->ExpectMessage(QStringLiteral("O relatório \"atalho.rtf\" está aberto. Feche-o antes de gerar o "
                                           "relatório novamente."),
                            Answer::Ok);
    RunReportCommand();
    EXPECT_EQ(m_prompt->Records().back().icon, Icon::Warning);
    EXPECT_EQ(ReadAll(Path("rel.rtf")), m_template);
    ASSERT_EQ(OpenReports().size(), 1u);
    EXPECT_EQ(open->TextDocument().toPlainText(), edited);
}

TEST_F(ProgramReportTest, CommandWritesTheReportIntoTheFileThenOpensItUnmodified)
{
    MakeModel();
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("trace")));
    // Set before the command runs, so that its check points land in a folder holding nothing else.
    SetTraceFolderForTesting(Path("trace").toStdString());
    Route();
    m_prompt->ExpectSaveFile(Path("rel.rtf"));
    RunReportCommand();
    SetTraceFolderForTesting({});

    // The file holds the report before the window shows it.
    const QByteArray written = ReadAll(Path("rel.rtf"));
    QTextDocument onDisk;
    // The same reader loads the file into a plain document, which then serves as the reference for
    // the window's text.
    rtf::Reader::Replace(onDisk, written);
    EXPECT_TRUE(onDisk.toPlainText().contains(QStringLiteral("1 ) \tINFORMAÇÕES BÁSICAS:")));
    const std::vector<CTerDoc*> reports = OpenReports();
    ASSERT_EQ(reports.size(), 1u);
    // Canonical paths are compared because the temporary folder may itself be reached through a
    // symbolic link.
    EXPECT_EQ(QFileInfo(reports[0]->GetPathName()).canonicalFilePath(), QFileInfo(Path("rel.rtf")).canonicalFilePath());
    // The window reads that file, which it holds unmodified.
    CTerView* view = reports[0]->GetView();
    ASSERT_NE(view, nullptr);
    // Reading and layout can still be going on after the command has returned. The text is
    // compared once both have ended; two minutes is the upper limit, not a fixed delay.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reports[0]->Reading() && !view->LayoutInProgress(); }, 120'000));
    EXPECT_FALSE(reports[0]->IsModified());
    EXPECT_EQ(reports[0]->TextDocument().toPlainText(), onDisk.toPlainText());

    // The list is compared whole and in order, so an added, missing or moved check point fails the
    // test. The builder's points stand between #DOCRES02 and #DOCRES03.
    std::vector<std::string> points;
    QDir traceDir(Path("trace"));
    for (const QString& name : traceDir.entryList(QDir::Files))
        for (const QByteArray& line : ReadAll(traceDir.filePath(name)).split('\n')) {
            // "Check point " is 12 characters long, so at + 12 is the position of the # and the
            // collected entry reads "#DOCRES01". It runs to the end of the line.
            const int at = line.indexOf("Check point #");
            if (at >= 0 && (line.contains("#DOCRES") || line.contains("#RELPROG")))
                points.push_back(line.mid(at + 12).toStdString());
        }
    // The report is made and written before its document is opened.
    EXPECT_EQ(points, (std::vector<std::string>{"#DOCRES01", "#DOCRES02", "#RELPROG01r", "#RELPROG02r",
                                                "#RELPROG03r", "#RELPROG04r", "#RELPROG05r", "#RELPROG06r",
                                                "#RELPROG07r", "#RELPROG08r", "#RELPROG09", "#RELPROG10",
                                                "#RELPROG11", "#RELPROG12", "#RELPROG13", "#RELPROG14",
                                                "#RELPROG15", "#RELPROG16", "#RELPROG17", "#RELPROG017a",
                                                "#RELPROG017b", "#RELPROG017c", "#RELPROG017d", "#RELPROG017e",
                                                "#RELPROG017f", "#RELPROG017g", "#RELPROG18",
                                                "#RELPROG018a", "#RELPROG018b", "#RELPROG018c", "#RELPROG19",
                                                "#RELPROG05", "#RELPROG20", "#DOCRES03", "#DOCRES04",
                                                "#RELPROG01", "#RELPROG01a", "#DOCRES05"}));
}

}  // namespace
