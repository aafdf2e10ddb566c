/*
 * Checks that every theme preset can be read, first from its colours alone and then on a live
 * ribbon. The contrast formula is tested against known ratios, because the other tests rest on it.
 * Each preset's text and background pairs must then reach 4.5, the usual accessibility minimum for
 * normal text. Last, each theme is applied through its command and the palettes of the disabled
 * ribbon buttons are compared with their enabled colours.
 */
#include "../ribbon/RibbonFixture.h"

#include "app/ThemePresets.h"
#include "kit/ribbon/RibbonBar.h"
#include "kit/ribbon/RibbonButton.h"
#include "kit/ribbon/RibbonGroup.h"
#include "kit/ribbon/RibbonPage.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"

#include <QAction>
#include <QApplication>
#include <QTabBar>

namespace {

using Usability = RibbonFixture;

// One text colour and the background it is drawn on, as a row of the table in the contrast test.
struct Surface
{
    // Printed when the check fails, to tell which pair of the theme is too faint.
    const char* what;
    QColor text;
    QColor background;
};

} // namespace

TEST(ThemeContrast, ReferenceRatiosOfTheContrastFormula)
{
    // Worked by hand from the relative-luminance definition: black on white
    // is 21, white on #777777 is 4.48, black on #6A6A6A is 3.88.
    EXPECT_NEAR(ThemePresets::ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    // The expected ratios are rounded to two decimals, hence the wider tolerance than for black on
    // white.
    EXPECT_NEAR(ThemePresets::ContrastRatio(Qt::white, QColor(0x77, 0x77, 0x77)), 4.48, 0.01);
    EXPECT_NEAR(ThemePresets::ContrastRatio(Qt::black, QColor(0x6A, 0x6A, 0x6A)), 3.88, 0.01);
}

TEST(ThemeContrast, EveryThemeHasReadableCaptionsAndDistinctDisabledText)
{
    for (const ThemePreset& p : ThemePresets::All()) {
        SCOPED_TRACE(p.caption.toStdString());
        const QPalette& pal = p.palette;
        const Surface surfaces[] = {
            {"ribbon", p.ribbonText, p.ribbonBackground},
            {"ribbon tabs", p.ribbonText, p.ribbonTab},
            {"group captions", p.ribbonText, p.ribbonGroup},
            {"pane titles", p.dockTitleText, p.dockTitle},
            {"windows", pal.color(QPalette::Active, QPalette::WindowText), pal.color(QPalette::Window)},
            {"buttons", pal.color(QPalette::Active, QPalette::ButtonText), pal.color(QPalette::Button)},
            {"grids", pal.color(QPalette::Active, QPalette::Text), pal.color(QPalette::Base)},
        };
        for (const Surface& s : surfaces)
            EXPECT_GE(ThemePresets::ContrastRatio(s.text, s.background), 4.5) << s.what;
        // A disabled text in the active colour could not be told from an enabled one. No minimum
        // contrast is asked of it.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            EXPECT_NE(pal.color(QPalette::Disabled, role), pal.color(QPalette::Active, role)) << role;
    }
}

TEST_F(Usability, ControlsWithoutHandlerAreDisabledAndDrawnInTheDisabledColourInEveryTheme)
{
    for (const ThemePreset& preset : ThemePresets::All()) {
        SCOPED_TRACE(preset.caption.toStdString());
        // The system colours preset is applied through a command of its own; the other presets'
        // ids are themselves command ids.
        shell->Router().Execute(preset.id == ThemePresets::kSystemColors ? quint16(ID_TEMA_CORES_SISTEMA) : preset.id);
        shell->Router().UpdateAll();
        QApplication::processEvents();
        // "Inserir Tabela" opens a popup of commands nobody handles here.
        auto* table = Control<RibbonButton>(2022);
        // A missing button ends the whole test here, so the themes after this one are not tried.
        ASSERT_NE(table, nullptr);
        EXPECT_FALSE(table->isEnabled());
        int disabled = 0;
        for (RibbonPage* page : Ribbon().Pages())
            for (RibbonGroup* group : page->Groups())
                for (const auto& c : group->Controls()) {
                    // A group can hold controls of other kinds, which the cast turns to null and
                    // the loop passes over.
                    auto* button = qobject_cast<RibbonButton*>(c.widget);
                    if (!button)
                        continue;
                    const QString name = button->objectName();
                    if (button->isEnabled())
                        continue;
                    ++disabled;
                    const QColor enabledText = button->palette().color(QPalette::Active, QPalette::ButtonText);
                    // Both colours come from the button's palette, so nothing is rendered and no
                    // pixel is read.
                    const QColor drawn = button->palette().color(QPalette::Disabled, QPalette::ButtonText);
                    const QColor under = button->palette().color(QPalette::Window);
                    EXPECT_NE(drawn, enabledText) << name.toStdString();
                    // Disabled text must stand out less than enabled text on the same background:
                    // being merely different is not enough, since a stronger colour would look
                    // active.
                    EXPECT_LT(ThemePresets::ContrastRatio(drawn, under),
                              ThemePresets::ContrastRatio(enabledText, under))
                        << name.toStdString();
                    EXPECT_GE(ThemePresets::ContrastRatio(enabledText, under), 4.5) << name.toStdString();
                }
        // Without a minimum count, a ribbon with no disabled button would pass the checks above
        // unseen.
        EXPECT_GT(disabled, 10);
        // Tab names read on the tab colour.
        const QPalette tabs = Ribbon().findChild<QTabBar*>(QStringLiteral("ribbonTabs"))->palette();
        EXPECT_GE(ThemePresets::ContrastRatio(tabs.color(QPalette::WindowText), tabs.color(QPalette::Window)), 4.5);
    }
}
