#pragma once

#include <QString>

#include <array>
#include <vector>

class CAmeldoDoc;
struct ProjectionRun;

// One line of the projection report: a caption and its value.
struct ProjectionReportLine
{
    QString caption;
    QString value;
};

// What the projection report records of one run: the item's numeric, text
// and disabled variables and the regression pane's 19 lines (0 "Valor
// Unitário" … 16 "Parâmetros", 17 "Nível de Confiança", 18 "Estimativa
// pela"), categories with an empty value.
struct ProjectionReportLines
{
    std::vector<ProjectionReportLine> numeric;
    std::vector<ProjectionReportLine> texts;
    std::vector<ProjectionReportLine> disabled;
    std::array<ProjectionReportLine, 19> results;
};

// The lines of run: its variables, its pane texts (a caption the run does
// not set keeps the item's own) and its choices.
ProjectionReportLines ReportLinesOf(const ProjectionRun& run);

// Where the projection window's report command sends one projection. The
// program writes it into a new report document; false when no report
// document could be created.
class ProjectionReportSink
{
public:
    virtual ~ProjectionReportSink() = default;

    virtual bool WriteProjectionReport(CAmeldoDoc& document, const ProjectionReportLines& lines) = 0;
};
