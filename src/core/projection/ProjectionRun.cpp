/*
 * Runs one projection from start to end and gathers its figures in a single ProjectionRun. The
 * item's description is copied first, then the networks, the regression and the range points are
 * computed, each only when its inputs are present. The texts of each pane are built right after
 * the results they format.
 */
#include "core/projection/ProjectionRun.h"

ProjectionRun Project(const ProjectionRunInputs& inputs, const ProjectionChoices& choices)
{
    ProjectionRun run;
    run.escolhas = choices;
    run.linha = inputs.linha;
    run.numericas = inputs.numericas;
    run.textos = inputs.textos;
    run.desabilitadas = inputs.desabilitadas;
    run.decimais = inputs.decimais;
    run.valorVinculada = inputs.valorVinculada;

    if (inputs.dados && inputs.entradaRede && inputs.avaliador) {
        run.redeExecutada = true;
        run.rede = ProjectNetworks(*inputs.dados, *inputs.entradaRede, *inputs.avaliador, inputs.bagging);
        run.textosRede = NetworkTexts(run.rede, inputs.linha, inputs.unitario, inputs.valorVinculada);
    }

    if (inputs.snapshot && inputs.entradaTransf && inputs.regressaoLida)
        run.regressao = ProjectRegression(*inputs.snapshot, *inputs.entradaTransf, choices);
    // Projetou reads both steps above, so it must come after them. It is also true when only a
    // network succeeded; RegressionValues then decides from the vector sizes whether the row has
    // an entry.
    if (run.Projetou()) {
        run.textosRegressao = RegressionTexts(run.regressao, inputs.linha, inputs.decimais, inputs.unitario,
                                              inputs.varVinculada, inputs.valorVinculada, inputs.limitesInvertidos);
        run.valoresRegressao = RegressionValues(run.regressao, inputs.linha, inputs.unitario, inputs.varVinculada,
                                                inputs.valorVinculada, inputs.limitesInvertidos);
    }

    // Independent of Projetou: the points are computed even when neither networks nor regression
    // gave a result.
    if (inputs.snapshot && inputs.entradaTransf)
        run.pontos = ComputeRangePoints(*inputs.snapshot, *inputs.entradaTransf, inputs.linha, inputs.posVinculada,
                                        choices);
    return run;
}
