#pragma once

#include "core/projection/ProjectionRun.h"

// The projection the form asks for: the program's runs the engine
// (ProjecaoValores); a document without one projects nothing and the form
// only redraws its chart.
class ProjectionComputation
{
public:
    virtual ~ProjectionComputation() = default;

    virtual ProjectionRun Project(const ProjectionRunInputs& inputs, const ProjectionChoices& choices) = 0;
};
