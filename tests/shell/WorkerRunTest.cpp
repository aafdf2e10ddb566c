#include "shell/WorkerRun.h"
#include "shell/WorkerRunDialog.h"

#include "support/ScriptedPrompt.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>

#include <atomic>
#include <stdexcept>
#include <string>

namespace {

class WorkerRunTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureTestApplication(); }
};

TEST_F(WorkerRunTest, RunsOnAnotherThreadAndHandsBackTheResult)
{
    WorkerRun run;
    QThread* const ui = QThread::currentThread();
    QThread* worker = nullptr;
    QThread* shownOn = nullptr;
    const int result = run.Run([&] {
        worker = QThread::currentThread();
        run.OnUiThread([&] { shownOn = QThread::currentThread(); });
        return 42;
    });
    EXPECT_EQ(result, 42);
    EXPECT_NE(worker, ui);
    EXPECT_EQ(shownOn, ui);
    EXPECT_FALSE(run.Running());
}

// The stop request made on the window's thread while the job waits for it
// is what the job reads next.
TEST_F(WorkerRunTest, AStopRequestReachesTheJob)
{
    WorkerRun run;
    int rounds = 0;
    run.Run([&] {
        while (!run.StopRequested()) {
            ++rounds;
            run.OnUiThread([&] {
                if (rounds == 3)
                    run.RequestStop();
            });
        }
    });
    EXPECT_EQ(rounds, 3);
    EXPECT_TRUE(run.StopRequested());
}

TEST_F(WorkerRunTest, AnExceptionOfTheWindowsPartComesBackToTheJob)
{
    WorkerRun run;
    std::string caught;
    run.Run([&] {
        try {
            run.OnUiThread([] { throw std::runtime_error("janela"); });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    });
    EXPECT_EQ(caught, "janela");
}

// Shown modally as the program shows it: the job throws on the worker, the
// window closes by itself, and the caller gets the exception exactly once.
TEST_F(WorkerRunTest, AJobThatThrowsClosesTheWindowAndIsReportedOnce)
{
    ScopedPrompt prompt;
    WorkerRunDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Cálculo"));
    bool visibleWhileRunning = false;
    prompt->ExpectDialog([&](QDialog& d) { return d.exec(); });
    int reported = 0;
    std::string message;
    try {
        dialog.RunWork([&] {
            dialog.Runner().OnUiThread([&] { visibleWhileRunning = dialog.isVisible(); });
            throw std::runtime_error("falhou no meio");
        });
    } catch (const std::runtime_error& e) {
        ++reported;
        message = e.what();
    }
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(message, "falhou no meio");
    EXPECT_TRUE(visibleWhileRunning);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.Running());
}

// Esc while the job runs asks it to stop; the window closes when it returns.
TEST_F(WorkerRunTest, EscDuringTheJobStopsItAndTheWindowClosesAfterwards)
{
    ScopedPrompt prompt;
    WorkerRunDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Cálculo"));
    prompt->ExpectDialog([&](QDialog& d) { return d.exec(); });
    bool stillOpenAfterEsc = false;
    dialog.RunWork([&] {
        dialog.Runner().OnUiThread([&] {
            dialog.reject();
            stillOpenAfterEsc = dialog.isVisible();
        });
        while (!dialog.StopRequested())
            QThread::yieldCurrentThread();
    });
    EXPECT_TRUE(stillOpenAfterEsc);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
