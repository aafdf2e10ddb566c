// Every tab drawn offscreen in theme 4000 at 1400 × 900 and checked on the
// image: background, control placement, icons, captions and the disabled
// look; then a narrow window's scrolling.

#include "RibbonFixture.h"

#include "app/ThemePresets.h"
#include "support/ScreenshotFolder.h"
#include "shell/CommandRouter.h"
#include "kit/ribbon/RibbonBar.h"
#include "kit/ribbon/RibbonButton.h"
#include "kit/ribbon/RibbonGroup.h"
#include "kit/ribbon/RibbonPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QTabBar>
#include <QToolButton>

namespace {

// Compares channel by channel, the limit included, and ignores alpha. With a tolerance of 24, red
// 200 matches 224 but not 225.
bool Near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Gives the widget's place in the coordinates of ancestor, which must really be one of its
// parents, as mapTo requires.
QRect RectIn(const QWidget* widget, const QWidget* ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// Share of the rectangle's pixels that differ from the background.
double Coverage(const QImage& image, const QRect& rect, const QColor& background)
{
    // bottom() and right() of a QRect are its last row and column, so the loops include them: a 16
    // by 16 rectangle gives 256 pixels.
    int differ = 0;
    int total = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ++total;
            if (!Near(image.pixelColor(x, y), background, 24))
                ++differ;
        }
    // 64 differing pixels out of 256 give 0.25. An empty rectangle gives 0 instead of dividing by
    // zero.
    return total ? double(differ) / total : 0.0;
}

// Averages the HSV saturation from 0 to 1. Greys count as 0, so an icon drawn in grey scores lower
// than a coloured one.
double MeanSaturation(const QImage& image, const QRect& rect)
{
    double sum = 0;
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            sum += image.pixelColor(x, y).toHsv().saturationF();
            ++n;
        }
    return n ? sum / n : 0.0;
}

} // namespace

class RibbonScreenshots : public RibbonFixture
{
protected:
    void SetUp() override
    {
        RibbonFixture::SetUp();
        shell->Router().Execute(4000);
        // A child window whose frame runs bold: 32828 shows enabled.
        auto* child = new FakeChildFrame("child", &log);
        // Only 32828 gets a handler in the child; the test compares its enabled look with that of
        // 2042, which stays disabled.
        child->handlers.Handle(32828);
        frame->MdiArea()->setActiveSubWindow(frame->MdiArea()->addSubWindow(child));
        child->show();
        frame->resize(1400, 900);
        QCoreApplication::processEvents();
        // Comes last, once the child is active, so that the buttons are drawn in their final
        // state.
        shell->Router().UpdateAll();
    }

