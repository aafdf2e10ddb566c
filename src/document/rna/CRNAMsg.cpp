#include "document/rna/CRNAMsg.h"

#include "shell/UserPrompt.h"
#include "document/rna/COScopeCtrl.h"
#include "model/NumberText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {

// The blocking hand-over below is ordered by a semaphore inside Qt, which
// ThreadSanitizer cannot see unless Qt itself was built for it. Under that
// sanitizer the same order is stated here, so that a real race in the
// hand-over would still be reported and the ordered one is not.
#if defined(__SANITIZE_THREAD__)
#define AMELDO_TSAN_HANDOVER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define AMELDO_TSAN_HANDOVER 1
#endif
#endif

#ifdef AMELDO_TSAN_HANDOVER
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
void HandOverRelease(void* at) { __tsan_release(at); }
void HandOverAcquire(void* at) { __tsan_acquire(at); }
#else
void HandOverRelease(void*) {}
void HandOverAcquire(void*) {}
#endif

} // namespace

CRNAMsg::CRNAMsg(QWidget* parent) : QDialog(parent)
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

CRNAMsg::~CRNAMsg()
{
    // Never reached while the worker runs (Start waits for it), but a
    // thread left joinable would end the program.
    if (m_Worker.joinable())
        m_Worker.join();
}

QString CRNAMsg::CriterionText() const { return m_Criterion->text(); }
QString CRNAMsg::EpochText() const { return m_Epoch->text(); }

void CRNAMsg::OnFinalizar() { m_Stop = 1; }

void CRNAMsg::reject()
{
    // Esc stops the training; the window closes when the engine returns.
    if (m_Running)
        OnFinalizar();
    else
        QDialog::reject();
}

void CRNAMsg::closeEvent(QCloseEvent* event)
{
    if (m_Running) {
        OnFinalizar();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CRNAMsg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_Started)
        QTimer::singleShot(0, this, &CRNAMsg::Start);
}

void CRNAMsg::RunWork(const std::function<void()>& work)
{
    m_Work = work;
    Prompt().RunDialog(*this);
}

void CRNAMsg::Start()
{
    if (m_Started || !m_Work)
        return;
    m_Started = true;
    m_Running = true;
    QEventLoop loop;
    m_Worker = std::thread([this, &loop] {
        m_Work();
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    m_Worker.join();
    m_Running = false;
    done(QDialog::Accepted);
}

void CRNAMsg::OnTrainProgress(int show, int iteration, double critmin, double criterion, double,
                              int* pStop)
{
    int stop = 0;
    // Waits until the window has shown this call and copied the stop flag;
    // called on the window's own thread it shows the call directly.
    if (QThread::currentThread() == thread())
        stop = ShowProgress(show, iteration, critmin, criterion);
    else {
        // The call travels in a member rather than in a functor, so that
        // nothing of it lives in memory Qt frees on either thread.
        m_Pending = PendingCall{show, iteration, critmin, criterion, 0};
        HandOverRelease(&m_Pending);
        QMetaObject::invokeMethod(this, "ShowPendingCall", Qt::BlockingQueuedConnection);
        HandOverAcquire(&m_Pending);
        stop = m_Pending.stop;
    }
    if (pStop != nullptr)
        *pStop = stop;
}

void CRNAMsg::ShowPendingCall()
{
    HandOverAcquire(&m_Pending);
    m_Pending.stop = ShowProgress(m_Pending.show, m_Pending.iteration, m_Pending.critmin,
                                  m_Pending.criterion);
    HandOverRelease(&m_Pending);
}

int CRNAMsg::ShowProgress(int show, int iteration, double critmin, double criterion)
{
    const ScopeRange::Step s =
        m_Range.Progress(show != 0, iteration, critmin, criterion, m_Freeze->isChecked(), m_Stop);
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
