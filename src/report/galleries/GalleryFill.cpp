/*
 * Fills the galleries with their labels and items. Each filler makes the items and moves them into
 * the list it is given, which then owns them. None of them empties the list first, so filling the
 * same gallery again without clearing it doubles its content. The identifiers given here carry
 * meaning: a colour, a font size or a theme number, which the items or the code handling a choice
 * can use directly.
 */
#include "report/galleries/GalleryFill.h"

#include "kit/ribbon/RibbonGalleryItems.h"
#include "report/galleries/CGalleryItemFontColor.h"
#include "report/galleries/CGalleryItemFontFace.h"
#include "report/galleries/CGalleryItemTable.h"
#include "report/galleries/CGalleryItemTableLabel.h"
#include "report/galleries/CGalleryItemThemeColors.h"
#include "report/galleries/CGalleryItemThemeFonts.h"
#include "report/galleries/GalleryColors.h"

#include <QFontDatabase>

#include <memory>

const QStringList& InstalledFontFamilies()
{
    // Filled by the first call, which needs the application object to exist, and kept from then
    // on: a font installed later does not show up until the program restarts.
    static const QStringList families = QFontDatabase::families();
    return families;
}

void FillFontFaceGallery(RibbonGalleryItems& items)
{
    FillFontFaceGallery(items, InstalledFontFamilies());
}

void FillFontFaceGallery(RibbonGalleryItems& items, const QStringList& families)
{
    // Taken before the label is added, so recentAt is the label's own index and recentAt + 1 the
    // place right under it, even when the list already had items.
    const int recentAt = items.Count();
    items.AddLabel(QStringLiteral("Recently Used Fonts"));
    items.AddLabel(QStringLiteral("All Fonts"));
    for (const QString& family : families) {
        // Exact comparison: "arial" is not among the recently used.
        if (family == QLatin1String("Arial") || family == QLatin1String("Tahoma"))
            items.Insert(recentAt + 1, std::make_unique<CGalleryItemFontFace>(family));
        // Runs for Arial and Tahoma too, which therefore appear under both labels as separate
        // items.
        items.Add(std::make_unique<CGalleryItemFontFace>(family));
    }
}

void FillHighlightColorGallery(RibbonGalleryItems& items)
{
    struct Swatch
    {
        ColorRef color;
        int name;
    };
    static constexpr Swatch kSwatches[] = {
        {Rgb(255, 255, 0), 9926}, {Rgb(0, 255, 0), 9927},     {Rgb(0, 255, 255), 9928},
        {Rgb(255, 0, 255), 9924}, {Rgb(0, 0, 255), 9913},     {Rgb(255, 0, 0), 9916},
        {Rgb(0, 0, 128), 9905},   {Rgb(0, 128, 128), 9912},   {Rgb(0, 128, 0), 9911},
        {Rgb(128, 0, 128), 9922}, {Rgb(128, 0, 0), 9908},     {Rgb(128, 128, 0), 9910},
        {Rgb(128, 128, 128), 9915}, {Rgb(192, 192, 192), 9931}, {Rgb(0, 0, 0), 9900},
    };
    // The int argument selects the constructor that looks up a tool tip and sets no size of its
    // own.
    for (const Swatch& s : kSwatches)
        items.Add(std::make_unique<CGalleryItemFontColor>(s.color, s.name));
}

void AddStandardColorItems(RibbonGalleryItems& items)
{
    struct Named
    {
        ColorRef color;
        const char* name;
    };
    static constexpr Named kColors[] = {
        {Rgb(192, 0, 0), "Vermelho-escuro"}, {Rgb(255, 0, 0), "Vermelho"},   {Rgb(255, 192, 0), "Laranja"},
        {Rgb(255, 255, 0), "Amarelo"},       {Rgb(146, 208, 80), "Verde-claro"}, {Rgb(0, 176, 80), "Verde"},
        {Rgb(0, 176, 240), "Azul-claro"},    {Rgb(0, 112, 192), "Azul"},     {Rgb(0, 32, 96), "Azul-escuro"},
        {Rgb(112, 48, 160), "Roxo"},
    };
    for (const Named& c : kColors)
        items.Add(std::make_unique<CGalleryItemFontColor>(c.color, QString::fromUtf8(c.name), true, true));
}

void AddThemeColorItems(RibbonGalleryItems& items, int theme)
{
    // Position runs inside row, so the ten colours of one shade are neighbours in the list and the
    // gallery has to show ten to a line for the columns to line up.
    for (int row = 0; row < kTintRows; ++row)
        for (int position = 0; position < kThemeColorCount; ++position) {
            const int tint = ThemeTint(row, position);
            const ColorRef color = Tint(ThemeColor(theme, position), tint);
            // Set 0, row 2, position 4 has tint 60 and becomes "Azul, Ênfase 1, Mais claro 60%";
            // in set 2, which has no name there, the caption starts at "Ênfase 1".
            QString caption = ThemeColorName(theme, position);
            if (!caption.isEmpty())
                caption += QStringLiteral(", ");
            caption += StandardColorName(position);
            // The words carry the sign, so the number is shown without it.
            if (tint != 0)
                caption += QStringLiteral(", %1 %2%").arg(tint < 0 ? QStringLiteral("Mais escuro") : QStringLiteral("Mais claro"))
                               .arg(qAbs(tint));
            // Row 0 has both margins and stands apart. Row 1 has just the top one, rows 2 to 4
            // none and row 5 the bottom one, so rows 1 to 5 join into one strip per colour.
            items.Add(std::make_unique<CGalleryItemFontColor>(color, caption, row < 2, row == 0 || row == 5));
        }
}

void FillFontColorGallery(RibbonGalleryItems& items, int theme)
{
    items.AddLabel(QStringLiteral("Cores do tema"));
    AddThemeColorItems(items, theme);
    items.AddLabel(QStringLiteral("Cores padrão"));
    AddStandardColorItems(items);
}

void FillFontSizeGallery(RibbonGalleryItems& items)
{
    // The size itself is the identifier.
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        items.Add(std::make_unique<RibbonGalleryItem>(size, QString::number(size)));
}

void FillTableGallery(RibbonGalleryItems& items)
{
    // Must come first in an empty list: TableSelectionOf takes index 0 as the label and counts
    // cells from 1. The cell with identifier 0 thus sits at index 1.
    items.Add(std::make_unique<CGalleryItemTableLabel>());
    for (int i = 0; i < 80; ++i)
        items.Add(std::make_unique<CGalleryItemTable>(i));
}

void FillThemeColorsGallery(RibbonGalleryItems& items)
{
    items.AddLabel(QStringLiteral("Internos"));
    for (int theme = 0; theme < kThemeCount; ++theme)
        items.Add(std::make_unique<CGalleryItemThemeColors>(theme, ThemeName(theme)));
}

void FillThemeFontsGallery(RibbonGalleryItems& items)
{
    items.AddLabel(QStringLiteral("Internos"));
    for (int theme = 0; theme < kThemeCount; ++theme)
        items.Add(std::make_unique<CGalleryItemThemeFonts>(theme, ThemeFontSetName(theme)));
}
