// The projection report as the program makes it: the sink opens a new
// untitled report in the main window and writes the grids' items into it.

#include "ProjectionReportFixture.h"

#include "app/CMainFrame.h"
#include "app/RecentFileList.h"
#include "app/ShellContext.h"
#include "app/program/ProgramProjectionReport.h"
#include "app/program/ProgramServices.h"
#include "app/startup/CAmeldoApp.h"
#include "app/startup/DocTemplate.h"
#include "app/startup/DocTemplateRegistry.h"
#include "document/CAmeldoDoc.h"
#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"
#include "support/TempEnvironmentGuard.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace projectionreporttest;

namespace {

// processEvents() does not deliver deferred deletes, so they are sent by their event type first,
// and the other posted events run after them. The fixed number of passes gives deletes posted by
// earlier ones another chance and still ends.
void Drain()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Builds a shell, an application and a shown main window for each test, so that reports are opened
// through registered templates. The destructor takes them apart against the order of dependence:
// window, application, shell.
class ProjectionReportProgram : public ::testing::Test
{
protected:
    // m_previous copies the default locale before the body replaces it, so the destructor can put
    // it back.
    ProjectionReportProgram() : m_previous(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_shell = std::make_unique<ShellContext>();
        m_app = std::make_unique<CAmeldoApp>(*m_shell);
        auto frame = std::make_unique<CMainFrame>(*m_shell);
        EXPECT_TRUE(frame->Create());
        m_app->SetMainFrame(std::move(frame));
        m_app->Templates().SetRecentFiles(&m_shell->RecentFiles());
        ProgramServices::RegisterTemplates(*m_app);
        // The lookup relies on the templates having been registered just above.
        m_app->m_pRtfDocTemplate = m_app->Templates().Find(DocTemplate::Kind::Report);
        m_app->MainFrame()->show();
    }

    ~ProjectionReportProgram() override
    {
        // A written report stays modified; clearing the flag means the window is not destroyed
        // over documents marked as unsaved.
        for (DocumentBase* document : m_app->Templates().Documents())
            document->SetModifiedFlag(false);
        std::unique_ptr<CMainFrame> frame = m_app->TakeMainFrame();
        frame.reset();
        // Deferred deletes left by the window run here, while the application and the shell it was
        // built on still exist.
        Drain();
        m_app.reset();
        m_shell.reset();
        Drain();
        QLocale::setDefault(m_previous);
    }

    std::vector<CTerDoc*> Reports() const
    {
        std::vector<CTerDoc*> out;
        for (DocumentBase* document : m_app->Templates().Documents())
            if (auto* report = qobject_cast<CTerDoc*>(document))
                out.push_back(report);
        return out;
    }

    // The lines the projection window sends of the fixture's run.
    static ProjectionReportLines Lines()
    {
        ProjectionReportLines lines;
        for (const ReportItem& item : FixtureRegressors())
            lines.numeric.push_back({item.caption, item.value});
        for (const ReportItem& item : FixtureTexts())
            lines.texts.push_back({item.caption, item.value});
        const std::array<ReportItem, 19> results = FixtureResults();
        // Copied by index, since captions such as "Mínimo" occur several times and only the
        // position tells them apart.
        for (std::size_t k = 0; k < results.size(); ++k)
            lines.results[k] = {results[k].caption, results[k].value};
        return lines;
    }

    QLocale m_previous;
    // Declared before the shell, so that it is constructed before the shell is built and destroyed
    // after the members that follow it.
    TempEnvironmentGuard m_env;
    std::unique_ptr<ShellContext> m_shell;
    std::unique_ptr<CAmeldoApp> m_app;
    std::unique_ptr<CAmeldoDoc> m_model = FixtureModel();
};

TEST_F(ProjectionReportProgram, OpensAnUntitledReportAndWritesIt)
{
    ProgramProjectionReport sink([this] { return &m_app->Templates(); });
    ASSERT_TRUE(sink.WriteProjectionReport(*m_model, Lines()));

    const std::vector<CTerDoc*> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    CTerDoc* report = reports[0];
    EXPECT_TRUE(report->GetPathName().isEmpty());
    EXPECT_TRUE(report->GetTitle().startsWith(QStringLiteral("RTF")));
    EXPECT_TRUE(report->IsModified());
    EXPECT_EQ(m_shell->RecentFiles().Count(), 0);
    ASSERT_NE(report->GetView(), nullptr);

    QTextDocument composed;
    // The expected text comes from FixtureInput, not from the model the sink was given, so the
    // comparison also covers what the report takes from the model. toPlainText() leaves formatting
    // out of it.
    ComposeProjectionReport(FixtureInput(), 1, composed);
    EXPECT_EQ(report->TextDocument().toPlainText(), composed.toPlainText());

    // A second report is a second document.
    ASSERT_TRUE(sink.WriteProjectionReport(*m_model, Lines()));
    EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(ProjectionReportProgram, NoReportTemplateAnswersFalse)
{
    // Two ways to have no report template: no registry at all, then a registry with nothing
    // registered.
    ProgramProjectionReport none([] { return nullptr; });
    EXPECT_FALSE(none.WriteProjectionReport(*m_model, Lines()));
    DocTemplateRegistry empty;
    ProgramProjectionReport noTemplate([&empty] { return &empty; });
    EXPECT_FALSE(noTemplate.WriteProjectionReport(*m_model, Lines()));
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
