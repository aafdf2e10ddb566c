#include "core/model/CDados_Ameldo.h"

#include "core/numeric/ValueEstimate.h"

#include <utility>

// The matrices are rebuilt here rather than taken as the last builder call
// left them: a regression matrix built for another equation would give
// intervals of the wrong equation without any sign of it.
int CDados_Ameldo::EstimateValues(Eigen::VectorXd& moda, Eigen::VectorXd& estimativa,
                                  Eigen::VectorXd& media, Eigen::VectorXd& minimo,
                                  Eigen::VectorXd& maximo, Eigen::VectorXd& modaMinimo,
                                  Eigen::VectorXd& modaMaximo, Eigen::VectorXd& mediaMinimo,
                                  Eigen::VectorXd& mediaMaximo)
{
    if (m_pModelo == nullptr || !ValueEstimateRecordUsable(*m_pModelo))
        return 0;
    if (BuildRegressionMatrix(m_pModelo->m_RL.NeSelec) == 0 || BuildProjectionMatrix(-1) == 0)
        return 0;
    ValueEstimateInput in;
    if (PrepareValueEstimate(*m_pModelo, m_MatrizRegressao, m_MediaReg, m_MatrizProjRegressao,
                             in) == 0)
        return 0;
    if (ComputeValueEstimates(in, moda, estimativa, media, minimo, maximo, modaMinimo,
                              modaMaximo, mediaMinimo, mediaMaximo) == 0)
        return 0;

    // Readers of the rows to evaluate after an estimation expect the design
    // form, intercept column first.
    Eigen::MatrixXd design(m_MatrizProjRegressao.rows(), m_MatrizProjRegressao.cols() + 1);
    design.col(0).setOnes();
    design.rightCols(m_MatrizProjRegressao.cols()) = m_MatrizProjRegressao;
    m_MatrizProjRegressao = std::move(design);
    return 1;
}
