#pragma once

// The projection report's fixture: the stack-loss model of the report
// fixtures, described "Modelo de teste", and the projection window's items
// for one item to be valued.

#include "report/projection/ProjectionReport.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class CAmeldoDoc;

namespace projectionreporttest {

// "Galpões 2024", created "05/03/2024", NvConsid 4, one text variable.
std::unique_ptr<CAmeldoDoc> FixtureModel();

// ("Ar", "70"), ("Agua", "20"), ("Acido", "85").
std::vector<ReportItem> FixtureRegressors();
// ("Bairro", "Centro").
std::vector<ReportItem> FixtureTexts();
// The result grid with the estimate and level given (items 18 and 17).
std::array<ReportItem, 19> FixtureResults(const QString& estimate = QStringLiteral("Média"),
                                          const QString& level = QStringLiteral("90%"));

ProjectionReportInput FixtureInput();

}  // namespace projectionreporttest
