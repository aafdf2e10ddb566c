#pragma once

#include "projection/ProjectionComputation.h"

#include <memory>

// Counts the projections and installs itself for one scope.
class RecordingProjection : public ProjectionComputation
{
public:
    void Project(CProjetarFormView& form) override;

    int calls = 0;
    CProjetarFormView* last = nullptr;
};

class ScopedRecordingProjection
{
public:
    ScopedRecordingProjection();
    ~ScopedRecordingProjection();
    ScopedRecordingProjection(const ScopedRecordingProjection&) = delete;
    ScopedRecordingProjection& operator=(const ScopedRecordingProjection&) = delete;

    RecordingProjection* operator->() const { return m_recording.get(); }
    RecordingProjection& operator*() const { return *m_recording; }

private:
    std::shared_ptr<RecordingProjection> m_recording;
    std::shared_ptr<ProjectionComputation> m_previous;
};
