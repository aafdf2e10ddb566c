#include "support/projection/RecordingProjection.h"

void RecordingProjection::Project(CProjetarFormView& form)
{
    ++calls;
    last = &form;
}

ScopedRecordingProjection::ScopedRecordingProjection()
    : m_recording(std::make_shared<RecordingProjection>()),
      m_previous(ProjectionComputation::Install(m_recording))
{
}

ScopedRecordingProjection::~ScopedRecordingProjection()
{
    ProjectionComputation::Install(m_previous);
}
