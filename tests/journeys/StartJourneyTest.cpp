// The first steps of a user: the program starts, a model is opened from the
// ribbon and the main window shows it.

#include "JourneyFixture.h"

#include "shell/CommandIds.h"

#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

using Start = JourneyFixture;

TEST_F(Start, OpensAModel)
{
    const QString model = WriteStacklossModel();
    EXPECT_TRUE(WindowTitles().isEmpty());

    Script().ExpectOpenFile(model);
    ASSERT_TRUE(Click(QStringLiteral("Abrir...")));

    QMdiSubWindow* window = FindWindow(QStringLiteral("stackloss.ald"));
    ASSERT_NE(window, nullptr) << WindowTitles().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(window->isVisible());
    // The model is the one the commands work on: saving it asks nothing.
    EXPECT_TRUE(Click(ID_FILE_SAVE));
}

}  // namespace
