/*
 * Turns the model's variable list into the table through which formulas name numeric variables:
 * one pass skips text variables, numbers the others and notes where each one's value sits in a
 * data row.
 */
#include "core/formulas/VarAliasTable.h"

#include "core/model/CheckedAt.h"

namespace {

constexpr int kTipoSemAlias = 2;
constexpr int kClassificacaoComAliasY = 7;

} // namespace

std::vector<VarAliasEntry> MakeAliasTable(const dadoModelo& modelo)
{
    const dadoVariaveis& v = modelo.m_Variaveis;
    std::vector<VarAliasEntry> table;
    int x = 0;
    int y = 0;
    for (int i = 0; i < modelo.m_RL.Nv; ++i) {
        if (CheckedAt(v.Tipo, i) == kTipoSemAlias)
            continue;
        VarAliasEntry entry;
        entry.name = v.Nome.at(static_cast<std::size_t>(i));
        // Classifications 7, other, 7 give y1, x1, y2.
        entry.alias = CheckedAt(v.Classificacao, i) == kClassificacaoComAliasY
                          ? L"y" + std::to_wstring(++y)
                          : L"x" + std::to_wstring(++x);
        entry.position = modelo.GetNumericVarPos(i);
        table.push_back(std::move(entry));
    }
    return table;
}
