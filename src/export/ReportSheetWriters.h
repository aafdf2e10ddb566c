#pragma once

#include "export/ReportContext.h"

namespace exporting {

// The writers of the report's sheets, called by the export in workbook
// order; each fills its own sheet of ctx.book completely with the styles of
// ctx.styles.

// Identification, description, counts and, when calculated, the fit
// figures of the selected equation (B23 is read by "Residuos").
void WriteModeloSheet(ReportContext& ctx);
// Coefficient table and analysis of variance of the selected equation.
// Makes the export's one build of the regression matrix, which the later
// sheets read.
void WriteResultadosSheet(ReportContext& ctx);
void WriteVariaveisSheet(ReportContext& ctx);
void WriteDadosSheet(ReportContext& ctx);
void WriteResiduosSheet(ReportContext& ctx);
void WriteAderenciaSheet(ReportContext& ctx);
void WriteEstimativasSheet(ReportContext& ctx);
// The NBR 14653 grading of the model on the eighth sheet.
void WriteGradingSheet(ReportContext& ctx);

}  // namespace exporting
