/*
 * Turns one projection run into the plain caption and value pairs that a report prints.
 * ReportLinesOf copies the run's three variable lists, then lays out the regression pane as a
 * fixed sequence of category headings, each followed by its results. Small helpers build the lines
 * and turn wide strings and choice indices into QString. Everything is read from the run and
 * returned by value, so no state is kept between calls.
 */
#include "projection/ProjectionReportSink.h"

#include "projection/ProjectionResultCaptions.h"
#include "core/projection/ProjectionRun.h"

#include <optional>
#include <string>
#include <utility>

namespace {

std::vector<ProjectionReportLine> Linhas(const std::vector<ProjectionRunVariable>& variaveis)
{
    std::vector<ProjectionReportLine> linhas;
    linhas.reserve(variaveis.size());
    for (const ProjectionRunVariable& v : variaveis)
        linhas.push_back({QString::fromStdWString(v.nome), QString::fromStdWString(v.texto)});
    return linhas;
}

ProjectionReportLine Linha(ProjectionResult key, const PaneItemText& texto)
{
    // Caption and value fall back separately: an unset caption takes the standard one for key, an
    // unset value becomes an empty string.
    return {texto.caption ? QString::fromStdWString(*texto.caption) : ResultCaption(key),
            texto.value ? QString::fromStdWString(*texto.value) : QString()};
}

ProjectionReportLine Categoria(ProjectionCategory categoria)
{
    return {CategoryCaption(categoria), QString()};
}

QString Escolha(const QStringList& textos, int indice)
{
    // An index outside the list, such as -1 or 10 for the ten confidence levels, gives an empty
    // text instead of an invalid access.
    return indice >= 0 && indice < textos.size() ? textos.at(indice) : QString();
}

} // namespace

ProjectionReportLines ReportLinesOf(const ProjectionRun& run)
{
    ProjectionReportLines lines;
    lines.numeric = Linhas(run.numericas);
    lines.texts = Linhas(run.textos);
    lines.disabled = Linhas(run.desabilitadas);
    using R = ProjectionResult;
    using C = ProjectionCategory;
    const RegressionPaneTexts& t = run.textosRegressao;
    // Position carries the meaning here: the headings fall at 0, 4, 8, 13 and 16, and the two
    // choices at 17 and 18. A line added or moved shifts the ones after it, and the array size of
    // 19 must follow.
    lines.results = {
        Categoria(C::Unitario),
        Linha(R::UnitarioMinimo, t.unitMin),
        Linha(R::UnitarioMedio, t.unitMedio),
        Linha(R::UnitarioMaximo, t.unitMax),
        Categoria(C::Total),
        Linha(R::TotalMinimo, t.totalMin),
        Linha(R::TotalMedio, t.totalMedio),
        Linha(R::TotalMaximo, t.totalMax),
        Categoria(C::Predicao),
        Linha(R::PredicaoTotalMinimo, t.ipTotalMin),
        Linha(R::PredicaoTotalMaximo, t.ipTotalMax),
        Linha(R::PredicaoUnitMinimo, t.ipUnitMin),
        Linha(R::PredicaoUnitMaximo, t.ipUnitMax),
        Categoria(C::ArbitrioRL),
        Linha(R::ArbitrioMinimo, t.rlMin),
        Linha(R::ArbitrioMaximo, t.rlMax),
        Categoria(C::Parametros),
        ProjectionReportLine{ResultCaption(R::NivelConfianca),
                             Escolha(ConfidenceLevelTexts(), run.escolhas.nivelConfianca)},
        ProjectionReportLine{ResultCaption(R::EstimativaPela),
                             Escolha(EstimatorTexts(), run.escolhas.estimativaPela)},
    };
    return lines;
}
