/*
 * Covers colour themes and the ribbon appearance commands, from the stored profile value to the
 * application palette and the pixels on screen. Theme commands 4000 to 4008 go through the router,
 * and the frame keeps the current one in m_nTheme, applies the preset's palette and signals the
 * change. Expected colours come from ThemePresets, so the tests compare the frame with the same
 * table. A stored theme has to be written before CreatedFrame() is called.
 */
#include "MainFrameFixture.h"

#include "app/DockTitleBar.h"
#include "app/ThemePresets.h"
#include "support/ScreenshotFolder.h"
#include "shell/CommandRouter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QImage>
#include <QSettings>
#include <QSignalSpy>

#include <optional>
#include <string>

namespace {

// One colour stands for the whole palette in the comparisons. The active group is named so that
// window focus does not alter the result.
QColor WindowColor(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::Window);
}

// An empty stored value means that the profile has no theme entry at all, which differs from
// holding an unusable number.
struct StoredTheme
{
    std::optional<int> stored;
    int expected;
};

class ThemeStartTest : public MainFrameTest, public ::testing::WithParamInterface<StoredTheme>
{
};

} // namespace

TEST_P(ThemeStartTest, StoredThemeIsAppliedOnlyWhenItIsAColourTheme)
{
    // The fixture has already constructed the frame but not created it, so this works only because
    // the theme is read later than the constructor.
    if (GetParam().stored)
        StoreTheme(*GetParam().stored);
    CMainFrame& frame = CreatedFrame();
    const int expected = GetParam().expected;
    EXPECT_EQ(frame.m_nTheme, expected);
    const ThemePreset* preset = ThemePresets::Find(expected);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(WindowColor(QApplication::palette()), WindowColor(preset->palette));

    CommandRouter& router = m_shell->Router();
    // The nine actions are requested before the update, so that their states are refreshed by it
    // and can be read below.
    for (int id = 4000; id <= 4008; ++id)
        router.Action(static_cast<quint16>(id));
    router.UpdateAll();
    for (int id = 4000; id <= 4008; ++id) {
        QAction* action = router.Action(static_cast<quint16>(id));
        EXPECT_TRUE(action->isEnabled()) << id;
        EXPECT_EQ(action->isChecked(), id == expected) << id;
    }
}

// 4005 and 4007 are kept. 4008 is a working command but is not restored at start, and it falls
// back to 4000 just like the neighbours 3999 and 4009 and a missing entry.
INSTANTIATE_TEST_SUITE_P(ProfileValues, ThemeStartTest,
                         ::testing::Values(StoredTheme{4005, 4005}, StoredTheme{4007, 4007},
                                           StoredTheme{4008, 4000}, StoredTheme{3999, 4000},
                                           StoredTheme{4009, 4000}, StoredTheme{std::nullopt, 4000}),
                         [](const ::testing::TestParamInfo<StoredTheme>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // parts are joined that way, as in "4008_starts_4000" or
                             // "absent_starts_4000".
                             return (info.param.stored ? std::to_string(*info.param.stored)
                                                       : std::string("absent"))
                                    + "_starts_" + std::to_string(info.param.expected);
                         });

TEST_F(MainFrameTest, SystemColoursAreNotKeptAcrossARestart)
{
    StoreTheme(4003);
    CMainFrame& frame = CreatedFrame();
    EXPECT_TRUE(m_shell->Router().Execute(4008));
    EXPECT_EQ(frame.m_nTheme, 4008);
    frame.close();
    // The new frame is constructed before the assignment destroys the old one, so both exist for a
    // moment on the same shell context.
    m_frame = std::make_unique<CMainFrame>(*m_shell);
    CMainFrame& again = CreatedFrame();
    // Neither the 4003 stored at first nor the 4008 chosen later comes back.
    EXPECT_EQ(again.m_nTheme, 4000);
    again.close();
    QSettings profile(QString::fromUtf8(ShellContext::kOrganization),
                      QString::fromUtf8(ShellContext::kApplication));
    // A missing entry would read as 0, so this also shows that a value was written.
    EXPECT_EQ(profile.value(QStringLiteral("Theme/Style")).toInt(), 4000);
}

TEST_F(MainFrameTest, EveryThemeCommandSetsItsPaletteAndAnnouncesItOnce)
{
    CMainFrame& frame = CreatedFrame();
    QSignalSpy spy(&frame, &CMainFrame::AppearanceChanged);
    int expectedSignals = 0;
    // In an order that changes the palette at every step.
    for (int id : {4008, 4001, 4000, 4002, 4003, 4004, 4005, 4006, 4007}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(m_shell->Router().Execute(static_cast<quint16>(id)));
        // The count must grow by exactly one at each step, so a theme that announced itself twice
        // would fail here.
        EXPECT_EQ(spy.count(), ++expectedSignals);
        EXPECT_EQ(frame.m_nTheme, id);
        const ThemePreset* preset = ThemePresets::Find(id);
        ASSERT_NE(preset, nullptr);
        EXPECT_EQ(WindowColor(QApplication::palette()), WindowColor(preset->palette));
        EXPECT_EQ(preset->captionSystemButton, id >= 4004 && id <= 4007);
    }
}

