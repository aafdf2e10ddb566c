/*
 * Replaces the two fills of the base page so that grid, list and chart show the matrix made by
 * BuildNetworkViewData instead of the raw values. PreencherDados builds the matrix and records the
 * outcome in m_bConstruida; Valor then serves both the grid and the chart, so PreencherDados has
 * to run before PreencherGrafico can show numbers. A failed build leaves NaN everywhere.
 */
#include "views/analysis/CExibirVariaveisN.h"

#include "kit/WaitCursor.h"
#include "core/model/CDados_Ameldo.h"

#include <limits>

namespace exibir_variaveis_n {

constexpr double kNaNNormalizada = std::numeric_limits<double>::quiet_NaN();
constexpr int kDecimais = 6;

// "Amplitude" left-aligned on this page, as the page has always shown it.
const CExibirVariaveis::ColunaLista kColunas[] = {
    {"Variável", 100, Qt::AlignLeft},       {"Valor Médio", 95, Qt::AlignRight},
    {"Valor Mínimo", 95, Qt::AlignRight},   {"Valor Máximo", 95, Qt::AlignRight},
    {"Amplitude", 95, Qt::AlignLeft},
};

double At(const Eigen::VectorXd& v, int j) { return j >= 0 && j < v.size() ? v(j) : kNaNNormalizada; }

}  // namespace exibir_variaveis_n

double CExibirVariaveisN::Valor(int k, int pos) const
{
    // Needs m_pDados set; both callers make sure of it through PodePreencher. Here k is the
    // position among the considered rows, not the data row index: with considered rows 0 and 2,
    // data row 2 is read from matrix row 1.
    const Eigen::MatrixXd& m = m_pDados->m_MatrizRNAVista;
    if (!m_bConstruida || k < 0 || pos < 0 || k >= m.rows() || pos >= m.cols())
        return exibir_variaveis_n::kNaNNormalizada;
    return m(k, pos);
}

void CExibirVariaveisN::PreencherDados(bool bCompleto)
{
    using namespace exibir_variaveis_n;
    WaitCursor wait;
    if (!PodePreencher())
        return;
    LimitarPosicoes();
    EscreverCabecalho(Variavel(m_nVarX), Variavel(m_nVarY));
    // Built before any call to Valor, and again on each fill, spin steps included.
    m_bConstruida = m_pDados->BuildNetworkViewData() != 0;
    const std::vector<unsigned> rows = LinhasConsideradas();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int i = static_cast<int>(k);
        EscreverLinha(i, rows[k], Valor(i, m_nVarX), kDecimais, Valor(i, m_nVarY), kDecimais);
    }
    if (bCompleto) {
        IniciarLista(kColunas, 5);
        const CDados_Ameldo& d = *m_pDados;
        for (int j = 0; j < m_nNvNum; ++j) {
            const NumericVariable v = Variavel(j);
            double media = kNaNNormalizada;
            double minimo = kNaNNormalizada;
            double maximo = kNaNNormalizada;
            // The statistics are read from the data object, not computed here, and the source
            // vectors differ for enabled and disabled variables. If the build failed, the three
            // stay NaN and so does their difference.
            if (m_bConstruida) {
                media = At(v.enabled ? d.m_VetorRNA1 : d.m_MediaVar, j);
                minimo = At(v.enabled ? d.m_VetorRNA2 : d.m_MinVar, j);
                maximo = At(v.enabled ? d.m_VetorRNA3 : d.m_MaxVar, j);
            }
            AdicionarItemLista({MarkedName(v), NumberCell(media, kDecimais), NumberCell(minimo, kDecimais),
                                NumberCell(maximo, kDecimais), NumberCell(maximo - minimo, kDecimais)},
                               kColunas);
        }
    }
    ConcluirPreenchimento();
}

void CExibirVariaveisN::PreencherGrafico()
{
    if (!PodePreencher())
        return;
    const std::vector<unsigned> rows = LinhasConsideradas();
    std::vector<double> xs;
    std::vector<double> ys;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Reads the matrix left by the latest PreencherDados; rows only supplies the count and the
        // point labels.
        xs.push_back(Valor(static_cast<int>(k), m_nVarX));
        ys.push_back(Valor(static_cast<int>(k), m_nVarY));
    }
    DesenharPontos(rows, xs, ys);
}
