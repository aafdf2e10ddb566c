#pragma once

#include "core/qdlCalcular/SearchUi.h"

#include <memory>

class CRelatorio;

// The user's side of a search run with Qt Widgets: the progress dialog,
// application-modal while the search runs, the wait cursor, and the failure
// message box. Built and run on the thread of the QApplication; the worker's
// reports reach the dialog as queued calls.
class QtSearchUi : public SearchUi {
public:
    QtSearchUi();
    ~QtSearchUi() override;

    void start(std::int64_t plannedFits) override;
    void position(int perMille) override;
    void bestScore(double score) override;
    bool cancelled() override;
    void run() override;
    void finished() override;
    void failure(const std::string& text) override;

    CRelatorio* Dialog() const { return m_Dialog.get(); }

private:
    std::unique_ptr<CRelatorio> m_Dialog;
};
