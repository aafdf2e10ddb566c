#pragma once

#include "core/projection/RegressionProjection.h"

#include <QString>

#include <functional>

class PropertyGridItem;

// The result items of the projection frame's property grids.
enum class ProjectionResult {
    UnitarioMinimo,
    UnitarioMedio,
    UnitarioMaximo,
    TotalMinimo,
    TotalMedio,
    TotalMaximo,
    PredicaoTotalMinimo,
    PredicaoTotalMaximo,
    PredicaoUnitMinimo,
    PredicaoUnitMaximo,
    ArbitrioMinimo, // "RL Mínimo"
    ArbitrioMaximo, // "RL Máximo"
    NivelConfianca,
    EstimativaPela,
    Correlacao,
    RnaUnitario,
    RnaTotal,
    RnaBagUnitario,
    RnaBagTotal,
    RnaMinimo,
    RnaMaximo,
    RnaBagMinimo,
    RnaBagMaximo,
    DeaUnitario,
    DeaTotal,
    DeaMinimo,
    DeaMaximo,
};

// What the pages of the projection window need of the frame that holds
// them: its result items, the user's choices its controls edit, the record
// caption of its command bar, and its one close path.
class ProjectionFrameAccess
{
public:
    virtual ~ProjectionFrameAccess() = default;

    // Null when the frame has no such item.
    virtual PropertyGridItem* ResultItem(ProjectionResult key) const = 0;
    // The confidence level, the estimator and the equation as the user
    // chose them last.
    virtual ProjectionChoices Choices() const = 0;
    virtual void SetRecordText(const QString& text) = 0;
    // Every page's close request ends here: the frame asks about unsaved
    // rows and closes; a second request while closing does nothing.
    virtual void RequestClose() = 0;
    // Closes without asking anything.
    virtual void CloseWithoutPrompt() = 0;
    virtual bool IsClosing() const = 0;
    // Runs a change of the model this window asked for (its choice of
    // equation): the window follows it as its own and, the model left
    // modified by a failed save, does not ask to close.
    virtual void OwnModelChange(const std::function<void()>& change) { change(); }
};
