#include "document/DocumentCommandRules.h"

#include "shell/CommandIds.h"
#include "core/model/dadoModelo.h"

bool DocumentCommandEnabled(quint16 id, const dadoModelo& modelo, bool locked)
{
    const dadoRL& rl = modelo.m_RL;
    const bool rlCalculado = rl.Calculado != 0;
    // A trained network has Calculado 2; any non-zero value counts here.
    const bool rnaCalculado = modelo.m_RNA.Calculado != 0;

    switch (id) {
    case ID_RNA_TREINAMENTO:
    case ID_DEA_CALCULAR:
    case ID_MODELO_PROPRIEDADES:
    case ID_DADOS_EDITAR:
    case ID_DADOS_OPERAR:
    case ID_VARIAVEIS_EXCLUIR:
    case ID_VARIAVEIS_INCLUIR:
    case ID_VARIAVEIS_OPERAR:
    case ID_RL_CALCULAR:
    case ID_VARIAVEIS_RENOMEAR:
    case ID_VARIAVEIS_HABILITAR:
    case ID_VARIAVEIS_EXIBIR:
    case ID_MICRONUMEROSIDADE:
    case ID_EXPORTAR_EXCEL:
    case ID_EXPORTAR_VELKOR:
    case ID_EXPORTAR_TESSARYN:
        return true;

    case ID_DISTRIBUICAO_FREQUENCIA:
        return rl.NvNum > 0;
    case ID_GRAFICO_VARIAVEIS:
        return rl.NvNum > 2;
    case ID_VALIDAR_MODELO:
        return rlCalculado && rl.NdValid != 0;
    case ID_DADOS_RECONSIDERAR:
        return rl.NdConsid < rl.Nd;
    case ID_MODELOS:
        return rlCalculado && rl.Ne > 1;
    case ID_MODELO_DESPROTEGER:
        return locked;

    case ID_ADERENCIA:
    case ID_RNL_CALCULAR:
    case ID_ANALISE_VARIANCIA:
    case ID_RESIDUOS:
    case ID_PROJETAR:
    case ID_EQUACAO:
    case ID_CORRELACOES:
    case ID_RESULTADOS:
    case ID_PCA:
    case ID_DURBIN_WATSON:
        return rlCalculado;

    case ID_OUTLIERS:
        // A selected equation outside the counts (a damaged file) has no
        // outliers to show.
        return rlCalculado && rl.NeSelec >= 0 && rl.NeSelec < rl.nOutliers.size()
            && rl.nOutliers(rl.NeSelec) != 0;

    case ID_RNA_PODA:
    case ID_RNA_BAGGING:
        return rnaCalculado;

    case ID_FILE_SEND_MAIL: // no mail transport on this platform
    default:
        return false;
    }
}
