#pragma once

class CVexChart;
class QHBoxLayout;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The parts the bagging and pruning dialogs lay out alike.
namespace RunDialogLayout {

struct Buttons {
    QProgressBar* progress = nullptr;
    QPushButton* start = nullptr;
    QPushButton* close = nullptr;
};

// The foot of the left column: a busy bar above "Iniciar" and "Fechar". The
// dialog connects the buttons.
Buttons AddRunButtons(QWidget* dialog, QVBoxLayout* column);

struct Display {
    CVexChart* chart = nullptr;
    QPlainTextEdit* text = nullptr;
};

// The right column, added to row: the chart, below its command bar at the
// top of a fixed host, and the read-only listing under it. The chart is
// created empty; the dialog gives it its title and series.
Display AddRunDisplay(QWidget* dialog, QHBoxLayout* row);

}  // namespace RunDialogLayout
