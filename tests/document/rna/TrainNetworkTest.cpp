#include "document/rna/TrainNetwork.h"

#include "shell/TraceLog.h"
#include "support/ScriptedPrompt.h"
#include "document/rna/TeacherModel.h"

#include "document/rna/RnaTestHelpers.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>
#include <thread>
#include <vector>

namespace {

struct Call {
    int show;
    int iteration;
    double critmin;
    double criterion;
};

// Keeps the reports in order, so that their number can be compared with the epochs stored in the
// record. It can also raise the stop flag from inside a report, which places the stop at an exact
// epoch.
class RecordingSink : public TrainProgressSink {
public:
    std::vector<Call> calls;
    // Set while handling call number stopAt (1-based); 0 never.
    std::atomic<int>* stopFlag = nullptr;
    int stopAt = 0;

    // The report is stored before the count is compared, so stopAt = 5 raises the flag while the
    // fifth report is still being handled.
    void OnTrainProgress(int show, int iteration, double critmin, double criterion, double,
                         int*) override
    {
        calls.push_back({show, iteration, critmin, criterion});
        if (stopFlag != nullptr && static_cast<int>(calls.size()) == stopAt)
            stopFlag->store(1);
    }
};

TrainingEnvironment StandIn(const char* kind)
{
    return {QStringLiteral(STAND_IN_FOLDER) + QLatin1Char('/') + QLatin1String(kind), 0};
}

// The stored weights are the teacher's plus 0.05, so training has a short way to go and must end
// almost exactly on the teacher function.
TEST(TrainNetworkBridge, ContinuesFromStoredWeightsToTheTeacher)
{
    teacher::Model m;
    RecordingSink sink;
    NEWMAT::Matrix W1, W2;
    NEWMAT::ColumnVector PI;
    ASSERT_TRUE(TrainNetwork(&sink, &m.modelo, &m.dados, W1, W2, PI, Engine()));

    const dadoRNA& rna = m.modelo.m_RNA;
    // Z is disabled and gets no limits: the three entries belong to X1, X2 and Valor.
    const double lInf[] = {0.0, 90.0, 319.9013750204517};
    const double lSup[] = {50.0, 140.0, 2368.0069849759684};
    ASSERT_EQ(rna.lInf.size(), 3);
    for (int k = 0; k < 3; ++k) {
        // lInf[0] is 0, and a purely relative tolerance would be 0 there; the floor of 1.0 keeps
        // it at 1e-12.
        EXPECT_NEAR(rna.lInf[k], lInf[k], 1e-12 * std::max(1.0, std::abs(lInf[k])));
        EXPECT_NEAR(rna.lSup[k], lSup[k], 1e-12 * lSup[k]);
    }

    ASSERT_FALSE(sink.calls.empty());
    // Continuing: the first accepted step improves on the stored weights.
    EXPECT_LT(sink.calls.front().criterion, teacher::kStartCriterion);
    // k goes in as the epoch limit (300) and comes back as the number of epochs run, one per
    // report.
    EXPECT_EQ(rna.k, static_cast<int>(sink.calls.size()));
    EXPECT_LT(rna.k, 300);
    EXPECT_EQ(rna.Calculado, 2);
    EXPECT_EQ(rna.ep, sink.calls.back().criterion);
    EXPECT_LT(rna.ep, 1e-10);

    ASSERT_EQ(rna.W1.rows(), 2);
    ASSERT_EQ(rna.W1.cols(), 3);
    ASSERT_EQ(rna.W2.rows(), 1);
    ASSERT_EQ(rna.W2.cols(), 3);
    double sse = 0.0;
    for (int i = 1; i <= 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const double x1 = 10.0 * i, x2 = 100.0 + 10.0 * j;
            const double target = (teacher::Valor(x1, x2) - lInf[2]) / (lSup[2] - lInf[2]);
            const double out = teacher::Forward(rna.W1, rna.W2, x1 / 50.0, (x2 - 90.0) / 50.0);
            sse += (target - out) * (target - out);
            // With ep below 1e-10 the squared errors sum to less than 3.2e-9, so no single error
            // exceeds 5.7e-5 on the network scale. Times the width of 2048.1 that is about 0.12 in
            // units of Valor, within the 0.2 allowed.
            EXPECT_NEAR(lInf[2] + out * (lSup[2] - lInf[2]), teacher::Valor(x1, x2), 0.2)
                << x1 << ", " << x2;
        }
    }
    // The criterion is SSE/(2 * 16), hence the 32.
    EXPECT_NEAR(rna.ep, sse / 32.0, 1e-6 * sse / 32.0);
    // The caller's matrices hold what was stored.
    EXPECT_EQ(W1(2, 3), rna.W1(1, 2));
    EXPECT_EQ(W2(1, 3), rna.W2(0, 2));
    // PI holds one entry per epoch run.
    EXPECT_EQ(PI.Nrows(), rna.k);
}