TEST_F(MainFrameTest, ThemeScreenshotsShowThePaneTitlesInThePresetColour)
{
    CMainFrame& frame = CreatedFrame();
    frame.ApplyPaneLayout(PaneLayout::Normal);
    // An empty folder name means that no pictures are saved; the colour checks run either way.
    const QString dir = ScreenshotFolder();
    for (const ThemePreset& preset : ThemePresets::All()) {
        SCOPED_TRACE(preset.id);
        EXPECT_TRUE(m_shell->Router().Execute(preset.id));
        QApplication::processEvents();
        const QImage image = frame.grab().toImage();
        if (!dir.isEmpty()) {
            EXPECT_TRUE(image.save(QStringLiteral("%1/theme_%2.png").arg(dir).arg(preset.id)));
        }
        for (int id : {444, 447}) {
            // The Normal layout leaves 447 hidden, so it is shown before its title is sampled.
            if (id == 447)
                frame.Pane(447)->show();
            QApplication::processEvents();
            const QImage shot = frame.grab().toImage();
            QWidget* title = frame.Pane(id)->titleBarWidget();
            ASSERT_NE(title, nullptr);
            // A point just inside the title's corner is mapped to frame coordinates. Those are
            // logical while the image is in device pixels, so at a ratio of 2 the point (300, 100)
            // reads pixel (600, 200).
            const QPoint at = title->mapTo(&frame, QPoint(2, 2));
            const qreal ratio = shot.devicePixelRatio();
            EXPECT_EQ(QColor(shot.pixel(int(at.x() * ratio), int(at.y() * ratio))).name(),
                      preset.dockTitle.name())
                << id;
        }
        // Hidden again so that each preset's full picture starts from the same layout.
        frame.Pane(447)->hide();
    }
    EXPECT_EQ(QColor(ThemePresets::Find(4000)->ribbonBackground).name(), QStringLiteral("#dbe6f4"));
}

TEST_F(MainFrameTest, RibbonAppearanceCommandsKeepTheirChecks)
{
    CMainFrame& frame = CreatedFrame();
    CommandRouter& router = m_shell->Router();
    // The check state is refreshed on each call, since a command may have changed it after the
    // last update.
    auto checked = [&router](quint16 id) {
        QAction* action = router.Action(id);
        router.UpdateAll();
        return action->isChecked();
    };

    // Automatic icon size: one flag, whichever control carries it.
    EXPECT_FALSE(checked(32905));
    EXPECT_TRUE(router.Execute(32905));
    EXPECT_TRUE(frame.AutoIconSize());
    EXPECT_TRUE(checked(32905));
    router.Action(32905)->trigger();
    EXPECT_FALSE(frame.AutoIconSize());
    EXPECT_FALSE(checked(32905));

    // Animation starts on; the first use turns it off.
    EXPECT_TRUE(checked(32926));
    EXPECT_TRUE(router.Execute(32926));
    EXPECT_EQ(frame.m_bAnimacao, 0);
    EXPECT_FALSE(checked(32926));

    // Ribbon font heights: only the matching command is checked.
    EXPECT_TRUE(checked(32900));
    // The font command starts at 32900. Choosing 32902 gives height 13 and must clear the earlier
    // check, and 32903 then gives 16.
    EXPECT_TRUE(router.Execute(32902));
    EXPECT_EQ(frame.RibbonFontHeight(), 13);
    for (quint16 id : {32900, 32901, 32902, 32903})
        EXPECT_EQ(checked(id), id == 32902) << id;
    EXPECT_TRUE(router.Execute(32903));
    EXPECT_EQ(frame.RibbonFontHeight(), 16);

    // Right-to-left, and back.
    EXPECT_TRUE(router.Execute(32927));
    EXPECT_EQ(frame.layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(checked(32927));
    // The same command switches both ways, so a second use restores left-to-right.
    EXPECT_TRUE(router.Execute(32927));
    EXPECT_EQ(frame.layoutDirection(), Qt::LeftToRight);
    EXPECT_FALSE(checked(32927));

    // None of these is written to the profile.
    QSettings profile(QString::fromUtf8(ShellContext::kOrganization),
                      QString::fromUtf8(ShellContext::kApplication));
    EXPECT_FALSE(profile.contains(QStringLiteral("Theme/Style")));
}
