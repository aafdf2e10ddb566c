#include "report/model/ModelReportBuilder.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"
#include "core/report/ReportTexts.h"
#include "shell/TraceLog.h"

#include <algorithm>
#include <string>

namespace {

using modelreport::kCentre;
using modelreport::kLeft;
using modelreport::kRight;

// Column widths, twips. "Desabilitado" in Calibri 10 pt takes about 1,010
// twips besides the cell's margins: its column holds it on one line, and
// the variables' columns give up that room so that each table keeps the
// width of the page.
constexpr int kIdColumnTwips = 720;
constexpr int kDisabledColumnTwips = 1296;
constexpr int kTextColumnTwips = 1871;   // (4 x 2015 - 576) / 4
constexpr int kNumberColumnTwips = 1070; // (7 x 1152 - 576) / 7, rounded up

} // namespace

void ModelReportBuilder::WriteSampleDataTable()
{
    Trace("Check point #RELPROG018a");
    // The sample starts a new page in a section of its own; its pages go on
    // counting from the report's.
    m_hRtf->InsertBreak(2);
    m_hRtf->InitSect();
    m_hRtf->SectInfo(1, 0, 1, 0);
    m_hRtf->BeginSectText();
    m_hRtf->ParaFlags(kLeft);
    Heading(L"TABELA DE DADOS - AMOSTRA:");

    auto subtitle = [this](std::wstring_view text) {
        m_hRtf->ParaFlags(kCentre);
        m_hRtf->TextFont("Calibri", 11, rtf::Builder::kBold | rtf::Builder::kUnderline, 1);
        m_hRtf->InsertUText(text);
        m_hRtf->ResetTextProp();
        m_hRtf->InsertText("\r\n\r\n");
    };
    // A subtitle only over a table: a model without text variables has no
    // "Variáveis Texto:".
    const int texts = m_Nv - m_NvNum;
    if (m_Nd > 0 && texts > 0) {
        subtitle(L"Variáveis Texto:");
        WriteSampleBlock(true, texts, 4, kTextColumnTwips);
    }
    Trace("Check point #RELPROG018b");
    Continuation();
    if (m_Nd > 0 && m_NvNum > 0) {
        subtitle(L"Variáveis Numéricas:");
        WriteSampleBlock(false, m_NvNum, 7, kNumberColumnTwips);
    }
    Trace("Check point #RELPROG018c");
}

void ModelReportBuilder::WriteSampleBlock(bool text, int count, int perTable, int width)
{
    const dadoVariaveis& v = m_pModelo->m_Variaveis;
    // Variable k of the kind, by its index among all variables.
    std::vector<int> variables(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        variables[static_cast<std::size_t>(k)] =
            text ? m_pModelo->GetTextVarIndex(k) : m_pModelo->GetNumericVarIndex(k);
    auto name = [&](int var) {
        return var >= 0 && static_cast<std::size_t>(var) < v.Nome.size() ? v.Nome[static_cast<std::size_t>(var)]
                                                                         : std::wstring();
    };
    auto decimals = [&](int var) { return var >= 0 && var < v.Decimais.size() ? v.Decimais(var) : 2; };
    const std::size_t rows = std::min(static_cast<std::size_t>(std::max(m_Nd, 0)), m_pDados->m_Linhas.size());

    m_hRtf->ParaIndent(0, 0, 0);
    for (const std::pair<int, int>& block : Partition(count, perTable)) {
        // Named copies, not structured bindings: lambdas below capture them.
        const int first = block.first;
        const int last = block.second;
        auto define = [&](int shading) {
            BeginRow();
            CellDef(kIdColumnTwips, shading, 20, 20, 20, 20);
            CellDef(kDisabledColumnTwips, shading, 20, 20, 20, 20);
            for (int k = first; k <= last; ++k)
                CellDef(width, shading, 20, 20, 20, 20);
        };
        define(30);
        TextCell(L"ID", kCentre);
        TextCell(L"Desabilitado", kRight);
        for (int k = first; k <= last; ++k)
            TextCell(name(variables[static_cast<std::size_t>(k)]), kCentre);
        m_hRtf->EndTableRow();

        for (std::size_t i = 0; i < rows; ++i) {
            const dadoLinha& linha = *m_pDados->m_Linhas[i];
            define(0);
            TextCell(Printf(static_cast<double>(i + 1), "%i"), kCentre);
            TextCell(linha.m_bNaoConsiderado ? L"*" : L" ", kCentre);
            for (int k = first; k <= last; ++k) {
                const auto at = static_cast<std::size_t>(k);
                if (text) {
                    TextCell(at < linha.m_Textos.size() ? std::wstring_view(linha.m_Textos[at])
                                                        : std::wstring_view(L" - "),
                             kLeft);
                } else {
                    std::wstring value;
                    FormatNumber(value, k < linha.m_Valores.size() ? linha.m_Valores(k) : NAN,
                                 decimals(variables[at]));
                    TextCell(value, kRight);
                }
            }
            m_hRtf->EndTableRow();
        }
        Separator();
    }
}
