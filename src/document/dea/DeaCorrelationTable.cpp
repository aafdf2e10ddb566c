/*
 * Turns the model's data into a grid of texts: a heading row, a number column, a name column and
 * an n by n block of correlations. The constructor does all the work in two stages, headings from
 * the variables first and numbers from the data second, so a failed second stage still leaves the
 * names. Cell then only reads the stored texts.
 */
#include "document/dea/DeaCorrelationTable.h"

#include "core/stats/ColumnCorrelation.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/numeric/ModelShape.h"

#include <cmath>

DeaCorrelationTable::DeaCorrelationTable(const CDados_Ameldo& dados, const NumberFormat& format)
{
    ModelShape shape;
    if (!shape.ReadVariables(dados))
        return;
    const int n = shape.nvConsid;
    m_rows = n + 1;
    m_columns = n + 2;
    // Cells are stored row by row. With n = 3 there are 4 rows of 5 columns, and the first
    // correlation, at row 1 and column 2, is element 1 * 5 + 2 = 7.
    m_cells.assign(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_columns), {});
    auto cell = [this](int r, int c) -> std::wstring& {
        return m_cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(m_columns) +
                       static_cast<std::size_t>(c)];
    };

    cell(0, 1) = L"Variável";
    const auto& names = shape.modelo->m_Variaveis.Nome;
    for (std::size_t var = 0; var < shape.enabledOf.size(); ++var) {
        // A negative entry marks a variable without an enabled position, which gets neither row
        // nor column.
        const int k = shape.enabledOf[var];
        if (k < 0)
            continue;
        const std::wstring name = var < names.size() ? names[var] : std::wstring();
        cell(0, k + 2) = name;
        cell(k + 1, 1) = name;
        cell(k + 1, 0) = std::to_wstring(k + 1);
    }

    // The correlation cells stay empty texts when there is no variable or the data cannot be read.
    if (n == 0 || !shape.Read(dados))
        return;
    // Enabled order, the dependent variable at its own place, so that the
    // numbers always sit under their own names.
    Eigen::MatrixXd raw;
    shape.FillEnabled(raw);
    const Eigen::MatrixXd c = ColumnCorrelation(raw);
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            cell(k + 1, j + 2) = FormatCorrelation(c(k, j), format.decimal);
}

const std::wstring& DeaCorrelationTable::Cell(int row, int column) const
{
    // Being static, the empty text outlives the call, so the returned reference stays valid for
    // positions outside the table.
    static const std::wstring empty;
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return empty;
    return m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                   static_cast<std::size_t>(column)];
}

std::wstring DeaCorrelationTable::FormatCorrelation(double value, const std::wstring& decimal)
{
    // "%2.4f": a width of 2 never pads a four-decimal number.
    return FormatFixed(value, 4, decimal);
}
