/*
 * Shows the progress of a solver that runs on a worker thread and passes on the wish to stop.
 * RunWork gives the solver the runner's stop flag; the solver reports through OnDeaProgress, which
 * hands the numbers to ShowProgress on the window's thread, the only place where label and bar are
 * updated during the run.
 */
#include "document/dea/CDEAProgressDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

CDEAProgressDlg::CDEAProgressDlg(QWidget* parent) : WorkerRunDialog(parent)
{
    setWindowTitle(QStringLiteral("Calcular DEA"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    m_Unit = new QLabel(this);
    m_Unit->setMinimumWidth(240);
    layout->addWidget(m_Unit);
    m_Bar = new QProgressBar(this);
    // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is kept at 1 or
    // more here and in ShowProgress.
    m_Bar->setRange(0, 1);
    m_Bar->setValue(0);
    layout->addWidget(m_Bar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    buttons->addWidget(m_Cancelar);
    layout->addLayout(buttons);
    connect(m_Cancelar, &QPushButton::clicked, this, &CDEAProgressDlg::OnCancelar);
}

CDEAProgressDlg::~CDEAProgressDlg() = default;

QString CDEAProgressDlg::UnitText() const { return m_Unit->text(); }

// Once a stop is requested the button is disabled, so it cannot be clicked again while the solver
// finishes its unit.
void CDEAProgressDlg::OnStopRequested() { m_Cancelar->setEnabled(false); }

void CDEAProgressDlg::RunWork(const std::function<void(const std::atomic<bool>&)>& work)
{
    WorkerRunDialog::RunWork([this, work] { work(Runner().StopFlag()); });
}

void CDEAProgressDlg::OnDeaProgress(int done, int total)
{
    Runner().OnUiThread([this, done, total] { ShowProgress(done, total); });
}

void CDEAProgressDlg::ShowProgress(int done, int total)
{
    m_Unit->setText(QStringLiteral("Unidade %1 de %2").arg(done).arg(total));
    m_Bar->setRange(0, total > 0 ? total : 1);
    m_Bar->setValue(done);
    emit progressShown(done, total);
}
