#pragma once

#include <Eigen/Core>

#include <optional>
#include <string>

struct NetworkProjection;
struct RegressionProjection;

// What the projection frame's result panes show after a projection, as
// texts: an empty optional leaves the item (or its caption) as it is. The
// window only copies these into its property items.
struct PaneItemText {
    std::optional<std::wstring> value;
    std::optional<std::wstring> caption;
};

// The numbers behind the "Regressão Linear" pane's texts, members named as
// in RegressionPaneTexts; an empty optional is an item left empty (the other
// basis without the linked value).
struct RegressionPaneValues {
    bool preenchido = false;
    std::optional<double> unitMin, unitMedio, unitMax, totalMin, totalMedio, totalMax;
    std::optional<double> ipUnitMin, ipUnitMax, ipTotalMin, ipTotalMax;
    double rlMin = 0.0, rlMax = 0.0;
};

// What RegressionTexts formats, at full precision.
RegressionPaneValues RegressionValues(const RegressionProjection& r, int linha, bool unitario,
                                      int varVinculada, double valorVinculada, bool limitesInvertidos);

// "Regressão Linear" pane; members named after the frame's items
// (unitMin = m_pUnitMin, ipTotalMax = m_pIPTotalMax, rlMin = m_pRLMin, ...).
struct RegressionPaneTexts {
    bool preenchido = false;  // false: the row has no entry, no item is touched
    PaneItemText unitMin, unitMedio, unitMax, totalMin, totalMedio, totalMax;
    PaneItemText ipUnitMin, ipUnitMax, ipTotalMin, ipTotalMax;
    PaneItemText rlMin, rlMax;
    Eigen::VectorXd estimativas;  // the grid's estimate column, one per row
};

// The estimate e of row linha with its bounds (exchanged when
// limitesInvertidos, so that the first item is the smaller), on the basis of
// the dependent (unitario: unit values) and, when varVinculada >= 0 and
// valorVinculada (A) is not 0, on the other basis (x A for a unit dependent,
// / A otherwise); without A the other basis' five items are emptied rather
// than left holding another row's values. The own basis' min and max
// captions carry the distance to e in percent, "Mínimo (1,06%)",
// "Máximo (1,07%)"; the other basis gets "Mínimo"/"Máximo", or
// "Mínimo (IP)"/"Máximo (IP)" for the unit prediction items. RL min/max are
// 0.85 e and 1.15 e. Every number with decimais decimals, "Erro" when not
// finite (a percentage of e = 0 too).
RegressionPaneTexts RegressionTexts(const RegressionProjection& r, int linha, int decimais,
                                    bool unitario, int varVinculada, double valorVinculada,
                                    bool limitesInvertidos);

// "RNA" pane; members named after the frame's items (rnaUnitario =
// m_pRNAUnitario, bagMax = m_pRNABagMax, ...).
struct NetworkPaneTexts {
    std::optional<std::wstring> rnaUnitario, rnaTotal, rnaMin, rnaMax;
    std::optional<std::wstring> bagUnitario, bagTotal, bagMin, bagMax;
    bool bagExpandido = false;  // expand "Valor RNA - Bagging"; false collapses it
};

// For each step that ran (the single network; the bagged networks when asked
// for), with v the step's value of row linha and A = valorVinculada: a unit
// dependent shows unit v and total v A, a total dependent total v and unit
// v / A, the item over A empty when A = 0; min and max 0.85 v and 1.15 v
// (not split into unit and total). A failed scaling or evaluation, a row
// outside the values or a row whose scaled inputs are not finite leave no
// value: unit and total empty, min and max "Erro". Always 2 decimals.
NetworkPaneTexts NetworkTexts(const NetworkProjection& r, int linha, bool unitario,
                              double valorVinculada);
