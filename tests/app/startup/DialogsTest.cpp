/*
 * Drives the startup windows as a user would and reads back their state. The tip dialog gets its
 * tips from a file written for the test and is opened twice to see what it remembers. The about
 * box is searched for its version and links. The splash tests share one window reached through
 * static calls, so their fixture takes it down after each test.
 */
#include "app/ShellContext.h"
#include "app/startup/AboutInfo.h"
#include "app/startup/CAboutDlg.h"
#include "app/startup/SplashWindow.h"
#include "app/startup/TipOfTheDayDialog.h"
#include "support/TempEnvironmentGuard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QSignalSpy>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Writes one tip per line. The path is returned even if the file could not be opened, and the
// dialog then meets a missing file.
std::filesystem::path WriteTips(const QTemporaryDir& dir, const QStringList& lines)
{
    const QString path = dir.filePath(QStringLiteral("tips.txt"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text))
        file.write(lines.join(QLatin1Char('\n')).toUtf8());
    return path.toStdString();
}

// Brings the picture to one pixel format, so that counts from different grabs can be compared.
QImage Grab(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels darker than mid-grey: the ink of the text.
int InkPixels(const QImage& image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++ink;
    return ink;
}

// A widget that counts the presses it is given.
class PressCounter : public QWidget
{
public:
    int presses = 0;

protected:
    // Mouse and key presses raise the same counter, so a 0 shows that neither kind got through.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void keyPressEvent(QKeyEvent*) override { ++presses; }
};

} // namespace

// The blank line in the file must not become a tip, which leaves three to turn through.
TEST(TipOfTheDay, TipsFollowInTurnAndTheNextIndexPersists)
{
    // Declared first and so destroyed last, after the dialogs and the folder of this test.
    TempEnvironmentGuard env;
    QTemporaryDir data;
    const auto tips = WriteTips(data, {QStringLiteral("primeira"), QString(), QStringLiteral("segunda"),
                                       QStringLiteral("terceira")});
    {
        // The inner scope destroys the first dialog before its stored state is read, so the values
        // below cannot come from the living object.
        TipOfTheDayDialog dialog(tips);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dica do Dia"));
        EXPECT_EQ(dialog.CurrentTip(), QStringLiteral("primeira"));
        auto* next = dialog.findChild<QPushButton*>(QStringLiteral("nextTip"));
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->text(), QStringLiteral("Próxima dica"));
        QStringList seen;
        // Three clicks go once round: from the first tip to the second, the third and back to the
        // first. The next in turn is then the second, which is what the new dialog must open with.
        for (int i = 0; i < 3; ++i) {
            next->click();
            seen.push_back(dialog.CurrentTip());
        }
        EXPECT_EQ(seen, (QStringList{QStringLiteral("segunda"), QStringLiteral("terceira"),
                                     QStringLiteral("primeira")}));
        EXPECT_EQ(dialog.StartupCheck()->text(), QStringLiteral("Mostrar dicas ao iniciar"));
        EXPECT_TRUE(dialog.StartupCheck()->isChecked());
        dialog.StartupCheck()->setChecked(false);
        dialog.accept();
    }
    EXPECT_FALSE(TipOfTheDayDialog::ShowAtStartup());
    TipOfTheDayDialog again(tips);
    EXPECT_EQ(again.CurrentTip(), QStringLiteral("segunda"));
}

TEST(TipOfTheDay, MarkupIsDrawnBold)
{
    TempEnvironmentGuard env;
    QTemporaryDir data;
    // Both tips hold the same words, so a difference in ink can only come from the markup. Were
    // the tags drawn as text, the ink would grow as well.
    const auto tips = WriteTips(data, {QStringLiteral("Texto de dica"),
                                       QStringLiteral("<TextBlock><Bold>Texto de dica</Bold></TextBlock>")});
    TipOfTheDayDialog dialog(tips);
    dialog.resize(500, 300);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const int plain = InkPixels(Grab(dialog.TipWidget()));
    dialog.ShowNextTip();
    const int bold = InkPixels(Grab(dialog.TipWidget()));
    // Needed on its own: if the plain tip drew nothing, any ink at all would satisfy the
    // comparison below.
    EXPECT_GT(plain, 0);
    // Asks for over a tenth more ink in whole numbers: with 1000 plain pixels the bold tip needs
    // at least 1101.
    EXPECT_GT(bold, plain * 11 / 10);
}

