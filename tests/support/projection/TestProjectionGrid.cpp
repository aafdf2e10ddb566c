/*
 * Turns the model's rows to project, which keep texts and numbers in two separate lists, into rows
 * in variable order that can be read and edited by cell. The text flags, set once from the model,
 * fix the number of columns and the kind of each, also for added rows.
 */
#include "support/projection/TestProjectionGrid.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <QString>

TestProjectionGrid::TestProjectionGrid(const dadoModelo& model, const CDados_Ameldo& data)
{
    const dadoVariaveis& v = model.m_Variaveis;
    for (int j = 0; j < model.m_RL.Nv; ++j)
        text.push_back(v.Tipo(j) == 2);
    for (int r = 0; r < model.m_RL.NdProj && r < static_cast<int>(data.m_LinhasProj.size()); ++r) {
        const dadoLinhaProj& linha = *data.m_LinhasProj[static_cast<std::size_t>(r)];
        std::vector<QVariant> row;
        // Texts and numbers are counted apart: with columns number, text, number, the third one
        // reads m_Valores(1). A value the source lacks becomes an empty text or 0.
        std::size_t t = 0;
        Eigen::Index n = 0;
        for (bool isText : text) {
            if (isText) {
                row.emplace_back(t < linha.m_Textos.size() ? QString::fromStdWString(linha.m_Textos[t]) : QString());
                ++t;
            } else {
                row.emplace_back(n < linha.m_Valores.size() ? linha.m_Valores(n) : 0.0);
                ++n;
            }
        }
        rows.push_back(std::move(row));
    }
}

QVariant TestProjectionGrid::Cell(int row, int variable) const
{
    if (row < 0 || row >= RowCount() || variable < 0 || variable >= static_cast<int>(text.size()))
        return {};
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(variable)];
}

void TestProjectionGrid::SetCell(int row, int variable, const QVariant& value)
{
    if (row >= 0 && row < RowCount() && variable >= 0 && variable < static_cast<int>(text.size()))
        rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(variable)] = value;
}

bool TestProjectionGrid::AddRow()
{
    std::vector<QVariant> row;
    for (bool isText : text)
        row.emplace_back(isText ? QVariant(QString()) : QVariant(0.0));
    rows.push_back(std::move(row));
    return true;
}

void TestProjectionGrid::DeleteSelectedRows()
{
    // One row is always left. The selection does not move, so after deleting the bottom row it
    // points past the end and another call does nothing.
    if (RowCount() > 1 && selected >= 0 && selected < RowCount())
        rows.erase(rows.begin() + selected);
}
