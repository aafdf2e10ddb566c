#pragma once

#include "document/ExportServices.h"

// The program's report workbook writer: builds the workbook of the model
// under a wait cursor, opens it with the desktop's program for its type, and
// tells the user why when it could not be made.
class WorkbookExportService : public WorkbookExport
{
public:
    int ExportToExcel(CDados_Ameldo& data, const QString& path) override;
};
