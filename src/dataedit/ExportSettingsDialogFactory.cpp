/*
 * Hands the dialog the document and the address of the caller's fields, then runs OnInitDialog
 * last; fields must outlive the dialog.
 */
#include "dataedit/ExportSettingsDialogFactory.h"

#include "dataedit/CExportarDlg.h"
#include "document/CAmeldoDoc.h"

std::unique_ptr<QDialog> ExportSettingsDialogFactory::create(CAmeldoDoc& document, AddressFields& fields)
{
    auto dialog = std::make_unique<CExportarDlg>();
    dialog->SetDocument(&document);
    dialog->m_pvMapa = &fields;
    dialog->OnInitDialog();
    return dialog;
}
