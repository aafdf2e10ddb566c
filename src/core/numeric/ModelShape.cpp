/*
 * Reads a bound model record into position maps and row pointers, then fills raw-value matrices
 * through them. ReadVariables must succeed before the maps or HasEquation are used, and Read
 * before either fill, because the fills index rows up to ndConsid without testing. The row
 * pointers are borrowed, so they hold only while the CDados_Ameldo object keeps its rows.
 */
#include "core/numeric/ModelShape.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/ModelChecks.h"
#include "core/model/VariableKind.h"

bool ModelShape::ReadVariables(const CDados_Ameldo& dados)
{
    modelo = dados.m_pModelo;
    if (modelo == nullptr)
        return false;
    if (!ModelChecks::VariableTable(*modelo).Ok())
        return false;
    const dadoRL& rl = modelo->m_RL;
    const dadoVariaveis& v = modelo->m_Variaveis;

    enabledValue.clear();
    numericEnabled.clear();
    enabledOf.assign(static_cast<std::size_t>(rl.Nv), -1);
    // Text variables take no position. For enabled, text, disabled, enabled the loop leaves
    // enabledOf = {0, -1, -1, 1}, enabledValue = {0, 2} and numericEnabled = {1, 0, 1}.
    for (int j = 0; j < rl.Nv; ++j) {
        if (IsTextCode(v.Tipo[j]))
            continue;
        const bool enabled = v.Habilitada[j] != 0;
        if (enabled) {
            enabledOf[static_cast<std::size_t>(j)] = static_cast<int>(enabledValue.size());
            // Taken before this variable's own flag is pushed, so the size is its numeric
            // position.
            enabledValue.push_back(static_cast<int>(numericEnabled.size()));
        }
        numericEnabled.push_back(enabled ? 1 : 0);
    }
    // Must follow the loop, since EnabledPosition reads the enabledOf it fills.
    dep = EnabledPosition(rl.VarDep);
    nvNum = rl.NvNum;
    nvConsid = rl.NvConsid;
    ndConsid = rl.NdConsid;
    return true;
}

bool ModelShape::Read(const CDados_Ameldo& dados)
{
    // The order matters: modelo is dereferenced only once ReadVariables has found it non-null.
    if (!ReadVariables(dados) || !ModelChecks::Data(*modelo, dados).Ok())
        return false;
    rows.clear();
    rows.reserve(static_cast<std::size_t>(ndConsid));
    for (const auto& linha : dados.m_Linhas)
        if (!linha->m_bNaoConsiderado)
            rows.push_back(linha.get());
    return true;
}

void ModelShape::FillEnabled(Eigen::MatrixXd& target) const
{
    target.resize(ndConsid, nvConsid);
    for (int q = 0; q < nvConsid; ++q) {
        const int k = enabledValue[static_cast<std::size_t>(q)];
        for (int r = 0; r < ndConsid; ++r)
            target(r, q) = rows[static_cast<std::size_t>(r)]->m_Valores[k];
    }
}

void ModelShape::FillNumeric(Eigen::MatrixXd& target) const
{
    target.resize(ndConsid, nvNum);
    // A row of a matrix without columns is formed from a null pointer.
    if (nvNum == 0)
        return;
    for (int r = 0; r < ndConsid; ++r)
        target.row(r) = rows[static_cast<std::size_t>(r)]->m_Valores.head(nvNum).transpose();
}

int ModelShape::EnabledPosition(int var) const
{
    if (var < 0 || static_cast<std::size_t>(var) >= enabledOf.size())
        return -1;
    return enabledOf[static_cast<std::size_t>(var)];
}

bool ModelShape::HasEquation(int e) const
{
    const dadoRL& rl = modelo->m_RL;
    return ModelChecks::HasColumn(rl.EQ, e, nvConsid) && ModelChecks::HasColumn(rl.grau, e, nvConsid);
}