// Guards the reference function the other tests rely on. For (10, 100) both scaled inputs are 0.2,
// the hidden sums are 0.44 and -0.28, the teacher gives about 0.94977, and 1000 + 500 * 0.94977 is
// about 1474.88.
TEST(TrainNetworkBridge, TeacherPinsWorkedOutByHand)
{
    EXPECT_NEAR(teacher::Valor(10, 100), 1474.8830473221, 1e-9);
    EXPECT_NEAR(teacher::Valor(40, 130), 1390.4180912423, 1e-9);
}


// A stop takes effect one epoch late: the flag raised during report five still lets the sixth
// epoch run, be reported and be counted.
TEST(RunTrainingThread, StopSetWhileHandlingCallFiveEndsAfterSix)
{
    teacher::Model m;
    m.modelo.m_RNA.Aleatoria = 1;
    TrainingJob job;
    ASSERT_TRUE(BuildTrainingJob(m.dados, 12345u, job));
    RnaLibrary::Handle library(QStringLiteral(ALDRNA_FOLDER));
    ASSERT_TRUE(library.IsLoaded());

    std::atomic<int> stop{0};
    RecordingSink sink;
    sink.stopFlag = &stop;
    sink.stopAt = 5;
    TrainingOutcome outcome;
    std::thread worker([&] { outcome = RunTraining(job, library, &sink, stop); });
    // The outcome and the sink's calls are plain data written by the worker, so they may be read
    // only after the join.
    worker.join();

    ASSERT_TRUE(outcome.Trained());
    EXPECT_EQ(outcome.iterations, 6);
    EXPECT_EQ(sink.calls.size(), 6u);
    EXPECT_EQ(job.PI.Nrows(), 6);
}

TEST(TrainNetworkBridge, RandomStartIsReproducibleWithAFixedSeed)
{
    Eigen::MatrixXd w1[2], w2[2];
    for (int run = 0; run < 2; ++run) {
        teacher::Model m;
        // Each run gets a fresh model marked as untrained, so nothing carries over from the first
        // run and only the seed fixes the start weights.
        m.modelo.m_RNA.Calculado = 0;
        m.modelo.m_RNA.Aleatoria = 1;
        m.modelo.m_RNA.k = 20;
        NEWMAT::Matrix W1, W2;
        NEWMAT::ColumnVector PI;
        ASSERT_TRUE(TrainNetwork(nullptr, &m.modelo, &m.dados, W1, W2, PI, Engine(12345u)));
        w1[run] = m.modelo.m_RNA.W1;
        w2[run] = m.modelo.m_RNA.W2;
    }
    // The shapes are checked first because two empty matrices would also compare as equal.
    EXPECT_EQ(w1[0].rows(), 2);
    EXPECT_EQ(w1[0].cols(), 3);
    EXPECT_EQ(w2[0].rows(), 1);
    EXPECT_EQ(w2[0].cols(), 3);
    EXPECT_TRUE(Bitwise(w1[0], w1[1]));
    EXPECT_TRUE(Bitwise(w2[0], w2[1]));
}

