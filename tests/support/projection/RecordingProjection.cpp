/*
 * Keeps the inputs and choices of the latest projection and answers with a copy of the prepared
 * result, whose choices, row and input lists are overwritten from the call, whatever a test put
 * there.
 */
#include "support/projection/RecordingProjection.h"

#include "document/CAmeldoDoc.h"

ProjectionRun RecordingProjection::Project(const ProjectionRunInputs& inputs, const ProjectionChoices& choices)
{
    ++calls;
    lastInputs = inputs;
    lastChoices = choices;
    ProjectionRun run = result;
    run.escolhas = choices;
    run.linha = inputs.linha;
    run.numericas = inputs.numericas;
    run.textos = inputs.textos;
    run.desabilitadas = inputs.desabilitadas;
    return run;
}

ScopedRecordingProjection::ScopedRecordingProjection(CAmeldoDoc& document)
    : m_recording(std::make_shared<RecordingProjection>())
{
    document.Services().projection = m_recording;
}
