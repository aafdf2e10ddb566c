#pragma once

#include "document/DocumentCommand.h"

// ID_ANALISE_VARIANCIA: shows the analysis-of-variance table of the
// selected equation, once the stored results are known to fit the model.
class AnaliseVarianciaCommand : public DocumentCommand
{
public:
    quint16 id() const override;
    void run(CAmeldoDoc& document) override;
};
