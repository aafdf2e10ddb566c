#include "export/ReportSheetWriters.h"

namespace exporting {

void WriteResiduosSheet(ReportContext& /*ctx*/)
{
    // Nothing yet: the sheet exists, empty.
}

}  // namespace exporting
