#pragma once

#include "core/qdlCalcular/SearchProgress.h"

#include <string>

// The user's side of one search run. The progress members are called from
// the search's worker thread; run() and failure() from the calling thread.
class SearchUi : public SearchProgress {
public:
    // Shows the progress until finished() has been called, then removes it.
    virtual void run() = 0;
    // Any thread, once per run, after the worker's last progress call.
    virtual void finished() = 0;
    // The message of a run that could not be carried out.
    virtual void failure(const std::string& text) = 0;
};
