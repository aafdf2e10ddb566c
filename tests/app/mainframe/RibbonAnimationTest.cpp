#include "MainFrameFixture.h"

#include "kit/ribbon/RibbonBar.h"
#include "shell/CommandRouter.h"

#include <QSignalSpy>
#include <QTabBar>

namespace {

constexpr quint16 kAnimacao = 32926;

}  // namespace

// "Animação" starts checked with the ribbon animated; a tab switch (and an
// expanded ribbon) then runs an animation, and none once it is unchecked.
TEST_F(MainFrameTest, AnimacaoSwitchesTheRibbonsAnimation)
{
    CMainFrame& frame = CreatedFrame();
    CommandRouter& router = m_shell->Router();
    RibbonBar* ribbon = frame.Ribbon();
    ASSERT_NE(ribbon, nullptr);
    ASSERT_GE(ribbon->Tabs()->count(), 2);
    QSignalSpy started(ribbon, &RibbonBar::AnimationStarted);

    EXPECT_TRUE(ribbon->Animated());
    ribbon->Tabs()->setCurrentIndex(1);
    EXPECT_EQ(started.count(), 1);
    ASSERT_NE(ribbon->RunningAnimation(), nullptr);
    EXPECT_EQ(ribbon->RunningAnimation()->state(), QAbstractAnimation::Running);

    EXPECT_TRUE(router.Execute(kAnimacao));
    EXPECT_FALSE(ribbon->Animated());
    EXPECT_EQ(ribbon->RunningAnimation(), nullptr);  // the running one stopped with it
    ribbon->Tabs()->setCurrentIndex(0);
    ribbon->SetMinimized(true);
    ribbon->SetMinimized(false);
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(ribbon->RunningAnimation(), nullptr);

    EXPECT_TRUE(router.Execute(kAnimacao));
    EXPECT_TRUE(ribbon->Animated());
    ribbon->Tabs()->setCurrentIndex(1);
    EXPECT_EQ(started.count(), 2);
    ribbon->SetMinimized(true);
    ribbon->SetMinimized(false);
    EXPECT_EQ(started.count(), 3);
    ASSERT_NE(ribbon->RunningAnimation(), nullptr);
    EXPECT_EQ(ribbon->RunningAnimation()->state(), QAbstractAnimation::Running);
}
