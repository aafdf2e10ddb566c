/*
 * Fills the grid, the statistics list and the chart with the variables as the selected equation
 * transforms them. The grid reads the matrix that BuildRegressionMatrix leaves in the data object,
 * so PreencherDados builds it before the first call of Valor; the chart asks GetTransformedValue
 * for each point and does not build it. Transformacao looks up a variable's code and exponent, on
 * which Decimais and the list's names depend. In the grid and the list a disabled variable, or an
 * uncalculated regression, falls back to raw values, and NaN stands for a transformed value that
 * cannot be had.
 */
#include "views/analysis/CExibirVariaveisT.h"

#include "kit/WaitCursor.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"

#include <limits>
#include <stdexcept>

namespace exibir_variaveis_t {

constexpr double kNaNTransformada = std::numeric_limits<double>::quiet_NaN();

const CExibirVariaveis::ColunaLista kColunas[] = {
    {"Variável", 100, Qt::AlignLeft},     {"Transf.", 40, Qt::AlignHCenter},
    {"Valor Médio", 95, Qt::AlignRight},  {"Valor Mínimo", 95, Qt::AlignRight},
    {"Valor Máximo", 95, Qt::AlignRight},
};

}  // namespace exibir_variaveis_t

bool CExibirVariaveisT::Transformacao(const NumericVariable& v, int& code, double& grau) const
{
    if (!m_pModelo)
        return false;
    const dadoRL& rl = m_pModelo->m_RL;
    const int e = rl.NeSelec;
    const int p = v.enabledPos;
    // Rows of EQ and grau go by the variable's enabled position, columns by the equation. The two
    // matrices are checked apart, as their sizes may differ: with 4 rows, p = 3 is the last one
    // accepted.
    if (p < 0 || e < 0 || p >= rl.EQ.rows() || e >= rl.EQ.cols() || p >= rl.grau.rows() || e >= rl.grau.cols())
        return false;
    // Written only on success, so the defaults a caller set beforehand survive a false return.
    code = rl.EQ(p, e);
    grau = rl.grau(p, e);
    return true;
}

int CExibirVariaveisT::Decimais(const NumericVariable& v) const
{
    int code = CodeOf(Transformation::X);
    double grau = 1.0;
    // The code is compared last because Transformacao has to fill it first. A variable of 2
    // decimals shows 8 under another code, but still 2 under the code of X.
    if (m_bRLCalculado && v.enabled && Transformacao(v, code, grau) && code != CodeOf(Transformation::X))
        return 8;
    return v.decimals;
}

double CExibirVariaveisT::Valor(const NumericVariable& v, int pos, int k, unsigned row, bool built) const
{
    // Raw values are found by data row, transformed ones by place among the considered rows. With
    // data row 3 left out, k = 3 goes with row 4.
    if (!m_bRLCalculado || !v.enabled)
        return ValorBruto(row, pos);
    const Eigen::MatrixXd& m = m_pDados->m_MatrizDadosTransf;
    if (!built || v.enabledPos < 0 || k >= m.rows() || v.enabledPos >= m.cols())
        return exibir_variaveis_t::kNaNTransformada;
    return m(k, v.enabledPos);
}

void CExibirVariaveisT::PreencherDados(bool bCompleto)
{
    using namespace exibir_variaveis_t;
    WaitCursor wait;
    if (!PodePreencher())
        return;
    LimitarPosicoes();
    const NumericVariable x = Variavel(m_nVarX);
    const NumericVariable y = Variavel(m_nVarY);
    EscreverCabecalho(x, y);
    // Built once for the whole fill. On a zero result the transformed cells become NaN, while raw
    // ones are still written.
    const bool built = m_pDados->BuildRegressionMatrix(-1) != 0;
    const std::vector<unsigned> rows = LinhasConsideradas();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int i = static_cast<int>(k);
        EscreverLinha(i, rows[k], Valor(x, m_nVarX, i, rows[k], built), Decimais(x),
                      Valor(y, m_nVarY, i, rows[k], built), Decimais(y));
    }
    if (bCompleto) {
        CalcularEstatisticas();
        IniciarLista(kColunas, 5);
        const double n = static_cast<double>(rows.size());
        const Eigen::MatrixXd& yt = m_pDados->GetMatrizY();
        const Eigen::VectorXd& mean = m_pDados->GetRegressorMean();
        const Eigen::VectorXd& min = m_pDados->GetRegressorMin();
        const Eigen::VectorXd& max = m_pDados->GetRegressorMax();
        for (int j = 0; j < m_nNvNum; ++j) {
            const NumericVariable v = Variavel(j);
            const auto p = static_cast<std::size_t>(j);
            int code = CodeOf(Transformation::X);
            double grau = 1.0;
            QString transf = QStringLiteral("x");
            // Raw statistics are the starting point; they stay unless the variable has a
            // transformation in the selected equation.
            double media = m_vSoma[p] / n;
            double minimo = m_vMinimo[p];
            double maximo = m_vMaximo[p];
            if (m_bRLCalculado && v.enabled && Transformacao(v, code, grau)) {
                transf = QString::fromStdWString(TransformationName(code, grau, false, CurrentNumberFormat()));
                // Cleared first, so that raw figures never stand beside a transformation's name
                // when no branch below supplies the transformed ones.
                media = minimo = maximo = kNaNTransformada;
                const int r = v.regressorPos;
                if (v.index == m_nVarDep) {
                    // Eigen's minCoeff and maxCoeff need at least one element, hence the size
                    // test. A Y of 2, 3 and 7 over three rows gives 4, 2 and 7; without Y the mean
                    // is 0 and the limits stay NaN.
                    if (!built || yt.size() == 0) {
                        media = 0.0;
                    } else {
                        media = yt.sum() / n;
                        minimo = yt.minCoeff();
                        maximo = yt.maxCoeff();
                    }
                } else if (built && r >= 0 && r < mean.size() && r < min.size() && r < max.size()) {
                    media = mean(r);
                    minimo = min(r);
                    maximo = max(r);
                }
            }
            const int d = Decimais(v);
            AdicionarItemLista({v.name, transf, NumberCell(media, d), NumberCell(minimo, d), NumberCell(maximo, d)},
                               kColunas);
        }
    }
    ConcluirPreenchimento();
}

void CExibirVariaveisT::PreencherGrafico()
{
    if (!PodePreencher())
        return;
    const NumericVariable x = Variavel(m_nVarX);
    const NumericVariable y = Variavel(m_nVarY);
    auto transformed = [this](const NumericVariable& v, unsigned row) {
        if (v.index < 0)
            return exibir_variaveis_t::kNaNTransformada;
        try {
            return GetTransformedValue(m_pModelo, m_pDados, v.index, row);
        } catch (const std::out_of_range&) {
            // One value out of range costs only its own coordinate, not the whole chart.
            return exibir_variaveis_t::kNaNTransformada;
        }
    };
    const std::vector<unsigned> rows = LinhasConsideradas();
    std::vector<double> xs;
    std::vector<double> ys;
    // Both coordinates are pushed for each row, NaN included, so rows, xs and ys keep the same
    // length and order.
    for (unsigned r : rows) {
        xs.push_back(transformed(x, r));
        ys.push_back(transformed(y, r));
    }
    DesenharPontos(rows, xs, ys);
}
