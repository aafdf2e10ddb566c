/*
 * Holds the one installed computation in a function-local static, created on first use. Install
 * swaps it and hands back the previous one, so a caller can restore it; Installed only lends a
 * pointer.
 */
#include "projection/ProjectionComputation.h"

namespace {

std::shared_ptr<ProjectionComputation>& Slot()
{
    static std::shared_ptr<ProjectionComputation> installed;
    return installed;
}

} // namespace

ProjectionComputation* ProjectionComputation::Installed()
{
    return Slot().get();
}

std::shared_ptr<ProjectionComputation> ProjectionComputation::Install(std::shared_ptr<ProjectionComputation> computation)
{
    std::shared_ptr<ProjectionComputation> previous = std::move(Slot());
    Slot() = std::move(computation);
    return previous;
}
