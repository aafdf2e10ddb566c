/*
 * Runs one pruning of a network on a worker thread and lets the user choose which of the resulting
 * networks to keep. OnIniciar checks the fields and starts the engine through m_Runner; the engine
 * reports back through PruneProgressProc and OnPruneProgress, which passes the reports to ShowStep
 * on the window's thread. Step reports are drawn and listed, while the final one is copied into
 * m_Records. SelectNetwork then unpacks one column of those records into m_Job.W1 and m_Job.W2,
 * where the caller reads the result. m_Running keeps the window open until the engine has
 * returned.
 */
#include "document/rna/CPruneDlg.h"

#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"
#include "chart/CVexChart.h"
#include "document/rna/NetworkPacking.h"
#include "document/rna/RnaLibrary.h"
#include "document/rna/RunDialogLayout.h"
#include "document/rna/TrainingOptions.h"
#include "document/rna/WeightsListing.h"
#include "kit/SpinEdit.h"
#include "core/model/matriz.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr int kMinIterations = 1, kMaxIterations = 10000;
constexpr int kMinPercent = 0, kMaxPercent = 20;

// Element (0, c) of a one-row record, or 0 when the record has no such element.
double RowElement(const matriz* m, int c)
{
    if (m == nullptr || m->mat == nullptr || m->rows < 1 || c < 0 || c >= m->cols)
        return 0.0;
    return m->mat[0][c];
}

// Makes a copy of its own, because the engine's record cannot be read after the report returns. A
// missing or empty record gives an empty vector.
Eigen::RowVectorXd CopyRow(const matriz* m)
{
    if (m == nullptr || m->mat == nullptr || m->rows < 1 || m->cols < 1)
        return {};
    Eigen::RowVectorXd row(m->cols);
    for (int c = 0; c < m->cols; ++c)
        row[c] = m->mat[0][c];
    return row;
}

bool Plottable(double v)
{
    // A value that is not a number also differs from 0, so the second test is needed to keep it
    // out.
    return v != 0.0 && std::isfinite(v);
}

}  // namespace

int PruneProgressProc(void* context, int final, int n, int hasValidation, matriz* trainErr,
                      matriz* validErr, matriz* fpe, matriz* weights)
{
    auto* dialog = static_cast<CPruneDlg*>(context);
    // 1 is the same answer OnPruneProgress gives to let the engine go on.
    if (dialog == nullptr)
        return 1;
    return dialog->OnPruneProgress(final, n, hasValidation, trainErr, validErr, fpe, weights);
}

CPruneDlg::CPruneDlg(PruneJob job, QString libraryFolder, QWidget* parent)
    : QDialog(parent), m_Job(std::move(job)), m_LibraryFolder(std::move(libraryFolder))
{
    setWindowTitle(QStringLiteral("Prune OBS - Redes Neurais Artificiais"));
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* form = new QFormLayout;
    // One spin box per number: its text is what "Iniciar" checks and runs.
    m_IterationsSpin = new SpinEdit(this);
    m_IterationsSpin->setRange(kMinIterations, kMaxIterations);
    m_IterationsSpin->setValue(20);
    m_Iterations = m_IterationsSpin->Edit();
    m_PercentSpin = new SpinEdit(this);
    m_PercentSpin->setRange(kMinPercent, kMaxPercent);
    m_PercentSpin->setValue(0);
    m_Percent = m_PercentSpin->Edit();
    form->addRow(QString::fromUtf8("Iterações"), m_IterationsSpin);
    form->addRow(QStringLiteral("Percentual"), m_PercentSpin);
    left->addLayout(form);

    auto* group = new QGroupBox(QStringLiteral("Selecionar"), this);
    auto* gl = new QVBoxLayout(group);
    const char* nomes[] = {"Rede s/prune", "Treinamento", "FPE", "Validação"};
    for (int i = 0; i < 4; ++i) {
        m_Choice[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromUtf8(nomes[i]), group);
        m_Choice[static_cast<std::size_t>(i)]->setEnabled(false);
        gl->addWidget(m_Choice[static_cast<std::size_t>(i)]);
        // Changing the choice turns one button off and another on; only the one turned on acts.
        // Until m_Pruned is set there are no records to select from, so checking the first button
        // below changes nothing.
        connect(m_Choice[static_cast<std::size_t>(i)], &QRadioButton::toggled, this,
                [this, i](bool on) {
                    if (on && m_Pruned)
                        SelectNetwork(i);
                });
    }
    m_Choice[0]->setChecked(true);
    left->addWidget(group);

    const RunDialogLayout::Buttons run = RunDialogLayout::AddRunButtons(this, left);
    m_Progress = run.progress;
    m_Iniciar = run.start;
    m_Ok = run.close;
    connect(m_Iniciar, &QPushButton::clicked, this, &CPruneDlg::OnIniciar);
    connect(m_Ok, &QPushButton::clicked, this, &CPruneDlg::accept);
    main->addLayout(left);

    const RunDialogLayout::Display display = RunDialogLayout::AddRunDisplay(this, main);
    m_Chart = display.chart;
    m_Text = display.text;
    m_Chart->RemoveAllSeries();
    m_Chart->SetAutoRepaint(false);
    for (int s = 0; s < 3; ++s)
        m_Chart->AddSeries(kVexKindPoint);  // 0 training error, 1 FPE, 2 validation error
    m_Chart->SetAutoRepaint(true);
    m_Chart->Title_Header(QStringLiteral("Prune RNA"), true, 8, true);
}

