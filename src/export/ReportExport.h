#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "export/ReportWorkbook.h"
#include "modelfile/catalogue/CataloguePath.h"

class CDados_Ameldo;

namespace exporting {

struct ReportExportOptions {
    // The variable-list catalogue that names the area and the typology.
    std::filesystem::path catalogPath = CatalogueDefaultPath();
    // Called with the path once the workbook is on disk; empty: nothing is
    // opened. What it does is not examined.
    std::function<void(const std::filesystem::path&)> openFile;
    ReportWriteOptions write;
};

// A model the report cannot be made of; what() is the Portuguese message
// "O modelo não pode ser exportado: <motivo>. Recalcule a regressão ou
// corrija o modelo."
class ReportExportError : public std::runtime_error {
public:
    explicit ReportExportError(const std::string& reason);
};

struct ReportContext;

// Refuses, with ReportExportError, a model whose record, rows or selected
// results the sheets could not read without going out of bounds, and what
// the model report refuses. Builds the regression matrices of a calculated
// model (the report's check does) and changes nothing else.
void CheckReportable(CDados_Ameldo& dados);

// Fills ctx.book with the eight sheets of a model CheckReportable accepted,
// in memory: the working values, the catalogue read from catalogPath, the
// main palette, then the sheets in workbook order.
void BuildReport(ReportContext& ctx, const std::filesystem::path& catalogPath);

// Writes the report workbook of the model the data set is bound to at
// `path` (".xlsx"), then hands the path to options.openFile. The whole
// workbook is built in memory and written at the end, atomically: a
// failure leaves no new file and an existing one intact, and opens
// nothing. Only the data set's work matrices change. Returns 1; throws
// ReportExportError for a model that cannot be reported (before anything
// is built) and sheetio::Error for a failure of the spreadsheet layer.
int ExportToExcel(CDados_Ameldo& dados, const std::filesystem::path& path,
                  const ReportExportOptions& options = {});

}  // namespace exporting
