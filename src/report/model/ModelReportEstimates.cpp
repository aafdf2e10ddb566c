/*
 * Writes the report's section of estimated values: for each property being valued, one table of
 * estimates with their bounds and one of the property's own variable values. The data set computes
 * the series once, and the mode series then decides the layout of the whole section. When it is
 * present the tables carry mode, median and mean; when it is empty the single estimate fills the
 * mean's column. Percentages and precision grade come from the mean's bounds in both layouts.
 */
#include "report/model/ModelReportBuilder.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"
#include "core/report/ReportGrading.h"
#include "shell/TraceLog.h"
#include "core/model/VariableKind.h"

#include <cmath>
#include <string>

namespace {

using modelreport::kCentre;
using modelreport::kLeft;
using modelreport::kRight;

// NAN stands for a missing estimate, so a series shorter than the item list still fills its cell.
// Only the upper end is checked: i must not be negative.
double ItemAt(const Eigen::VectorXd& values, Eigen::Index i)
{
    return i < values.size() ? values(i) : NAN;
}

} // namespace

void ModelReportBuilder::WriteEstimatesSection()
{
    Trace("Check point #RELPROG05");
    Eigen::VectorXd moda, estimativa, media, minimo, maximo, modaMinimo, modaMaximo, mediaMinimo,
        mediaMaximo;
    // A zero result returns before the heading is written, so the report gets no empty section.
    if (m_pDados->EstimateValues(moda, estimativa, media, minimo, maximo, modaMinimo, modaMaximo,
                                 mediaMinimo, mediaMaximo) == 0)
        return;
    // Under a logarithm the centre is the median, and the mode and the mean
    // come with bounds of their own; otherwise the centre is the one estimate.
    const bool withMode = moda.size() > 0;
    // Chosen once, after EstimateValues has filled the vectors, so that the code below can use the
    // mean and its two bounds without asking again which layout applies.
    const Eigen::VectorXd& mean = withMode ? media : estimativa;
    const Eigen::VectorXd& meanLower = withMode ? mediaMinimo : minimo;
    const Eigen::VectorXd& meanUpper = withMode ? mediaMaximo : maximo;

    m_hRtf->ParaFlags(kLeft);
    Heading(L"ESTIMATIVAS DE VALORES:");
    m_hRtf->ResetParaProp();
    m_hRtf->ParaIndent(0, 0, 0);

    // The cells of this section set their alignment inside the cell.
    auto cell = [this](std::wstring_view text, int alignment) {
        m_hRtf->BeginCellText();
        m_hRtf->ResetTextProp();
        m_hRtf->ParaFlags(alignment);
        m_hRtf->TextFont("Calibri", 10, 0, 0);
        m_hRtf->InsertUText(text);
        m_hRtf->EndCellText();
    };
    auto row = [this](int shading, std::initializer_list<int> widths) {
        BeginRow();
        for (int width : widths)
            CellDef(width, shading, 0, 0, 20, 20);
    };
    auto number = [&](double value) {
        std::wstring text;
        FormatNumber(text, value, 2);
        cell(text, kRight);
    };
    auto percent = [&](double value) {
        std::wstring text;
        FormatNumberPct(text, value, 2, 1);
        cell(text, kRight);
    };
    // Label, amplitude and grade take three columns; the estimates take three more with the mode
    // and one without it, giving 6 or 4. The header and value rows below must write exactly as
    // many cells as estimatesRow defines.
    const int columns = withMode ? 6 : 4;
    auto estimatesRow = [&](int shading) {
        BeginRow();
        for (int k = 0; k < columns; ++k)
            CellDef(1728, shading, 0, 0, 20, 20);
    };

    const dadoVariaveis& v = m_pModelo->m_Variaveis;
    const Eigen::Index items = estimativa.size();
    for (Eigen::Index i = 0; i < items; ++i) {
        m_hRtf->InsertText("\r\n");
        // The item's paragraphs follow a table whose last cell is centred.
        m_hRtf->ParaFlags(kLeft);
        m_hRtf->ParaBullet(1, 0, 0, 1, "", " ) ", 0);
        m_hRtf->InsertUText(L"Imóvel avaliando " + Printf(static_cast<double>(i + 1), "%i") + L":");
        m_hRtf->InsertText("\r\n");
        Continuation();
        m_hRtf->InsertText("\r\n");

        // Worked out once per item and spread over three rows: the part below the mean goes on the
        // minimum's row, the part above it on the maximum's, and the total sets the grade on the
        // middle row.
        const AmplitudeParts amplitude =
            Amplitude(ItemAt(mean, i), ItemAt(meanLower, i), ItemAt(meanUpper, i));
        estimatesRow(30);
        cell(L"Estimativa", kLeft);
        if (withMode) {
            cell(L"Moda", kCentre);
            cell(L"Mediana", kCentre);
        }
        cell(L"Média", kCentre);
        cell(L"Amplitude", kCentre);
        cell(L"Grau de Precisão", kCentre);
        m_hRtf->EndTableRow();

        // Mode, median and mean under their own headers.
        struct Line {
            const wchar_t* label;
            const Eigen::VectorXd& moda;
            const Eigen::VectorXd& mediana;
            const Eigen::VectorXd& media;
        };
        // Each line takes the same kind of value from all three series. Without the mode, the last
        // member already refers to minimo, estimativa or maximo, and the first two members are not
        // printed, so the empty mode vectors are not read.
        const Line lines[3] = {{L"Valor Mínimo", modaMinimo, minimo, meanLower},
                               {L"Valor Médio", moda, estimativa, mean},
                               {L"Valor Máximo", modaMaximo, maximo, meanUpper}};
        for (int k = 0; k < 3; ++k) {
            estimatesRow(0);
            cell(lines[k].label, kLeft);
            if (withMode) {
                number(ItemAt(lines[k].moda, i));
                number(ItemAt(lines[k].mediana, i));
            }
            number(ItemAt(lines[k].media, i));
            if (k == 0)
                percent(amplitude.below);
            else if (k == 2)
                percent(amplitude.above);
            else
                cell(L" - ", kCentre);
            cell(k == 1 ? ReportPrecisionGrade(amplitude.total) : std::wstring(L" "), kCentre);
            m_hRtf->EndTableRow();
        }

        m_hRtf->ParaFlags(kLeft);
        m_hRtf->InsertText("\r\nDados do imóvel avaliando:\n\n\n");
        row(30, {2880, 2592, 2592});
        cell(L"Variável", kCentre);
        cell(L"Conteúdo", kCentre);
        cell(L"Extrapolação ", kCentre);
        m_hRtf->EndTableRow();
        // Null when there are fewer projection rows than estimates; the text cells then show a
        // dash and the numeric ones format NAN.
        const dadoLinhaProj* item = static_cast<std::size_t>(i) < m_pDados->m_LinhasProj.size()
                                        ? m_pDados->m_LinhasProj[static_cast<std::size_t>(i)].get()
                                        : nullptr;
        for (int var = 0; var < m_Nv && var < v.Tipo.size() && var < v.Habilitada.size(); ++var) {
            // Text variables are listed even when disabled. Numeric ones need to be enabled and
            // must not be the dependent variable, whose value is the one being estimated.
            const bool text = IsTextCode(v.Tipo(var));
            if (!text && (v.Habilitada(var) == 0 || var == m_VarDep))
                continue;
            row(0, {2880, 2592, 2592});
            cell(static_cast<std::size_t>(var) < v.Nome.size() ? v.Nome[static_cast<std::size_t>(var)]
                                                               : std::wstring(),
                 kLeft);
            if (text) {
                // m_Textos has its own numbering, so var is translated first. The sign is tested
                // before the cast, which would turn -1 into a huge index.
                const int p = m_pModelo->GetTextVarPos(var);
                const bool has = item && p >= 0 && static_cast<std::size_t>(p) < item->m_Textos.size();
                cell(has ? item->m_Textos[static_cast<std::size_t>(p)] : std::wstring(L" - "), kLeft);
                cell(L" - ", kCentre);
            } else {
                const int p = m_pModelo->GetNumericVarPos(var);
                const double x = item && p >= 0 && p < item->m_Valores.size() ? item->m_Valores(p) : NAN;
                number(x);
                // A third numbering: var runs over all variables, p over the item's numeric values
                // and j over m_Minimos and m_Maximos. They are not interchangeable.
                const int j = m_pModelo->GetRegressorVarPos(var);
                const bool known = j >= 0 && static_cast<std::size_t>(j) < m_Minimos.size() &&
                                   static_cast<std::size_t>(j) < m_Maximos.size();
                // known is tested first, so j is used as an index only when both limits exist.
                cell(!known ? L"Erro"
                     : IsExtrapolation(x, m_Minimos[static_cast<std::size_t>(j)],
                                       m_Maximos[static_cast<std::size_t>(j)])
                         ? L"Sim"
                         : L"Não",
                     kCentre);
            }
            m_hRtf->EndTableRow();
        }
        m_hRtf->InsertText("\r\n\n");
    }
}