TEST(TrainingJobFromModel, StartWeightsSamplesAndLayout)
{
    {
        teacher::Model m;  // continuing: the stored weights element by element
        TrainingJob job;
        ASSERT_TRUE(BuildTrainingJob(m.dados, 0, job));
        ASSERT_EQ(job.W1.Nrows(), 2);
        ASSERT_EQ(job.W1.Ncols(), 3);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(job.W1(r + 1, c + 1), m.modelo.m_RNA.W1(r, c));
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(job.W2(1, c + 1), m.modelo.m_RNA.W2(0, c));
        // Inputs x samples on the network scale: x1/50, (x2 - 90)/50; the
        // left-out row is not among them.
        ASSERT_EQ(job.PHI.Nrows(), 2);
        ASSERT_EQ(job.PHI.Ncols(), 16);
        ASSERT_EQ(job.Y.Nrows(), 1);
        ASSERT_EQ(job.Y.Ncols(), 16);
        // Samples keep the row order, x1 slowest: the last is (40, 130), giving 40/50 = 0.8, and
        // the second is (10, 110), giving (110 - 90)/50 = 0.4. X2 is input 2 because the disabled
        // Z is skipped.
        EXPECT_DOUBLE_EQ(job.PHI(1, 16), 0.8);
        EXPECT_DOUBLE_EQ(job.PHI(2, 2), 0.4);
        EXPECT_EQ(job.layout(1, 1), 72);
        EXPECT_EQ(job.layout(2, 1), 76);
        EXPECT_EQ(job.metodo, 1);
    }
    {
        teacher::Model m;  // stored weights of another shape: random start
        // Two inputs and the constant term need three columns; four cannot be continued from. The
        // job then carries empty start matrices.
        m.modelo.m_RNA.W1.setZero(2, 4);
        QTemporaryDir traces;
        ASSERT_TRUE(traces.isValid());
        SetTraceFolderForTesting(traces.path().toStdString());
        TrainingJob job;
        const bool built = BuildTrainingJob(m.dados, 0, job);
        // The trace folder is restored before the assertion, which would leave the test at once on
        // failure and keep later traces going to a deleted folder.
        SetTraceFolderForTesting({});
        ASSERT_TRUE(built);
        EXPECT_EQ(job.W1.Nrows(), 0);
        EXPECT_EQ(job.W2.Nrows(), 0);
        QByteArray trace;
        for (const QString& name : QDir(traces.path()).entryList(QDir::Files)) {
            QFile file(QDir(traces.path()).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            trace += file.readAll();
        }
        EXPECT_TRUE(trace.contains("the stored weights do not fit the network")) << trace.data();
    }
    {
        teacher::Model m;  // the envelope flag from a file trains on the rows
        m.modelo.m_RNA.m_bRNA_DEA = 1;
        TrainingJob job;
        ASSERT_TRUE(BuildTrainingJob(m.dados, 0, job));
        EXPECT_EQ(job.PHI.Ncols(), 16);
        EXPECT_EQ(job.Y.Ncols(), 16);
    }
}

// What a failure leaves: no trained network in memory, the stored weights
// as they were, and the bridge's own message where it has one.
struct FailureCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* engine;        // stand-in kind, or null for an empty folder
    const char* message;       // expected message, or null for none
};

class TrainNetworkFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(TrainNetworkFailure, ReportsFalseAndLeavesNoTrainedNetwork)
{
    const FailureCase c = GetParam();
    QTemporaryDir emptyFolder;
    ASSERT_TRUE(emptyFolder.isValid());
    const TrainingEnvironment env =
        c.engine != nullptr ? StandIn(c.engine) : TrainingEnvironment{emptyFolder.path(), 0};
    teacher::Model m;
    // Set so that the check for 0 below proves that a failed training clears it.
    m.modelo.m_RNA.bagging = 1;
    const Eigen::MatrixXd w1 = m.modelo.m_RNA.W1, w2 = m.modelo.m_RNA.W2;
    ScopedPrompt prompt;
    if (c.message != nullptr)
        prompt->ExpectMessage(QString::fromUtf8(c.message), UserPrompt::Answer::Ok);
    NEWMAT::Matrix W1, W2;
    NEWMAT::ColumnVector PI;
    EXPECT_FALSE(TrainNetwork(nullptr, &m.modelo, &m.dados, W1, W2, PI, env));
    EXPECT_EQ(m.modelo.m_RNA.Calculado, 0);
    EXPECT_EQ(m.modelo.m_RNA.bagging, 0);
    // Still the epoch limit, not a count of epochs.
    EXPECT_EQ(m.modelo.m_RNA.k, 300);
    EXPECT_TRUE(Bitwise(m.modelo.m_RNA.W1, w1));
    EXPECT_TRUE(Bitwise(m.modelo.m_RNA.W2, w2));
}

