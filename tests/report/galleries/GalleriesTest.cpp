// The editor's galleries: contents of each item set, the shades of the
// theme colours, and what the table and colour items draw.

#include "kit/ribbon/RibbonGallery.h"
#include "kit/ribbon/RibbonGalleryItem.h"
#include "kit/ribbon/RibbonGalleryItems.h"
#include "report/galleries/CGalleryItemFontColor.h"
#include "report/galleries/CGalleryItemTableLabel.h"
#include "report/galleries/GalleryColors.h"
#include "report/galleries/GalleryFill.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

namespace {

// Collects the captions in index order. Headings are items too, so the expected lists below must
// include them.
QStringList Captions(const RibbonGalleryItems& items)
{
    QStringList out;
    for (int i = 0; i < items.Count(); ++i)
        out << items.At(i)->Caption();
    return out;
}

// Colour items carry their colour as the item id, so casting the id back to ColorRef gives the
// swatch colour. Comparing the whole list checks count, order and values at once.
std::vector<ColorRef> Ids(const RibbonGalleryItems& items)
{
    std::vector<ColorRef> out;
    for (int i = 0; i < items.Count(); ++i)
        out.push_back(static_cast<ColorRef>(items.At(i)->Id()));
    return out;
}

} // namespace

// The steps are uneven: by one up to 12, by two from there to 28, then 36, 48 and 72.
TEST(FontSizeGallery, SixteenSizesWithoutThirtyToThirtyFour)
{
    RibbonGalleryItems items;
    FillFontSizeGallery(items);
    EXPECT_EQ(Captions(items), (QStringList{"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                                            "26", "28", "36", "48", "72"}));
}

TEST(FontFaceGallery, ArialAndTahomaAlsoUnderRecentlyUsedComparedExactly)
{
    RibbonGalleryItems items;
    // The lower-case "arial" is there to prove that case matters: it appears under "All Fonts" but
    // not under the recent heading. The recent entries also keep their own order, Tahoma before
    // Arial, whatever the order of the input.
    FillFontFaceGallery(items, {"Arial", "Courier", "Tahoma", "arial"});
    EXPECT_EQ(Captions(items), (QStringList{"Recently Used Fonts", "Tahoma", "Arial", "All Fonts", "Arial",
                                            "Courier", "Tahoma", "arial"}));
    std::vector<bool> labels;
    for (int i = 0; i < items.Count(); ++i)
        labels.push_back(items.At(i)->IsLabel());
    // The headings sit at 0 and 3. The second one moves if the number of recent fonts changes.
    EXPECT_EQ(labels, (std::vector<bool>{true, false, false, true, false, false, false, false}));
}

TEST(HighlightGallery, FifteenColoursInOrder)
{
    RibbonGalleryItems items;
    FillHighlightColorGallery(items);
    // COLORREF values 0x00BBGGRR of yellow, bright green, turquoise, pink,
    // blue, red, dark blue, teal, green, violet, dark red, dark yellow, two
    // greys and black.
    const std::vector<ColorRef> expected{0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF00FF, 0xFF0000,
                                         0x0000FF, 0x800000, 0x808000, 0x008000, 0x800080,
                                         0x000080, 0x008080, 0x808080, 0xC0C0C0, 0x000000};
    // The red byte is the lowest, so 0xFF0000 at index 4 is blue and 0x0000FF at index 5 is red.
    EXPECT_EQ(Ids(items), expected);
    for (int i = 0; i < items.Count(); ++i)
        EXPECT_FALSE(items.At(i)->ToolTip().isEmpty()) << i;
    EXPECT_EQ(items.At(0)->ToolTip(), "Amarelo");
    EXPECT_EQ(items.At(14)->ToolTip(), "Preto");
}

TEST(StandardColours, TenNamesAndColours)
{
    RibbonGalleryItems items;
    AddStandardColorItems(items);
    EXPECT_EQ(Captions(items), (QStringList{"Vermelho-escuro", "Vermelho", "Laranja", "Amarelo", "Verde-claro",
                                            "Verde", "Azul-claro", "Azul", "Azul-escuro", "Roxo"}));
    // Same byte order as above: 0x00C0FF under "Laranja" is red 255, green 192, blue 0.
    EXPECT_EQ(Ids(items), (std::vector<ColorRef>{0x0000C0, 0x0000FF, 0x00C0FF, 0x00FFFF, 0x50D092, 0x50B000,
                                                 0xF0B000, 0xC07000, 0x602000, 0xA03070}));
    EXPECT_EQ(items.At(0)->OwnSize(), QSize(17, 17));
}

TEST(ThemeColours, SixtySwatchesRowZeroPureNoNamesBeyondBlack)
{
    RibbonGalleryItems items;
    // The second argument picks the theme and follows the ids of the colour theme gallery: 1 is
    // "Tons de cinza", 0 is "Office".
    AddThemeColorItems(items, 1);
    // Six rows of ten swatches, stored row by row, so row r and column p are found at r * 10 + p.
    // The count is asserted because the lines below index up to 59.
    ASSERT_EQ(items.Count(), 60);
    // "Tons de cinza" as listed.
    const std::vector<ColorRef> row0{Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(248, 248, 248), Rgb(0, 0, 0),
                                     Rgb(221, 221, 221), Rgb(178, 178, 178), Rgb(150, 150, 150),
                                     Rgb(128, 128, 128), Rgb(95, 95, 95), Rgb(77, 77, 77)};
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(static_cast<ColorRef>(items.At(p)->Id()), row0[static_cast<std::size_t>(p)]) << p;
    const QStringList standard{"Plano de fundo 1", "Texto 1", "Plano de fundo 2", "Texto 2", "Ênfase 1",
                               "Ênfase 2",         "Ênfase 3", "Ênfase 4",       "Ênfase 5", "Ênfase 6"};
    // Starts at column 2 because the first two columns may put a colour name in front, as in
    // "Preto, Texto 1". Column 3 is just as black in row 0, yet its caption has to begin with
    // "Texto 2".
    for (int r = 0; r < 6; ++r)
        for (int p = 2; p < 10; ++p)
            EXPECT_TRUE(items.At(r * 10 + p)->Caption().startsWith(standard[p])) << r << "," << p;
    // Index 13 is row 1, column 3. Its caption joins the column's name and the shade of the row.
    EXPECT_EQ(items.At(13)->Caption(), "Texto 2, Mais claro 80%");
    EXPECT_EQ(items.At(1)->Caption(), "Preto, Texto 1");
}

TEST(ThemeColours, OfficeCaptionsAndMargins)
{
    RibbonGalleryItems items;
    AddThemeColorItems(items, 0);
    EXPECT_EQ(items.At(0)->Caption(), "Branco, Plano de fundo 1");
    // Index 10 is row 1, column 0. In the Office theme the colour name comes first, then the
    // column name, then the shade.
    EXPECT_EQ(items.At(10)->Caption(), "Branco, Plano de fundo 1, Mais escuro 5%");
    EXPECT_EQ(items.At(3)->Caption(), "Azul-escuro, Texto 2");
    // Index 52 is row 5, column 2, so the colour name goes down to the last row here, unlike in
    // "Tons de cinza".
    EXPECT_EQ(items.At(52)->Caption(), "Castanho-claro, Plano de fundo 2, Mais escuro 90%");
    // Top margin for rows 0 and 1, bottom margin for rows 0 and 5.
    EXPECT_EQ(items.At(0)->OwnSize(), QSize(17, 17));
    // The heights fit 13 pixels plus 2 for each margin: row 0 has both (17), rows 1 and 5 have one
    // (15), row 2 has none (13).
    EXPECT_EQ(items.At(10)->OwnSize(), QSize(17, 15));
    EXPECT_EQ(items.At(20)->OwnSize(), QSize(17, 13));
    EXPECT_EQ(items.At(50)->OwnSize(), QSize(17, 15));
}

TEST(Tint, LightnessRuleOnMidGrey)
{
    // Pure blue has lightness (1 + 0) / 2 = 0.5.
    const ColorRef blue = Rgb(0, 0, 255);
    // A negative percentage scales the lightness down, 0.5 * (1 - 0.9) = 0.05. A positive one
    // moves it towards white, 0.5 + 0.5 * 0.8 = 0.9. The tolerance covers rounding to 8-bit
    // channels.
    EXPECT_NEAR(ToQColor(Tint(blue, -90)).lightnessF(), 0.05, 0.005);
    EXPECT_NEAR(ToQColor(Tint(blue, 80)).lightnessF(), 0.9, 0.005);
    // Zero must give back the very same value, with no rounding from a trip through HSL.
    EXPECT_EQ(Tint(blue, 0), blue);
    // Hue kept: 0.9 lightness, full saturation: (204, 204, 255).
    const QColor light = ToQColor(Lighten(blue, 80));
    // At lightness 0.9 and full saturation the channels lie 0.1 either side: 0.8 * 255 = 204 for
    // red and green, 255 for blue.
    EXPECT_NEAR(light.red(), 204, 1);
    EXPECT_NEAR(light.blue(), 255, 1);
    // White darkened 5 %: lightness 0.95 of grey, 242.
    EXPECT_NEAR(ToQColor(Darken(Rgb(255, 255, 255), -5)).red(), 242, 1);
}

TEST(ThemeGalleries, BuiltInAndEightSets)
{
    RibbonGalleryItems colors;
    FillThemeColorsGallery(colors);
    EXPECT_EQ(Captions(colors), (QStringList{"Internos", "Office", "Tons de cinza", "Apex", "Aspect", "Civic",
                                             "Concourse", "Currency", "Deluxe"}));
    RibbonGalleryItems fonts;
    FillThemeFontsGallery(fonts);
    EXPECT_EQ(Captions(fonts), (QStringList{"Internos", "Office", "Apex", "Aspect", "Civic", "Concourse",
                                            "Currency", "Deluxe", "Equity"}));
    // Index 0 is the heading, so ids run from 0 at index 1. The lists differ after "Office", so an
    // id does not mean the same theme in both: id 1 is "Tons de cinza" for colours and "Apex" for
    // fonts.
    for (int i = 1; i < 9; ++i) {
        EXPECT_EQ(colors.At(i)->Id(), i - 1);
        EXPECT_EQ(fonts.At(i)->Id(), i - 1);
    }
}

// Shows a real gallery over the table items, so the tests can select an index and read the result
// from the painted pixels.
class TableGalleryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        items.SetItemSize(QSize(19, 19));
        items.SetClipItems(false);
        FillTableGallery(items);
        gallery = std::make_unique<RibbonGallery>(&items, nullptr);
        gallery->SetShowScrollBar(false);
        // The width is exactly ten cells of 19 pixels. A scroll bar would take part of it and
        // break the ten-column grid, so it is switched off above.
        gallery->SetPreferredSize(QSize(190, 175));
        gallery->show();
    }

    bool CellLit(const QImage& image, int index) const
    {
        // The outer frame pixel of a lit cell is the highlight frame colour.
        const QRect r = gallery->ItemRect(index);
        return image.pixelColor(r.topLeft()) == QColor(239, 72, 16);
    }

    RibbonGalleryItems items;
    // Declared after the items it points to, so it is destroyed before them.
    std::unique_ptr<RibbonGallery> gallery;
};

TEST_F(TableGalleryTest, LabelAndEightyCells)
{
    // The label takes index 0, so cells run from index 1 to 80 while their ids run from 0 to 79.
    ASSERT_EQ(items.Count(), 81);
    EXPECT_TRUE(items.At(0)->IsLabel());
    for (int i = 1; i <= 80; ++i)
        EXPECT_EQ(items.At(i)->Id(), i - 1);
}

TEST_F(TableGalleryTest, HoveringThirteenthLightsTwoByThree)
{
    // Guards the row and column arithmetic below, which holds only with ten cells to a row.
    ASSERT_EQ(gallery->viewport()->width(), 190);
    // Selecting stands in for hovering. Index 13 is (13 - 1) / 10 + 1 = row 2 and (13 - 1) % 10 +
    // 1 = column 3.
    gallery->SetSelectedIndex(13);
    const QImage image = gallery->viewport()->grab().toImage();
    // The cast relies on the fill putting the label at index 0. Its caption and counts are read
    // after the grab, so painting has already happened.
    auto* label = static_cast<CGalleryItemTableLabel*>(items.At(0));
    EXPECT_EQ(label->Caption(), "Tabela 2x3");
    EXPECT_EQ(label->SelectedRow(), 2);
    EXPECT_EQ(label->SelectedColumn(), 3);
    for (int i = 1; i <= 80; ++i) {
        const int column = (i - 1) % 10 + 1;
        const int row = (i - 1) / 10 + 1;
        // The lit area is the rectangle from the first cell to the hovered one, six cells here.
        // Cell 4 is in row 1 but past column 3, so it stays dark.
        EXPECT_EQ(CellLit(image, i), row <= 2 && column <= 3) << "cell " << i;
    }
}

TEST_F(TableGalleryTest, NothingHoveredInsertsTable)
{
    // An index of -1 means no selection, so the label returns to its prompt.
    gallery->SetSelectedIndex(-1);
    const QImage image = gallery->viewport()->grab().toImage();
    EXPECT_EQ(items.At(0)->Caption(), "Inserir Tabela");
    for (int i = 1; i <= 80; ++i)
        EXPECT_FALSE(CellLit(image, i)) << "cell " << i;
}

TEST(FontColorItem, FramesBySelectionAndCheck)
{
    CGalleryItemFontColor item(Rgb(0, 0, 255), QStringLiteral("Blue"), true, true);
    // Paints on a fresh white image each time, so a pixel the item leaves alone reads as white and
    // no frame carries over from an earlier state.
    auto draw = [&item](bool selected, bool checked) {
        QImage image(17, 17, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        RibbonGalleryItemState state;
        state.selected = selected;
        state.checked = checked;
        item.Paint(painter, QRect(0, 0, 17, 17), state);
        return image;
    };
    // Swatch inset 2 on every side with both margins: corner at (2, 2).
    EXPECT_EQ(draw(false, false).pixelColor(2, 2), QColor(197, 197, 197));
    EXPECT_EQ(draw(false, false).pixelColor(8, 8), QColor(0, 0, 255));
    EXPECT_EQ(draw(true, false).pixelColor(2, 2), QColor(242, 148, 54));
    EXPECT_EQ(draw(false, true).pixelColor(2, 2), QColor(239, 72, 16));
    // A checked item has a second frame inside the outer one, so the pixel at (3, 3) is no longer
    // the swatch colour.
    EXPECT_EQ(draw(false, true).pixelColor(3, 3), QColor(255, 226, 148));
    EXPECT_EQ(draw(false, false).pixelColor(1, 8), QColor(Qt::white));
}
