#include "document/rna/RunDialogLayout.h"

#include "chart/CVexChart.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRect>
#include <QVBoxLayout>

namespace RunDialogLayout {

Buttons AddRunButtons(QWidget* dialog, QVBoxLayout* column)
{
    Buttons out;
    out.progress = new QProgressBar(dialog);
    // Empty until a run starts: a range of 0 to 0 would be Qt's busy bar.
    out.progress->setRange(0, 1);
    out.progress->setValue(0);
    column->addWidget(out.progress);
    auto* buttons = new QHBoxLayout;
    out.start = new QPushButton(QStringLiteral("Iniciar"), dialog);
    out.close = new QPushButton(QStringLiteral("Fechar"), dialog);
    buttons->addWidget(out.start);
    buttons->addWidget(out.close);
    column->addLayout(buttons);
    return out;
}

Display AddRunDisplay(QWidget* dialog, QHBoxLayout* row)
{
    Display out;
    auto* right = new QVBoxLayout;
    // The chart keeps its command bar at the top of its host.
    auto* host = new QWidget(dialog);
    host->setFixedSize(460, 300);
    out.chart = new CVexChart;
    out.chart->Create(host, QRect(0, 44, 460, 256), 1079);
    right->addWidget(host);
    out.text = new QPlainTextEdit(dialog);
    out.text->setReadOnly(true);
    out.text->setMinimumHeight(160);
    right->addWidget(out.text);
    row->addLayout(right);
    return out;
}

}  // namespace RunDialogLayout
