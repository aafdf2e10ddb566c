#include "export/ReportSheetWriters.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/model/CDados_Ameldo.h"
#include "core/model/Transformacao.h"
#include "core/model/WideText.h"
#include "core/model/dadoModelo.h"
#include "core/model/VariableKind.h"

namespace exporting {

namespace {
namespace estimativas_sheet {

constexpr std::uint32_t kFirstItemRow = 5;

// The estimates of the items by the program's one estimation routine, in
// sheet column order: the value and its bounds, or for a dependent variable
// in logarithm the mode, the median and the mean, each with its bounds.
// Empty when the routine could not estimate (no residual degree of freedom
// left, a builder refused): the cells then read #N/A and the export goes on.
struct ItemEstimates {
    bool computed = false;
    std::vector<const Eigen::VectorXd*> columns;
    Eigen::VectorXd moda, estimativa, media, minimo, maximo;
    Eigen::VectorXd modaMinimo, modaMaximo, mediaMinimo, mediaMaximo;

    // The columns point into the record itself.
    ItemEstimates(const ItemEstimates&) = delete;
    ItemEstimates& operator=(const ItemEstimates&) = delete;

    ItemEstimates(CDados_Ameldo& d, bool logNormal, int items)
    {
        computed = d.EstimateValues(moda, estimativa, media, minimo, maximo, modaMinimo, modaMaximo,
                                    mediaMinimo, mediaMaximo) == 1;
        if (logNormal)
            columns = {&moda, &modaMinimo, &modaMaximo, &estimativa, &minimo,
                       &maximo, &media, &mediaMinimo, &mediaMaximo};
        else
            columns = {&estimativa, &minimo, &maximo};
        for (const Eigen::VectorXd* column : columns)
            computed = computed && column->size() == items;
    }

    double At(std::size_t column, Eigen::Index item) const
    {
        return computed ? (*columns[column])(item) : std::numeric_limits<double>::quiet_NaN();
    }
};

}  // namespace estimativas_sheet
}  // namespace

void WriteEstimativasSheet(ReportContext& ctx)
{
    using namespace estimativas_sheet;
    ReportWorkbook& book = ctx.book;
    const ReportStyles& st = ctx.styles;
    const auto sheet = ctx.sheets.estimativas;
    const dadoModelo& m = ctx.modelo;
    const dadoVariaveis& v = m.m_Variaveis;

    for (int j = 0; j < ctx.Nv; ++j) {
        const auto col = static_cast<std::uint32_t>(j + 2);
        book.ApplyStyle(st.reportLabel);
        book.SetCellText(sheet, 2, col, WideText::ToUtf8(v.Nome[static_cast<std::size_t>(j)]));
        book.AutoFitColumns(sheet, col, col);
    }

    const auto first = static_cast<std::uint32_t>(ctx.Nv + 2);
    bool logNormal = false;
    std::size_t estimateColumns = 0;
    if (ctx.Calculado) {
        logNormal = m.m_RL.EQ(ctx.PosVarDep, ctx.NeSelec) == CodeOf(Transformation::Ln);
        estimateColumns = logNormal ? 9 : 3;
        const std::array<const char*, 3> headers{"Vr. Médio", "Vr. Mínimo", "Vr. Máximo"};
        book.ApplyStyle(st.reportLabel);
        for (std::uint32_t c = 0; c < estimateColumns; ++c)
            book.SetCellText(sheet, 2, first + c, headers[c % 3]);
        if (logNormal) {
            book.ApplyStyle(st.reportBlockHeader);
            const std::array<const char*, 3> groups{"Moda", "Mediana", "Média"};
            for (std::uint32_t c = 0; c < 9; ++c)
                book.SetCellText(sheet, 3, first + c, c % 3 == 0 ? groups[c / 3] : "");
            for (std::uint32_t c = 0; c < 9; c += 3)
                book.MergeCells(sheet, 3, first + c, 3, first + c + 2);
        }
    }
    std::optional<ItemEstimates> estimates;
    if (ctx.Calculado)
        estimates.emplace(ctx.dados, logNormal, ctx.NdProj);

    for (int i = 0; i < ctx.NdProj; ++i) {
        const dadoLinhaProj& item = *ctx.dados.m_LinhasProj[static_cast<std::size_t>(i)];
        const auto r = static_cast<std::uint32_t>(i) + kFirstItemRow;
        book.ApplyStyle(st.reportTableText);
        // Texts and numbers are kept apart in the row, each in variable order.
        std::size_t text = 0;
        Eigen::Index number = 0;
        for (int j = 0; j < ctx.Nv; ++j) {
            const auto col = static_cast<std::uint32_t>(j + 2);
            if (IsTextCode(v.Tipo(j)))
                book.SetCellText(sheet, r, col, WideText::ToUtf8(item.m_Textos[text++]));
            else
                book.SetCellNumber(sheet, r, col, item.m_Valores(number++));
        }
        for (std::size_t c = 0; c < estimateColumns; ++c)
            book.SetCellNumber(sheet, r, first + static_cast<std::uint32_t>(c), estimates->At(c, i));
    }
}

}  // namespace exporting
