#include "export/ReportSheetWriters.h"

namespace exporting {

void WriteEstimativasSheet(ReportContext& /*ctx*/)
{
    // Nothing yet: the sheet exists, empty.
}

}  // namespace exporting
