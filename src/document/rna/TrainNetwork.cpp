/*
 * Takes a network training from the model record to the external engine and back. TrainNetwork
 * checks the data, copies what the engine needs into a TrainingJob, and passes RunTraining to the
 * sink's RunWork, which may use another thread. The engine reports through TrainProgressProc,
 * which finds its sink and stop flag in a relay on RunTraining's stack. The record is marked
 * untrained before the engine is loaded and gets its new weights only after a success, so the
 * order of steps in TrainNetwork matters.
 */
#include "document/rna/TrainNetwork.h"

#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"
#include "document/rna/NetworkLayout.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/NewmatEigen.h"
#include "core/model/dadoModelo.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The context pointer of one engine call. It must outlive every progress call, and sink may be
// null. The counters are plain because the progress calls alone write them; stop is atomic because
// another thread may set it.
struct ProgressRelay {
    TrainProgressSink* sink;
    const std::atomic<int>* stop;
    int calls = 0;
    double firstCriterion = 0.0;
    double lastCriterion = 0.0;
};

const char* kRoutineFailed = "Não foi possível executar a rotina de cálculo !";

}  // namespace

tparms MakeTrainingParameters(const dadoRNA& rna, unsigned seed)
{
    // Value initialisation zeroes whatever field is not set below.
    tparms p{};
    p.infolevel = 0;
    p.maxiter = rna.k;
    // Exactly zero means "no tolerance": neither criterion test may stop the run.
    p.critmin = rna.toler == 0.0 ? 0.0 : rna.toler;
    p.critterm = rna.toler == 0.0 ? 0.0 : 1e-7;
    p.gradterm = 1e-4;
    p.paramterm = 0.001;
    p.D = 0.0;
    p.lambda = 1.0;
    p.eta = rna.FatorConv;
    p.alph = 0.0;
    std::memset(p.method, 0, sizeof p.method);
    // Copies two letters without a terminator; the memset before it has zeroed any bytes that
    // follow them.
    std::memcpy(p.method, "ff", 2);
    p.fflambda = 0.995;
    p.p0 = 10.0;
    p.alpha_min = 0.001;
    p.alpha_max = 10.0;
    p.eflambda = 0.995;
    p.alpha = rna.Momentum_RNA;
    p.beta = 0.001;
    p.delta = 0.001;
    p.skip = 0;
    p.repeat = 5;
    p.seed = seed;
    return p;
}

int TrainProgressProc(void* context, int show, int iteration, double critmin, double criterion,
                      double extra, int* pStop)
{
    auto* relay = static_cast<ProgressRelay*>(context);
    // The answer is 1 here as well as after a handled call: a stop is signalled through *pStop,
    // not through the return value.
    if (relay == nullptr || pStop == nullptr)
        return 1;
    // The request made while the previous call was handled goes first, so
    // it reaches the engine at this call whatever the sink does now.
    if (relay->stop != nullptr && relay->stop->load() != 0)
        *pStop = 1;
    // The old count is tested, so the first criterion is taken once while calls still ends as the
    // number of calls.
    if (relay->calls++ == 0)
        relay->firstCriterion = criterion;
    relay->lastCriterion = criterion;
    if (relay->sink != nullptr) {
        // The sink works on a copy and can raise the stop but not withdraw it: if *pStop is
        // already 1 and the sink writes 0, it stays 1.
        int sinkStop = *pStop;
        relay->sink->OnTrainProgress(show, iteration, critmin, criterion, extra, &sinkStop);
        if (sinkStop != 0)
            *pStop = 1;
    }
    return 1;
}

TrainingOutcome RunTraining(TrainingJob& job, RnaLibrary::Handle& library, TrainProgressSink* sink,
                            const std::atomic<int>& stop)
{
    TrainingOutcome outcome;
    if (!library.IsLoaded()) {
        outcome.status = TrainingOutcome::Status::LibraryMissing;
        return outcome;
    }
    ProgressRelay relay{sink, &stop};
    const std::optional<int> result =
        library.Training(job.layout, job.W1, job.W2, job.PHI, job.Y, &job.parms, job.PI,
                         job.metodo, &relay, &TrainProgressProc);
    if (!result) {
        outcome.status = TrainingOutcome::Status::ExportMissing;
        return outcome;
    }
    // The figures are copied before the result is judged, because TrainNetwork also traces them
    // for a failed run. maxiter went in as the limit and is read back as the iterations done.
    outcome.engineResult = *result;
    outcome.iterations = job.parms.maxiter;
    outcome.progressCalls = relay.calls;
    outcome.firstCriterion = relay.firstCriterion;
    outcome.lastCriterion = relay.lastCriterion;
    outcome.status = *result == 0 ? TrainingOutcome::Status::Trained
                                  : TrainingOutcome::Status::EngineFailed;
    return outcome;
}

