#pragma once

#include <QIcon>

// The 16 x 16 icons of the variables list and the data grids by strip index (0 to 21): the
// classification marks, the column header marks and the four grade marks.
// An index outside the strip gives a null icon.
QIcon VariableIcon(int index);
