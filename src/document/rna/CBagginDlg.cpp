/*
 * Lets the user train an ensemble of networks and take it into the model. OnIniciar checks the
 * fields, builds a base job from a copy of the network settings and has m_Runner execute
 * RunBagging. Each finished member comes back through OnUiThread to ShowMember, which adds its
 * curve, weights and progress. The result waits in m_Ensemble and the m_Run values until accept()
 * writes it to the document and saves. Cancelling during a run asks for a stop, and OnIniciar
 * closes the dialog once the run has ended.
 */
#include "document/rna/CBagginDlg.h"

#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"
#include "chart/CVexChart.h"
#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "core/model/NumberText.h"
#include "document/rna/NetworkLayout.h"
#include "document/rna/BaggingRun.h"
#include "document/rna/RunDialogLayout.h"
#include "document/rna/TrainingOptions.h"
#include "document/rna/WeightsListing.h"
#include "kit/SpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <random>

namespace {

constexpr VexColor kCurveColour = VexRgb(0, 128, 255);
// These limits serve both the spin box and the check of its text in OnIniciar.
constexpr int kMinNetworks = 1;
constexpr int kMaxNetworks = 100;

}  // namespace

CBagginDlg::CBagginDlg(CAmeldoDoc& document, TrainingEnvironment environment, QWidget* parent)
    : QDialog(parent), m_Doc(document), m_Environment(std::move(environment))
{
    setWindowTitle(QStringLiteral("Bagging - Redes Neurais Artificiais"));
    const dadoRNA& rna = m_Doc.m_Modelo.m_RNA;
    // A stored bagging setting of zero or less counts as not set, and the member's initial value
    // stays.
    if (rna.bag_k > 0)
        m_EpochCount = rna.bag_k;
    if (rna.bag_FatorConv > 0)
        m_RateValue = rna.bag_FatorConv;
    if (rna.bag_toler > 0)
        m_ToleranceValue = rna.bag_toler;
    if (rna.bag_NEUROh > 0)
        m_HiddenShown = rna.bag_NEUROh;

    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* form = new QFormLayout;
    const NumberFormat format = CurrentNumberFormat();
    m_Rate = new QLineEdit(QString::fromStdWString(FormatEditNumber(m_RateValue, format)), this);
    m_Tolerance =
        new QLineEdit(QString::fromStdWString(FormatEditNumber(m_ToleranceValue, format)), this);
    auto* digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // One validator serves both integer fields. The edits do not take ownership of it; the dialog
    // is its parent.
    m_Epochs = new QLineEdit(QString::number(m_EpochCount), this);
    m_Epochs->setValidator(digits);
    m_Hidden = new QLineEdit(QString::number(m_HiddenShown), this);
    m_Hidden->setValidator(digits);
    m_Hidden->setReadOnly(true);
    // One spin box: its text is checked on "Iniciar", where a refusal can be
    // shown, and is the count that runs.
    m_CountSpin = new SpinEdit(this);
    m_CountSpin->setRange(kMinNetworks, kMaxNetworks);
    m_CountSpin->setValue(m_Networks);
    m_Count = m_CountSpin->Edit();
    form->addRow(QStringLiteral("Taxa de Aprendizagem"), m_Rate);
    form->addRow(QStringLiteral("Tolerância Máxima"), m_Tolerance);
    form->addRow(QStringLiteral("Número de Épocas"), m_Epochs);
    form->addRow(QStringLiteral("Neurônios na camada escondida"), m_Hidden);
    form->addRow(QString::fromUtf8("Número de RNA para treinamento"), m_CountSpin);
    left->addLayout(form);
    // editingFinished comes with Enter or loss of focus, not with each key, so a half-typed number
    // is left alone.
    connect(m_Rate, &QLineEdit::editingFinished, this, &CBagginDlg::OnRateEdited);
    connect(m_Tolerance, &QLineEdit::editingFinished, this, &CBagginDlg::OnToleranceEdited);

    m_LinearOutput = new QCheckBox(QStringLiteral("Função de Saída Linear"), this);
    m_LinearOutput->setChecked(rna.m_bRNA_linear_S != 0);
    // Output and activation function are shown as the model has them and are disabled here.
    m_LinearOutput->setEnabled(false);
    left->addWidget(m_LinearOutput);
    auto* funcoes = new QGroupBox(QStringLiteral("Função de ativação"), this);
    auto* fl = new QHBoxLayout(funcoes);
    const char* nomes[] = {"Linear", "Sigmoide", "Tangente Hiperbólico"};
    for (int i = 0; i < 3; ++i) {
        m_Funcao[i] = new QRadioButton(QString::fromUtf8(nomes[i]), funcoes);
        m_Funcao[i]->setEnabled(false);
        fl->addWidget(m_Funcao[i]);
    }
    // Hidden but kept in the array, so that the position stays funcao - 1.
    m_Funcao[1]->hide();
    // Values outside 1 to 3 fall back to 1: funcao 3 checks button 2, funcao 0 checks button 0
    // ("Linear").
    const int funcao = (rna.funcao >= 1 && rna.funcao <= 3) ? rna.funcao : 1;
    m_Funcao[funcao - 1]->setChecked(true);
    left->addWidget(funcoes);

    const RunDialogLayout::Buttons run = RunDialogLayout::AddRunButtons(this, left);
    m_Progress = run.progress;
    m_Iniciar = run.start;
    m_Fechar = run.close;
    connect(m_Iniciar, &QPushButton::clicked, this, &CBagginDlg::OnIniciar);
    // "Fechar" goes through accept() and so stores a completed run; Esc and closing the window go
    // through reject() and leave the document as it is.
    connect(m_Fechar, &QPushButton::clicked, this, &CBagginDlg::accept);
    main->addLayout(left);

    const RunDialogLayout::Display display = RunDialogLayout::AddRunDisplay(this, main);
    m_Chart = display.chart;
    m_Text = display.text;
    m_Chart->Title_Header(QStringLiteral("Bagging RNA"), true, 8, true);
    m_Chart->RemoveAllSeries();
    m_Chart->SetAutoRepaint(false);
    m_Chart->SetAutoRepaint(true);
}

