#pragma once

#include "core/projection/NetworkProjection.h"

class CAmeldoDoc;

// The projection's network evaluation through the document's own
// (DocumentServices::networkEvaluator): the trained network and the bagged
// networks stored with the model. The rows come with one column per enabled
// position, the dependent's included (that is how the data object scales
// them); its column is dropped before the networks see the rows.
class NetworkEvaluatorAdapter : public ProjectionNetworkEvaluator
{
public:
    NetworkEvaluatorAdapter(CAmeldoDoc& document, int dependentPosition);

    bool Evaluate(const Eigen::MatrixXd& scaled, Eigen::VectorXd& out) override;
    // The mean of the ensemble's estimates, per row.
    bool EvaluateBagged(const Eigen::MatrixXd& scaled, Eigen::VectorXd& out) override;

private:
    // scaled without the dependent's column, one column per row to evaluate;
    // false when the dependent's column is not there.
    bool Inputs(const Eigen::MatrixXd& scaled, Eigen::MatrixXd& inputs) const;

    CAmeldoDoc& m_document;
    int m_dependentPosition;
};
