// A search library whose Calcula fails after having written over the model,
// as a search cancelled late might leave it.
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

extern "C" __attribute__((visibility("default"))) bool Calcula(dadoModelo* model, CDados_Ameldo* data)
{
    model->m_RL.Ne = 77;
    model->m_RL.Calculado = 1;
    model->m_RL.VarDep = 0;
    model->m_RL.NvConsid = 1;
    model->m_Opcoes.neModelos = 3;
    model->m_Variaveis.Habilitada.setZero();
    if (!model->m_Variaveis.Nome.empty())
        model->m_Variaveis.Nome[0] = L"rabisco";
    for (auto& row : data->m_Linhas) {
        row->m_Valores.setConstant(-1.0);
        for (auto& text : row->m_Textos)
            text = L"rabisco";
    }
    for (auto& row : data->m_LinhasProj)
        row->m_Valores.setConstant(-2.0);
    return false;
}
