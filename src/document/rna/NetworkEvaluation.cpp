/*
 * Runs the trained network, or each member of a bagged ensemble, through the engine and returns
 * estimates in the dependent variable's units. ReadNetwork takes the counts and scaling limits
 * from the model and checks them before the engine is loaded; the weights and the layout then go
 * to Neteval1, and BackScale converts what comes back. The two Project functions wrap this for
 * Eigen data with one item per row, the ensemble one reducing its estimates to their mean. Results
 * are built in locals, so the caller's output changes only on success.
 */
#include "document/rna/NetworkEvaluation.h"

#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"
#include "document/rna/NetworkLayout.h"
#include "document/rna/NetworkPacking.h"
#include "document/rna/RnaLibrary.h"
#include "core/model/ModelChecks.h"
#include "core/model/NewmatEigen.h"
#include "core/model/dadoModelo.h"

#include <stdexcept>
#include <string>

namespace {

// What every evaluation needs from the model, read once and checked.
struct Network {
    int h = 0;
    int nv = 0;  // NvConsid: inputs plus the bias
    // Limits of the dependent variable, the two ends of the back-scaling.
    double lo = 0.0, hi = 0.0;
};

// Returns false so that a check can log and leave in one statement. The reason is written only
// while the trace log is on.
bool Refuse(const char* why)
{
    if (g_bTraceLog)
        TraceLog(std::string("network evaluation refused: ") + why);
    return false;
}

bool ReadNetwork(const dadoModelo& model, int inputs, Network& net)
{
    const dadoRNA& rna = model.m_RNA;
    net.h = rna.NEUROh;
    net.nv = model.m_RL.NvConsid;
    // The bias counts in nv, so a value of 1 would mean a network without inputs.
    if (net.h < 1 || net.nv < 2)
        return Refuse("no hidden unit or no input");
    // With NvConsid 4, for example, each item must bring 3 values; the bias is not among them.
    if (inputs != net.nv - 1)
        return Refuse("the items have not one input per enabled variable");
    int pos = -1;
    try {
        pos = model.GetEnabledVarPos(model.m_RL.VarDep);
    } catch (const std::out_of_range&) {
        // A dependent variable that cannot be found ends in the same refusal as a negative
        // position, instead of an exception leaving the evaluation.
        pos = -1;
    }
    if (pos < 0)
        return Refuse("the dependent variable has no enabled position");
    // Both vectors are indexed by pos below, and their lengths need not follow the model's
    // variables.
    if (pos >= rna.lInf.size() || pos >= rna.lSup.size())
        return Refuse("the scaling limits do not cover the dependent variable");
    net.lo = rna.lInf[pos];
    net.hi = rna.lSup[pos];
    return true;
}

// The library, or the message of what is missing; false after the message.
bool ResolveNeteval(RnaLibrary::Handle& library)
{
    // Tests the loading alone. A missing export shows up later, when Neteval1 returns no value,
    // and ShowExportMissing reports it.
    if (!library.IsLoaded()) {
        Prompt().Message(QStringLiteral("Não foi possível carregar a biblioteca %1!")
                             .arg(RnaLibrary::FileName()),
                         UserPrompt::Icon::None, UserPrompt::Buttons::Ok);
        return false;
    }
    return true;
}

void ShowExportMissing()
{
    Prompt().Message(QStringLiteral("Não foi possível executar a rotina de cálculo !"),
                     UserPrompt::Icon::None, UserPrompt::Buttons::Ok);
}

void BackScale(NEWMAT::Matrix& Y, const Network& net)
{
    // With limits 100 and 300, an output of 0.25 becomes 0.25 * 200 + 100 = 150.
    for (int r = 1; r <= Y.Nrows(); ++r)
        for (int c = 1; c <= Y.Ncols(); ++c)
            Y(r, c) = Y(r, c) * (net.hi - net.lo) + net.lo;
}

}  // namespace

