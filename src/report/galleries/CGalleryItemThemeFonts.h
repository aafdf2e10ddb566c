#pragma once

#include "kit/ribbon/RibbonGalleryItem.h"

// A theme font set: a sample box of its heading and body fonts and their names.
class CGalleryItemThemeFonts : public RibbonGalleryItem
{
public:
    CGalleryItemThemeFonts(int theme, const QString& name);

    void Paint(QPainter& painter, const QRect& rect, const RibbonGalleryItemState& state) override;
};
