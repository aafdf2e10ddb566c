#pragma once

#include "document/rna/ScopeRange.h"
#include "document/rna/TrainNetwork.h"

#include "shell/WorkerRunDialog.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class COScopeCtrl;

// "Processo de Treinamento": runs the training on a worker thread while the
// window stays alive, shows the criterion, the epoch and the strip chart,
// and closes itself when the worker ends. Each engine call is handed to the
// window and waited for, so the texts, the chart and the stop request
// follow the engine call by call whatever the timing; "Finalizar" (or
// closing the window) takes effect at the engine's next call.
class CRNAMsg : public WorkerRunDialog, public TrainProgressSink {
    Q_OBJECT
public:
    explicit CRNAMsg(QWidget* parent = nullptr);
    ~CRNAMsg() override;

    // Worker side.
    void OnTrainProgress(int show, int iteration, double critmin, double criterion, double extra,
                         int* pStop) override;
    // Shows the window modally through the prompt; showing it starts the work.
    void RunWork(const std::function<void()>& work) override;

    QString CriterionText() const;
    QString EpochText() const;
    COScopeCtrl* Chart() const { return m_Chart; }
    QPushButton* FinalizarButton() const { return m_Finalizar; }
    QCheckBox* FreezeBox() const { return m_Freeze; }

signals:
    // After the texts, the chart and the stop copy of one engine call.
    void progressShown(int iteration);

public slots:
    void OnFinalizar() { RequestStop(); }

private:
    int ShowProgress(int show, int iteration, double critmin, double criterion);

    QLineEdit* m_Criterion = nullptr;
    QLineEdit* m_Epoch = nullptr;
    QCheckBox* m_Freeze = nullptr;
    QPushButton* m_Finalizar = nullptr;
    COScopeCtrl* m_Chart = nullptr;
    ScopeRange m_Range;
};
