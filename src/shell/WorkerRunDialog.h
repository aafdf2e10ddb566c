#pragma once

#include "shell/WorkerRun.h"

#include <QDialog>

#include <exception>
#include <functional>

// A modal progress window around one WorkerRun: RunWork shows it through the
// prompt, showing it starts the job, and it closes itself when the job ends.
// While the job runs, Esc, the close box and RequestStop ask the job to stop
// (the window closes when the job returns). An exception the job ended with
// is rethrown by RunWork once the window has closed.
class WorkerRunDialog : public QDialog {
    Q_OBJECT
public:
    explicit WorkerRunDialog(QWidget* parent = nullptr);
    ~WorkerRunDialog() override;

    void RunWork(std::function<void()> job);
    // Starts the job and returns when it has ended (a test script calls it
    // in place of showing the window).
    void Start();

    WorkerRun& Runner() { return m_Runner; }
    bool Running() const { return m_Runner.Running(); }
    bool StopRequested() const { return m_Runner.StopRequested(); }

public slots:
    void RequestStop();
    // Esc: while the job runs, asks it to stop instead of closing.
    void reject() override;

protected:
    // After a stop was asked for, on the window's thread (a stop button
    // greys itself here).
    virtual void OnStopRequested() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    WorkerRun m_Runner;
    std::function<void()> m_Job;
    std::exception_ptr m_Error;
    bool m_Started = false;
};
