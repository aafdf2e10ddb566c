#pragma once

#include "document/rna/RnaLibrary.h"
#include "core/mlp/aldRNA.h"

#include <Eigen/Core>
#include <newmat/newmat.h>

#include <QString>

#include <atomic>
#include <functional>

struct dadoModelo;
struct dadoRNA;
class CDados_Ameldo;

// Receives the engine's progress, once per accepted iteration, on the thread
// that runs the training. Whatever it writes to *pStop reaches the engine
// right after the call.
class TrainProgressSink {
public:
    virtual ~TrainProgressSink() = default;
    virtual void OnTrainProgress(int show, int iteration, double critmin, double criterion,
                                 double extra, int* pStop) = 0;
    // Runs the training work; a progress window runs it on a worker thread
    // while it stays alive. Work that never runs counts as a failed training.
    virtual void RunWork(const std::function<void()>& work) { work(); }
};

// Everything one training reads and writes, owned by the job so that the
// engine can run on a worker thread while the model record stays with the
// user-interface thread.
struct TrainingJob {
    NEWMAT::Matrix layout;  // 2 x H
    NEWMAT::Matrix W1;      // H x inputs+1, or 0 x 0 for a random start
    NEWMAT::Matrix W2;      // 1 x H+1, or 0 x 0 for a random start
    NEWMAT::Matrix PHI;     // inputs x samples
    NEWMAT::Matrix Y;       // 1 x samples
    tparms parms{};
    int metodo = 1;
    NEWMAT::ColumnVector PI;  // criterion per iteration, filled by the engine
};

struct TrainingOutcome {
    enum class Status { Trained, LibraryMissing, ExportMissing, EngineFailed };
    Status status = Status::EngineFailed;
    int engineResult = 0;  // training's own result when it was called
    int iterations = 0;    // maxiter as the engine returned it
    // The engine's own figures, as its progress calls gave them.
    int progressCalls = 0;
    double firstCriterion = 0.0;
    double lastCriterion = 0.0;
    bool Trained() const { return status == Status::Trained; }
};

// Where the bridge finds the engine and which seed it hands it; the program
// takes the defaults (its own folder, seed 0 = from the clock).
struct TrainingEnvironment {
    QString libraryFolder;
    unsigned seed = 0;
};

// The engine's options for a training of rna. Constants apart, maxiter is
// k, eta FatorConv, alpha Momentum_RNA, critmin toler with critterm 1e-7;
// a tolerance of exactly 0 switches both criterion tests off.
tparms MakeTrainingParameters(const dadoRNA& rna, unsigned seed = 0);

// Runs the engine on job. No user interface: callable on any thread. A
// non-zero stop reaches the engine at the next progress call (before sink
// sees that call), so a stop requested while call N is handled ends the
// training after call N + 1.
TrainingOutcome RunTraining(TrainingJob& job, RnaLibrary::Handle& library, TrainProgressSink* sink,
                            const std::atomic<int>& stop);

// The engine's TrainCallback: context is the relay RunTraining sets up.
int TrainProgressProc(void* context, int show, int iteration, double critmin, double criterion,
                      double extra, int* pStop);

// Builds the network matrices (which store the scaling limits in the
// record) and fills job from the model: layout, options, start weights
// (none for a random start or stored weights of another shape), PHI and Y
// of the considered rows. False when the matrices cannot be built.
bool BuildTrainingJob(CDados_Ameldo& dados, unsigned seed, TrainingJob& job);

// The bridge, on the user-interface thread: checks the data, builds the job
// from the model, loads the engine, shows the messages of a missing library
// or export, trains and stores the weights, the iterations done and the
// criterion reached. W1, W2 and PI receive the trained weights and the
// criterion per iteration. False on any failure; Calculado and bagging are 0
// from the moment the training starts until it succeeds. When the engine
// itself failed, reason (if given) gets a sentence for the user on why and
// what to try, and the trace log the engine's figures.
bool TrainNetwork(TrainProgressSink* progress, dadoModelo* modelo, CDados_Ameldo* dados,
                  NEWMAT::Matrix& W1, NEWMAT::Matrix& W2, NEWMAT::ColumnVector& PI,
                  const TrainingEnvironment& environment = {}, QString* reason = nullptr);

// The user's sentence for a training the engine could not conclude.
QString TrainingFailureReason(const TrainingOutcome& outcome);

// The first enabled variable (dependent included) with a single value over
// the considered rows, as its table index; -1 when there is none or the data
// cannot be built.
int FirstConstantVariable(CDados_Ameldo& dados);

// Warns that variable is constant when FirstConstantVariable finds one;
// true when there is none.
bool NoConstantVariable(CDados_Ameldo& dados);

// Warns when the model's dependent variable is not enabled; true when it is.
// Every network command needs it before anything else.
bool DependentVariableEnabled(const dadoModelo& modelo);

