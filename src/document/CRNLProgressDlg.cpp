#include "document/CRNLProgressDlg.h"

#include "core/model/NumberText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// At most 20 display updates a second: a fast fit must not flood the event
// queue.
constexpr std::chrono::milliseconds kMinInterval(50);

}  // namespace

CRNLProgressDlg::CRNLProgressDlg(QWidget* parent) : WorkerRunDialog(parent)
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

CRNLProgressDlg::~CRNLProgressDlg() = default;

QString CRNLProgressDlg::IterationText() const { return m_iteration->text(); }
QString CRNLProgressDlg::SumText() const { return m_sum->text(); }

void CRNLProgressDlg::OnStopRequested() { m_cancelar->setEnabled(false); }

void CRNLProgressDlg::RunWork(Work work)
{
    WorkerRunDialog::RunWork([this, work = std::move(work)] {
        work([this](int iteration, double s) { return OnProgress(iteration, s); });
    });
}

bool CRNLProgressDlg::OnProgress(int iteration, double sumOfSquares)
{
    if (iteration == m_pressAt) {
        // The click is made where a person's would be, and waited for, so
        // the hook answers it at this very iteration.
        Runner().OnUiThread([this] { m_cancelar->click(); });
    }
    const auto now = std::chrono::steady_clock::now();
    if (m_lastShown == std::chrono::steady_clock::time_point{} || now - m_lastShown >= kMinInterval) {
        m_lastShown = now;
        Runner().PostToUi([this, iteration, sumOfSquares] { Show(iteration, sumOfSquares); });
    }
    return !StopRequested();
}

void CRNLProgressDlg::Show(int iteration, double sumOfSquares)
{
    m_iteration->setText(QStringLiteral("Iteração %1").arg(iteration));
    m_sum->setText(QStringLiteral("Soma dos quadrados dos resíduos: %1")
                       .arg(QString::fromStdWString(
                           FormatPrintf(sumOfSquares, "%.10g", CurrentNumberFormat().decimal))));
}
