#pragma once

#include "modelfile/sheetio/sheetio.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace exporting {
class ReportWorkbook;
}

// The projection of the current item as a workbook: the item's variables,
// the unit values with live total formulas, and a chart of the bands.

// "Projeção - " and the title cut at its first dot; a title without a dot,
// or starting with one, as it is.
QString ProposedExportName(const QString& title);

// One text variable of the item as the form shows it.
struct ProjectionExportItem
{
    QString caption;
    QString text;
};

// One numeric variable of the item: its value as the rows hold it, shown
// in the workbook with the variable's decimals.
struct ProjectionExportNumber
{
    QString caption;
    double value = 0.0;
    int decimals = 2;
};

// The estimate of the current item on the basis the workbook writes it:
// unit values when the pane has them (the totals then follow from the base
// variable as live formulas), otherwise the totals themselves, as a
// total-value model without a base variable shows them.
struct ProjectionExportEstimate
{
    bool unitario = true;
    double medio = 0.0;
    double minimo = 0.0;          // the confidence interval
    double maximo = 0.0;
    double arbitrioMinimo = 0.0;  // 0.85 and 1.15 times medio
    double arbitrioMaximo = 0.0;
    double predicaoMinimo = 0.0;
    double predicaoMaximo = 0.0;
};

// What the export reads from the form and the frame, at full precision.
struct ProjectionExportData
{
    std::vector<ProjectionExportNumber> numericos;
    std::vector<ProjectionExportItem> textos;
    // Empty when the item has no estimate: the estimate cells stay empty.
    std::optional<ProjectionExportEstimate> estimativa;
    // The dependent's decimals, the estimates' number format.
    int decimais = 2;
    double m_dValorBase = 0.0;
};

// The workbook's basis of the pane's numbers (RegressionValues): the unit
// items when there are, else the totals; nothing for an empty pane or an
// estimate that is not a number.
struct RegressionPaneValues;
std::optional<ProjectionExportEstimate> ExportEstimate(const RegressionPaneValues& pane);

// "#,##0" with `decimals` decimals ("#,##0.00" for 2).
std::string AmountFormat(int decimals);

// The chart's value axis starts 15 % below the lower of the arbitration and
// prediction minimums, also when that one is negative.
double ProjectionAxisMinimum(double arbitrioMinimo, double predicaoMinimo);

// Sheets "Plan1" (everything) and "Plan2" (empty); numbers as numbers
// with a number format, never rounded.
void BuildProjectionWorkbook(const ProjectionExportData& data, exporting::ReportWorkbook& book);

// What the export hands outside the program: the opening of the written
// file (the desktop's program for .xlsx by default; its result is not
// used) and the write options of the workbook.
struct ProjectionExportServices
{
    std::function<void(const QString& path)> FileOpener;
    sheetio::WriteOptions write;

    ProjectionExportServices();
};

// Asks for the target (.xlsx, the dialog adding the suffix before it asks
// about replacing a file; never the model's own file), writes the workbook
// atomically and opens it. The path written, or empty when the
// user cancelled or the write failed (the reason shown, any earlier file
// kept).
QString ExportProjection(const ProjectionExportData& data, const QString& documentTitle,
                         const QString& modelPath, const ProjectionExportServices& services);
