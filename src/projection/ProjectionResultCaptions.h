#pragma once

#include "projection/ProjectionFrameAccess.h"

#include <QString>
#include <QStringList>

// The categories of the regression pane.
enum class ProjectionCategory { Unitario, Total, Predicao, ArbitrioRL, Parametros, Coeficientes };

// The regression pane's texts, one owner for the frame that shows them and
// the report that repeats them.
QString CategoryCaption(ProjectionCategory category);
// An item's caption before a projection writes its own ("Mínimo", "RL
// Máximo", "Nível de Confiança", ...); empty for an item of another pane.
QString ResultCaption(ProjectionResult key);
// "Nível de Confiança" by index: "99%" … "10%".
QStringList ConfidenceLevelTexts();
// "Estimativa pela" by index: "Moda", "Mediana", "Média".
QStringList EstimatorTexts();
