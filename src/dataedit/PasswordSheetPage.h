#pragma once

#include "dataedit/ModelSheetPage.h"

class CPropSenhaModelo;

// The sheet's password page: the document's own password page, unchanged,
// working on the sheet's m_Senha.
class PasswordSheetPage : public ModelSheetPage {
    Q_OBJECT
public:
    explicit PasswordSheetPage(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnApply() override;
    bool OnWizardFinish() override;

    CPropSenhaModelo* Page() const { return m_page; }

private:
    CPropSenhaModelo* m_page;
};
