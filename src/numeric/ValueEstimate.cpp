/*
 * Turns a regression and rows of items into fitted values with bounds, taken back to the scale of
 * the dependent variable before any transformation. The record check guards the indexes and shapes
 * that are read from the model; PrepareValueEstimate runs it first, then compares the matrices
 * with the record's counts and copies the selected equation's column. ComputeValueEstimates works
 * on that input alone, doing its sums on the transformed scale and inverting only the results.
 */
#include "numeric/ValueEstimate.h"

#include "document/stats/StatFunctions.h"
#include "model/Transformacao.h"
#include "model/dadoModelo.h"

#include <cmath>
#include <utility>

int ComputeValueEstimates(const ValueEstimateInput& in, Eigen::VectorXd& moda,
                          Eigen::VectorXd& estimativa, Eigen::VectorXd& media,
                          Eigen::VectorXd& minimo, Eigen::VectorXd& maximo,
                          Eigen::VectorXd& modaMinimo, Eigen::VectorXd& modaMaximo,
                          Eigen::VectorXd& mediaMinimo, Eigen::VectorXd& mediaMaximo)
{
    const Eigen::Index n = in.regressors.rows();
    const Eigen::Index k = in.regressors.cols();
    const Eigen::Index m = in.items.rows();
    if (in.items.cols() != k || in.regressorMeans.size() < k ||
        in.coefficients.size() != k + 1) {
        return 0;
    }
    // With 20 rows and 3 regressors, 16 degrees of freedom remain. The upper bound is the largest
    // int, since the count is cast to int for the quantile.
    const Eigen::Index df = n - k - 1;  // NdConsid - NvConsid
    if (df < 1 || df > 2147483647) {
        return 0;
    }

    const Eigen::VectorXd xbar = in.regressorMeans.head(k);
    const Eigen::MatrixXd Zc = in.regressors.rowwise() - xbar.transpose();
    Eigen::MatrixXd C;
    InvertMatrix(Zc.transpose() * Zc, C);

    const Eigen::VectorXd slopes = in.coefficients.head(k);
    const double intercept = in.coefficients(k);
    const double s = in.dpReg;
    const double s2 = s * s;
    const bool logModel = in.depCode == TRANSF_LN;
    const bool decreasing = in.depCode == TRANSF_INVERSO || in.depCode == TRANSF_INV_QUADRADO ||
                            in.depCode == TRANSF_INV_RAIZ;
    // 0.8 is the central probability: it leaves 10 % in each tail and so corresponds to t(0.9,
    // df).
    const double t = StudentTQuantile(0.8, static_cast<int>(df));
    auto back = [&](double v) { return InverseTransformValue(v, in.depCode, in.depGrau); };

    estimativa.resize(m);
    minimo.resize(m);
    maximo.resize(m);
    if (logModel) {
        moda.resize(m);
        media.resize(m);
        modaMinimo.resize(m);
        modaMaximo.resize(m);
        mediaMinimo.resize(m);
        mediaMaximo.resize(m);
    }
    for (Eigen::Index i = 0; i < m; ++i) {
        const Eigen::VectorXd x = in.items.row(i).transpose();
        const Eigen::VectorXd d = x - xbar;
        // An item at the regressor means has d = 0 and the smallest h, 1/n; the interval widens as
        // the item moves away. With n = 25, s = 0.1 and t = 1.3, the half width w is 1.3 * 0.1 *
        // 0.2 = 0.026.
        const double h = 1.0 / static_cast<double>(n) + d.dot(C * d);
        const double yhat = intercept + slopes.dot(x);
        const double w = t * s * std::sqrt(h);

        estimativa(i) = back(yhat);
        minimo(i) = back(yhat - w);
        maximo(i) = back(yhat + w);
        // For 1/x, transformed bounds of 0.20 and 0.25 come back as 5 and 4, so the lower one has
        // to change places.
        if (decreasing) {
            std::swap(minimo(i), maximo(i));
        }
        if (logModel) {
            // ln-normal: the back-transformed fit is the median; the mode and
            // the mean sit s² below and s²/2 above it on the log scale.
            moda(i) = back(yhat - s2);
            media(i) = back(yhat + s2 / 2.0);
            modaMinimo(i) = back(yhat - s2 - w);
            modaMaximo(i) = back(yhat - s2 + w);
            mediaMinimo(i) = back(yhat + s2 / 2.0 - w);
            mediaMaximo(i) = back(yhat + s2 / 2.0 + w);
        }
    }
    return 1;
}

bool ValueEstimateRecordUsable(const dadoModelo& modelo)
{
    const dadoRL& rl = modelo.m_RL;
    if (rl.Calculado == 0) {
        return false;
    }
    const long long p = rl.NvConsid;
    const int eq = rl.NeSelec;
    // p counts the dependent variable as well, so p < 2 means that no regressor is left, and
    // NdConsid - p equals the n - k - 1 of the computation.
    if (p < 2 || static_cast<long long>(rl.NdConsid) - p < 1 || eq < 0 || eq >= rl.Ne) {
        return false;
    }
    const int dep = modelo.GetEnabledVarPos(rl.VarDep);
    if (dep < 0 || dep >= p) {
        return false;
    }
    return rl.EQ.rows() > dep && rl.EQ.cols() > eq && rl.grau.rows() > dep &&
           rl.grau.cols() > eq && rl.b.rows() >= p && rl.b.cols() > eq && rl.DPReg.rows() > eq &&
           rl.DPReg.cols() >= 1;
}

int PrepareValueEstimate(const dadoModelo& modelo, const Eigen::MatrixXd& regressao,
                         const Eigen::VectorXd& mediaReg, const Eigen::MatrixXd& projRegressao,
                         ValueEstimateInput& in)
{
    if (!ValueEstimateRecordUsable(modelo)) {
        return 0;
    }
    const dadoRL& rl = modelo.m_RL;
    const long long p = rl.NvConsid;
    const long long k = p - 1;
    const int eq = rl.NeSelec;
    const int dep = modelo.GetEnabledVarPos(rl.VarDep);
    // The means may be longer than k, as only their head is read; the other sizes must match
    // exactly.
    if (regressao.rows() != rl.NdConsid || regressao.cols() != k || mediaReg.size() < k ||
        projRegressao.cols() != k) {
        return 0;
    }
    in.regressors = regressao;
    in.regressorMeans = mediaReg.head(k);
    in.items = projRegressao;
    // The p leading values are the k + 1 coefficients that ComputeValueEstimates demands.
    in.coefficients = rl.b.col(eq).head(p);
    in.dpReg = rl.DPReg(eq, 0);
    in.depCode = rl.EQ(dep, eq);
    in.depGrau = rl.grau(dep, eq);
    return 1;
}
