#pragma once

#include <QIcon>

#include <vector>

// The 22 images, 16 x 16, of the micronumerosity grid by index: 0 to 6 the
// seven variable classifications, 8 and 14 column header marks, 9 a page
// (the detail button), 11 a green tick (enough data for every value), 12 a
// red exclamation mark (micronumerosity). Drawn from the program's variable
// strip, but for the page and the exclamation mark.
std::vector<QIcon> MicronumerosityIcons();
