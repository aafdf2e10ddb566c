#pragma once

#include "document/dea/DeaRun.h"
#include "shell/WorkerRunDialog.h"

#include <atomic>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// "Calcular DEA": runs the solver on a worker thread while the window stays
// responsive, shows which unit was scored last, and closes itself when the
// worker ends. Each unit is handed to the window and waited for, so the
// text, the bar and the cancel request follow the solver unit by unit;
// "Cancelar", Esc or the close box reach the solver at its next unit.
class CDEAProgressDlg : public WorkerRunDialog, public DeaProgressSink {
    Q_OBJECT
public:
    explicit CDEAProgressDlg(QWidget* parent = nullptr);
    ~CDEAProgressDlg() override;

    // Worker side: waits until the window has shown the unit.
    void OnDeaProgress(int done, int total) override;

    // Shows the window modally through the prompt; showing it starts work,
    // which gets the cancel flag to hand on to the solver.
    void RunWork(const std::function<void(const std::atomic<bool>& cancel)>& work);

    bool CancelRequested() const { return StopRequested(); }
    QString UnitText() const;
    QProgressBar* Bar() const { return m_Bar; }
    QPushButton* CancelButton() const { return m_Cancelar; }

signals:
    // After the text and the bar show unit `done`.
    void progressShown(int done, int total);

public slots:
    void OnCancelar() { RequestStop(); }

protected:
    void OnStopRequested() override;

private:
    void ShowProgress(int done, int total);

    QLabel* m_Unit = nullptr;
    QProgressBar* m_Bar = nullptr;
    QPushButton* m_Cancelar = nullptr;
};
