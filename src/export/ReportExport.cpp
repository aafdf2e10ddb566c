/*
 * Turns the bound model into an .xlsx report, or refuses it with a Portuguese reason before
 * anything is built. ExportToExcel checks the model, makes a context on the stack, lets
 * BuildReport fill its workbook, writes the file and finally calls the optional opener. The checks
 * go from the raw record and rows to the regression results. A table pairs each main sheet with
 * its writer, and the context carries handles, counts and styles between them.
 */
#include "export/ReportExport.h"

#include <array>
#include <string>

#include "core/stats/NbrGrading.h"
#include "export/ReportContext.h"
#include "export/ReportSheetWriters.h"
#include "export/ReportStyles.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/ModelChecks.h"
#include "core/model/dadoModelo.h"
#include "modelfile/catalogue/CListaVariaveis.h"
#include "core/report/ReportStatistics.h"

namespace exporting {

namespace {
namespace report_export {

// The sheets made before anything is written, in workbook order, with their
// writers; the grading sheet follows them once they are filled.
struct SheetStep {
    const char* name;
    ReportWorkbook::SheetRef ReportSheets::*sheet;
    void (*write)(ReportContext&);
};

// Row order is also writing order, and the writers depend on it: "Resultados" builds the
// regression matrix that later sheets read, and "Residuos" fills the estimates that "Aderência"
// reads. Moving a row changes both the tab order and what its writer finds ready.
constexpr std::array<SheetStep, 7> kMainSheets{{
    {"Modelo", &ReportSheets::modelo, &WriteModeloSheet},
    {"Resultados", &ReportSheets::resultados, &WriteResultadosSheet},
    {"Variáveis", &ReportSheets::variaveis, &WriteVariaveisSheet},
    {"Dados", &ReportSheets::dados, &WriteDadosSheet},
    {"Residuos", &ReportSheets::residuos, &WriteResiduosSheet},
    {"Aderência", &ReportSheets::aderencia, &WriteAderenciaSheet},
    {"Estimativas", &ReportSheets::estimativas, &WriteEstimativasSheet},
}};

// Being noreturn lets the switch cases below call it without a break: none falls through into the
// next.
[[noreturn]] void Refuse(const std::string& reason)
{
    throw ReportExportError(reason);
}

// What the sheets read without further checks: the variable table, every
// row's values and texts, and the counts that index them.
void CheckData(const dadoModelo& m, const CDados_Ameldo& d)
{
    const dadoRL& rl = m.m_RL;
    const ModelChecks::Result check = ModelChecks::Data(m, d);
    // With results, CheckResults names the dependent variable when it is
    // the one that left NvConsid behind.
    if (check.fault == ModelChecks::Fault::EnabledCount && rl.Calculado != 0)
        return;
    switch (check.fault) {
    case ModelChecks::Fault::None: return;
    case ModelChecks::Fault::Counts: Refuse("as contagens de variáveis e de dados são inválidas");
    case ModelChecks::Fault::NumericCount:
        Refuse("o número de variáveis numéricas (" + std::to_string(rl.NvNum) +
               ") difere do que a tabela de variáveis indica (" + std::to_string(check.found) + ")");
    case ModelChecks::Fault::EnabledCount:
        Refuse("os resultados da regressão não correspondem às variáveis e aos dados do modelo");
    case ModelChecks::Fault::DataRowCount:
        Refuse("há menos linhas de dados do que os " + std::to_string(rl.Nd) + " dados do modelo");
    case ModelChecks::Fault::DataRow:
        // check.index counts from 0 while the message counts from 1: index 0 is reported as "o
        // dado 1".
        Refuse("o dado " + std::to_string(check.index + 1) + " tem menos valores do que as variáveis do modelo");
    case ModelChecks::Fault::ConsideredCount:
        Refuse("o número de dados utilizados (" + std::to_string(rl.NdConsid) +
               ") difere do número de dados considerados (" + std::to_string(check.found) + ")");
    case ModelChecks::Fault::ProjectionRowCount:
        Refuse("há menos itens a avaliar do que os " + std::to_string(rl.NdProj) + " do modelo");
    case ModelChecks::Fault::ProjectionRow:
        Refuse("o item a avaliar " + std::to_string(check.index + 1) +
               " tem menos valores do que as variáveis do modelo");
    default:
        Refuse("a tabela de variáveis tem menos entradas do que as " + std::to_string(rl.Nv) +
               " variáveis do modelo");
    }
}

// The results of the selected equation that the sheets read.
void CheckResults(const dadoModelo& m, CDados_Ameldo& d)
{
    const dadoRL& rl = m.m_RL;
    if (rl.Calculado == 0)
        return;
    switch (ModelChecks::LinearResults(m, rl.NeSelec).fault) {
    case ModelChecks::Fault::None: break;
    case ModelChecks::Fault::NoDependent: Refuse("a variável dependente não é uma variável numérica habilitada");
    case ModelChecks::Fault::NoEquation:
        // NeSelec counts from 0, so a selection of 4 with Ne at 4 is reported as equation 5 among
        // 4.
        Refuse("a equação selecionada (" + std::to_string(rl.NeSelec + 1) + ") não existe entre as " +
               std::to_string(rl.Ne) + " equações calculadas");
    case ModelChecks::Fault::ResultTables: Refuse("os resultados da equação selecionada estão incompletos");
    default: Refuse("os resultados da regressão não correspondem às variáveis e aos dados do modelo");
    }

    // What the model report refuses, the workbook refuses too.
    switch (CanReport(m, d)) {
    case ReportStatus::Ok:
    case ReportStatus::NotCalculated: return;
    case ReportStatus::NoDependent: Refuse("a variável dependente não é uma variável numérica habilitada");
    case ReportStatus::NoRows: Refuse("nenhum dado é considerado no cálculo");
    case ReportStatus::Inconsistent:
        Refuse("os resultados da regressão não correspondem às variáveis e aos dados do modelo");
    }
}

}  // namespace report_export
}  // namespace

// Reasons are clause fragments, without a capital or a full stop, because they are set between a
// colon and a full stop here.
ReportExportError::ReportExportError(const std::string& reason)
    : std::runtime_error("O modelo não pode ser exportado: " + reason +
                         ". Recalcule a regressão ou corrija o modelo.")
{
}

void CheckReportable(CDados_Ameldo& dados)
{
    using namespace report_export;
    if (dados.m_pModelo == nullptr)
        Refuse("não há modelo aberto");
    CheckData(*dados.m_pModelo, dados);
    CheckResults(*dados.m_pModelo, dados);
}

void BuildReport(ReportContext& ctx, const std::filesystem::path& catalogPath)
{
    using namespace report_export;
    // All seven tabs exist before the first writer runs, so each of these handles is set whichever
    // sheet a writer refers to.
    for (const SheetStep& step : kMainSheets)
        ctx.sheets.*step.sheet = ctx.book.AddWorksheet(step.name);
    ReadWorkingValues(ctx);
    {
        // The inner block ends the catalogue object's life once its two lists are copied; the
        // writers use the copies in ctx.
        CListaVariaveis catalogue(catalogPath);
        ctx.areas = catalogue.m_Areas;
        ctx.tipologias = catalogue.m_Tipologias;
    }
    // Must precede the writers: a style handle still at 0 makes ApplyStyle throw.
    MakeMainPalette(ctx);
    for (const SheetStep& step : kMainSheets)
        step.write(ctx);

    const dadoIdent& ident = ctx.modelo.m_Ident;
    // Only a result of 3 gives "NBR 14653-3"; every other value falls to "NBR 14653-2".
    const bool part3 = NbrStandardPart(ident.m_AreaConcentracao, ident.m_Tipologia) == 3;
    ctx.sheets.grading = ctx.book.AddWorksheet(part3 ? "NBR 14653-3" : "NBR 14653-2");
    WriteGradingSheet(ctx);
}

int ExportToExcel(CDados_Ameldo& dados, const std::filesystem::path& path,
                  const ReportExportOptions& options)
{
    // Throws when m_pModelo is null, which makes the dereference on the next line valid.
    CheckReportable(dados);
    ReportContext ctx(dados, *dados.m_pModelo);
    BuildReport(ctx, options.catalogPath);
    ctx.book.Close(path, options.write);
    // Calling an empty std::function would throw, hence the test. A failure in Close leaves by
    // exception, so the opener is not reached then.
    if (options.openFile)
        options.openFile(path);
    return 1;
}

}  // namespace exporting
