#pragma once

#include "document/DocumentCommand.h"

// ID_RNL_CALCULAR: refits the selected linear equation on the scale of the
// observed values. A locked model, a disabled dependent variable, too few
// data, linear results that do not fit the model or unsaved changes the
// user keeps stop it; then the options dialog, the start point from the
// linear equation, the fit on a worker behind a cancellable progress
// window, and a usable result stored with its statistics, saved and shown.
//
// Only a converged fit or the best iterate at the iteration limit is
// stored; a cancelled or failed fit leaves the record as the options
// dialog left it (the iteration limit and the maximum error it writes).
class CalcularRNLCommand : public DocumentCommand
{
public:
    quint16 id() const override;
    void run(CAmeldoDoc& document) override;
};
