#pragma once

#include "projection/ProjectionComputation.h"

#include <memory>

class CAmeldoDoc;

// Counts the projections and answers each with `result` (nothing projected
// unless a test fills it).
class RecordingProjection : public ProjectionComputation
{
public:
    ProjectionRun Project(const ProjectionRunInputs& inputs, const ProjectionChoices& choices) override;

    int calls = 0;
    ProjectionRunInputs lastInputs;
    ProjectionChoices lastChoices;
    ProjectionRun result;
};

// A recording projection as the document's projection service; the
// document keeps it for its lifetime.
class ScopedRecordingProjection
{
public:
    explicit ScopedRecordingProjection(CAmeldoDoc& document);
    ScopedRecordingProjection(const ScopedRecordingProjection&) = delete;
    ScopedRecordingProjection& operator=(const ScopedRecordingProjection&) = delete;

    RecordingProjection* operator->() const { return m_recording.get(); }
    RecordingProjection& operator*() const { return *m_recording; }

private:
    std::shared_ptr<RecordingProjection> m_recording;
};
