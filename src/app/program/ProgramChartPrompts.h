#pragma once

#include "chart/VexChartPrompts.h"

// The chart library's questions asked through the program's prompt, so that
// a chart picture's save dialog is built like every other save dialog of the
// program (its default suffix, its overwrite question) and a script can
// answer it.
class ProgramChartPrompts final : public VexChartPrompts
{
public:
    QString AskSavePath(QWidget* parent, const QString& title, const QString& suggested, const QString& filter,
                        const QString& defaultSuffix) override;
    bool AskPrinter(QWidget* parent, QPrinter& printer) override;
    void ShowError(QWidget* parent, const QString& text) override;
};
