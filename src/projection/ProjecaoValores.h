#pragma once

#include "projection/ProjectionComputation.h"

// The program's projection of the form's current item: the networks when
// trained, the selected regression equation with its intervals, and the
// range points of the item.
class ProjecaoValores : public ProjectionComputation
{
public:
    ProjectionRun Project(const ProjectionRunInputs& inputs, const ProjectionChoices& choices) override;
};
