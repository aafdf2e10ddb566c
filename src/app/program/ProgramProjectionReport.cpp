/*
 * Writes a projection report into a fresh report document. The registry accessor leads to the
 * report template, the template to a CTerDoc and that to its CTerView, which receives the captions
 * and values copied out of the projection's lines.
 */
#include "app/program/ProgramProjectionReport.h"

#include "app/startup/CAmeldoApp.h"
#include "app/startup/DocTemplate.h"
#include "app/startup/DocTemplateRegistry.h"
#include "report/view/CTerDoc.h"
#include "report/projection/ProjectionReport.h"
#include "report/view/CTerView.h"

#include <utility>

ProgramProjectionReport::ProgramProjectionReport()
    : ProgramProjectionReport([]() -> DocTemplateRegistry* {
          // Runs at each write rather than at construction, so this object can be made before an
          // application is current.
          CAmeldoApp* app = CAmeldoApp::Current();
          return app ? &app->Templates() : nullptr;
      })
{
}

ProgramProjectionReport::ProgramProjectionReport(RegistryAccess registry) : m_registry(std::move(registry)) {}

namespace {

std::vector<ReportItem> Itens(const std::vector<ProjectionReportLine>& lines)
{
    std::vector<ReportItem> items;
    items.reserve(lines.size());
    for (const ProjectionReportLine& line : lines)
        items.push_back({line.caption, line.value});
    return items;
}

} // namespace

bool ProgramProjectionReport::WriteProjectionReport(CAmeldoDoc& document, const ProjectionReportLines& lines)
{
    DocTemplateRegistry* registry = m_registry ? m_registry() : nullptr;
    DocTemplate* reports = registry ? registry->Find(DocTemplate::Kind::Report) : nullptr;
    // Null travels down this chain: a missing registry, template, document or view ends in the
    // single test below, which returns false.
    auto* report = reports ? qobject_cast<CTerDoc*>(reports->OpenNewDocument()) : nullptr;
    CTerView* view = report ? report->GetView() : nullptr;
    if (!view)
        return false;
    std::array<ReportItem, 19> results;
    // The fixed array sets the loop's length, so lines.results must hold at least 19 entries.
    for (std::size_t k = 0; k < results.size(); ++k)
        results[k] = {lines.results[k].caption, lines.results[k].value};
    view->WriteProjectionReport(&document, Itens(lines.numeric), Itens(lines.texts), Itens(lines.disabled), results);
    return true;
}
