/*
 * Turns the chart library's save, print and error questions into requests to Prompt(), so the
 * prompt installed at startup answers them.
 */
#include "app/program/ProgramChartPrompts.h"

#include "shell/UserPrompt.h"

#include <QDialog>
#include <QPrintDialog>
#include <QStringList>

QString ProgramChartPrompts::AskSavePath(QWidget*, const QString& title, const QString& suggested,
                                         const QString& filter, const QString& defaultSuffix)
{
    // A filter such as "A (*.a);;B (*.b)" becomes two entries. The first goes into SaveRequest
    // with the suffix; the full list is set afterwards so that both can be chosen.
    const QStringList filters = filter.split(QStringLiteral(";;"));
    UserPrompt::FileRequest request = UserPrompt::SaveRequest(filters.value(0), defaultSuffix, suggested);
    request.nameFilters = filters;
    request.title = title;
    return Prompt().SaveFile(request).path;
}

bool ProgramChartPrompts::AskPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return Prompt().RunDialog(dialog) == QDialog::Accepted;
}

void ProgramChartPrompts::ShowError(QWidget*, const QString& text)
{
    Prompt().Message(text, UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
}
