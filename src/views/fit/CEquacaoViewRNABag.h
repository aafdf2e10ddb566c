#pragma once

#include "views/fit/CEquacaoViewRNA.h"

// The network equation page for an ensemble trained by bagging: every
// estimate, change and curve point is the plain mean of the bagged
// networks' estimates, and the text box lists each network's weights,
// numbered from 0. It closes with the window when the network is no longer
// calculated (the single-network page closes on the linear regression).
class CEquacaoViewRNABag : public CEquacaoViewRNA
{
    Q_OBJECT

public:
    explicit CEquacaoViewRNABag(CAmeldoDoc* document, QWidget* parent = nullptr);

protected:
    bool Bagged() const override { return true; }
    bool CloseRequested(const CAmeldoDoc& doc) const override;
    void WriteWeights() override;
};
