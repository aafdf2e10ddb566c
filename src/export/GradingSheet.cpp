#include "export/ReportSheetWriters.h"

namespace exporting {

void WriteGradingSheet(ReportContext& /*ctx*/)
{
    // Nothing yet: the sheet exists, empty.
}

}  // namespace exporting
