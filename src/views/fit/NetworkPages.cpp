/*
 * Checks and runs the stored network for the result pages. DocumentNetworkEvaluator wraps the
 * document's evaluator as a function on Eigen matrices, and EvaluateConsideredRows joins it to
 * NetworkShapesFit: build the matrices, check the network, evaluate, then split off observed and
 * estimated values. NetworkInputStatistics works apart from them, on the column statistics of the
 * data object.
 */
#include "views/fit/NetworkPages.h"

#include "document/CAmeldoDoc.h"
#include "document/rna/NetworkEvaluation.h"
#include "document/rna/NetworkPacking.h"
#include "core/model/ModelChecks.h"
#include "core/model/NewmatEigen.h"

#include <stdexcept>

bool NetworkShapesFit(const dadoModelo& modelo, const CDados_Ameldo& dados, bool bagged)
{
    const dadoRNA& rna = modelo.m_RNA;
    if (rna.Calculado == 0 || !ModelChecks::NetworkResults(modelo))
        return false;
    const int nv = modelo.m_RL.NvConsid;
    // The sizes are tested first because head(nv) needs at least nv elements. A NaN or infinite
    // limit also refuses the network.
    if (rna.lInf.size() < nv || rna.lSup.size() < nv || !rna.lInf.head(nv).allFinite()
        || !rna.lSup.head(nv).allFinite())
        return false;
    if (!bagged)
        return true;
    return rna.bagging != 0 && rna.nRNAS >= 1 && dados.m_PesosBagging.Nrows() == PackedNetworkSize(rna.NEUROh, nv)
           && dados.m_PesosBagging.Ncols() >= rna.nRNAS;
}

NetworkEvaluatorFn DocumentNetworkEvaluator(CAmeldoDoc& doc, bool bagged)
{
    return [&doc, bagged](const Eigen::MatrixXd& X, Eigen::MatrixXd& Y) {
        // Looked up at call time through the captured reference, so the function uses the services
        // the document has then.
        const NetworkEvaluator& evaluator = doc.Services().networkEvaluator;
        if (X.size() == 0 || (bagged ? !evaluator.evaluateBagged : !evaluator.evaluate))
            return false;
        const NEWMAT::Matrix x = ToNewmat(X);
        NEWMAT::Matrix y;
        const bool ok = bagged ? evaluator.evaluateBagged(doc.m_Modelo, doc.m_Dados.m_PesosBagging, x, y)
                               : evaluator.evaluate(doc.m_Modelo, x, y);
        if (!ok)
            return false;
        // Y is assigned only after success; a failed call leaves the caller's matrix as it was.
        Y = ToEigen(y);
        return true;
    };
}

bool NetworkInputStatistics(const dadoModelo& modelo, const CDados_Ameldo& dados, NetworkEffectsOptions& out)
{
    // The dependent variable is counted in NvConsid: with NvConsid = 4 there are three inputs, t =
    // 0 to 2.
    const int k = modelo.m_RL.NvConsid - 1;
    if (k < 1)
        return false;
    out.means.resize(k);
    out.minima.resize(k);
    out.maxima.resize(k);
    out.twoValued.resize(k);
    try {
        for (int t = 0; t < k; ++t) {
            const int pos = modelo.GetEnabledVarPos(modelo.GetRegressorVarIndex(t));
            if (pos < 0 || pos >= dados.m_MediaVar.size() || pos >= dados.m_MinVar.size()
                || pos >= dados.m_MaxVar.size() || pos >= dados.m_ColunaDicotomica.size())
                return false;
            out.means(t) = dados.m_MediaVar(pos);
            out.minima(t) = dados.m_MinVar(pos);
            out.maxima(t) = dados.m_MaxVar(pos);
            out.twoValued(t) = dados.m_ColunaDicotomica(pos);
        }
    } catch (const std::out_of_range&) {
        // A false result can leave out resized and partly filled, so its contents must not be
        // used.
        return false;
    }
    return true;
}

bool EvaluateConsideredRows(CAmeldoDoc& doc, Eigen::VectorXd& observed, Eigen::VectorXd& estimates)
{
    observed.resize(0);
    estimates.resize(0);
    CDados_Ameldo& dados = doc.m_Dados;
    // The limits are rewritten from the considered rows before the check.
    if (dados.BuildNetworkMatrices() == 0 || !NetworkShapesFit(doc.m_Modelo, dados, false))
        return false;
    const Eigen::Index n = dados.m_EntradaRNA.rows();
    if (n < 1 || dados.m_MatrizYBruta.rows() != n)
        return false;
    Eigen::MatrixXd Y;
    // The evaluator wants observations as columns, hence the transpose. For n = 50 rows the result
    // must be 1 x 50, one estimate per observation.
    if (!DocumentNetworkEvaluator(doc, false)(dados.m_EntradaRNA.transpose(), Y) || Y.rows() != 1 || Y.cols() != n)
        return false;
    observed = dados.m_MatrizYBruta.col(0);
    estimates = Y.row(0).transpose();
    return true;
}