// The "empty" library loads but lacks the training function, while "failing" has one that returns
// 1; for that refusal the bridge shows no message.
INSTANTIATE_TEST_SUITE_P(
    Engines, TrainNetworkFailure,
    ::testing::Values(
        FailureCase{"LibraryMissing", nullptr,
                    "Não foi possível carregar a biblioteca libaldRNA.so!"},
        FailureCase{"ExportMissing", "empty", "Não foi possível executar a rotina de cálculo !"},
        FailureCase{"EngineRefuses", "failing", nullptr}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// A constant column has no usable scale: with minimum and maximum 7, lInf = (28 - 7)/3 = 7 and
// lSup = (7 - 5.6)/0.2 = 7, a width of 0. Unlike the engine failures above, this refusal keeps
// Calculado at 2.
TEST(TrainNetworkBridge, ConstantEnabledVariableIsRefusedBeforeTouchingTheRecord)
{
    teacher::Model m;
    m.modelo.m_Variaveis.Habilitada[1] = 1;  // Z: 7 on every considered row
    m.modelo.m_RL.NvConsid = 4;
    // A marker of the wrong size and value, which any write to the limits would disturb.
    m.modelo.m_RNA.lInf.setConstant(1, -7.0);
    ScopedPrompt prompt;
    prompt->ExpectMessage(QStringLiteral("A variável Z é constante!"), UserPrompt::Answer::Ok);
    NEWMAT::Matrix W1, W2;
    NEWMAT::ColumnVector PI;
    EXPECT_FALSE(TrainNetwork(nullptr, &m.modelo, &m.dados, W1, W2, PI, Engine()));
    EXPECT_EQ(prompt->Records().front().icon, UserPrompt::Icon::Warning);
    EXPECT_EQ(m.modelo.m_RNA.Calculado, 2);
    ASSERT_EQ(m.modelo.m_RNA.lInf.size(), 1);
    EXPECT_EQ(m.modelo.m_RNA.lInf[0], -7.0);
}

}  // namespace

namespace {

// A tolerance above the start criterion: the engine may accept no step at
// all, and the stored criterion must still be that of the stored weights.
TEST(TrainNetworkBridge, ToleranceAboveTheStartStoresTheCriterionOfTheWeights)
{
    teacher::Model m;
    // Far above the start criterion of about 0.0024.
    m.modelo.m_RNA.toler = 0.9;
    NEWMAT::Matrix W1, W2;
    NEWMAT::ColumnVector PI;
    ASSERT_TRUE(TrainNetwork(nullptr, &m.modelo, &m.dados, W1, W2, PI, Engine()));
    const dadoRNA& rna = m.modelo.m_RNA;
    EXPECT_EQ(rna.k, PI.Nrows());
    double sse = 0.0;
    for (int i = 1; i <= 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const double x1 = 10.0 * i, x2 = 100.0 + 10.0 * j;
            const double target =
                (teacher::Valor(x1, x2) - rna.lInf[2]) / (rna.lSup[2] - rna.lInf[2]);
            const double out = teacher::Forward(rna.W1, rna.W2, x1 / 50.0, (x2 - 90.0) / 50.0);
            sse += (target - out) * (target - out);
        }
    }
    EXPECT_NEAR(rna.ep, sse / 32.0, 1e-9 * sse);
    // With no epoch run the weights are still the stored ones, so their known criterion applies.
    if (PI.Nrows() == 0) {
        EXPECT_NEAR(rna.ep, teacher::kStartCriterion, 1e-12);
    }
}

}  // namespace
