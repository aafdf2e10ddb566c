// The report as the program makes it: its document type, its frame in the
// main window, the save commands through the router, opening by file name.

#include "ReportViewFixture.h"

#include "../rtfdoc/RtfDocFixtures.h"
#include "app/CDocChildFrame.h"
#include "app/CMainFrame.h"
#include "app/RecentFileList.h"
#include "app/ShellContext.h"
#include "app/program/ProgramServices.h"
#include "app/startup/CAmeldoApp.h"
#include "app/startup/DocTemplate.h"
#include "app/startup/DocTemplateRegistry.h"
#include "app/startup/DocumentTypes.h"
#include "report/rtfdoc/Writer.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/DocumentFrames.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTextCursor>

using namespace reportviewtest;

namespace {

// Deferred deletions are sent by name because processEvents() alone does not carry them out when
// no event loop is running. The passes repeat so that a deletion posted while another object is
// being destroyed gets its turn too.
void Drain()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class ReportProgramTest : public ::testing::Test
{
protected:
    // The order matters: the application and the frame are built on the shell, so the shell comes
    // first, and the templates are registered before the report's is looked up, or Find would have
    // nothing to return. The frame is checked with EXPECT because a gtest ASSERT cannot return
    // from a constructor.
    ReportProgramTest()
    {
        m_shell = std::make_unique<ShellContext>();
        m_app = std::make_unique<CAmeldoApp>(*m_shell);
        auto frame = std::make_unique<CMainFrame>(*m_shell);
        EXPECT_TRUE(frame->Create());
        m_app->SetMainFrame(std::move(frame));
        m_app->Templates().SetRecentFiles(&m_shell->RecentFiles());
        ProgramServices::RegisterTemplates(*m_app);
        m_report = m_app->Templates().Find(DocTemplate::Kind::Report);
        m_app->m_pRtfDocTemplate = m_report;
        m_app->MainFrame()->show();
    }

    // Takes the program down in the reverse order. The modified flags are cleared first, since
    // closing a changed report asks a question and no answer is queued here. The frame goes while
    // the application and shell still exist, and Drain carries out the deletions it posted before
    // either is reset.
    ~ReportProgramTest() override
    {
        for (DocumentBase* document : m_app->Templates().Documents())
            document->SetModifiedFlag(false);
        std::unique_ptr<CMainFrame> frame = m_app->TakeMainFrame();
        frame.reset();
        Drain();
        m_app.reset();
        m_shell.reset();
        Drain();
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    CommandRouter& Router() { return m_shell->Router(); }

    // Declared first, so it is set up before the other members and undone after them.
    TempEnvironmentGuard m_env;
    QTemporaryDir m_dir;
    std::unique_ptr<ShellContext> m_shell;
    std::unique_ptr<CAmeldoApp> m_app;
    // Found among the application's templates and not deleted here; not to be used once m_app is
    // reset.
    DocTemplate* m_report = nullptr;
};

// Null for a document with no frame, with several, or with a frame of another class, so a non-null
// answer also proves that there is exactly one.
CDocChildFrame* FrameOf(DocumentBase* document)
{
    const auto frames = DocumentFrames::Of(document);
    return frames.size() == 1 ? dynamic_cast<CDocChildFrame*>(frames[0]) : nullptr;
}

} // namespace

TEST_F(ReportProgramTest, TheProgramsReportTypeOpensAndMakesReports)
{
    ASSERT_NE(m_report, nullptr);
    EXPECT_EQ(m_report->GetKind(), DocTemplate::Kind::Report);
    // The extension is in capitals and the name has an accent: neither may keep the path from
    // counting as a report.
    EXPECT_EQ(ClassifyPath(QStringLiteral("a/Relatório.RTF")), PathKind::Report);

    auto* first = qobject_cast<CTerDoc*>(m_report->OpenNewDocument());
    auto* second = qobject_cast<CTerDoc*>(m_report->OpenNewDocument());
    ASSERT_TRUE(first && second);
    // Numbered in the order made during the run.
    const int n = first->GetTitle().mid(3).toInt();
    // mid(3) drops the three letters, so "RTF4" gives 4 and the second title must be "RTF5". The
    // first number is read, not assumed, as reports made earlier in the same process count too.
    EXPECT_TRUE(first->GetTitle().startsWith(QStringLiteral("RTF")));
    EXPECT_EQ(second->GetTitle(), QStringLiteral("RTF%1").arg(n + 1));
    ASSERT_NE(FrameOf(second), nullptr);
    EXPECT_EQ(FrameOf(second)->windowTitle(), second->GetTitle());
    EXPECT_EQ(second->GetView(), FrameOf(second)->widget());

    const QString path = Path(QStringLiteral("Relatório.rtf"));
    ASSERT_TRUE(WriteFile(path, rtfdoctest::SampleRtf()));
    ASSERT_TRUE(m_app->OpenFileByName(path));
    DocumentBase* opened = m_app->Templates().FindOpen(path);
    auto* report = qobject_cast<CTerDoc*>(opened);
    ASSERT_NE(report, nullptr);
    EXPECT_NE(report->GetView(), nullptr);
    ASSERT_NE(FrameOf(report), nullptr);
    EXPECT_EQ(FrameOf(report)->windowTitle(), QStringLiteral("Relatório.rtf"));
    // The registry was given this list in the constructor, yet opening a report must add nothing
    // to it.
    EXPECT_EQ(m_shell->RecentFiles().Count(), 0);

    // The same path again brings it to the front; no second document or frame.
    const std::size_t documents = m_app->Templates().Documents().size();
    // Another frame is made active first; otherwise the check on the active window would pass even
    // if opening the path again did nothing.
    m_app->MainFrame()->MdiArea()->setActiveSubWindow(FrameOf(first));
    ASSERT_TRUE(m_app->OpenFileByName(path));
    EXPECT_EQ(m_app->Templates().Documents().size(), documents);
    EXPECT_EQ(m_app->MainFrame()->MdiArea()->activeSubWindow(), FrameOf(report));
    // A report has one frame at most: asking the template for a second gives null, and the New
    // Window command leaves the count at one.
    EXPECT_EQ(m_report->CreateFrame(*report), nullptr);
    Router().Execute(ID_WINDOW_NEW);
    EXPECT_EQ(DocumentFrames::Count(report), 1);
}

// One report goes through the whole sequence, each step starting from the state the last one left.
// Answers are queued on the prompt before the command that asks for them.
TEST_F(ReportProgramTest, SaveCommandsThroughTheRouter)
{
    ScopedPrompt prompt;
    auto* report = qobject_cast<CTerDoc*>(m_report->OpenNewDocument());
    ASSERT_NE(report, nullptr);
    const QString title = report->GetTitle();
    QTextCursor(&report->TextDocument()).insertText(QStringLiteral("texto"));
    ASSERT_TRUE(report->IsModified());

    // A cancelled question writes nothing.
    prompt->ExpectSaveFile(QString());
    Router().Execute(ID_FILE_SAVE);
    EXPECT_TRUE(report->IsModified());
    EXPECT_TRUE(report->GetPathName().isEmpty());

    const QString first = Path(QStringLiteral("primeiro"));
    prompt->ExpectSaveFile(first);
    ASSERT_TRUE(Router().Execute(ID_FILE_SAVE));
    ASSERT_GE(prompt->Records().size(), 2u);
    // Records count from zero: 0 is the cancelled question, 1 the one just answered.
    EXPECT_EQ(prompt->Records()[1].request.nameFilters, QStringList{QStringLiteral("Rich Texto Formato (*.rtf)")});
    EXPECT_EQ(prompt->Records()[1].request.proposedName, title + QStringLiteral(".rtf"));
    // The name was chosen without an extension, so the save has to add it: "primeiro" becomes
    // "primeiro.rtf".
    const QString saved = first + QStringLiteral(".rtf");
    EXPECT_EQ(ReadFile(saved), rtf::Writer::Write(report->TextDocument(), report->m_PageSetup));
    EXPECT_FALSE(report->IsModified());
    EXPECT_EQ(report->GetTitle(), QStringLiteral("primeiro.rtf"));
    EXPECT_EQ(FrameOf(report)->windowTitle(), QStringLiteral("primeiro.rtf"));

    // Saved again without a question.
    QTextCursor(&report->TextDocument()).insertText(QStringLiteral("mais "));
    const std::size_t asked = prompt->Records().size();
    ASSERT_TRUE(Router().Execute(ID_FILE_SAVE));
    EXPECT_EQ(prompt->Records().size(), asked);
    // A new cursor stands at position 0, so "mais " went in before "texto".
    EXPECT_TRUE(QString::fromLatin1(ReadFile(saved)).contains(QStringLiteral("mais texto")));

    // Save as always asks.
    const QString other = Path(QStringLiteral("outro.rtf"));
    prompt->ExpectSaveFile(other);
    ASSERT_TRUE(Router().Execute(ID_FILE_SAVE_AS));
    // The text has not changed since the last save, so both files must hold the same bytes.
    EXPECT_EQ(ReadFile(other), ReadFile(saved));
    EXPECT_EQ(report->GetTitle(), QStringLiteral("outro.rtf"));
    EXPECT_EQ(report->GetPathName(), QFileInfo(other).absoluteFilePath());

    // Closing a modified report asks with its title; Cancel keeps it open.
    QTextCursor(&report->TextDocument()).insertText(QStringLiteral("!"));
    // A QPointer turns null when its object is destroyed, which is how the checks below tell a
    // closed frame from one still open.
    QPointer<CDocChildFrame> frame = FrameOf(report);
    prompt->ExpectMessage(QStringLiteral("Salvar alterações em outro.rtf?"), UserPrompt::Answer::Cancel);
    EXPECT_FALSE(frame->close());
    EXPECT_FALSE(frame.isNull());
    prompt->ExpectMessage(QStringLiteral("Salvar alterações em outro.rtf?"), UserPrompt::Answer::No);
    EXPECT_TRUE(frame->close());
    // close() only accepts the closing; the frame itself is destroyed when the posted deletion
    // runs.
    Drain();
    EXPECT_TRUE(frame.isNull());
    // Fails if a queued answer was never asked for, such as a close that skipped its question.
    prompt->VerifyAllConsumed();
}
