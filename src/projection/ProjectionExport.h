#pragma once

#include "modelfile/sheetio/sheetio.h"

#include <QString>

#include <functional>
#include <vector>

namespace exporting {
class ReportWorkbook;
}

// The projection of the current item as a workbook: the item's variables,
// the unit values with live total formulas, and a chart of the bands.

// "Projeção - " and the title cut at its first dot; a title without a dot,
// or starting with one, as it is.
QString ProposedExportName(const QString& title);

// One property-grid row as the form shows it.
struct ProjectionExportItem
{
    QString caption;
    QString text;
};

// What the export reads from the form and the frame: displayed texts, so
// the file carries the precision the user sees.
struct ProjectionExportData
{
    std::vector<ProjectionExportItem> numericos;
    std::vector<ProjectionExportItem> textos;
    QString unitarioMedio;
    QString unitarioMinimo;
    QString unitarioMaximo;
    QString arbitrioMinimo;      // "RL Mínimo"
    QString arbitrioMaximo;      // "RL Máximo"
    QString predicaoUnitMinimo;  // the unit pair of "Intervalo Predição"
    QString predicaoUnitMaximo;
    double m_dValorBase = 0.0;
};

// The chart's value axis starts 15 % below the lower of the arbitration and
// prediction minimums, also when that one is negative.
double ProjectionAxisMinimum(double arbitrioMinimo, double predicaoMinimo);

// Sheets "Plan1" (everything) and "Plan2" (empty). Texts are read with
// ParseNumber after `thousandsStrip` is removed; unreadable ones give 0.
void BuildProjectionWorkbook(const ProjectionExportData& data, wchar_t thousandsStrip,
                             exporting::ReportWorkbook& book);

// What the export hands outside the program: the opening of the written
// file (the desktop's program for .xlsx by default; its result is not
// used) and the write options of the workbook.
struct ProjectionExportServices
{
    std::function<void(const QString& path)> FileOpener;
    sheetio::WriteOptions write;

    ProjectionExportServices();
};

// Asks for the target (.xlsx only, never the model's own file), writes the
// workbook atomically and opens it. The path written, or empty when the
// user cancelled or the write failed (the reason shown, any earlier file
// kept).
QString ExportProjection(const ProjectionExportData& data, const QString& documentTitle,
                         const QString& modelPath, const ProjectionExportServices& services);
