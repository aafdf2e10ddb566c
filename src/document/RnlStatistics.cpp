#include "document/RnlStatistics.h"

#include "core/stats/StatFunctions.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"

#include <cmath>
#include <limits>

namespace {

// Bands of the standardized residual z = |e / DP|, each counted on its own
// (a row within 1 is within 1.64 and 1.96 too); the outlier bound is 2, not
// 1.96, so a z in (1.96, 2] is in neither.
constexpr double kBands[3] = {1.0, 1.64, 1.96};
constexpr double kOutlierBound = 2.0;

}  // namespace

bool ComputeRNLStatistics(dadoModelo& modelo, CDados_Ameldo& dados)
{
    dadoRNL& rnl = modelo.m_RNL;
    const int n = modelo.m_RL.NdConsid;
    const int p = modelo.m_RL.NvConsid;
    const double nan = std::numeric_limits<double>::quiet_NaN();

    dados.BuildRegressionMatrix(-1);
    const Eigen::MatrixXd M = dados.GetMatrizRegressao();
    const Eigen::MatrixXd& yColumn = dados.m_MatrizYBruta;

    // Fitted values on the transformed scale of the selected equation,
    // t = M b[0..p-2] + b[p-1], taken back through the dependent's own
    // transformation (the last entries of EQ and Grau).
    const Eigen::Index rows = std::min<Eigen::Index>({M.rows(), yColumn.rows(), n > 0 ? n : 0});
    const Eigen::Index regressors = p - 1;
    const bool shaped = p >= 1 && rnl.b.size() >= p && rnl.EQ.size() >= p && rnl.Grau.size() >= p
                        && M.cols() >= regressors;
    Eigen::VectorXd residual = Eigen::VectorXd::Constant(n > 0 ? n : 0, nan);
    Eigen::VectorXd y = Eigen::VectorXd::Constant(n > 0 ? n : 0, nan);
    if (shaped) {
        const Eigen::VectorXd b = Eigen::Map<const Eigen::VectorXd>(rnl.b.data(), rnl.b.size());
        const int code = rnl.EQ(p - 1);
        const double exponent = rnl.Grau(p - 1);
        for (Eigen::Index i = 0; i < rows; ++i) {
            const double t = M.row(i).head(regressors).dot(b.head(regressors)) + b(p - 1);
            y(i) = yColumn(i, 0);
            residual(i) = y(i) - InverseTransformValue(t, code, exponent);
        }
    }

    // Sums over the n considered rows; the mean of an empty column is 0.
    const double mean = n > 0 ? y.sum() / n : 0.0;
    rnl.SQRT = (y.array() - mean).square().sum();
    rnl.SQR = residual.squaredNorm();

    // R2 = (SQRT - SQR) / SQRT; r2 holds its square root, the correlation
    // between observed and fitted values (NaN when R2 < 0).
    const double R2 = (rnl.SQRT - rnl.SQR) / rnl.SQRT;
    rnl.r2 = std::sqrt(R2);
    // Degrees of freedom: p - 1 for the regression, n - p for the residual.
    const double dfRes = static_cast<double>(n) - p;
    const double dfReg = static_cast<double>(p) - 1;
    rnl.r2Ajust = 1.0 - (1.0 - R2) * (static_cast<double>(n) - 1) / dfRes;
    rnl.f = ((rnl.SQRT - rnl.SQR) / dfReg) / (rnl.SQR / dfRes);
    // Significance of this fit's own F, lower tail like the linear ProbF;
    // NaN when f is not finite or negative.
    rnl.sndc = std::isfinite(rnl.f) && rnl.f >= 0 ? FisherCdf(rnl.f, p - 1, n - p) : nan;
    rnl.DP = std::sqrt(rnl.SQR / dfRes);

    rnl.Outliers = 0;
    rnl.Res.setZero(3);
    // Residual j belongs to the j-th considered row; a zero DP standardizes
    // nothing.
    if (rnl.DP != 0 && n > 0) {
        int j = 0;
        for (const auto& row : dados.m_Linhas) {
            if (!row || row->m_bNaoConsiderado)
                continue;
            if (j >= residual.size())
                break;
            const double z = std::abs(residual(j) / rnl.DP);
            for (int k = 0; k < 3; ++k)
                if (z <= kBands[k])
                    rnl.Res(k) += 1;
            if (z > kOutlierBound)
                rnl.Outliers += 1;
            ++j;
        }
        for (int k = 0; k < 3; ++k)
            rnl.Res(k) = std::trunc(rnl.Res(k) * 100.0 / n);
    }
    return true;
}
