/*
 * Runs the model's own or bagged networks on scaled rows and returns one estimate per row. Both
 * public calls take the same path: Inputs drops the dependent's column, ItemColumns transposes the
 * rest for the engine, and the shape of the answer is checked before it is copied. Any failure
 * returns false with out untouched, because out is resized only after the last check.
 */
#include "projection/NetworkEvaluatorAdapter.h"

#include "document/CAmeldoDoc.h"
#include "core/model/NewmatEigen.h"

#include <newmat/newmat.h>

NetworkEvaluatorAdapter::NetworkEvaluatorAdapter(CAmeldoDoc& document, int dependentPosition)
    : m_document(document), m_dependentPosition(dependentPosition)
{
}

bool NetworkEvaluatorAdapter::Inputs(const Eigen::MatrixXd& scaled, Eigen::MatrixXd& inputs) const
{
    const Eigen::Index p = m_dependentPosition;
    // At least two columns are required, so that one input remains once the dependent's is
    // dropped.
    if (p < 0 || p >= scaled.cols() || scaled.rows() == 0 || scaled.cols() < 2)
        return false;
    inputs.resize(scaled.rows(), scaled.cols() - 1);
    // c advances only when a column is copied: with 4 columns and p = 1, columns 0, 2 and 3 land
    // in 0, 1 and 2.
    for (Eigen::Index j = 0, c = 0; j < scaled.cols(); ++j)
        if (j != p)
            inputs.col(c++) = scaled.col(j);
    return true;
}

namespace {

// Items as columns, as the network engine takes them.
NEWMAT::Matrix ItemColumns(const Eigen::MatrixXd& rows)
{
    return ToNewmat(rows.transpose());
}

} // namespace

bool NetworkEvaluatorAdapter::Evaluate(const Eigen::MatrixXd& scaled, Eigen::VectorXd& out)
{
    const NetworkEvaluator& evaluator = m_document.Services().networkEvaluator;
    Eigen::MatrixXd inputs;
    if (!evaluator.evaluate || !Inputs(scaled, inputs))
        return false;
    NEWMAT::Matrix y;
    if (!evaluator.evaluate(m_document.m_Modelo, ItemColumns(inputs), y) || y.Nrows() != 1
        || y.Ncols() != inputs.rows())
        return false;
    out.resize(y.Ncols());
    // NEWMAT counts from 1 and Eigen from 0, hence j - 1.
    for (int j = 1; j <= y.Ncols(); ++j)
        out(j - 1) = y(1, j);
    return true;
}

bool NetworkEvaluatorAdapter::EvaluateBagged(const Eigen::MatrixXd& scaled, Eigen::VectorXd& out)
{
    const NetworkEvaluator& evaluator = m_document.Services().networkEvaluator;
    Eigen::MatrixXd inputs;
    if (!evaluator.evaluateBagged || !Inputs(scaled, inputs))
        return false;
    NEWMAT::Matrix y;
    if (!evaluator.evaluateBagged(m_document.m_Modelo, m_document.m_Dados.m_PesosBagging, ItemColumns(inputs), y)
        || y.Nrows() < 1 || y.Ncols() != inputs.rows())
        return false;
    out.resize(y.Ncols());
    for (int j = 1; j <= y.Ncols(); ++j) {
        // Each row of y holds one network's estimates, so a column with 10, 12 and 14 gives 12.
        double soma = 0.0;
        for (int k = 1; k <= y.Nrows(); ++k)
            soma += y(k, j);
        out(j - 1) = soma / y.Nrows();
    }
    return true;
}
