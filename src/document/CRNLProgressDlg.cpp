#include "document/CRNLProgressDlg.h"

#include "shell/UserPrompt.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// At most 20 display updates a second: a fast fit must not flood the event
// queue.
constexpr std::chrono::milliseconds kMinInterval(50);

}  // namespace

CRNLProgressDlg::CRNLProgressDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Regressão Não Linear"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    m_iteration = new QLabel(QStringLiteral("Iteração %1").arg(0), this);
    m_iteration->setMinimumWidth(280);
    layout->addWidget(m_iteration);
    m_sum = new QLabel(QStringLiteral("Soma dos quadrados dos resíduos: %1").arg(QString()), this);
    layout->addWidget(m_sum);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    buttons->addWidget(m_cancelar);
    layout->addLayout(buttons);
    connect(m_cancelar, &QPushButton::clicked, this, &CRNLProgressDlg::OnCancelar);
}

CRNLProgressDlg::~CRNLProgressDlg()
{
    // Start joins the worker before it returns; a joinable thread left in
    // the destructor would end the program.
    if (m_worker.joinable())
        m_worker.join();
}

QString CRNLProgressDlg::IterationText() const { return m_iteration->text(); }
QString CRNLProgressDlg::SumText() const { return m_sum->text(); }

void CRNLProgressDlg::OnCancelar()
{
    m_cancel = true;
    m_cancelar->setEnabled(false);
}

void CRNLProgressDlg::reject()
{
    // Esc cancels the fit; the window closes when the worker returns.
    if (m_running)
        OnCancelar();
    else
        QDialog::reject();
}

void CRNLProgressDlg::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        OnCancelar();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CRNLProgressDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_started)
        QTimer::singleShot(0, this, &CRNLProgressDlg::Start);
}

void CRNLProgressDlg::RunWork(Work work)
{
    m_work = std::move(work);
    Prompt().RunDialog(*this);
}

void CRNLProgressDlg::Start()
{
    if (m_started || !m_work)
        return;
    m_started = true;
    m_running = true;
    QEventLoop loop;
    m_worker = std::thread([this, &loop] {
        m_work([this](int iteration, double s) { return OnProgress(iteration, s); });
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    m_worker.join();
    m_running = false;
    done(QDialog::Accepted);
}

bool CRNLProgressDlg::OnProgress(int iteration, double sumOfSquares)
{
    if (iteration == m_pressAt) {
        // The click is made where a person's would be, and waited for, so
        // the hook answers it at this very iteration.
        QMetaObject::invokeMethod(
            this, [this] { m_cancelar->click(); }, Qt::BlockingQueuedConnection);
    }
    const auto now = std::chrono::steady_clock::now();
    if (m_lastShown == std::chrono::steady_clock::time_point{} || now - m_lastShown >= kMinInterval) {
        m_lastShown = now;
        QMetaObject::invokeMethod(
            this, [this, iteration, sumOfSquares] { Show(iteration, sumOfSquares); },
            Qt::QueuedConnection);
    }
    return !m_cancel.load();
}

void CRNLProgressDlg::Show(int iteration, double sumOfSquares)
{
    m_iteration->setText(QStringLiteral("Iteração %1").arg(iteration));
    m_sum->setText(QStringLiteral("Soma dos quadrados dos resíduos: %1")
                       .arg(QLocale().toString(sumOfSquares, 'g', 10)));
}
