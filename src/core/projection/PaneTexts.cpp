/*
 * Turns the results of a regression and a network projection into the texts of their panes for one
 * row. RegressionValues picks the row and computes its numbers on the unit and total bases;
 * RegressionTexts calls it, formats those numbers and builds the captions from them. NetworkTexts
 * sends the single and the bagged network through the same NetworkStep, so both follow the same
 * rules. No state is kept between calls: each one builds a fresh result from its arguments.
 */
#include "core/projection/PaneTexts.h"

#include "core/model/NumberText.h"
#include "core/projection/NetworkProjection.h"
#include "core/projection/RegressionProjection.h"

#include <utility>

namespace pane_texts {

std::wstring Number(double value, int decimals)
{
    std::wstring text;
    FormatNumber(text, value, decimals);
    return text;
}

// "%s (%s)" of a word and a percentage ("Erro" without "%" when not finite).
std::wstring PercentCaption(const wchar_t* word, double pct, int decimals)
{
    std::wstring text;
    FormatNumberPct(text, pct, decimals, 1);
    return FormatPrintf("%s (%s)", word, text);
}

// The unit and total values of one network step.
void NetworkStep(const Eigen::VectorXd& values, bool ok, const Eigen::MatrixXd& scaled, int linha,
                 bool unitario, double area, std::optional<std::wstring>& unit,
                 std::optional<std::wstring>& total, std::optional<std::wstring>& minimum,
                 std::optional<std::wstring>& maximum)
{
    constexpr int kDecimals = 2;
    // The order of the tests matters: the index is checked against both values and scaled before
    // row(linha) reads anything. A failed step may come with an empty values vector.
    if (!ok || linha < 0 || linha >= values.size() || linha >= scaled.rows() ||
        !scaled.row(linha).allFinite()) {
        unit = std::wstring();
        total = std::wstring();
        minimum = L"Erro";
        maximum = L"Erro";
        return;
    }
    const double v = values(linha);
    // own is the item on the dependent's basis, other the converted one. With v = 200 and area =
    // 50, a unit dependent shows unit 200 and total 10000; a total dependent shows total 200 and
    // unit 4. A zero area empties other in both cases, so a unit dependent does not show a total
    // of 0.
    std::optional<std::wstring>& own = unitario ? unit : total;
    std::optional<std::wstring>& other = unitario ? total : unit;
    own = Number(v, kDecimals);
    other = area == 0.0 ? std::wstring() : Number(unitario ? v * area : v / area, kDecimals);
    minimum = Number(v * 0.85, kDecimals);
    maximum = Number(v * 1.15, kDecimals);
}

}  // namespace pane_texts

RegressionPaneValues RegressionValues(const RegressionProjection& r, int linha, bool unitario,
                                      int varVinculada, double valorVinculada, bool limitesInvertidos)
{
    RegressionPaneValues v;
    const Eigen::Index rows = r.estimativa.size();
    // The five vectors must agree in length, so one check of linha covers every read below. An
    // empty estimate vector refuses every row, and the result then keeps preenchido false with its
    // optionals empty.
    if (linha < 0 || linha >= rows || r.minIC.size() != rows || r.maxIC.size() != rows ||
        r.minIP.size() != rows || r.maxIP.size() != rows) {
        return v;
    }
    v.preenchido = true;
    const double e = r.estimativa(linha);
    double low = r.minIC(linha), high = r.maxIC(linha);
    double lowIP = r.minIP(linha), highIP = r.maxIP(linha);
    // Exchanged before either basis is filled, so the own items, the converted items and the
    // captions that RegressionTexts derives from them all see the same order.
    if (limitesInvertidos) {
        std::swap(low, high);
        std::swap(lowIP, highIP);
    }
    v.rlMin = 0.85 * e;
    v.rlMax = 1.15 * e;

    // The estimate's own basis.
    (unitario ? v.unitMedio : v.totalMedio) = e;
    (unitario ? v.unitMin : v.totalMin) = low;
    (unitario ? v.unitMax : v.totalMax) = high;
    (unitario ? v.ipUnitMin : v.ipTotalMin) = lowIP;
    (unitario ? v.ipUnitMax : v.ipTotalMax) = highIP;

    // The other basis, through the linked variable's value A.
    const double a = valorVinculada;
    // With e = 100, low = 90 and a = 50, a unit dependent gets total 5000 and minimum 4500; a
    // total dependent gets unit 2 and minimum 1.8. Without a linked variable, or with a = 0, these
    // five optionals stay empty, which also avoids the division by zero.
    if (varVinculada >= 0 && a != 0.0) {
        const auto other = [&](double x) { return unitario ? x * a : x / a; };
        (unitario ? v.totalMedio : v.unitMedio) = other(e);
        (unitario ? v.totalMin : v.unitMin) = other(low);
        (unitario ? v.totalMax : v.unitMax) = other(high);
        (unitario ? v.ipTotalMin : v.ipUnitMin) = other(lowIP);
        (unitario ? v.ipTotalMax : v.ipUnitMax) = other(highIP);
    }
    return v;
}

