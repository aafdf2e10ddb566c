#include "WindowFlowFixture.h"

#include "../panes/StacklossModel.h"

#include "app/CMainFrame.h"
#include "shell/CommandIds.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

QString Title(const QMdiSubWindow* window)
{
    return window ? window->windowTitle() : QStringLiteral("(nenhuma)");
}

} // namespace

// Three models open, the equation window of the middle one in front:
// closing it brings back that model's own window, not the oldest one of
// the list, and the panes stay on that model.
TEST_F(WindowFlowTest, ClosingAWindowBringsBackTheWindowUsedBeforeIt)
{
    Open(WriteModel(QStringLiteral("a"), QStringLiteral("primeiro.ald"), FillStackloss));
    Open(WriteModel(QStringLiteral("b"), QStringLiteral("segundo.ald"), FillRenamedStackloss));
    Open(WriteModel(QStringLiteral("c"), QStringLiteral("terceiro.ald"), FillStackloss));
    ASSERT_EQ(Windows().size(), 3);
    QMdiSubWindow* second = Windows().at(1);
    m_app->MainFrame()->MdiArea()->setActiveSubWindow(second);
    DrainProgramEvents();
    ASSERT_TRUE(DataPaneCaptions().contains(QStringLiteral("Perda")));

    Trigger(ID_EQUACAO);
    ASSERT_EQ(Windows().size(), 4);
    QMdiSubWindow* equation = Active();
    ASSERT_NE(equation, second);
    EXPECT_TRUE(Title(equation).startsWith(QStringLiteral("segundo.ald"))) << Title(equation).toStdString();

    equation->close();
    DrainProgramEvents();
    ASSERT_EQ(Windows().size(), 3);
    EXPECT_EQ(Active(), second) << Title(Active()).toStdString();
    EXPECT_TRUE(DataPaneCaptions().contains(QStringLiteral("Perda"))) << DataPaneCaptions().join(u'|').toStdString();
}

// Whichever window of a model comes to the front (here its equation window,
// picked while another model's window was in front), the panes show that
// model.
TEST_F(WindowFlowTest, ThePanesShowTheModelOfTheActiveWindow)
{
    Open(WriteModel(QStringLiteral("a"), QStringLiteral("primeiro.ald"), FillStackloss));
    Open(WriteModel(QStringLiteral("b"), QStringLiteral("segundo.ald"), FillRenamedStackloss));
    Trigger(ID_EQUACAO);
    ASSERT_EQ(Windows().size(), 3);
    QMdiSubWindow* equation = Active();
    QMdiArea* area = m_app->MainFrame()->MdiArea();

    area->setActiveSubWindow(Windows().at(0));
    DrainProgramEvents();
    EXPECT_TRUE(DataPaneCaptions().contains(QStringLiteral("stack.loss")));

    area->setActiveSubWindow(equation);
    DrainProgramEvents();
    const QStringList captions = DataPaneCaptions();
    EXPECT_TRUE(captions.contains(QStringLiteral("Perda"))) << captions.join(u'|').toStdString();
    EXPECT_FALSE(captions.contains(QStringLiteral("stack.loss")));
}