CPruneDlg::~CPruneDlg() = default;

void CPruneDlg::OnIniciar()
{
    // A second run after a successful one is refused: SelectNetwork has by then replaced the
    // weights in m_Job that a run takes as its input. A failed or stopped run leaves them alone
    // and can be repeated.
    if (m_Running || m_Pruned)
        return;
    const int iterations = ReadEditInteger(m_Iterations->text().toStdWString());
    const int percent = ReadEditInteger(m_Percent->text().toStdWString());
    auto refuse = [](int lo, int hi) {
        Prompt().Message(QStringLiteral("Digite um número inteiro entre %1 e %2.").arg(lo).arg(hi),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
    };
    if (iterations < kMinIterations || iterations > kMaxIterations) {
        refuse(kMinIterations, kMaxIterations);
        m_Iterations->setFocus();
        return;
    }
    if (percent < kMinPercent || percent > kMaxPercent) {
        refuse(kMinPercent, kMaxPercent);
        m_Percent->setFocus();
        return;
    }

    for (int s = 0; s < 3; ++s)
        m_Chart->Series_Clear(s);
    m_Chart->Series_Point_Pointer(0, 5, 4, 4, true, 0, VexRgb(0, 0, 255), 2);
    m_Chart->Series_Point_Pointer(1, 0, 4, 4, true, 1, VexRgb(255, 255, 255), 2);
    m_Chart->Series_Point_Pointer(2, 1, 4, 4, true, 1, VexRgb(255, 0, 0), 2);
    m_Chart->Series_SetColor(0, VexRgb(0, 128, 255));
    m_Chart->Series_SetColor(1, VexRgb(255, 0, 0));
    m_Chart->Series_SetColor(2, VexRgb(255, 255, 128));

    auto library = std::make_shared<RnaLibrary::Handle>(m_LibraryFolder);
    param_poda poda{iterations, static_cast<double>(percent)};
    const bool validation = m_Job.PHI2.Nrows() > 0;

    // These count every weight, bias column included. With 5 hidden neurons and 3 inputs, W1 is 5
    // x 4 and W2 is 1 x 6, so there are 20 + 6 = 26 weights; the bar then runs from 0 to 24.
    m_N1 = m_Job.W1.Nrows() * m_Job.W1.Ncols();
    m_N2 = (m_Job.W1.Nrows() + 1) * m_Job.W2.Nrows();
    // The engine reports the weights still in the network, from all of them
    // down to the last two: the bar shows how many are already gone.
    m_Progress->setRange(0, std::max(1, m_N1 + m_N2 - 2));
    m_Progress->setValue(0);
    m_Chart->Axis_Bottom_SetMinMax(0, m_N1 + m_N2 + 2);

    // Checked before m_Running is set and the buttons are disabled, so returning here leaves
    // nothing to undo.
    if (!library->IsLoaded()) {
        Prompt().Message(QStringLiteral("Não foi possível carregar a biblioteca %1!")
                             .arg(RnaLibrary::FileName()),
                         UserPrompt::Icon::None, UserPrompt::Buttons::Ok);
        return;
    }

    // Must be set before the run starts: events are still handled while it lasts, and accept,
    // reject and closeEvent rely on this flag to keep the dialog alive for the worker.
    m_Running = true;
    m_Interrupted = false;
    m_StepsShown = 0;
    // Emptied so that the check for weights after the run cannot be satisfied by an earlier run's
    // records.
    m_Records = PruneRecords{};
    m_Text->clear();
    m_Iniciar->setEnabled(false);
    m_Ok->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Stays empty when the run ended in an exception, which keeps that case apart from every code
    // the engine can return.
    std::optional<int> result;
    try {
        result = m_Runner.Run([&] {
            return library->Obsprune(m_Job.layout, m_Job.W1, m_Job.W2, m_Job.PHI, m_Job.Y,
                                     &m_Job.parms, &poda, validation ? &m_Job.PHI2 : nullptr,
                                     validation ? &m_Job.Y2 : nullptr, m_Result, this,
                                     &PruneProgressProc);
        });
    } catch (const std::exception& e) {
        // The exception ends here so that the cursor, m_Running and the close button are restored
        // below on this path too.
        TraceLog(std::string("pruning: ") + e.what());
        result.reset();
    }
    // Qt stacks override cursors, so each one set needs its own restore; doing it here also gives
    // the message boxes below the normal cursor.
    QApplication::restoreOverrideCursor();
    m_Running = false;
    m_Ok->setEnabled(true);

    if (!result) {
        m_Iniciar->setEnabled(true);
        Prompt().Message(QStringLiteral("Não foi possível executar a rotina de cálculo !"),
                         UserPrompt::Icon::None, UserPrompt::Buttons::Ok);
        return;
    }
    if (*result == kPruneStopped) {
        // The engine handed back nothing: the network stays as it was.
        m_Iniciar->setEnabled(true);
        m_Interrupted = true;
        Prompt().Message(QStringLiteral("A poda foi interrompida; a rede não foi alterada."),
                         UserPrompt::Icon::Information, UserPrompt::Buttons::Ok);
        // Carries out the closing that reject put off while the engine was running.
        if (m_CloseAfterRun)
            QDialog::reject();
        return;
    }
    // Unlike the other non-zero codes this one does not return: the networks recorded before the
    // stop go through the same check and selection as those of a full run.
    if (*result == 2) {
        Prompt().Message(QStringLiteral("A poda foi interrompida por uma matriz singular; as redes "
                                        "obtidas até aqui podem ser escolhidas."),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
    } else if (*result != 0) {
        // 1: the arguments did not fit, silent as a failed run always was.
        m_Iniciar->setEnabled(true);
        if (*result != 1)
            Prompt().Message(QStringLiteral("Não foi possível concluir a poda."),
                             UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }
    // No columns means that no final report with usable weights arrived, so there is nothing to
    // choose from.
    if (m_Records.weights.cols() == 0) {
        m_Iniciar->setEnabled(true);
        Prompt().Message(QStringLiteral("Não foi possível concluir a poda."),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }
    m_Progress->setValue(m_Progress->maximum());
    m_Pruned = true;
    for (int i = 0; i < 3; ++i)
        m_Choice[static_cast<std::size_t>(i)]->setEnabled(true);
    m_Choice[3]->setEnabled(m_Records.hasValidation);
    m_Ok->setText(QStringLiteral("&Aplicar"));
    m_Choice[0]->setChecked(true);
    // Called directly because the first button is already checked, and setChecked on a checked
    // button emits no toggled signal.
    SelectNetwork(0);
}

int CPruneDlg::OnPruneProgress(int final, int n, int hasValidation, matriz* trainErr,
                               matriz* validErr, matriz* fpe, matriz* weights)
{
    // Asked between eliminations and during the retraining: answered from
    // the stop flag, without waiting for the window.
    if (final == kPruneAskStop)
        return m_Runner.StopRequested() ? 0 : 1;
    // The records are the engine's and valid only during this call: the
    // engine waits here until the dialog has taken what it shows and keeps.
    int r = 1;
    m_Runner.OnUiThread([&] { r = ShowStep(final, n, hasValidation, trainErr, validErr, fpe, weights); });
    return r;
}

int CPruneDlg::ShowStep(int final, int n, int hasValidation, matriz* trainErr, matriz* validErr,
                        matriz* fpe, matriz* weights)
{
    // The final report carries the whole history, one column per network size, and replaces
    // m_Records. It draws nothing and does not count as a step.
    if (final != 0) {
        m_Records = PruneRecords{};
        if (weights != nullptr && weights->mat != nullptr && weights->rows > 0 && weights->cols > 0) {
            m_Records.weights.resize(weights->rows, weights->cols);
            for (int r = 0; r < weights->rows; ++r)
                for (int c = 0; c < weights->cols; ++c)
                    m_Records.weights(r, c) = weights->mat[r][c];
        }
        m_Records.trainErr = CopyRow(trainErr);
        m_Records.fpe = CopyRow(fpe);
        m_Records.hasValidation = hasValidation != 0 && validErr != nullptr;
        if (m_Records.hasValidation)
            m_Records.validErr = CopyRow(validErr);
        return 1;
    }

    // With 26 weights in all, a report of n = 20 sets the bar to 6. The clamp holds n = 1, which
    // would give 25, at the maximum of 24.
    m_Progress->setValue(std::clamp(m_N1 + m_N2 - n, 0, m_Progress->maximum()));
    // The network with n weights sits in column n - 1 of each record.
    const int c = n - 1;
    const double train = RowElement(trainErr, c);
    const double fp = RowElement(fpe, c);
    // Zero marks a network the run never measured; an FPE past the sample
    // count is not a number. Neither is drawn.
    if (Plottable(train))
        m_Chart->Series_AddXY(0, n, train, QString(), VexRgb(0, 128, 255));
    if (Plottable(fp))
        m_Chart->Series_AddXY(1, n, fp, QString(), VexRgb(255, 255, 0));
    if (hasValidation != 0 && n != 1 && validErr != nullptr)
        m_Chart->Series_AddXY(2, n, RowElement(validErr, c), QString(), VexRgb(255, 0, 0));

    const int h = m_Job.W1.Nrows(), nv = m_Job.W1.Ncols();
    // The listing is skipped unless the column exists and its length fits this network's shape;
    // the step is still counted and signalled.
    if (weights != nullptr && weights->mat != nullptr && c >= 0 && c < weights->cols &&
        weights->rows == PackedNetworkSize(h, nv)) {
        NEWMAT::ColumnVector column(weights->rows);
        for (int r = 0; r < weights->rows; ++r)
            column(r + 1) = weights->mat[r][c];
        NEWMAT::Matrix w1, w2;
        if (UnpackNetwork(column, h, nv, w1, w2)) {
            // insertPlainText writes at the cursor, which the user may have moved by clicking in
            // the text.
            m_Text->moveCursor(QTextCursor::End);
            m_Text->insertPlainText(
                WeightsListing(QStringLiteral("W1 - %1 Conexões").arg(n), w1) +
                WeightsListing(QStringLiteral("W2 - %1 Conexões").arg(n), w2));
        }
    }
    ++m_StepsShown;
    emit stepShown(n);
    return 1;
}

void CPruneDlg::SelectNetwork(int choice)
{
    // The leading :: reaches the free function of the same name, which turns the choice into a
    // column of the records. A negative result leaves the current network in place.
    const int c = ::SelectNetwork(choice, m_Records);
    if (c < 0)
        return;
    const int h = m_Job.W1.Nrows(), nv = m_Job.W1.Ncols();
    if (m_Records.weights.rows() != PackedNetworkSize(h, nv))
        return;
    NEWMAT::ColumnVector column(static_cast<int>(m_Records.weights.rows()));
    // Eigen counts from 0 and newmat from 1, hence the r + 1. The column is read from m_Records
    // and not from m_Job, so the user can switch between choices and back without losing a
    // network.
    for (Eigen::Index r = 0; r < m_Records.weights.rows(); ++r)
        column(static_cast<int>(r + 1)) = m_Records.weights(r, c);
    UnpackNetwork(column, h, nv, m_Job.W1, m_Job.W2);
}

void CPruneDlg::accept()
{
    if (m_Running)
        return;
    // Before a successful run there is nothing to apply.
    if (!m_Pruned) {
        QDialog::reject();
        return;
    }
    QDialog::accept();
}

void CPruneDlg::reject()
{
    // Esc or the close box during a run stop it; the window closes when the
    // engine has returned.
    if (m_Running) {
        // This only sets a flag. The engine learns of it the next time it asks through
        // OnPruneProgress, so the run may continue for a while.
        RequestStop();
        m_CloseAfterRun = true;
        return;
    }
    QDialog::reject();
}

void CPruneDlg::RequestStop()
{
    if (m_Running)
        m_Runner.RequestStop();
}

void CPruneDlg::closeEvent(QCloseEvent* event)
{
    if (m_Running) {
        reject();
        // The event has to be refused, since OnIniciar is still waiting for the run and the worker
        // still reports to this dialog.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
