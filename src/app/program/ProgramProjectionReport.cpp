#include "app/program/ProgramProjectionReport.h"

#include "app/startup/CAmeldoApp.h"
#include "app/startup/DocTemplate.h"
#include "app/startup/DocTemplateRegistry.h"
#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"

#include <utility>

ProgramProjectionReport::ProgramProjectionReport()
    : ProgramProjectionReport([]() -> DocTemplateRegistry* {
          CAmeldoApp* app = CAmeldoApp::Current();
          return app ? &app->Templates() : nullptr;
      })
{
}

ProgramProjectionReport::ProgramProjectionReport(RegistryAccess registry) : m_registry(std::move(registry)) {}

bool ProgramProjectionReport::WriteProjectionReport(CAmeldoDoc& document,
                                                    const std::vector<PropertyGridItem*>& numeric,
                                                    const std::vector<PropertyGridItem*>& texts,
                                                    const std::vector<PropertyGridItem*>& disabled,
                                                    const std::vector<PropertyGridItem*>& results)
{
    DocTemplateRegistry* registry = m_registry ? m_registry() : nullptr;
    DocTemplate* reports = registry ? registry->Find(DocTemplate::Kind::Report) : nullptr;
    auto* report = reports ? qobject_cast<CTerDoc*>(reports->OpenNewDocument()) : nullptr;
    CTerView* view = report ? report->GetView() : nullptr;
    if (!view)
        return false;
    view->WriteProjectionReport(&document, numeric, texts, disabled, results);
    return true;
}
