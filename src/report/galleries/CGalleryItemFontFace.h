#pragma once

#include "kit/ribbon/RibbonGalleryItem.h"

// A font family, its name drawn in that font.
class CGalleryItemFontFace : public RibbonGalleryItem
{
public:
    explicit CGalleryItemFontFace(const QString& faceName);

    void Paint(QPainter& painter, const QRect& rect, const RibbonGalleryItemState& state) override;
};