bool EvaluateNetwork(const dadoModelo& model, const NEWMAT::Matrix& X, NEWMAT::Matrix& Y,
                     const QString& libraryFolder)
{
    Network net;
    if (!ReadNetwork(model, X.Nrows(), net))
        return false;
    // Must precede the corner blocks below, which would reach outside weight matrices that are too
    // small.
    if (!ModelChecks::NetworkResults(model))
        return Refuse("the stored weights do not fit the model's variables");
    const dadoRNA& rna = model.m_RNA;
    // The engine call takes non-const references, so it works on copies and X and the model stay
    // as they are.
    NEWMAT::Matrix phi = X;
    NEWMAT::Matrix w1 = ToNewmat(rna.W1.topLeftCorner(net.h, net.nv));
    NEWMAT::Matrix w2 = ToNewmat(rna.W2.topLeftCorner(1, net.h + 1));
    NEWMAT::Matrix layout = BuildNetLayout(rna);

    // The handle unloads the engine on every return path below.
    RnaLibrary::Handle library(libraryFolder);
    if (!ResolveNeteval(library))
        return false;
    NEWMAT::Matrix out;
    const std::optional<int> result = library.Neteval1(layout, w1, w2, phi, out, 1);
    if (!result) {
        ShowExportMissing();
        return false;
    }
    // A non-zero code or an unexpected shape fails without a message, and Y keeps its old content.
    if (*result != 0 || out.Nrows() != 1 || out.Ncols() != X.Ncols())
        return false;
    BackScale(out, net);
    Y = out;
    return true;
}

bool EvaluateBaggedNetworks(const dadoModelo& model, const NEWMAT::Matrix& bagWeights,
                            const NEWMAT::Matrix& X, NEWMAT::Matrix& Y,
                            const QString& libraryFolder)
{
    const dadoRNA& rna = model.m_RNA;
    if (rna.bagging == 0)
        return false;
    Network net;
    if (!ReadNetwork(model, X.Nrows(), net))
        return false;
    const int networks = rna.nRNAS;
    if (networks < 1)
        return Refuse("the ensemble holds no network");
    // The row count must match exactly, while spare columns are ignored. With 3 hidden units and
    // NvConsid 4, a column holds 3 + 1 + 12 = 16 entries.
    if (bagWeights.Nrows() != PackedNetworkSize(net.h, net.nv) || bagWeights.Ncols() < networks)
        return Refuse("the ensemble does not fit the model's variables");

    NEWMAT::Matrix phi = X;
    NEWMAT::Matrix layout = BuildNetLayout(rna);
    NEWMAT::Matrix m(networks, X.Ncols());
    m = 0.0;

    RnaLibrary::Handle library(libraryFolder);
    if (!ResolveNeteval(library))
        return false;
    for (int k = 1; k <= networks; ++k) {
        NEWMAT::Matrix w1, w2;
        const NEWMAT::ColumnVector column = bagWeights.Column(k);
        // The result can be ignored: the counts and the column length were checked above, and
        // those are the only grounds for refusal.
        UnpackNetwork(column, net.h, net.nv, w1, w2);
        NEWMAT::Matrix out;
        const std::optional<int> result = library.Neteval1(layout, w1, w2, phi, out, 1);
        if (!result) {
            ShowExportMissing();
            return false;
        }
        // One failing member fails the whole ensemble; no partial result reaches Y.
        if (*result != 0 || out.Nrows() != 1 || out.Ncols() != X.Ncols())
            return false;
        m.Row(k) = out.Row(1);
    }
    BackScale(m, net);
    Y = m;
    return true;
}

bool ProjectNetwork(const dadoModelo& model, const Eigen::MatrixXd& X, Eigen::VectorXd& y,
                    const QString& libraryFolder)
{
    NEWMAT::Matrix out;
    // Transposed because the engine side wants one column per item, while X holds one row per
    // item.
    if (!EvaluateNetwork(model, ToNewmat(X.transpose()), out, libraryFolder))
        return false;
    y = ToEigen(out).row(0).transpose();
    return true;
}

bool ProjectBaggedNetworks(const dadoModelo& model, const NEWMAT::Matrix& bagWeights,
                           const Eigen::MatrixXd& X, Eigen::VectorXd& y,
                           const QString& libraryFolder)
{
    NEWMAT::Matrix out;
    if (!EvaluateBaggedNetworks(model, bagWeights, ToNewmat(X.transpose()), out, libraryFolder))
        return false;
    y.resize(out.Ncols());
    for (int j = 1; j <= out.Ncols(); ++j) {
        // The mean of the ensemble's estimates: the sum over its rows, divided
        // by the number of rows.
        double sum = 0.0;
        for (int k = 1; k <= out.Nrows(); ++k)
            sum += out(k, j);
        // There is at least one row, since an empty ensemble was refused. Estimates of 10, 12 and
        // 14 give 12. newmat counts from 1 and Eigen from 0, hence j - 1.
        y[j - 1] = sum / out.Nrows();
    }
    return true;
}
