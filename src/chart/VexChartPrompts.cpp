/*
 * Runs the chart's questions as modal Qt dialogs on the stack, so each call returns only after the
 * user has answered. Cancelling comes back as an empty path or false.
 */
#include "chart/VexChartPrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

VexChartPrompts::~VexChartPrompts() = default;

QString VexChartPrompts::AskSavePath(QWidget* parent, const QString& title, const QString& suggested,
                                     const QString& filter, const QString& defaultSuffix)
{
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog applies the suffix before it asks about replacing.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Sets the suffix for the filter shown first; the handler below runs only once the user picks
    // a filter.
    dialog.setDefaultSuffix(defaultSuffix);
    // The suffix follows the kind of picture the user picks ("*.bmp").
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& chosen) {
        // "Imagem BMP (*.bmp)" is cut after "*." to "bmp)", then at the bracket to "bmp". A filter
        // without "*." keeps the previous suffix.
        const qsizetype star = chosen.indexOf(QStringLiteral("*."));
        if (star >= 0)
            dialog.setDefaultSuffix(chosen.mid(star + 2).section(QLatin1Char(')'), 0, 0));
    });
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

bool VexChartPrompts::AskPrinter(QWidget* parent, QPrinter& printer)
{
    // The dialog works on the caller's printer, so accepted settings are there on return.
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void VexChartPrompts::ShowError(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, QString(), text);
}
