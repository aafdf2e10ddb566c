#pragma once

#include <memory>

class CProjetarFormView;

// The projection of the form's current row into the frame's result items
// and the form's working vectors. The projection computation installs one
// for the program; without one the form only redraws its chart.
class ProjectionComputation
{
public:
    virtual ~ProjectionComputation() = default;

    virtual void Project(CProjetarFormView& form) = 0;

    // The installed computation, or null.
    static ProjectionComputation* Installed();
    // Installs computation (null: none) and returns the one it replaces.
    static std::shared_ptr<ProjectionComputation> Install(std::shared_ptr<ProjectionComputation> computation);
};
