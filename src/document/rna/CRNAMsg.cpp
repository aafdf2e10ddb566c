/*
 * Builds the training window and brings the engine's progress onto the screen. OnTrainProgress
 * arrives on the worker thread, hands ShowProgress to the UI thread, blocks until it has finished
 * and then passes the returned stop flag to the engine. ShowProgress is where the freeze box is
 * read, m_Range advanced and the widgets updated, so that state is touched from the UI thread
 * while training runs.
 */
#include "document/rna/CRNAMsg.h"

#include "document/rna/COScopeCtrl.h"
#include "core/model/NumberText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CRNAMsg::CRNAMsg(QWidget* parent) : WorkerRunDialog(parent)
{
    setWindowTitle(QStringLiteral("Processo de Treinamento"));
    auto* layout = new QGridLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Erro Quadrático"), this);
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(new QLabel(QStringLiteral("Treinamento"), group));
    m_Criterion = new QLineEdit(group);
    m_Criterion->setReadOnly(true);
    groupLayout->addWidget(m_Criterion);
    layout->addWidget(group, 0, 0, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("Epocas:"), this), 0, 1);
    m_Epoch = new QLineEdit(this);
    m_Epoch->setReadOnly(true);
    layout->addWidget(m_Epoch, 1, 1);
    m_Freeze = new QCheckBox(QStringLiteral("Congelar painel"), this);
    layout->addWidget(m_Freeze, 2, 1);
    m_Finalizar = new QPushButton(QStringLiteral("Finalizar"), this);
    m_Finalizar->setDefault(true);
    layout->addWidget(m_Finalizar, 3, 1);
    m_Chart = new COScopeCtrl(this);
    m_Chart->setMinimumSize(330, 190);
    layout->addWidget(m_Chart, 4, 0, 1, 2);
    m_Chart->SetYCaption(QString());
    m_Chart->SetXCaption(QStringLiteral("Épocas"));
    m_Chart->SetBackColor(QColor(0, 0, 64));
    m_Chart->SetGridLineColor(QColor(192, 192, 255));
    m_Chart->SetTraceColor(QColor(255, 255, 255));
    connect(m_Finalizar, &QPushButton::clicked, this, &CRNAMsg::OnFinalizar);
}

CRNAMsg::~CRNAMsg() = default;

QString CRNAMsg::CriterionText() const { return m_Criterion->text(); }
QString CRNAMsg::EpochText() const { return m_Epoch->text(); }

// The qualified name reaches the base class; a plain RunWork(work) would call this override again
// without end.
void CRNAMsg::RunWork(const std::function<void()>& work) { WorkerRunDialog::RunWork(work); }

void CRNAMsg::OnTrainProgress(int show, int iteration, double critmin, double criterion, double,
                              int* pStop)
{
    // Waits until the window has shown this call and copied the stop flag.
    int stop = 0;
    // The lambda may capture the locals by reference only because this call waits for it; without
    // the wait it would write to a stop variable that is already gone.
    Runner().OnUiThread(
        [&] { stop = ShowProgress(show, iteration, critmin, criterion); });
    // With a null pStop a stop request is not reported through this call.
    if (pStop != nullptr)
        *pStop = stop;
}

int CRNAMsg::ShowProgress(int show, int iteration, double critmin, double criterion)
{
    // One Step decides which parts of the window change, and the stop request is sampled once, as
    // an argument to it.
    const ScopeRange::Step s =
        m_Range.Progress(show != 0, iteration, critmin, criterion, m_Freeze->isChecked(), StopRequested() ? 1 : 0);
    // The limits are set before the point is appended, so the chart already has the new scale when
    // the value arrives.
    if (s.rangeSet)
        m_Chart->SetValueRange(s.lower, s.upper, ScopeRange::kDecimals);
    if (s.textsShown) {
        std::wstring text;
        FormatNumber(text, criterion, 11);
        m_Criterion->setText(QString::fromStdWString(text));
        m_Epoch->setText(QString::number(iteration));
    }
    if (s.pointAppended)
        m_Chart->AppendValue(criterion);
    // The copy above goes to the engine; a stop pressed from here on reaches
    // it at the next call.
    emit progressShown(iteration);
    return s.stop;
}
