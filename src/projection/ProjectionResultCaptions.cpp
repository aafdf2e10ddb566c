/*
 * Supplies the wording of the regression pane: two switches map a category or a result key to its
 * caption, and two lists turn a choice index into its text. The captions are literals except for
 * two that are read from the string table at each call. A key without a caption yields an empty
 * string, not an error.
 */
#include "projection/ProjectionResultCaptions.h"

#include "shell/StringTable.h"

namespace {

constexpr int kIdsNivelConfianca = 100;
constexpr int kIdsEstimativaPela = 101;

} // namespace

QString CategoryCaption(ProjectionCategory category)
{
    switch (category) {
    case ProjectionCategory::Unitario:
        return QString::fromUtf8("Valor Unitário");
    case ProjectionCategory::Total:
        return QString::fromUtf8("Valor Total");
    case ProjectionCategory::Predicao:
        return QString::fromUtf8("Intervalo Predição");
    case ProjectionCategory::ArbitrioRL:
        return QString::fromUtf8("Campo de Arbítrio");
    case ProjectionCategory::Parametros:
        return QString::fromUtf8("Parâmetros");
    case ProjectionCategory::Coeficientes:
        return QString::fromUtf8("Coeficientes");
    }
    // Reached only by a value outside the enumerators. With no default in the switch, compilers
    // can still warn about a category left out.
    return QString();
}

QString ResultCaption(ProjectionResult key)
{
    using R = ProjectionResult;
    switch (key) {
    // Keys of different categories share one caption, so a line is told apart only by the heading
    // above it.
    case R::UnitarioMinimo:
    case R::TotalMinimo:
    case R::PredicaoTotalMinimo:
    case R::PredicaoUnitMinimo:
        return QString::fromUtf8("Mínimo");
    case R::UnitarioMedio:
    case R::TotalMedio:
        return QString::fromUtf8("Médio");
    case R::UnitarioMaximo:
    case R::TotalMaximo:
    case R::PredicaoTotalMaximo:
    case R::PredicaoUnitMaximo:
        return QString::fromUtf8("Máximo");
    case R::ArbitrioMinimo:
        return QString::fromUtf8("RL Mínimo");
    case R::ArbitrioMaximo:
        return QString::fromUtf8("RL Máximo");
    case R::NivelConfianca:
        return StringTable::Get(kIdsNivelConfianca);
    case R::EstimativaPela:
        return StringTable::Get(kIdsEstimativaPela);
    case R::Correlacao:
        return QString::fromUtf8("Correlação");
    default:
        return QString();
    }
}

QStringList ConfidenceLevelTexts()
{
    // The order is a contract with the stored choice index: 0 is "99%", 2 is "95%" and 9 is "10%".
    // Reordering would change what an existing index means.
    return {QStringLiteral("99%"), QStringLiteral("98%"), QStringLiteral("95%"), QStringLiteral("90%"),
            QStringLiteral("80%"), QStringLiteral("60%"), QStringLiteral("50%"), QStringLiteral("40%"),
            QStringLiteral("20%"), QStringLiteral("10%")};
}

QStringList EstimatorTexts()
{
    // Indexed in the same way: 0 is "Moda", 1 "Mediana" and 2 "Média".
    return {QString::fromUtf8("Moda"), QString::fromUtf8("Mediana"), QString::fromUtf8("Média")};
}
