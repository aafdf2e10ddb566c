#pragma once

#include "kit/ribbon/RibbonGalleryItem.h"
#include "report/galleries/GalleryColors.h"

// A colour swatch; its identifier is the colour.
class CGalleryItemFontColor : public RibbonGalleryItem
{
public:
    // Tool tip from our colour names; the set's item size; both margins.
    CGalleryItemFontColor(ColorRef color, int toolTipStringId);
    // Caption and tool tip `text`; 17 wide, 13 high plus 2 per margin.
    CGalleryItemFontColor(ColorRef color, const QString& text, bool topMargin, bool bottomMargin);

    ColorRef Color() const { return static_cast<ColorRef>(Id()); }
    bool TopMargin() const { return m_top; }
    bool BottomMargin() const { return m_bottom; }

    void Paint(QPainter& painter, const QRect& rect, const RibbonGalleryItemState& state) override;

private:
    bool m_top;
    bool m_bottom;
};
