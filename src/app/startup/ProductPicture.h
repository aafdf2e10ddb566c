#pragma once

#include <QPixmap>

// The product's pictures, drawn rather than shipped: the splash (442 x 281)
// and the About box's side picture.
namespace ProductPicture {
QPixmap Splash();
QPixmap About();
} // namespace ProductPicture
