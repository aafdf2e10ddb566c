#include "core/numeric/ModelShape.h"

#include "core/model/CDados_Ameldo.h"

bool ModelShape::ReadVariables(const CDados_Ameldo& dados)
{
    modelo = dados.m_pModelo;
    if (modelo == nullptr)
        return false;
    const dadoRL& rl = modelo->m_RL;
    const dadoVariaveis& v = modelo->m_Variaveis;
    if (rl.Nv < 0 || rl.NvNum < 0 || rl.NvConsid < 0 || rl.Nd < 0 || rl.NdConsid < 0)
        return false;
    if (v.Tipo.size() < rl.Nv || v.Habilitada.size() < rl.Nv)
        return false;

    enabledValue.clear();
    numericEnabled.clear();
    enabledOf.assign(static_cast<std::size_t>(rl.Nv), -1);
    for (int j = 0; j < rl.Nv; ++j) {
        if (v.Tipo[j] == 2)
            continue;
        const bool enabled = v.Habilitada[j] != 0;
        if (enabled) {
            enabledOf[static_cast<std::size_t>(j)] = static_cast<int>(enabledValue.size());
            enabledValue.push_back(static_cast<int>(numericEnabled.size()));
        }
        numericEnabled.push_back(enabled ? 1 : 0);
    }
    dep = EnabledPosition(rl.VarDep);
    nvNum = rl.NvNum;
    nvConsid = rl.NvConsid;
    ndConsid = rl.NdConsid;
    return static_cast<int>(numericEnabled.size()) == nvNum &&
           static_cast<int>(enabledValue.size()) == nvConsid;
}

bool ModelShape::Read(const CDados_Ameldo& dados)
{
    if (!ReadVariables(dados))
        return false;
    const int nd = modelo->m_RL.Nd;
    if (dados.m_Linhas.size() < static_cast<std::size_t>(nd))
        return false;
    rows.clear();
    rows.reserve(static_cast<std::size_t>(ndConsid));
    for (int i = 0; i < nd; ++i) {
        const dadoLinha* linha = dados.m_Linhas[static_cast<std::size_t>(i)].get();
        if (linha == nullptr)
            return false;
        if (linha->m_bNaoConsiderado)
            continue;
        if (linha->m_Valores.size() < nvNum || static_cast<int>(rows.size()) == ndConsid)
            return false;
        rows.push_back(linha);
    }
    return static_cast<int>(rows.size()) == ndConsid;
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
    return e >= 0 && e < rl.EQ.cols() && e < rl.grau.cols() && rl.EQ.rows() >= nvConsid &&
           rl.grau.rows() >= nvConsid;
}
