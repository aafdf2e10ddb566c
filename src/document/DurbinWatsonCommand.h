#pragma once

#include "document/DocumentCommand.h"

// ID_DURBIN_WATSON: the document's Durbin-Watson test. A locked model and
// stored results that do not fit the model stop it; then the variable is
// asked for (cancel changes nothing), d of every equation is stored, the
// user is told, and the model is saved as it stands (without marking it
// modified first, so any other unsaved change is written too) and the
// windows refreshed.
class DurbinWatsonCommand : public DocumentCommand
{
public:
    quint16 id() const override;
    void run(CAmeldoDoc& document) override;
};
