/*
 * Takes a worksheet range to a saved model file through a chain of gates: range check, column
 * types dialog, build, properties sheet, rebuild, save path and write. A refusal or a cancel at a
 * gate returns false at once, and the model file is written only after all of them. The model
 * lives in two locals, the record and its data set, which BuildModelFromRange fills and
 * RebuildWithVariableMap then reworks with the sheet's answers. An abandoned run therefore drops
 * the model, while the column types already chosen stay in the caller's counts.
 */
#include "spreadsheet/NewModelFromSelection.h"

#include "shell/UserPrompt.h"
#include "document/DocumentDialogs.h"
#include "document/ExportTarget.h"
#include "document/ModelPropertiesSheet.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"
#include "document/LocalPath.h"
#include "document/WorkbookModelFileStore.h"
#include "modelfile/catalogue/CListaVariaveis.h"
#include "modelfile/catalogue/CataloguePath.h"
#include "modelfile/import/CellValue.h"
#include "modelfile/import/ModelFromRange.h"
#include "spreadsheet/CXLSTipoVar.h"

#include <QDialog>
#include <QFileInfo>

#include <system_error>

namespace {

QString FromWide(const std::wstring& text) { return QString::fromStdWString(text); }

// Existing files are compared by the file they reach, so links and different spellings of one path
// match. A save target usually does not exist yet, and then the normalised paths are compared
// instead. The error code overloads report filesystem failures without throwing.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    if (std::filesystem::exists(a, error) && std::filesystem::exists(b, error))
        return std::filesystem::equivalent(a, b, error);
    return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

}  // namespace

bool NewModelFromSelection(const NewModelSource& source, const NewModelServices& services)
{
    if (source.cells == nullptr || source.counts == nullptr)
        return false;
    const Selection& selection = source.selection;
    const SelectionCheck check = CheckSelection(selection, source.sheet, *source.counts);
    if (check.result != SelectionCheck::Ok || !source.cells->Contains(selection.lastRow, selection.lastColumn)) {
        // When the check itself passed, it was the test of the cells' last corner that failed, so
        // the result is replaced to give the user a message that fits.
        SelectionCheck shown = check;
        if (shown.result == SelectionCheck::Ok)
            shown.result = SelectionCheck::OutsideSheet;
        Prompt().Message(FromWide(SelectionMessage(shown, selection, source.sheet)), UserPrompt::Icon::Warning,
                         UserPrompt::Buttons::Ok);
        return false;
    }
    // One format serves both the names and the build, so numbers in either are turned into text or
    // read by the same rules.
    const NumberFormat format = CurrentNumberFormat();

    QStringList names;
    // Without a names row the worksheet column number makes the name: a selection of columns 3 to
    // 5 gives "Col 3", "Col 4" and "Col 5".
    for (int c = selection.firstColumn; c <= selection.lastColumn; ++c)
        names << (selection.namesRow ? FromWide(CellText(source.cells->At(selection.firstRow, c), format))
                                     : QStringLiteral("Col %1").arg(c));
    {
        // The three fields must be set before OnInitDialog, which makes its rows from them. The
        // dialog keeps a pointer to names, which outlives this block.
        CXLSTipoVar types;
        types.m_pContaTipos = source.counts;
        types.m_nColunaInicial = selection.firstColumn;
        types.m_pNomes = &names;
        types.OnInitDialog();
        if (Prompt().RunDialog(types) != QDialog::Accepted)
            return false;
    }

    dadoModelo record;
    CDados_Ameldo data;
    if (!BuildModelFromRange(record, data, *source.cells, *source.counts, selection, source.area, source.typology,
                             format))
        return false;
    // What the user already typed in the pane presets the sheet.
    record.m_Ident.m_Autor = source.ident.m_Autor;
    record.m_Ident.m_Nome = source.ident.m_Nome;
    record.m_Ident.m_Descricao = source.ident.m_Descricao;
    record.m_Ident.m_DataCriacao = source.ident.m_DataCriacao;

    if (!services.dialogs)
        return false;
    PropertiesSheetRequest request;
    request.look = 4;
    request.ident = record.m_Ident;
    request.variaveis = record.m_Variaveis;
    request.senha = record.m_Senha;
    auto catalogue = std::make_shared<CListaVariaveis>(services.cataloguePath.empty() ? CatalogueDefaultPath()
                                                                                      : services.cataloguePath);
    // Whatever lists were read before a damaged part go on to the sheet (the
    // catalogue has told the user); only a file that could not be opened is
    // left out, as for the properties command.
    if (catalogue->LastLoad() != CatalogueLoad::NotOpened)
        request.catalogue = catalogue;
    PropertySheetResult result;
    {
        std::unique_ptr<ModelPropertiesSheet> sheet = services.dialogs->createPropertiesSheet(request);
        if (!sheet || Prompt().RunDialog(sheet->dialog()) != QDialog::Accepted)
            return false;
        // Read while the sheet still exists, as the unique_ptr destroys it at the end of this
        // block.
        result = sheet->result();
    }
    std::vector<std::pair<int, int>> map(result.lista.begin(), result.lista.end());
    std::string error;
    // Works on record and data in place. On failure both are abandoned with the function, so a
    // half-made rebuild never reaches the file.
    if (!RebuildWithVariableMap(record, data, result.ident, result.variaveis, result.senha, map, services.equations,
                                error)) {
        Prompt().Message(QString::fromStdString(error), UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
        return false;
    }
    // The kind "Dependente" chosen on the types page makes the dependent, as
    // for a model made with "Novo".
    record.m_RL.VarDep = record.DependentByKind();

    const std::filesystem::path spreadsheet = FileSystemPath(source.spreadsheetPath);
    const UserPrompt::FileAnswer answer = Prompt().SaveFile(
        UserPrompt::ModelSaveRequest(QString::fromStdWString(ProposeModelPath(spreadsheet).wstring())));
    if (answer.Cancelled())
        return false;
    const QString chosen = answer.path;
    const std::filesystem::path target = FileSystemPath(chosen);

    // Must come before the write: the store puts its file in place by renaming, which would
    // replace the source spreadsheet.
    if (SameFile(target, spreadsheet)) {
        Prompt().Message(QStringLiteral("O modelo não pode ser gravado sobre a planilha de origem."),
                         UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
        return false;
    }
    // Without the callback this check is skipped.
    if (services.isOpenModel && services.isOpenModel(chosen)) {
        Prompt().Message(QString::fromStdWString(OpenModelRefusal(chosen.toStdWString())), UserPrompt::Icon::Error,
                         UserPrompt::Buttons::Ok);
        return false;
    }

    // The store writes aside and renames, and shows its own message.
    WorkbookModelFileStore fallback;
    // The fallback store is a local of the whole function, so the reference stays valid through
    // the write.
    ModelFileStore& store = services.files ? *services.files : fallback;
    if (!store.WriteModelFile(chosen, true, data))
        return false;
    // Opening is optional and does not affect the result: true means that the file was written.
    if (services.openModel)
        services.openModel(chosen);
    return true;
}
