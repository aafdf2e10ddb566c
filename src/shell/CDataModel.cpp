#include "shell/CDataModel.h"

#include "core/model/dadoModelo.h"

#include <stdexcept>

void CDataModel::Bind(CAmeldoDoc* doc, dadoModelo* modelo, CDados_Ameldo* dados)
{
    if (!doc || !modelo)
        return;

    m_pDoc = doc;
    m_pModelo = modelo;
    m_pDados = dados;

    const dadoRL& rl = modelo->m_RL;
    m_nNv = rl.Nv;
    m_nNvConsid = rl.NvConsid;
    m_nNd = rl.Nd;
    m_nNdConsid = rl.NdConsid;
    m_nNdProj = rl.NdProj;
    m_nNvNum = rl.NvNum;
    m_nNvTexto = m_nNv - m_nNvNum;
    m_nNe = rl.Ne;
    m_nNeSelec = rl.NeSelec;
    m_nVarDep = rl.VarDep;

    // Out of range: -1 without looking at the variable table. Inside it the
    // record answers, -1 for a text or disabled variable or when no variable
    // is considered.
    if (m_nVarDep < 0 || m_nVarDep >= m_nNv) {
        m_nVarDepPos = -1;
    } else {
        try {
            m_nVarDepPos = modelo->GetEnabledVarPos(m_nVarDep);
        } catch (const std::out_of_range&) {
            // A variable table shorter than Nv: the dependent variable has no
            // position. Views are filled from here, and an exception out of a
            // paint or update would end the program.
            m_nVarDepPos = -1;
        }
    }

    m_bRNLCalculado = modelo->m_RNL.Calculado == 1;
    m_bRNACalculado = modelo->m_RNA.Calculado == 1;
    m_bDEACalculado = modelo->m_DEA.Calculado == 1;
    m_bRLCalculado = modelo->m_RL.Calculado >= 1;
}
