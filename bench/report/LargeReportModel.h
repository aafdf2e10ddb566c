#pragma once

// The model whose report the benchmarks time: 2,000 rows of 12 numeric
// variables, the size at which users wait for the report.

#include "document/CAmeldoDoc.h"
#include "support/report/ReportModelFixtures.h"

#include <memory>

inline std::unique_ptr<CAmeldoDoc> LargeReportModel()
{
    auto doc = std::make_unique<CAmeldoDoc>(DocumentServices{});
    FillGeneratedReportModel(doc->m_Modelo, doc->m_Dados, GeneratedReport{2000, 12, 2, 5});
    return doc;
}
