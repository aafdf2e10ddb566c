#pragma once

// How the projection form reads the cells of its data grid: the same rule for
// the panes it fills and for the run's inputs, so that an item shows what the
// projection computed with.

#include <QVariant>

#include <string>

namespace projection_cells {

// Whether a cell holds a number (not a text that reads as one).
bool IsNumber(const QVariant& cell);

// A cell as a number: a number as it is, a text read in the user's format,
// anything else 0.
double ValueOf(const QVariant& cell);

// A number with the given decimals in the user's format.
std::wstring NumberText(double value, int decimals);

// A cell as text: a number shown with the variable's decimals.
std::wstring CellText(const QVariant& cell, int decimals);

} // namespace projection_cells