RegressionPaneTexts RegressionTexts(const RegressionProjection& r, int linha, int decimais,
                                    bool unitario, int varVinculada, double valorVinculada,
                                    bool limitesInvertidos)
{
    using pane_texts::Number;
    using pane_texts::PercentCaption;
    RegressionPaneTexts t;
    // Filled before the row check: the estimate column covers all rows and is delivered even when
    // linha has no entry and preenchido stays false.
    t.estimativas = r.estimativa;
    const RegressionPaneValues v =
        RegressionValues(r, linha, unitario, varVinculada, valorVinculada, limitesInvertidos);
    if (!v.preenchido)
        return t;
    t.preenchido = true;
    const int d = decimais;
    // A missing number becomes an empty string, not an empty optional. The difference matters to
    // the window: an empty string clears the item, while an empty optional would leave the
    // previous row's text standing.
    const auto text = [d](const std::optional<double>& x) { return x ? Number(*x, d) : std::wstring(); };
    t.rlMin.value = Number(v.rlMin, d);
    t.rlMax.value = Number(v.rlMax, d);
    t.unitMin.value = text(v.unitMin);
    t.unitMedio.value = text(v.unitMedio);
    t.unitMax.value = text(v.unitMax);
    t.totalMin.value = text(v.totalMin);
    t.totalMedio.value = text(v.totalMedio);
    t.totalMax.value = text(v.totalMax);
    t.ipUnitMin.value = text(v.ipUnitMin);
    t.ipUnitMax.value = text(v.ipUnitMax);
    t.ipTotalMin.value = text(v.ipTotalMin);
    t.ipTotalMax.value = text(v.ipTotalMax);

    // The own basis' captions carry the distances in percent.
    const double e = *(unitario ? v.unitMedio : v.totalMedio);
    // RegressionValues sets all five numbers of the own basis whenever preenchido is true, so
    // these optionals can be read without a test. The other basis gives no such guarantee.
    const double low = *(unitario ? v.unitMin : v.totalMin);
    const double high = *(unitario ? v.unitMax : v.totalMax);
    const double lowIP = *(unitario ? v.ipUnitMin : v.ipTotalMin);
    const double highIP = *(unitario ? v.ipUnitMax : v.ipTotalMax);
    PaneItemText& min = unitario ? t.unitMin : t.totalMin;
    PaneItemText& max = unitario ? t.unitMax : t.totalMax;
    PaneItemText& ipMin = unitario ? t.ipUnitMin : t.ipTotalMin;
    PaneItemText& ipMax = unitario ? t.ipUnitMax : t.ipTotalMax;
    // Each distance is measured outwards from e, so with a positive e and ordered bounds both
    // percentages are positive: e = 200, low = 190 and high = 212 give 5 and 6.
    min.caption = PercentCaption(L"Mínimo", (e - low) / e * 100.0, d);
    max.caption = PercentCaption(L"Máximo", (high - e) / e * 100.0, d);
    ipMin.caption = PercentCaption(L"Mínimo", (e - lowIP) / e * 100.0, d);
    ipMax.caption = PercentCaption(L"Máximo", (highIP - e) / e * 100.0, d);

    // The other basis gets fixed words instead of no caption, which replaces a percentage an item
    // may still carry from a projection where its basis was the own one.
    PaneItemText& oMin = unitario ? t.totalMin : t.unitMin;
    PaneItemText& oMax = unitario ? t.totalMax : t.unitMax;
    PaneItemText& oIpMin = unitario ? t.ipTotalMin : t.ipUnitMin;
    PaneItemText& oIpMax = unitario ? t.ipTotalMax : t.ipUnitMax;
    oMin.caption = L"Mínimo";
    oMax.caption = L"Máximo";
    oIpMin.caption = unitario ? L"Mínimo" : L"Mínimo (IP)";
    oIpMax.caption = unitario ? L"Máximo" : L"Máximo (IP)";
    return t;
}

NetworkPaneTexts NetworkTexts(const NetworkProjection& r, int linha, bool unitario,
                              double valorVinculada)
{
    NetworkPaneTexts t;
    // Without a trained network every optional stays empty, so the pane's items keep their
    // content.
    if (!r.calculada) {
        return t;
    }
    pane_texts::NetworkStep(r.valorRede, r.escalaOk && r.redeOk, r.entradaEscalada, linha,
                            unitario, valorVinculada, t.rnaUnitario, t.rnaTotal, t.rnaMin,
                            t.rnaMax);
    // When bagging was not asked for, the bagged texts stay empty optionals and only the group
    // collapses; when it was asked for and failed, NetworkStep still writes its error texts.
    t.bagExpandido = r.bagExecutado;
    if (r.bagExecutado) {
        pane_texts::NetworkStep(r.valorBag, r.escalaOk && r.bagOk, r.entradaEscalada, linha,
                                unitario, valorVinculada, t.bagUnitario, t.bagTotal, t.bagMin,
                                t.bagMax);
    }
    return t;
}
