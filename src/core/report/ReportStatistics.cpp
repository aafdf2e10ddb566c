/*
 * Rebuilds the data matrices of a calculated regression and derives from them the per-regressor
 * and per-row figures of the model report. The checks run in order: the stored record, then the
 * builders of CDados_Ameldo, then the shapes they produced; the tables are read for the figures
 * after an Ok. The builders work on dados itself, so CanReport can change it as well. Coefficients
 * and standard deviation come from the stored record, while the hat values come from a new
 * factorisation.
 */
#include "core/report/ReportStatistics.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/ModelChecks.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "core/numeric/LeastSquares.h"

#include <Eigen/Core>

#include <cmath>
#include <limits>

namespace report_statistics {

ReportStatus CheckRecord(const dadoModelo& modelo, const CDados_Ameldo& dados)
{
    const dadoRL& rl = modelo.m_RL;
    if (rl.Calculado == 0)
        return ReportStatus::NotCalculated;
    // The builders take no model argument, so dados must already be bound to this very object; an
    // equal copy elsewhere is refused.
    if (dados.m_pModelo != &modelo)
        return ReportStatus::Inconsistent;
    // A missing dependent variable is named before the row count is tested; other faults wait
    // until after that test, so a record without rows reports NoRows.
    const ModelChecks::Result check = ModelChecks::LinearResults(modelo, rl.NeSelec);
    if (check.fault == ModelChecks::Fault::NoDependent)
        return ReportStatus::NoDependent;
    if (rl.NdConsid < 1)
        return ReportStatus::NoRows;
    return check.Ok() ? ReportStatus::Ok : ReportStatus::Inconsistent;
}

// Runs the builders for the selected equation and checks that what they
// built has the shape read afterwards.
ReportStatus BuildMatrices(const dadoModelo& modelo, CDados_Ameldo& dados)
{
    const dadoRL& rl = modelo.m_RL;
    const Eigen::Index n = rl.NdConsid;
    const Eigen::Index nv = rl.NvConsid;
    if (dados.BuildDataMatrix() != 1 || dados.BuildRegressionMatrix(rl.NeSelec) != 1)
        return ReportStatus::Inconsistent;
    // Vectors need to be long enough, while matrices must match in rows because later products and
    // differences pair them. m_Linhas must cover all Nd rows, since the last loop of
    // ComputeReportStatistics walks the left-out ones too.
    const bool shaped = dados.m_MediaVar.size() >= nv && dados.m_MinVar.size() >= nv &&
                        dados.m_MaxVar.size() >= nv && dados.m_ColunaDicotomica.size() >= nv &&
                        dados.m_MatrizYBruta.rows() == n && dados.m_MatrizYBruta.cols() >= 1 &&
                        dados.m_MatrizY.rows() == n && dados.m_MatrizY.cols() >= 1 &&
                        dados.m_MatrizRegressao.rows() == n &&
                        dados.m_MatrizRegressao.cols() == nv - 1 &&
                        static_cast<Eigen::Index>(dados.m_Linhas.size()) >= rl.Nd;
    return shaped ? ReportStatus::Ok : ReportStatus::Inconsistent;
}

ReportStatus Check(const dadoModelo& modelo, CDados_Ameldo& dados)
{
    const ReportStatus record = CheckRecord(modelo, dados);
    return record == ReportStatus::Ok ? BuildMatrices(modelo, dados) : record;
}

std::vector<double> ToVector(const Eigen::VectorXd& v)
{
    return std::vector<double>(v.data(), v.data() + v.size());
}

// Hat values of the design [1 | X]. A design LeastSquares cannot factor
// (singular, or a non-finite regressor) has none: NaN.
Eigen::VectorXd HatValues(const Eigen::MatrixXd& x)
{
    const Eigen::Index n = x.rows();
    // Without regressors the design is the intercept column alone, whose hat value is 1/n in each
    // row; the checks have ensured that n is at least 1.
    if (x.cols() == 0)
        return Eigen::VectorXd::Constant(n, 1.0 / static_cast<double>(n));
    const LeastSquares fit(x);
    if (!fit.Ok())
        return Eigen::VectorXd::Constant(n, std::numeric_limits<double>::quiet_NaN());
    return fit.Leverages();
}

}  // namespace report_statistics

