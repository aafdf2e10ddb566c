#include "dataedit/PasswordSheetPage.h"

#include "dataedit/CPropModelSheet.h"
#include "document/password/CPropSenhaModelo.h"

#include <QVBoxLayout>

PasswordSheetPage::PasswordSheetPage(QWidget* parent)
    : ModelSheetPage(parent), m_page(new CPropSenhaModelo(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    connect(m_page, &CPropSenhaModelo::Modified, this, [this] { SetModified(true); });
    // The last page of the wizard always offers Back and Finish; the sheet
    // shows them by page position, so the page's request needs no answer.
}

bool PasswordSheetPage::OnInitDialog()
{
    m_page->SetWorkingCopy(m_pSheet ? &m_pSheet->m_Senha : nullptr);
    return true;
}

bool PasswordSheetPage::OnSetActive()
{
    return m_page->OnSetActive();
}

bool PasswordSheetPage::OnApply()
{
    if (!m_page->OnApply())
        return false;
    SetModified(false);
    return true;
}

bool PasswordSheetPage::OnWizardFinish()
{
    return m_page->OnWizardFinish();
}
