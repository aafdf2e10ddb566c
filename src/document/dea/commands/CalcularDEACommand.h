#pragma once

#include "document/DocumentCommand.h"

// "Calcular a Envoltória de Dados" (421): checks the model, lets the user
// choose the transformations, scores every considered row with the DEA
// solver in the progress window, stores both efficiency rows and saves the
// model. A refused, cancelled or failed run leaves the model as it was.
class CalcularDEACommand : public DocumentCommand {
public:
    static constexpr quint16 kId = 421;

    quint16 id() const override { return kId; }
    void run(CAmeldoDoc& document) override;
};
