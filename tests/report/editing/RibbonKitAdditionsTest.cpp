// What the ribbon kit gained for the report view: item sets kept by id, a
// combo that shows its command's text and a colour button that shows its
// command's colour.

#include "kit/ribbon/RibbonColorButton.h"
#include "kit/ribbon/RibbonComboGallery.h"
#include "kit/ribbon/RibbonGalleryItems.h"
#include "kit/ribbon/RibbonRegistry.h"
#include "shell/CmdUi.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>

#include <memory>

namespace {

int PixelsOf(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                ++count;
    return count;
}

} // namespace

TEST(RibbonKitAdditions, ItemSetsByIdUntilDestroyed)
{
    auto items = std::make_unique<RibbonGalleryItems>(499);
    RibbonRegistry::RegisterItems(499, items.get());
    EXPECT_EQ(RibbonRegistry::Items(499), items.get());
    EXPECT_EQ(RibbonRegistry::Items(500), nullptr);
    items.reset();
    EXPECT_EQ(RibbonRegistry::Items(499), nullptr);
}

TEST(RibbonKitAdditions, ComboShowsTheUpdatesTextUnlessFocused)
{
    QAction action(QStringLiteral("Fonte"));
    RibbonGalleryItems items(2020);
    QWidget window;
    auto* combo = new RibbonComboGallery(&action, &items, QSize(100, 100), &window);
    window.show();
    EXPECT_EQ(combo->currentText(), QString());
    CmdUi(6035, &action).SetText(QStringLiteral("Verdana"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Verdana"));

    QApplication::setActiveWindow(&window);
    combo->setFocus();
    ASSERT_TRUE(combo->hasFocus());
    CmdUi(6035, &action).SetText(QStringLiteral("Georgia"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Verdana"));
}

TEST(RibbonKitAdditions, ColourButtonDrawsTheUpdatesColour)
{
    QAction action(QStringLiteral("Cor"));
    RibbonColorButton button(Qt::black);
    button.setDefaultAction(&action);
    button.resize(button.sizeHint());
    const QColor blue(0, 112, 192);
    EXPECT_EQ(PixelsOf(button.grab().toImage(), blue), 0);

    CmdUi(6037, &action).SetColor(blue);
    EXPECT_EQ(button.Color(), blue);
    // The bar under the icon: 16 px wide (at least), 4 px high.
    EXPECT_GE(PixelsOf(button.grab().toImage(), blue), 16 * 4);
}
