/*
 * Looks up one numeric variable for the variable views and formats its name and values.
 * DescribeNumericVariable gathers what the views need in a plain value, so they need not index the
 * record's tables themselves; its index of -1 has to be checked before the other fields are used.
 */
#include "views/analysis/NumericVariable.h"

#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"

#include <stdexcept>

NumericVariable DescribeNumericVariable(const dadoModelo& modelo, int pos)
{
    NumericVariable v;
    try {
        const int index = modelo.GetNumericVarIndex(pos);
        const dadoVariaveis& table = modelo.m_Variaveis;
        // Each table is tested by itself because their lengths may differ. The early return hands
        // back the untouched default, whose index is -1.
        if (index < 0 || static_cast<std::size_t>(index) >= table.Nome.size() || index >= table.Habilitada.size()
            || index >= table.Decimais.size())
            return v;
        v.name = QString::fromStdWString(table.Nome[static_cast<std::size_t>(index)]);
        v.enabled = table.Habilitada(index) != 0;
        v.decimals = table.Decimais(index);
        v.enabledPos = modelo.GetEnabledVarPos(index);
        v.regressorPos = modelo.GetRegressorVarPos(index);
        v.index = index;
    } catch (const std::out_of_range&) {
        // A table shorter than its count: the views show nothing for it
        // rather than end the program inside a paint or an update.
        return NumericVariable();
    }
    return v;
}

QString MarkedName(const NumericVariable& variable)
{
    return variable.enabled ? variable.name : QStringLiteral("* ") + variable.name;
}

QString NumberCell(double value, int decimals)
{
    std::wstring text;
    FormatNumber(text, value, decimals);
    return QString::fromStdWString(text);
}
