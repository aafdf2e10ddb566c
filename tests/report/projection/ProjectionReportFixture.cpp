/*
 * Builds one valuation case in two forms: a filled model document, and the plain input a report is
 * composed from. FixtureInput gathers the item lists and adds literals for the model's name, date
 * and description; it does not read FixtureModel. A change to one side therefore has to be made on
 * the other too, or a report written from the model and one composed from the input will differ.
 */
#include "ProjectionReportFixture.h"

#include "document/CAmeldoDoc.h"
#include "support/report/ReportModelFixtures.h"

namespace projectionreporttest {

std::unique_ptr<CAmeldoDoc> FixtureModel()
{
    auto doc = std::make_unique<CAmeldoDoc>();
    FillReportDocument(*doc, ReportFit::Linear);
    doc->m_Modelo.m_Ident.m_Descricao = L"Modelo de teste";
    return doc;
}

std::vector<ReportItem> FixtureRegressors()
{
    return {{QStringLiteral("Ar"), QStringLiteral("70")},
            {QStringLiteral("Agua"), QStringLiteral("20")},
            {QStringLiteral("Acido"), QStringLiteral("85")}};
}

std::vector<ReportItem> FixtureTexts()
{
    return {{QStringLiteral("Bairro"), QStringLiteral("Centro")}};
}

// Captions repeat, so an item is known by its position; entries with an empty value are group
// headings. The numbers agree with each other up to rounding: totals are 100 times the unit values
// (2.072,41 and 20,72), and the RL limits lie 15% either side of the mean, 23,15 x 0,85 = 19,68
// and 23,15 x 1,15 = 26,62.
std::array<ReportItem, 19> FixtureResults(const QString& estimate, const QString& level)
{
    // The prediction interval in the projection window's order: the total's
    // limits, then the unit value's.
    return {{{QStringLiteral("Valor Unitário"), {}},
             {QStringLiteral("Mínimo"), QStringLiteral("20,72")},
             {QStringLiteral("Médio"), QStringLiteral("23,15")},
             {QStringLiteral("Máximo"), QStringLiteral("25,58")},
             {QStringLiteral("Valor Total"), {}},
             {QStringLiteral("Mínimo"), QStringLiteral("2.072,41")},
             {QStringLiteral("Médio"), QStringLiteral("2.315,04")},
             {QStringLiteral("Máximo"), QStringLiteral("2.557,68")},
             {QStringLiteral("Intervalo Predição"), {}},
             {QStringLiteral("Mínimo"), QStringLiteral("1.590,00")},
             {QStringLiteral("Máximo"), QStringLiteral("3.040,00")},
             {QStringLiteral("Mínimo"), QStringLiteral("15,90")},
             {QStringLiteral("Máximo"), QStringLiteral("30,40")},
             {QStringLiteral("Campo de Arbítrio"), {}},
             {QStringLiteral("RL Mínimo"), QStringLiteral("19,68")},
             {QStringLiteral("RL Máximo"), QStringLiteral("26,62")},
             {QStringLiteral("Parâmetros"), {}},
             {QStringLiteral("Nível de Confiança"), level},
             {QStringLiteral("Estimativa pela"), estimate}}};
}

ProjectionReportInput FixtureInput()
{
    ProjectionReportInput input;
    input.modelName = QStringLiteral("Galpões 2024");
    input.creationDate = QStringLiteral("05/03/2024");
    input.description = QStringLiteral("Modelo de teste");
    input.regressors = FixtureRegressors();
    input.texts = FixtureTexts();
    input.results = FixtureResults();
    return input;
}

}  // namespace projectionreporttest