CBagginDlg::~CBagginDlg() = default;

// The text is rewritten from the number read, so the field shows the value that a run will use.
void CBagginDlg::OnRateEdited()
{
    m_RateValue = ReadEditNumber(m_Rate->text().toStdWString());
    m_Rate->setText(
        QString::fromStdWString(FormatEditNumber(m_RateValue, CurrentNumberFormat())));
}

void CBagginDlg::OnToleranceEdited()
{
    m_ToleranceValue = ReadEditNumber(m_Tolerance->text().toStdWString());
    m_Tolerance->setText(
        QString::fromStdWString(FormatEditNumber(m_ToleranceValue, CurrentNumberFormat())));
}

void CBagginDlg::OnIniciar()
{
    if (m_Runner.Running())
        return;
    // The fields as shown, also when the focus never left them.
    OnRateEdited();
    OnToleranceEdited();
    m_EpochCount = ReadEditInteger(m_Epochs->text().toStdWString());
    const int networks = ReadEditInteger(m_Count->text().toStdWString());
    // Refused before anything is reset: an earlier completed run stays in m_Ensemble and can still
    // be stored. The same holds for the two returns further down.
    if (networks < kMinNetworks || networks > kMaxNetworks) {
        Prompt().Message(QStringLiteral("O número de redes deve estar entre %1 e %2!")
                             .arg(kMinNetworks)
                             .arg(kMaxNetworks),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }

    // The members' settings, on a copy: the model keeps its own network.
    dadoRNA work = m_Doc.m_Modelo.m_RNA;
    // The bagging values go into the ordinary training fields of the copy, from which the
    // parameters are made. Aleatoria becomes 1 whatever the model holds.
    work.k = m_EpochCount;
    work.toler = m_ToleranceValue;
    work.FatorConv = m_RateValue;
    work.Aleatoria = 1;
    TrainingJob base;
    if (!BuildTrainingJob(m_Doc.m_Dados, 0, base)) {
        TraceLog("bagging: the network matrices could not be built");
        return;
    }
    base.layout = BuildNetLayout(work);
    base.parms = MakeTrainingParameters(work, 0);

    // Loaded before the controls are disabled, so a missing library needs nothing undone.
    auto library = std::make_shared<RnaLibrary::Handle>(m_Environment.libraryFolder);
    if (!library->IsLoaded()) {
        Prompt().Message(QStringLiteral("Não foi possível carregar a biblioteca %1!")
                             .arg(RnaLibrary::FileName()),
                         UserPrompt::Icon::None, UserPrompt::Buttons::Ok);
        return;
    }

    // RunBagging compares each trained network with these two sizes and ends with MemberFailed
    // when one differs.
    const int h = work.NEUROh;
    const int nv = m_Doc.m_Modelo.m_RL.NvConsid;
    // A nonzero seed in the environment makes the seeds repeatable: 40 with three networks gives
    // 40, 41 and 42. Zero draws a new base for each run.
    const unsigned seedBase = m_Environment.seed != 0 ? m_Environment.seed : std::random_device{}();
    // From here the earlier result is given up. If this run fails or is stopped, m_RunDone stays
    // false and accept() stores nothing.
    m_RunDone = false;
    m_Iniciar->setEnabled(false);
    m_Fechar->setEnabled(false);
    // The bar counts member indexes: with 5 networks it runs from 0 to 4 and is full when the last
    // one is shown.
    m_Progress->setRange(0, networks - 1);
    m_Progress->setValue(0);
    m_Chart->RemoveAllSeries();
    m_Text->clear();
    m_Ensemble = NEWMAT::Matrix();
    // The settings of this run are kept apart from the fields, which may be edited afterwards;
    // accept() must store the values the ensemble was trained with.
    m_RunNetworks = networks;
    m_RunEpochs = m_EpochCount;
    m_RunRate = m_RateValue;
    m_RunTolerance = m_ToleranceValue;

    // Each network is shown before the next one starts, so a stop asked for
    // while it is shown ends the run after it.
    BaggingOutcome outcome;
    // An exception becomes the status Failed, so the code below still runs and enables the buttons
    // again.
    try {
        // Run hands back the outcome itself, so the locals captured by reference live as long as
        // the work needs them.
        outcome = m_Runner.Run([&] {
            return RunBagging(base, networks, h, nv, seedBase, *library, m_Runner.StopFlag(),
                              [this](const BaggingMember& member) {
                                  // The member is passed by reference to a local of the training
                                  // loop, which relies on OnUiThread returning after ShowMember
                                  // has finished.
                                  m_Runner.OnUiThread([this, &member] { ShowMember(member); });
                                  // The handler does not end the run itself; a stop travels
                                  // through StopFlag, which RunBagging reads before each member.
                                  return true;
                              });
        });
    } catch (const std::exception& e) {
        TraceLog(std::string("bagging: ") + e.what());
        outcome.status = BaggingOutcome::Status::Failed;
    }
    switch (outcome.status) {
    case BaggingOutcome::Status::Failed:
        Prompt().Message(QStringLiteral("Não foi possível concluir o bagging."),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        break;
    case BaggingOutcome::Status::ExportMissing:
        Prompt().Message(QStringLiteral("Não foi possível executar a rotina de cálculo !"),
                         UserPrompt::Icon::None, UserPrompt::Buttons::Ok);
        break;
    case BaggingOutcome::Status::MemberFailed:
        // failedMember is 0-based; the message counts from 1, like the listings.
        Prompt().Message(QStringLiteral("O treinamento da rede %1 falhou; o bagging foi interrompido.")
                             .arg(outcome.failedMember + 1),
                         UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        break;
    // A completed or stopped run needs no message.
    default:
        break;
    }
    // A stop asked for during the last network comes too late for RunBagging, which reports
    // Completed. The second test discards that run as well.
    m_RunDone = outcome.status == BaggingOutcome::Status::Completed && !m_Runner.StopRequested();
    if (m_RunDone)
        m_Ensemble = outcome.ensemble;
    m_Iniciar->setEnabled(true);
    m_Fechar->setEnabled(true);
    // Carries out the close that reject() had to postpone while the run was using the dialog.
    if (m_CloseAfterRun)
        QDialog::reject();
}

void CBagginDlg::ShowMember(const BaggingMember& member)
{
    const int i = member.index;
    // The series were removed at the start and members arrive in order, so the new series gets the
    // member's index.
    m_Chart->AddSeries(kVexKindFastLine);
    ShowNetworkWeights(i, member.W1, member.W2, member.PI);
    m_Progress->setValue(i);
    emit networkShown(i);
}

int CBagginDlg::ShowNetworkWeights(int i, const NEWMAT::Matrix& W1, const NEWMAT::Matrix& W2,
                                   const NEWMAT::ColumnVector& PI)
{
    m_Chart->Series_Clear(i);
    m_Chart->Series_SetColor(i, kCurveColour);
    // newmat indexes from 1, so x is the iteration number itself: PI(1) is drawn at x = 1.
    for (int j = 1; j <= PI.Nrows(); ++j)
        m_Chart->Series_AddXY(i, j, PI(j), QString(), kCurveColour);

    const QString text = WeightsListing(QStringLiteral("W1 - Rede %1").arg(i + 1), W1) +
                         WeightsListing(QStringLiteral("W2 - rede %1").arg(i + 1), W2);
    // insertPlainText writes at the cursor, which the user may have moved; going to the end first
    // keeps the networks in order.
    m_Text->moveCursor(QTextCursor::End);
    m_Text->insertPlainText(text);
    return 1;
}

void CBagginDlg::accept()
{
    // While a run is going the dialog must stay, as its members are in use.
    if (m_Runner.Running())
        return;
    if (m_RunDone) {
        dadoRNA& rna = m_Doc.m_Modelo.m_RNA;
        m_Doc.m_Dados.m_PesosBagging = NEWMAT::Matrix();
        m_Doc.m_Dados.m_PesosBagging = m_Ensemble;
        rna.bagging = 1;
        rna.nRNAS = m_RunNetworks;
        // Tolerance, epochs and rate come from the values kept at the start of the run, not from
        // the fields.
        rna.bag_toler = m_RunTolerance;
        rna.bag_k = m_RunEpochs;
        rna.bag_FatorConv = m_RunRate;
        // Saving and the view update come after the last assignment, so both see the complete
        // ensemble and its settings.
        m_Doc.MarkAndSave();
        m_Doc.UpdateAllViews(nullptr, ATUALIZA_GERAL);
    }
    QDialog::accept();
}

void CBagginDlg::reject()
{
    // During a run this records the wish and returns; the stop takes effect after the current
    // network, and OnIniciar then closes the dialog.
    if (m_Runner.Running()) {
        m_Runner.RequestStop();
        m_CloseAfterRun = true;
        return;
    }
    QDialog::reject();
}

void CBagginDlg::closeEvent(QCloseEvent* event)
{
    // Closing the window takes the same path as cancelling. The event is ignored so the window
    // stays until the run has ended.
    if (m_Runner.Running()) {
        reject();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
