/*
 * Supplies the neutral answers for pages that override only some hooks: true lets the sheet go on,
 * and 0 does so for the wizard steps.
 */
#include "dataedit/ModelSheetPage.h"

#include "dataedit/CPropModelSheet.h"

ModelSheetPage::ModelSheetPage(QWidget* parent) : QWidget(parent) {}

bool ModelSheetPage::OnInitDialog()
{
    return true;
}

bool ModelSheetPage::OnSetActive()
{
    return true;
}

bool ModelSheetPage::OnKillActive()
{
    return true;
}

bool ModelSheetPage::OnApply()
{
    return true;
}

int ModelSheetPage::OnWizardNext()
{
    return 0;
}

int ModelSheetPage::OnWizardBack()
{
    return 0;
}

bool ModelSheetPage::OnWizardFinish()
{
    return true;
}

void ModelSheetPage::SetModified(bool modified)
{
    m_modified = modified;
    // Emitted on every call, even when the flag did not change.
    emit ModifiedChanged(modified);
}

bool ModelSheetPage::IsWizard() const
{
    // False as well while no sheet has been set on the page.
    return m_pSheet && m_pSheet->IsWizard();
}
