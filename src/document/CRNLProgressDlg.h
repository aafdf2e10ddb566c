#pragma once

#include <QDialog>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

class QLabel;
class QPushButton;

// The non-linear fit's progress window: runs the fit on a worker thread
// while the window keeps its event loop, shows the iteration and the sum of
// squared residuals, and closes itself when the worker ends. "Cancelar",
// Esc or the close box make the hook return false at the next iteration.
// The worker gets only the hook: it must own copies of everything it
// touches.
class CRNLProgressDlg : public QDialog
{
    Q_OBJECT

public:
    // Progress hook handed to the fit: (iteration, sum of squares) -> go on.
    using Hook = std::function<bool(int iteration, double sumOfSquares)>;
    using Work = std::function<void(const Hook& hook)>;

    explicit CRNLProgressDlg(QWidget* parent = nullptr);
    ~CRNLProgressDlg() override;

    // Shows the window modally through the prompt; showing it starts the
    // work.
    void RunWork(Work work);
    // Starts the work and returns when it has ended (a test script calls it
    // in place of showing the window).
    void Start();
    // For a test script: "Cancelar" is clicked, on the window's thread,
    // when the fit reports this iteration.
    void PressCancelAt(int iteration) { m_pressAt = iteration; }

    bool CancelRequested() const { return m_cancel.load(); }
    QString IterationText() const;
    QString SumText() const;
    QPushButton* CancelButton() const { return m_cancelar; }

public slots:
    void OnCancelar();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool OnProgress(int iteration, double sumOfSquares);
    void Show(int iteration, double sumOfSquares);

    QLabel* m_iteration = nullptr;
    QLabel* m_sum = nullptr;
    QPushButton* m_cancelar = nullptr;
    std::atomic<bool> m_cancel{false};
    int m_pressAt = -1;
    bool m_started = false;
    bool m_running = false;
    Work m_work;
    std::thread m_worker;
    // Worker side only.
    std::chrono::steady_clock::time_point m_lastShown{};
};