int FirstConstantVariable(CDados_Ameldo& dados)
{
    // BuildDataMatrix has to run before the limits below are read. Its failure also gives -1, so a
    // negative answer does not prove that the data could be built.
    if (dados.m_pModelo == nullptr || dados.BuildDataMatrix() == 0)
        return -1;
    const dadoModelo& m = *dados.m_pModelo;
    for (Eigen::Index p = 0; p < dados.m_MinVar.size() && p < dados.m_MaxVar.size(); ++p) {
        // p counts enabled variables only and must be turned into a table index: with variables 0,
        // 2 and 5 enabled, position 1 is variable 2.
        if (dados.m_MinVar[p] == dados.m_MaxVar[p])
            return m.GetEnabledVarIndex(static_cast<int>(p));
    }
    return -1;
}

namespace {

QString VariableName(const dadoModelo& m, int var)
{
    const auto& names = m.m_Variaveis.Nome;
    // An index without a name is shown as its number, so the warning can still be given.
    if (var < 0 || static_cast<std::size_t>(var) >= names.size())
        return QString::number(var);
    return QString::fromStdWString(names[static_cast<std::size_t>(var)]);
}

}  // namespace

bool BuildTrainingJob(CDados_Ameldo& dados, unsigned seed, TrainingJob& job)
{
    // Must come first: it fills the input and output matrices that the sizes and copies below are
    // taken from.
    if (dados.m_pModelo == nullptr || dados.BuildNetworkMatrices() == 0)
        return false;
    const dadoRNA& rna = dados.m_pModelo->m_RNA;
    const int nInputs = static_cast<int>(dados.m_EntradaRNA.cols());
    const int h = rna.NEUROh;

    // Clears a reused job. Weights left at 0 x 0 are what asks for a random start, so old ones
    // must not survive.
    job = TrainingJob{};
    job.layout = BuildNetLayout(rna);
    job.parms = MakeTrainingParameters(rna, seed);
    job.metodo = rna.metodo;
    if (rna.Aleatoria == 0) {
        // With 3 inputs and 5 hidden neurons, W1 must be 5 x 4 and W2 1 x 6. A network whose
        // inputs or NEUROh changed since its training fails this test.
        if (rna.W1.rows() == h && rna.W1.cols() == nInputs + 1 && rna.W2.rows() == 1 &&
            rna.W2.cols() == h + 1) {
            job.W1 = ToNewmat(rna.W1);
            job.W2 = ToNewmat(rna.W2);
        } else {
            TraceLog("network training: the stored weights do not fit the network; "
                     "starting from random weights");
        }
    }
    // Nobody can say what invented envelope samples would be: the network is
    // trained on the considered rows alone.
    if (rna.m_bRNA_DEA != 0)
        TraceLog("network training: the data-envelope flag is ignored; training on the "
                 "considered rows");
    // The record keeps one sample per row, the engine one per column: 20 samples of 3 inputs
    // become a 3 x 20 PHI and a 1 x 20 Y.
    job.PHI = ToNewmat(dados.m_EntradaRNA.transpose());
    job.Y = ToNewmat(dados.m_SaidaRNA.transpose());
    return true;
}

