/*
 * Builds a shown main window over a shell whose router ends in a logging fake application. The
 * application joins the router before the window is created, so the first update already sees its
 * handlers.
 */
#include "RibbonFixture.h"

#include "shell/CommandRouter.h"
#include "kit/ribbon/RibbonBar.h"

#include <QCoreApplication>

void RibbonFixture::SetUp()
{
    shell = std::make_unique<ShellContext>();
    app = std::make_unique<FakeApplication>("app", &log);
    for (quint16 id : {quint16(57600), quint16(57601), quint16(57664)})
        app->handlers.Handle(id);
    shell->Router().SetApplication(app.get());
    Recreate();
}

void RibbonFixture::TearDown()
{
    // Taken down in reverse: the window was built on the shell, and the router lets go of the
    // application before it is destroyed.
    frame.reset();
    shell->Router().SetApplication(nullptr);
    app.reset();
    shell.reset();
}

void RibbonFixture::Recreate()
{
    if (frame) {
        frame->close();
        frame.reset();
    }
    frame = std::make_unique<CMainFrame>(*shell);
    ASSERT_TRUE(frame->Create());
    frame->resize(1400, 900);
    frame->show();
    QCoreApplication::processEvents();
    shell->Router().UpdateAll();
}

RibbonBar& RibbonFixture::Ribbon() const
{
    return *frame->Ribbon();
}
