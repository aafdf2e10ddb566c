#include "export/ReportSheetWriters.h"

namespace exporting {

void WriteAderenciaSheet(ReportContext& /*ctx*/)
{
    // Nothing yet: the sheet exists, empty.
}

}  // namespace exporting