ReportStatus CanReport(const dadoModelo& modelo, CDados_Ameldo& dados)
{
    return report_statistics::Check(modelo, dados);
}

ReportStatistics ComputeReportStatistics(const dadoModelo& modelo, CDados_Ameldo& dados)
{
    using namespace report_statistics;
    ReportStatistics r;
    r.status = Check(modelo, dados);
    if (r.status != ReportStatus::Ok)
        return r;

    const dadoRL& rl = modelo.m_RL;
    const int nv = rl.NvConsid;
    const int eq = rl.NeSelec;
    const int dep = modelo.GetEnabledVarPos(rl.VarDep);
    r.PosVarDep = dep;

    const auto k = static_cast<std::size_t>(nv - 1);
    r.Medias.resize(k);
    r.MediasT.resize(k);
    r.Minimos.resize(k);
    r.Maximos.resize(k);
    r.Coeficientes.resize(k);
    r.Dicotomico.resize(k);
    r.EnabledPos.resize(k);
    r.Codigo.resize(k);
    r.Expoente.resize(k);
    for (int j = 0; j < nv - 1; ++j) {
        const auto u = static_cast<std::size_t>(j);
        // Steps over the dependent variable: with dep = 2, regressors 0, 1, 2 and 3 read positions
        // 0, 1, 3 and 4.
        const int pos = j < dep ? j : j + 1;
        r.EnabledPos[u] = pos;
        r.Codigo[u] = rl.EQ(pos, eq);
        r.Expoente[u] = rl.grau(pos, eq);
        r.Minimos[u] = dados.m_MinVar(pos);
        r.Maximos[u] = dados.m_MaxVar(pos);
        r.Dicotomico[u] = dados.m_ColunaDicotomica(pos) != 0 ? 1 : 0;
        // Read with j, not pos: the coefficients have no slot for the dependent variable.
        r.Coeficientes[u] = rl.b(j, eq);
        if (r.Dicotomico[u] != 0) {
            // The lower of its two values stands for a 0/1 regressor
            // untransformed: its points enter the equation as they are.
            r.Medias[u] = r.MediasT[u] = r.Minimos[u];
        } else {
            r.Medias[u] = dados.m_MediaVar(pos);
            // This transforms the raw mean; under a logarithm it is ln(mean), not the mean of the
            // logarithms.
            r.MediasT[u] = TransformValue(r.Medias[u], r.Codigo[u], r.Expoente[u]);
        }
    }
    // The intercept sits right after the nv - 1 coefficients, which is why head(nv - 1) below
    // leaves it out and it is added apart.
    r.Intercepto = rl.b(nv - 1, eq);
    r.DesvioPadrao = rl.DPReg(eq, 0);
    r.CodigoDep = rl.EQ(dep, eq);
    r.ExpoenteDep = rl.grau(dep, eq);

    const Eigen::MatrixXd& x = dados.m_MatrizRegressao;
    const Eigen::VectorXd b = rl.b.col(eq).head(nv - 1);
    const Eigen::VectorXd observed = dados.m_MatrizY.col(0);
    const Eigen::VectorXd fitted = (x * b).array() + r.Intercepto;
    const Eigen::VectorXd residuals = observed - fitted;
    const Eigen::VectorXd hat = HatValues(x);
    const double s = r.DesvioPadrao;
    r.ObservadosT = ToVector(observed);
    r.EstimadosT = ToVector(fitted);
    r.ResiduosT = ToVector(residuals);
    r.Alavanca = ToVector(hat);
    // s * s is the residual variance and nv the number of parameters, nv - 1 coefficients and the
    // intercept.
    r.DistCook = ToVector(CookDistances(residuals, hat, s * s, nv));
    r.ObservadosBrutos = ToVector(dados.m_MatrizYBruta.col(0));

    r.Linha.reserve(static_cast<std::size_t>(rl.NdConsid));
    // Keeps positions among all data rows: with row 1 of four left out, Linha holds 0, 2, 3.
    for (int i = 0; i < rl.Nd; ++i)
        if (!dados.m_Linhas[static_cast<std::size_t>(i)]->m_bNaoConsiderado)
            r.Linha.push_back(i);
    return r;
}
