#pragma once

#include "document/DocumentCommand.h"

// ID_RL_CALCULAR: the linear-regression search, end to end. A locked model,
// too few variables or data, a data window that stays open or unsaved
// changes the user keeps stop it; then the options dialog, the dependent
// variable moved last, the search library loaded by name around its
// Calcula, and on success the equations stored, saved and shown.
//
// The model is copied once it equals its file; every way out after the
// dialog's "Calcular" that stores no results (a damaged model, a missing
// library or export, a failed or cancelled search) puts that copy back, so
// the document never keeps a half-done change. A successful search clears
// the results it makes stale: the non-linear fit always (it starts from an
// equation of the old list), the network and DEA results when the enabled
// variables changed place or membership.
class CalcularRLCommand : public DocumentCommand
{
public:
    quint16 id() const override;
    void run(CAmeldoDoc& document) override;
};
