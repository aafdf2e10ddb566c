#include "report/model/ModelReportBuilder.h"

#include "core/stats/NbrGrading.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"
#include "core/report/ReportGrading.h"
#include "shell/StringTable.h"

#include <array>
#include <string>

namespace {

// Colours of the grade III and grade II cells on the items the model is
// graded by (0x00BBGGRR).
constexpr std::uint32_t kGradeIIIColour = 16316857;
constexpr std::uint32_t kGradeIIColour = 9237236;

// String-table ids of the first item's description of each part of the
// standard; the six descriptions follow it, then the three grade texts of
// each item in item order.
constexpr quint16 kPart2First = 512;
constexpr quint16 kPart3First = 536;

} // namespace

void ModelReportBuilder::WriteGradingTable()
{
    const dadoIdent& ident = m_pModelo->m_Ident;
    const bool part3 = NbrStandardPart(ident.m_AreaConcentracao, ident.m_Tipologia) == 3;
    HeadingTableForm(part3 ? L"TABELA DE FUNDAMENTAÇÃO - NBR 14653-3"
                           : L"TABELA DE FUNDAMENTAÇÃO - NBR 14653-2");

    const std::array<Grau, 6> grades = GradeModel(*m_pModelo);
    m_hRtf->ParaIndent(0, 0, 0);

    const int widths[6] = {600, 2200, 2000, 2000, 2000, 1000};
    BeginRow();
    for (int width : widths)
        CellDef(width, 30, 20, 20, 20, 20);
    for (const wchar_t* text : {L"Item", L"Descrição", L"Grau III", L"Grau II", L"Grau I", L"Pontos obtidos"})
        TextCell(text);
    m_hRtf->EndTableRow();

    const quint16 first = part3 ? kPart3First : kPart2First;
    auto text = [](quint16 id) { return StringTable::Get(id).toStdWString(); };
    for (int item = 0; item < 6; ++item) {
        const bool coloured = item == 1 || item == 3 || item == 4 || item == 5;
        BeginRow();
        CellDef(widths[0], 0, 20, 20, 20, 20);
        CellDef(widths[1], 0, 20, 20, 20, 20);
        CellDef(widths[2], 0, 20, 20, 20, 20, coloured ? kGradeIIIColour : rtf::Builder::kNoColour);
        CellDef(widths[3], 0, 20, 20, 20, 20, coloured ? kGradeIIColour : rtf::Builder::kNoColour);
        CellDef(widths[4], 0, 20, 20, 20, 20);
        CellDef(widths[5], 0, 20, 20, 20, 20);
        const auto grade = static_cast<quint16>(first + 6 + 3 * item);
        TextCell(FormatPrintf(item + 1, "%i", L'.'));
        TextCell(text(static_cast<quint16>(first + item)));
        TextCell(text(grade));
        TextCell(text(static_cast<quint16>(grade + 1)));
        TextCell(text(static_cast<quint16>(grade + 2)));
        TextCell(PointsText(grades[static_cast<std::size_t>(item)]));
        m_hRtf->EndTableRow();
    }
    m_hRtf->ParaFlags(rtf::Builder::kLeft);
}
