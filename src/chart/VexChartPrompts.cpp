#include "chart/VexChartPrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

VexChartPrompts::~VexChartPrompts() = default;

QString VexChartPrompts::AskSavePath(QWidget* parent, const QString& title, const QString& suggested,
                                     const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

bool VexChartPrompts::AskPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void VexChartPrompts::ShowError(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, QString(), text);
}