    // Switches to the tab and returns a picture of the whole ribbon, in the ribbon's own
    // coordinates.
    QImage Shoot(int index)
    {
        Ribbon().SetCurrentTab(index);
        // The page as it stands once the tab switch's fade has ended.
        if (QAbstractAnimation* fade = Ribbon().RunningAnimation())
            fade->setCurrentTime(fade->totalDuration());
        // processEvents does not deliver deferred deletions here, so they are sent explicitly;
        // otherwise what the fade leaves behind could still be in the picture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return Ribbon().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(RibbonScreenshots, EveryTabDrawnSoundly)
{
    const ThemePreset* preset = ThemePresets::Find(4000);
    ASSERT_NE(preset, nullptr);
    // An empty folder name means that no pictures are saved; the checks run either way.
    const QString dir = ScreenshotFolder();
    const QList<RibbonPage*> pages = Ribbon().Pages();
    for (int t = 0; t < pages.size(); ++t) {
        const QImage image = Shoot(t);
        RibbonPage* page = pages[t];
        SCOPED_TRACE(page->Caption().toStdString());
        if (!dir.isEmpty()) {
            EXPECT_TRUE(image.save(QStringLiteral("%1/ribbon_%2.png").arg(dir).arg(page->Id())));
        }
        const QRect imageRect = image.rect();
        std::vector<QRect> groups;
        for (RibbonGroup* g : page->Groups())
            groups.push_back(RectIn(g, &Ribbon()));

        // (a) Between the first two groups, or past the last one.
        const QRect first = groups.front();
        // Halfway across the gap: with a right edge at 199 and the next left edge at 202, the
        // point is 401 / 2 + 1 = 201. With a single group it lies 4 pixels past the edge.
        const QPoint outside = groups.size() > 1 ? QPoint((first.right() + groups[1].left()) / 2 + 1, first.center().y())
                                                 : QPoint(first.right() + 4, first.center().y());
        // If the sample point fell inside a group, the background check below would judge the
        // wrong colour.
        for (const QRect& g : groups)
            ASSERT_FALSE(g.contains(outside));
        EXPECT_TRUE(Near(image.pixelColor(outside), preset->ribbonBackground, 3))
            << image.pixelColor(outside).name().toStdString() << " vs "
            << preset->ribbonBackground.name().toStdString();

        for (std::size_t gi = 0; gi < groups.size(); ++gi) {
            RibbonGroup* group = page->Groups()[gi];
            const QRect groupRect = groups[gi];
            if (!imageRect.contains(groupRect))
                continue; // scrolled out of a narrow page; not the case at 1400
            // The group's own fill, taken one pixel inside its left edge at half height, serves as
            // the background for its icons.
            const QColor fill = image.pixelColor(groupRect.left() + 1, groupRect.center().y());
            std::vector<QRect> controls;
            for (const auto& c : group->Controls()) {
                const QRect r = RectIn(c.widget, &Ribbon());
                SCOPED_TRACE(c.widget->objectName().toStdString());
                // (b)
                EXPECT_TRUE(groupRect.contains(r));
                EXPECT_TRUE(imageRect.contains(r));
                // Each control is compared with those before it, so every pair in the group is
                // checked once.
                for (const QRect& other : controls)
                    EXPECT_FALSE(other.intersects(r));
                controls.push_back(r);
                // (c)
                if (auto* button = qobject_cast<RibbonButton*>(c.widget); button && !button->IconRect().isEmpty()) {
                    // The icon's rectangle is relative to its button and has to be moved into
                    // ribbon coordinates.
                    const QRect icon = button->IconRect().translated(r.topLeft());
                    // For a 32 by 32 icon, at least 205 of the 1024 pixels must differ from the
                    // fill, so a missing icon fails.
                    EXPECT_GE(Coverage(image, icon, fill), 0.20);
                }
            }
            // (d)
            const QRect caption = group->CaptionRect().translated(groupRect.topLeft());
            // The caption may have a colour of its own behind it, so the reference is taken inside
            // its rectangle and not from the group's fill.
            const QColor band = image.pixelColor(caption.left() + 1, caption.center().y());
            EXPECT_GT(Coverage(image, caption, band), 0.01) << group->Caption().toStdString();
        }

        // (e)
        if (page->Id() == 458) {
            auto* shrink = Control<RibbonButton>(2042);
            auto* bold = Control<RibbonButton>(32828);
            // Both states are confirmed first; with two enabled buttons the comparison of
            // saturation would mean nothing.
            ASSERT_FALSE(shrink->isEnabled());
            ASSERT_TRUE(bold->isEnabled());
            const double disabled = MeanSaturation(image, shrink->IconRect().translated(RectIn(shrink, &Ribbon()).topLeft()));
            const double enabled = MeanSaturation(image, bold->IconRect().translated(RectIn(bold, &Ribbon()).topLeft()));
            EXPECT_LT(disabled, enabled);
        }
    }
}

TEST_F(RibbonScreenshots, NarrowWindowScrollsTheEditPage)
{
    frame->resize(1000, 900);
    Ribbon().SetCurrentTab(1);
    QCoreApplication::processEvents();
    RibbonPage* page = Ribbon().Pages()[1];
    ASSERT_EQ(page->Id(), 458);
    ASSERT_LE(page->width(), 1000);
    EXPECT_TRUE(page->LeftArrow()->isVisible());
    EXPECT_TRUE(page->RightArrow()->isVisible());
    RibbonGroup* last = page->Groups().back();
    EXPECT_EQ(last->Caption(), "Localizar");
    // Before scrolling, the last group must run past the right edge, or the checks after the
    // clicks would prove nothing.
    EXPECT_GT(RectIn(last, page).right(), page->width());
    // Clicks until the arrow is disabled at the end of the page. The limit of 100 keeps an arrow
    // that never gets disabled from hanging the test.
    for (int i = 0; i < 100 && page->RightArrow()->isEnabled(); ++i)
        page->RightArrow()->click();
    const QRect r = RectIn(last, page);
    EXPECT_GE(r.left(), 0);
    // The right arrow covers the edge of the page, so the group has to end before it and not
    // merely inside the page.
    EXPECT_LE(r.right(), page->width() - page->RightArrow()->width());
    // Back to the start.
    for (int i = 0; i < 100 && page->LeftArrow()->isEnabled(); ++i)
        page->LeftArrow()->click();
    EXPECT_EQ(page->ScrollOffset(), 0);
}
