/*
 * Passes the inputs and choices unchanged to the free function Project; the leading :: keeps the
 * method from calling itself.
 */
#include "projection/ProjecaoValores.h"

ProjectionRun ProjecaoValores::Project(const ProjectionRunInputs& inputs, const ProjectionChoices& choices)
{
    return ::Project(inputs, choices);
}
