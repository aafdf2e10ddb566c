/*
 * Ties a modal dialog to one background job. RunWork stores the job and opens the dialog,
 * showEvent queues Start, and Start stays inside m_Runner until the job ends, keeps its exception
 * and closes the dialog. Control then returns to RunWork, which rethrows.
 */
#include "shell/WorkerRunDialog.h"

#include "shell/UserPrompt.h"

#include <QCloseEvent>
#include <QTimer>

WorkerRunDialog::WorkerRunDialog(QWidget* parent) : QDialog(parent) {}

WorkerRunDialog::~WorkerRunDialog() = default;

void WorkerRunDialog::RunWork(std::function<void()> job)
{
    m_Job = std::move(job);
    Prompt().RunDialog(*this);
    if (m_Error)
        std::rethrow_exception(std::exchange(m_Error, nullptr));
}

void WorkerRunDialog::Start()
{
    // m_Started is not set back, so a second show, or a queued Start after a direct one, does not
    // run the job again.
    if (m_Started || !m_Job)
        return;
    m_Started = true;
    try {
        m_Runner.Run(m_Job);
    } catch (...) {
        m_Error = std::current_exception();
    }
    done(m_Error ? QDialog::Rejected : QDialog::Accepted);
}

void WorkerRunDialog::RequestStop()
{
    m_Runner.RequestStop();
    OnStopRequested();
}

void WorkerRunDialog::reject()
{
    if (Running())
        RequestStop();
    else
        QDialog::reject();
}

void WorkerRunDialog::closeEvent(QCloseEvent* event)
{
    if (Running()) {
        RequestStop();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void WorkerRunDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The zero timer lets the show event finish first, because Start does not return until the job
    // has ended.
    if (!m_Started)
        QTimer::singleShot(0, this, &WorkerRunDialog::Start);
}
