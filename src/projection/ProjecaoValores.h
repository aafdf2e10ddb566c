#pragma once

#include "projection/ProjectionComputation.h"

// The program's projection of the form's current item: the networks when
// trained, the selected regression equation with its intervals, the
// estimates shown, then the range points of the item.
class ProjecaoValores : public ProjectionComputation
{
public:
    void Project(CProjetarFormView& form) override;
};
