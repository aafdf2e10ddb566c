#pragma once

#include "report/view/ReportCommandTable.h"

#include <vector>

// The editor's caret, paragraph, tab, page-break, table and picture
// commands: rows of the report's command table beside the formatting ones.
class ReportEditingCommands
{
public:
    static std::vector<ReportCommandTable::Row> Rows();
};
