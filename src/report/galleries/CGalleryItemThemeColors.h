#pragma once

#include "kit/ribbon/RibbonGalleryItem.h"

// A theme colour set: eight swatches of its colours and its name.
class CGalleryItemThemeColors : public RibbonGalleryItem
{
public:
    CGalleryItemThemeColors(int theme, const QString& name);

    void Paint(QPainter& painter, const QRect& rect, const RibbonGalleryItemState& state) override;
};
