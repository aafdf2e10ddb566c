#include "document/dea/CDEAProgressDlg.h"

#include "shell/UserPrompt.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

CDEAProgressDlg::CDEAProgressDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Calcular DEA"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    m_Unit = new QLabel(this);
    m_Unit->setMinimumWidth(240);
    layout->addWidget(m_Unit);
    m_Bar = new QProgressBar(this);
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

CDEAProgressDlg::~CDEAProgressDlg()
{
    // Start waits for the worker, so this is never reached while it runs;
    // a thread left joinable would end the program.
    if (m_Worker.joinable())
        m_Worker.join();
}

QString CDEAProgressDlg::UnitText() const { return m_Unit->text(); }

void CDEAProgressDlg::OnCancelar()
{
    m_Cancel = true;
    m_Cancelar->setEnabled(false);
}

void CDEAProgressDlg::reject()
{
    // Esc cancels the run; the window closes when the solver returns.
    if (m_Running)
        OnCancelar();
    else
        QDialog::reject();
}

void CDEAProgressDlg::closeEvent(QCloseEvent* event)
{
    if (m_Running) {
        OnCancelar();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CDEAProgressDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_Started)
        QTimer::singleShot(0, this, &CDEAProgressDlg::Start);
}

void CDEAProgressDlg::RunWork(const std::function<void(const std::atomic<bool>&)>& work)
{
    m_Work = work;
    Prompt().RunDialog(*this);
}

void CDEAProgressDlg::Start()
{
    if (m_Started || !m_Work)
        return;
    m_Started = true;
    m_Running = true;
    QEventLoop loop;
    m_Worker = std::thread([this, &loop] {
        m_Work(m_Cancel);
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    m_Worker.join();
    m_Running = false;
    done(QDialog::Accepted);
}

void CDEAProgressDlg::OnDeaProgress(int done, int total)
{
    // Called on the window's own thread (no worker) it shows the unit
    // directly; a blocking queued call there would never return.
    if (QThread::currentThread() == thread())
        ShowProgress(done, total);
    else
        QMetaObject::invokeMethod(
            this, [this, done, total] { ShowProgress(done, total); },
            Qt::BlockingQueuedConnection);
}

void CDEAProgressDlg::ShowProgress(int done, int total)
{
    m_Unit->setText(QStringLiteral("Unidade %1 de %2").arg(done).arg(total));
    m_Bar->setRange(0, total > 0 ? total : 1);
    m_Bar->setValue(done);
    emit progressShown(done, total);
}
