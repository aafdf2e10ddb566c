#pragma once
// What the chart's command bar asks of the user. The default asks through
// QFileDialog, QPrintDialog and QMessageBox; the program (or a test) may plug
// in its own.
#include "VexChart_export.h"

#include <QString>

class QPrinter;
class QWidget;

class VEXCHART_EXPORT VexChartPrompts {
public:
    virtual ~VexChartPrompts();
    // The path to save to, or an empty string when the user cancels. The
    // dialog adds defaultSuffix (without its dot) to a name typed without
    // one, so that its overwrite question names the file that is written;
    // the caller uses the path as it is.
    virtual QString AskSavePath(QWidget* parent, const QString& title, const QString& suggested,
                                const QString& filter, const QString& defaultSuffix);
    // Sets the printer up; false when the user cancels.
    virtual bool AskPrinter(QWidget* parent, QPrinter& printer);
    virtual void ShowError(QWidget* parent, const QString& text);
};
