/*
 * Builds the dialogs a model document asks for and hands each one over as a unique_ptr.
 * canCreateDialog answers for kinds that are served by three different create methods, because the
 * properties sheet and the model list have methods of their own. The shared catalogue is read only
 * for the new-model wizard; the other dialogs work from the document or the request they are
 * given.
 */
#include "app/program/ProgramDialogs.h"

#include "dataedit/CAlterarNome.h"
#include "dataedit/ModelSheetFactory.h"
#include "document/CAmeldoDoc.h"
#include "document/VariableCatalogue.h"
#include "document/password/PasswordPromptFactory.h"
#include "formulas/COperarVarDlg.h"
#include "modelfile/catalogue/CListaVariaveis.h"
#include "views/analysis/CMicronumerosidadeDlg.h"
#include "views/analysis/COutliers.h"
#include "views/analysis/CResultados.h"

ProgramDialogs::ProgramDialogs(std::shared_ptr<VariableCatalogue> catalogue) : m_catalogue(std::move(catalogue)) {}

std::unique_ptr<ModelSheet> ProgramDialogs::createModelSheet(const dadoIdent& preset)
{
    // The list is opened anew for each wizard. A null m_catalogue gives a null list, the same
    // value CreateNew receives after a failed open.
    std::shared_ptr<CListaVariaveis> catalogue = m_catalogue ? m_catalogue->open() : nullptr;
    // A file that could not be opened has been reported by the catalogue;
    // the wizard then runs with empty lists, as the properties sheet does.
    if (catalogue && catalogue->LastLoad() == CatalogueLoad::NotOpened)
        catalogue.reset();
    return ModelSheetFactory::CreateNew(preset, std::move(catalogue));
}

std::unique_ptr<ModelPropertiesSheet> ProgramDialogs::createPropertiesSheet(const PropertiesSheetRequest& request)
{
    return ModelSheetFactory::CreateProperties(request);
}

std::unique_ptr<QDialog> ProgramDialogs::createPasswordPrompt(CAmeldoDoc& document)
{
    return PasswordPromptFactory::Create(document);
}

bool ProgramDialogs::canCreateDialog(ModelDialogKind kind) const
{
    return kind == ModelDialogKind::Rename || kind == ModelDialogKind::PropertiesSheet
        || kind == ModelDialogKind::ModelList || kind == ModelDialogKind::Micronumerosity
        || kind == ModelDialogKind::Outliers || kind == ModelDialogKind::FormulaVariables;
}

std::unique_ptr<QDialog> ProgramDialogs::createModelDialog(ModelDialogKind kind, CAmeldoDoc& document)
{
    if (kind == ModelDialogKind::Rename)
        return std::make_unique<CAlterarNome>(&document);
    if (kind == ModelDialogKind::Micronumerosity)
        return std::make_unique<CMicronumerosidadeDlg>(&document);
    if (kind == ModelDialogKind::Outliers)
        return std::make_unique<COutliers>(&document);
    if (kind == ModelDialogKind::FormulaVariables)
        return CreateFormulaDialog(document);
    // PropertiesSheet and ModelList end here although canCreateDialog accepts them:
    // createPropertiesSheet and createModelList make those two.
    return nullptr;
}

std::unique_ptr<ModelListDialog> ProgramDialogs::createModelList(CAmeldoDoc& document, int neSelec)
{
    auto dialog = std::make_unique<CResultados>(&document, nullptr);
    // The dialog opens on the record's own NeSelec; a caller may name another.
    if (!dialog->Refused() && neSelec != dialog->HighlightedEquation() && neSelec >= 0
        && neSelec < document.m_Modelo.m_RL.Ne) {
        // neSelec must be an index below Ne: with Ne = 5, 0 to 4 can be chosen, while -1 or 5
        // leaves the dialog's own selection. The statistics are taken from the equation
        // highlighted after the refill, so they have to be shown second.
        dialog->FillModelList(neSelec);
        dialog->ShowModelStatistics(dialog->HighlightedEquation());
    }
    return dialog;
}
