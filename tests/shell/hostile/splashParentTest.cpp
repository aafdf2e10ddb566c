// A prompt shown while the start-up splash is up (a file given on the command
// line that cannot be opened) must outlive the splash, which closes and
// deletes itself on a timer.
#include "shell/QtUserPrompt.h"

#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSplashScreen>
#include <QTimer>
#include <QtTest/QTest>

namespace {

TEST(StartupPrompt, ErrorBoxOutlivesTheSplashThatClosesUnderIt)
{
    EnsureTestApplication();
    QPixmap picture(40, 20);
    picture.fill(Qt::white);
    QPointer<QSplashScreen> splash = new QSplashScreen(picture);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(splash.data()));

    // While the box waits for the user: the splash goes, then the user
    // answers. Both steps run inside the box's own event loop.
    QWidget* parentSeen = reinterpret_cast<QWidget*>(1);
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        parentSeen = box->parentWidget();
        splash->close();
        QTimer::singleShot(0, [] {
            if (auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                open->button(QMessageBox::Ok)->click();
        });
    });
    QtUserPrompt prompt;
    const UserPrompt::Answer answer = prompt.Message(QStringLiteral("O arquivo \"x.ald\" está incompleto ou danificado."),
                                                     UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
    EXPECT_EQ(answer, UserPrompt::Answer::Ok);
    EXPECT_EQ(parentSeen, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());
}

}  // namespace
