#pragma once

#include "core/projection/NetworkProjection.h"
#include "core/projection/PaneTexts.h"
#include "core/projection/RangePoints.h"
#include "core/projection/RegressionProjection.h"

#include <Eigen/Core>

#include <string>
#include <vector>

class CDados_Ameldo;

// One variable of the item projected, as the rows hold it: the name, the
// number (numeric variables) and the text the form shows for it.
struct ProjectionRunVariable {
    int variavel = -1;  // index in the model's variable table
    std::wstring nome;
    std::wstring texto;
    double valor = 0.0;
    int decimais = 2;
};

// What one projection reads. A part left null is not projected: no
// snapshot, no regression and no range points; no evaluator, no networks.
struct ProjectionRunInputs {
    int linha = 0;  // the current item
    // The item's variables, copied into the run for the report and export.
    std::vector<ProjectionRunVariable> numericas, textos, desabilitadas;

    // The selected equation and the rows on its transformed scale.
    const RegressionSnapshot* snapshot = nullptr;
    const Eigen::MatrixXd* entradaTransf = nullptr;
    // false: the regression's rows could not be read this time (the range
    // points still use entradaTransf as it stands).
    bool regressaoLida = false;
    int posVinculada = -1;  // LinkedRegressorPosition
    bool unitario = false;  // the dependent holds unit values
    int varVinculada = -1;
    double valorVinculada = 0.0;  // the item's value of varVinculada, 0: none
    int decimais = 2;             // the dependent's
    bool limitesInvertidos = false;

    // The trained networks on the raw rows (one column per enabled
    // position, the dependent's 0).
    CDados_Ameldo* dados = nullptr;
    const Eigen::MatrixXd* entradaRede = nullptr;
    ProjectionNetworkEvaluator* avaliador = nullptr;
    bool bagging = false;
};

// Every figure of one projection: what the result panes, the estimate
// column, the range points, the report and the workbook export show. The
// views write themselves from it; nothing reads a figure back from a view.
struct ProjectionRun {
    ProjectionChoices escolhas;
    int linha = 0;
    std::vector<ProjectionRunVariable> numericas, textos, desabilitadas;
    int decimais = 2;
    double valorVinculada = 0.0;

    // The networks ran (their pane is written, "Erro" included).
    bool redeExecutada = false;
    NetworkProjection rede;
    NetworkPaneTexts textosRede;

    // The selected equation for every row; its pane texts and numbers for
    // the current row (preenchido false: the row has none).
    RegressionProjection regressao;
    RegressionPaneTexts textosRegressao;
    RegressionPaneValues valoresRegressao;

    // The 21 range points of the current row (status SemVinculada when no
    // snapshot was given).
    RangePoints pontos;

    // Something was projected: the estimates and the regression pane are
    // written.
    bool Projetou() const { return rede.redeOk || rede.bagOk || regressao.ok; }
};

// The projection of the inputs under the choices: the networks when given,
// the selected equation for every row with its intervals, the current
// row's pane texts and numbers, and its range points.
ProjectionRun Project(const ProjectionRunInputs& inputs, const ProjectionChoices& choices);
