#pragma once

#include <QPixmap>

// The model property sheet's own drawings.

// The page-header strip, 48 x 48 each: 0 the maker's emblem, 1 a plus sign,
// 2 binoculars, 3 a padlock; any other index gives the emblem.
QPixmap ModelSheetHeaderImage(int index);
// The tall picture along the identification page's left side.
QPixmap ModelSheetSidePicture();
