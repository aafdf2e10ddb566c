#pragma once

#include <QString>

#include <array>
#include <vector>

class QLocale;
class QTextDocument;

// One line of the projection window's grids: its caption and its value as
// the grid shows it.
struct ReportItem
{
    QString caption;
    QString value;
};

// What the projection report records: the model's identification, the values
// entered for the item to be valued and the result grid's 19 items (0 "Valor
// Unitário" … 16 "Parâmetros", 17 "Nível de Confiança", 18 "Estimativa pela").
struct ProjectionReportInput
{
    QString modelName;
    QString creationDate;  // day/month/year, as the model record keeps it
    QString description;
    std::vector<ReportItem> regressors;
    std::vector<ReportItem> texts;
    std::array<ReportItem, 19> results;
};

// The model's reference date in the locale's long form, read from a
// "dd/mm/yyyy" text: the digits starting at characters 0, 3 and 6, each up to
// the first non-digit. Empty when the text is too short, a number is missing
// or the numbers are no date (years before 1601 included, which the long
// date formats of the platform never took).
QString ProjectionReportDate(const QString& creationDate, const QLocale& locale);

// Types the report into an empty document as a rich-edit control would take
// it: Arial 10 pt black, headings bold and underlined, the values as bulleted
// lists with tab stops at 283 and 3968 twips. Only the first nvTexto text items
// are written. The dates use the default locale.
void ComposeProjectionReport(const ProjectionReportInput& input, int nvTexto, QTextDocument& document);