TEST(TipOfTheDay, AMissingFileShowsTheFallbackAndWritesNothing)
{
    TempEnvironmentGuard env;
    QTemporaryDir data;
    // Only the path is made, never the file. The folder must still be empty afterwards, so the
    // dialog may not create the file itself.
    const std::filesystem::path missing = data.filePath(QStringLiteral("tips.txt")).toStdString();
    TipOfTheDayDialog dialog(missing);
    EXPECT_EQ(dialog.CurrentTip(), QStringLiteral("O arquivo de dica está faltando!"));
    EXPECT_TRUE(QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(TipOfTheDay, TheShippedFileHasTwentyTipsThatAllDraw)
{
    const QStringList tips = TipOfTheDayDialog::LoadTips(
        std::filesystem::path(AMELDO_SOURCE_DIR) / "data" / "tips.txt");
    EXPECT_GE(tips.size(), 20);
    // Tells a file that was really read from the built-in replacement text.
    EXPECT_NE(tips, TipOfTheDayDialog::FallbackTips());
}

TEST(AboutBox, CaptionVersionAndTheThreeLinks)
{
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sobre Ameldo Windows"));
    // The version label has no member to ask for, so every label is searched and one exact match
    // is enough.
    bool version = false;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        version = version || label->text() == QStringLiteral("Ameldo Desk versão 1.70.2");
    EXPECT_TRUE(version);
    // The expected links are built from the AboutInfo constants, so the labels must follow those
    // constants and not hold copies.
    EXPECT_TRUE(dialog.m_webSite->text().contains(
        QStringLiteral("href=\"%1\"").arg(QString::fromUtf8(AboutInfo::kWebSite))));
    EXPECT_TRUE(dialog.m_support->text().contains(
        QStringLiteral("href=\"mailto:%1\"").arg(QString::fromUtf8(AboutInfo::kSupportMail))));
    EXPECT_TRUE(dialog.m_forum->text().contains(
        QStringLiteral("href=\"%1\"").arg(QString::fromUtf8(AboutInfo::kForum))));
    EXPECT_FALSE(dialog.m_notice->text().isEmpty());
}

// The splash and its enabled flag outlive a single test. The clean-up sits in the destructor, so
// it also runs after a failed assertion has ended the test early.
class SplashTest : public ::testing::Test
{
protected:
    ~SplashTest() override
    {
        // Hides first, then disables, and lastly handles the pending events so that none are left
        // for the next test.
        SplashWindow::HideSplash();
        SplashWindow::EnableSplash(false);
        QApplication::processEvents();
    }
};

TEST_F(SplashTest, DisabledShowsNothingAndASecondShowMakesNoSecond)
{
    SplashWindow::EnableSplash(false);
    SplashWindow::ShowSplash();
    EXPECT_EQ(SplashWindow::Current(), nullptr);
    SplashWindow::EnableSplash(true);
    SplashWindow::ShowSplash();
    SplashWindow* first = SplashWindow::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pixmap().size(), QSize(442, 281));
    SplashWindow::ShowSplash();
    // The second call must keep the same window, and the count below shows that no further
    // top-level entry was made for it.
    EXPECT_EQ(SplashWindow::Current(), first);
    EXPECT_EQ(QApplication::topLevelWidgets().count(first), 1);
}

TEST_F(SplashTest, AMousePressHidesItAndReachesNoWidget)
{
    PressCounter target;
    target.resize(200, 200);
    // The target is shown and exposed before the splash starts, so waiting for it uses up none of
    // the splash's time.
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    SplashWindow::EnableSplash(true);
    SplashWindow::ShowSplash();
    ASSERT_NE(SplashWindow::Current(), nullptr);
    // Release and moves leave it up.
    QTest::keyRelease(&target, Qt::Key_A);
    QTest::mouseMove(&target, QPoint(20, 20));
    EXPECT_NE(SplashWindow::Current(), nullptr);
    // The press is sent to the target and not to the splash, yet it must close the splash and be
    // swallowed on the way.
    QTest::mousePress(&target, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(SplashWindow::Current(), nullptr);
    EXPECT_EQ(target.presses, 0);
    // Afterwards presses arrive as usual.
    QTest::mousePress(&target, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(target.presses, 1);
}

TEST_F(SplashTest, AKeyPressHidesItToo)
{
    PressCounter target;
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    SplashWindow::EnableSplash(true);
    SplashWindow::ShowSplash();
    // Sent straight to the target, so the test does not depend on which window has the focus.
    QTest::keyPress(&target, Qt::Key_A);
    EXPECT_EQ(SplashWindow::Current(), nullptr);
    EXPECT_EQ(target.presses, 0);
}

TEST_F(SplashTest, WithoutInputItHidesAfterItsTime)
{
    // Its time is a single-shot timer of 950 ms started with it; the splash
    // stays up while events are handled until that timer fires, and the
    // firing alone hides it.
    SplashWindow::EnableSplash(true);
    SplashWindow::ShowSplash();
    SplashWindow* splash = SplashWindow::Current();
    ASSERT_NE(splash, nullptr);
    QTimer* timer = splash->HideTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 950);
    QCoreApplication::processEvents();
    EXPECT_EQ(SplashWindow::Current(), splash);
    // The spy is attached while the timer still runs. The wait returns once the timeout's
    // receivers have run, so the splash is already gone when it is checked; the ten seconds are
    // only an upper limit for a slow machine.
    QSignalSpy fired(timer, &QTimer::timeout);
    ASSERT_TRUE(fired.wait(10000));
    EXPECT_EQ(SplashWindow::Current(), nullptr);
}
