/*
 * Logs each update's hint and whether a sender view was given.
 */
#include "support/document/RecordingView.h"

#include <string>

void RecordingView::OnUpdate(ViewBase* sender, int hint)
{
    m_log->push_back("hint " + std::to_string(hint) + (sender ? " (sender view)" : " (sender null)"));
}