bool TrainNetwork(TrainProgressSink* progress, dadoModelo* modelo, CDados_Ameldo* dados,
                  NEWMAT::Matrix& W1, NEWMAT::Matrix& W2, NEWMAT::ColumnVector& PI,
                  const TrainingEnvironment& environment, QString* reason)
{
    // The job is read through dados->m_pModelo but the results go to modelo, so both must be the
    // same record.
    if (modelo == nullptr || dados == nullptr || dados->m_pModelo != modelo)
        return false;
    // A constant variable has lSup = lInf: every scaled value would be NaN.
    if (!NoConstantVariable(*dados))
        return false;
    dadoRNA& rna = modelo->m_RNA;
    TrainingJob job;
    if (!BuildTrainingJob(*dados, environment.seed, job)) {
        TraceLog("network training: the network matrices could not be built");
        return false;
    }
    // From here every failing return, a missing library included, leaves the network marked as
    // untrained. The failures above leave the stored state as it was.
    rna.Calculado = 0;
    rna.bagging = 0;

    // Stays in scope to the end of the function, since Neteval may still be needed after the
    // training.
    RnaLibrary::Handle library(environment.libraryFolder);
    if (!library.IsLoaded()) {
        Prompt().Message(QStringLiteral("Não foi possível carregar a biblioteca %1!")
                             .arg(RnaLibrary::FileName()),
                         UserPrompt::Icon::None, UserPrompt::Buttons::Ok);
        return false;
    }
    std::atomic<int> stop{0};
    TrainingOutcome outcome;
    // The lambda refers to locals of this function, so RunWork may return only once the work has
    // ended. If work is never called, outcome keeps its default EngineFailed and no weights are
    // stored.
    auto work = [&] { outcome = RunTraining(job, library, progress, stop); };
    if (progress != nullptr)
        progress->RunWork(work);
    else
        work();
    if (outcome.status == TrainingOutcome::Status::ExportMissing) {
        Prompt().Message(QString::fromUtf8(kRoutineFailed), UserPrompt::Icon::None,
                         UserPrompt::Buttons::Ok);
        return false;
    }
    if (!outcome.Trained()) {
        if (outcome.status == TrainingOutcome::Status::EngineFailed) {
            // What a support person needs to see why: the method, the engine's
            // answer and how the criterion went until it gave up.
            char figures[320];
            // PHI has a sample per column, hence rows from Ncols and inputs from Nrows. snprintf
            // cuts the text at the buffer's size.
            std::snprintf(figures, sizeof figures,
                          "network training failed: method %d, result %d, passes %d, first criterion %g, "
                          "last criterion %g, eta %g, momentum %g, rows %d, inputs %d, hidden %d",
                          job.metodo, outcome.engineResult, outcome.progressCalls, outcome.firstCriterion,
                          outcome.lastCriterion, job.parms.eta, job.parms.alpha, job.PHI.Ncols(),
                          job.PHI.Nrows(), rna.NEUROh);
            TraceLog(figures);
            if (reason != nullptr)
                *reason = TrainingFailureReason(outcome);
        }
        return false;
    }

    double ep = 0.0;
    if (job.PI.Nrows() > 0) {
        // NEWMAT counts from 1, so Nrows() addresses the last entry, the criterion finally
        // reached.
        ep = job.PI(job.PI.Nrows());
    } else {
        // No accepted step: the criterion of the weights as returned.
        NEWMAT::Matrix yhat, e;
        double sse = 0.0;
        const std::optional<int> r =
            library.Neteval(job.layout, job.W1, job.W2, job.PHI, job.Y, yhat, e, &sse);
        // No samples would mean a division by zero below. The record keeps Calculado at 0 on this
        // return.
        if (!r || *r != 0 || job.PHI.Ncols() == 0)
            return false;
        // Half the mean over the samples: an sse of 8 over 40 samples gives 8 / 80 = 0.1.
        ep = sse / (2.0 * job.PHI.Ncols());
    }
    // Nothing below can return false, so the caller's matrices and the record change together.
    W1 = job.W1;
    W2 = job.W2;
    PI = job.PI;
    rna.W1 = ToEigen(job.W1);
    rna.W2 = ToEigen(job.W2);
    // Replaces the epoch limit with the iterations done: a limit of 1000 that ended after 240
    // leaves 240, which the next MakeTrainingParameters takes as maxiter unless k is set again.
    rna.k = outcome.iterations;
    rna.ep = ep;
    rna.Calculado = 2;
    return true;
}

// Reads engineResult alone, so it has a meaning only for an outcome of EngineFailed.
QString TrainingFailureReason(const TrainingOutcome& outcome)
{
    // The engine answers 2 when the weights or the error stopped being
    // numbers, 1 when it refused the data or the network's shape.
    switch (outcome.engineResult) {
    case 2:
        // In the options dialog's words: its passes are "Número de Épocas"
        // and its step is "Taxa de Aprendizagem".
        return QStringLiteral("O erro da rede cresceu sem limite (deixou de ser um número) após %1 "
                              "épocas. Experimente outro algoritmo de treinamento ou uma Taxa de "
                              "Aprendizagem menor.")
            .arg(outcome.progressCalls);
    case 1:
        return QStringLiteral("A rotina de treinamento não aceitou os dados ou a arquitetura da rede.");
    default:
        return QStringLiteral("A rotina de treinamento terminou com o código %1.").arg(outcome.engineResult);
    }
}

bool NoConstantVariable(CDados_Ameldo& dados)
{
    const int constant = FirstConstantVariable(dados);
    if (constant < 0)
        return true;
    // The model pointer can be used here: without a model FirstConstantVariable gives -1 and the
    // function has already returned.
    Prompt().Message(QStringLiteral("A variável %1 é constante!")
                         .arg(VariableName(*dados.m_pModelo, constant)),
                     UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
    return false;
}

bool DependentVariableEnabled(const dadoModelo& m)
{
    const int dep = m.m_RL.VarDep;
    // The bounds are tested before the lookup; a dependent variable outside the table gets the
    // same warning as a disabled one.
    if (dep >= 0 && dep < m.m_Variaveis.Habilitada.size() && m.m_Variaveis.Habilitada[dep] != 0)
        return true;
    Prompt().Message(QStringLiteral("A variável dependente não está habilitada !"),
                     UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
    return false;
}
