#include "export/ReportExport.h"

#include <array>
#include <string>

#include "core/stats/NbrGrading.h"
#include "export/ReportContext.h"
#include "export/ReportSheetWriters.h"
#include "export/ReportStyles.h"
#include "core/model/CDados_Ameldo.h"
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

constexpr std::array<SheetStep, 7> kMainSheets{{
    {"Modelo", &ReportSheets::modelo, &WriteModeloSheet},
    {"Resultados", &ReportSheets::resultados, &WriteResultadosSheet},
    {"Variáveis", &ReportSheets::variaveis, &WriteVariaveisSheet},
    {"Dados", &ReportSheets::dados, &WriteDadosSheet},
    {"Residuos", &ReportSheets::residuos, &WriteResiduosSheet},
    {"Aderência", &ReportSheets::aderencia, &WriteAderenciaSheet},
    {"Estimativas", &ReportSheets::estimativas, &WriteEstimativasSheet},
}};

[[noreturn]] void Refuse(const std::string& reason)
{
    throw ReportExportError(reason);
}

template <class M>
bool HasColumn(const M& m, int eq, Eigen::Index rows)
{
    return eq < m.cols() && m.rows() >= rows;
}

template <class M>
bool HasEntry(const M& m, int eq)
{
    return eq < m.rows() && m.cols() >= 1;
}

// What the sheets read without further checks: the variable table, every
// row's values and texts, and the counts that index them.
void CheckData(const dadoModelo& m, const CDados_Ameldo& d)
{
    const dadoRL& rl = m.m_RL;
    if (rl.Nv < 0 || rl.NvNum < 0 || rl.NvNum > rl.Nv || rl.Nd < 0 || rl.NdProj < 0)
        Refuse("as contagens de variáveis e de dados são inválidas");
    const dadoVariaveis& v = m.m_Variaveis;
    const auto nv = static_cast<std::size_t>(rl.Nv);
    if (v.Nome.size() < nv || v.Descricao.size() < nv || v.Tipo.size() < rl.Nv ||
        v.Classificacao.size() < rl.Nv || v.Habilitada.size() < rl.Nv)
        Refuse("a tabela de variáveis tem menos entradas do que as " + std::to_string(rl.Nv) +
               " variáveis do modelo");
    int numeric = 0;
    for (int i = 0; i < rl.Nv; ++i)
        numeric += v.Tipo(i) != 2 ? 1 : 0;
    if (numeric != rl.NvNum)
        Refuse("o número de variáveis numéricas (" + std::to_string(rl.NvNum) +
               ") difere do que a tabela de variáveis indica (" + std::to_string(numeric) + ")");

    const auto texts = static_cast<std::size_t>(rl.Nv - rl.NvNum);
    if (d.m_Linhas.size() < static_cast<std::size_t>(rl.Nd))
        Refuse("há menos linhas de dados do que os " + std::to_string(rl.Nd) + " dados do modelo");
    int considered = 0;
    for (int r = 0; r < rl.Nd; ++r) {
        const dadoLinha* row = d.m_Linhas[static_cast<std::size_t>(r)].get();
        if (row == nullptr || row->m_Valores.size() < rl.NvNum || row->m_Textos.size() < texts)
            Refuse("o dado " + std::to_string(r + 1) + " tem menos valores do que as variáveis do modelo");
        considered += row->m_bNaoConsiderado ? 0 : 1;
    }
    if (considered != rl.NdConsid)
        Refuse("o número de dados utilizados (" + std::to_string(rl.NdConsid) +
               ") difere do número de dados considerados (" + std::to_string(considered) + ")");
    if (d.m_LinhasProj.size() < static_cast<std::size_t>(rl.NdProj))
        Refuse("há menos itens a avaliar do que os " + std::to_string(rl.NdProj) + " do modelo");
    for (int r = 0; r < rl.NdProj; ++r) {
        const dadoLinhaProj* row = d.m_LinhasProj[static_cast<std::size_t>(r)].get();
        if (row == nullptr || row->m_Valores.size() < rl.NvNum || row->m_Textos.size() < texts)
            Refuse("o item a avaliar " + std::to_string(r + 1) +
                   " tem menos valores do que as variáveis do modelo");
    }
}

// The results of the selected equation that the sheets read.
void CheckResults(const dadoModelo& m, CDados_Ameldo& d)
{
    const dadoRL& rl = m.m_RL;
    if (rl.Calculado == 0)
        return;
    const dadoVariaveis& v = m.m_Variaveis;
    if (rl.VarDep < 0 || rl.VarDep >= rl.Nv || v.Tipo(rl.VarDep) == 2 || v.Habilitada(rl.VarDep) == 0)
        Refuse("a variável dependente não é uma variável numérica habilitada");
    if (rl.NeSelec < 0 || rl.NeSelec >= rl.Ne)
        Refuse("a equação selecionada (" + std::to_string(rl.NeSelec + 1) + ") não existe entre as " +
               std::to_string(rl.Ne) + " equações calculadas");
    const int eq = rl.NeSelec;
    const int nv = rl.NvConsid;
    const bool tables = nv >= 1 && HasColumn(rl.EQ, eq, nv) && HasColumn(rl.grau, eq, nv) &&
                        HasColumn(rl.b, eq, nv) && HasColumn(rl.t, eq, nv) && HasColumn(rl.stdt, eq, nv) &&
                        HasColumn(rl.Normalidade, eq, 3) && HasEntry(rl.CorrReg, eq) &&
                        HasEntry(rl.CorrEst, eq) && HasEntry(rl.DPReg, eq) && HasEntry(rl.DPEst, eq) &&
                        HasEntry(rl.SQRes, eq) && HasEntry(rl.SQTot, eq) && HasEntry(rl.FCalc, eq);
    if (!tables)
        Refuse("os resultados da equação selecionada estão incompletos");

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
    for (const SheetStep& step : kMainSheets)
        ctx.sheets.*step.sheet = ctx.book.AddWorksheet(step.name);
    ReadWorkingValues(ctx);
    {
        CListaVariaveis catalogue(catalogPath);
        ctx.areas = catalogue.m_Areas;
        ctx.tipologias = catalogue.m_Tipologias;
    }
    MakeMainPalette(ctx);
    for (const SheetStep& step : kMainSheets)
        step.write(ctx);

    const dadoIdent& ident = ctx.modelo.m_Ident;
    const bool part3 = NbrStandardPart(ident.m_AreaConcentracao, ident.m_Tipologia) == 3;
    ctx.sheets.grading = ctx.book.AddWorksheet(part3 ? "NBR 14653-3" : "NBR 14653-2");
    WriteGradingSheet(ctx);
}

int ExportToExcel(CDados_Ameldo& dados, const std::filesystem::path& path,
                  const ReportExportOptions& options)
{
    CheckReportable(dados);
    ReportContext ctx(dados, *dados.m_pModelo);
    BuildReport(ctx, options.catalogPath);
    ctx.book.Close(path, options.write);
    if (options.openFile)
        options.openFile(path);
    return 1;
}

}  // namespace exporting
