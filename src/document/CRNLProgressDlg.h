#pragma once

#include "shell/WorkerRunDialog.h"

#include <chrono>
#include <functional>

class QLabel;
class QPushButton;

// The non-linear fit's progress window: runs the fit on a worker thread
// while the window keeps its event loop, shows the iteration and the sum of
// squared residuals, and closes itself when the worker ends. "Cancelar",
// Esc or the close box make the hook return false at the next iteration.
// The worker gets only the hook: it must own copies of everything it
// touches.
class CRNLProgressDlg : public WorkerRunDialog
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
    // For a test script: "Cancelar" is clicked, on the window's thread,
    // when the fit reports this iteration.
    void PressCancelAt(int iteration) { m_pressAt = iteration; }

    bool CancelRequested() const { return StopRequested(); }
    QString IterationText() const;
    QString SumText() const;
    QPushButton* CancelButton() const { return m_cancelar; }

public slots:
    void OnCancelar() { RequestStop(); }

protected:
    void OnStopRequested() override;

private:
    bool OnProgress(int iteration, double sumOfSquares);
    void Show(int iteration, double sumOfSquares);

    QLabel* m_iteration = nullptr;
    QLabel* m_sum = nullptr;
    QPushButton* m_cancelar = nullptr;
    int m_pressAt = -1;
    // Worker side only.
    std::chrono::steady_clock::time_point m_lastShown{};
};
