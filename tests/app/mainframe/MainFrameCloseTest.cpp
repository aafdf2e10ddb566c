/*
 * Checks how the main window closes and how it takes dropped files. A close asks the open
 * documents first, and one refusal keeps the window, the child frame and the document, although
 * theme and command bars are written by then. A second close with consent removes them. A drop is
 * turned into a signal with a path, which the tests record.
 */
#include "MainFrameFixture.h"

#include "app/CChildFrame.h"
#include "shell/CommandRouter.h"

#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QUrl>

namespace {

// Returned as a QPointer because closing deletes the frame; the pointer then turns null and can be
// tested.
QPointer<CChildFrame> AddModelFrame(ShellContext& shell, CMainFrame& frame, CAmeldoDoc* doc)
{
    auto* child = new CChildFrame(shell, doc);
    child->SetView(new QWidget);
    frame.MdiArea()->addSubWindow(child);
    child->show();
    return child;
}

// Offscreen, the application delivers no drop without a drag in progress;
// the window's handler is called as the platform would.
class DropTarget : public CMainFrame
{
public:
    using CMainFrame::CMainFrame;
    // The event only points to the MIME data, which is fine on the stack because dropEvent() is
    // called directly and returns before the function ends.
    void Drop(const QList<QUrl>& urls)
    {
        QMimeData mime;
        mime.setUrls(urls);
        QDropEvent event(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        dropEvent(&event);
    }
};

} // namespace

TEST_F(MainFrameTest, CancelledCloseKeepsTheWindowsButHasSavedThemeAndCommandBars)
{
    // The stored theme differs from the one chosen next, so reading 4002 below proves that the
    // cancelled close wrote the new choice.
    StoreTheme(4006);
    CMainFrame& frame = CreatedFrame();
    ASSERT_TRUE(m_shell->Router().Execute(4002));
    auto* doc = new AnsweringDoc;
    doc->answer = false;
    const QPointer<CAmeldoDoc> docGuard(doc);
    const QPointer<CChildFrame> child = AddModelFrame(*m_shell, frame, doc);

    EXPECT_FALSE(frame.close());
    Drain();
    EXPECT_EQ(doc->asked, 1);
    EXPECT_FALSE(child.isNull());
    EXPECT_FALSE(docGuard.isNull());
    EXPECT_TRUE(frame.isVisible());
    {
        QSettings profile(QString::fromUtf8(ShellContext::kOrganization),
                          QString::fromUtf8(ShellContext::kApplication));
        EXPECT_EQ(profile.value(QStringLiteral("Theme/Style")).toInt(), 4002);
        // Depending on how the bars are stored, the name is a group or a single key; either will
        // do.
        EXPECT_TRUE(profile.childGroups().contains(QStringLiteral("CommandBars"))
                    || profile.contains(QStringLiteral("CommandBars")));
    }

    doc->answer = true;
    EXPECT_TRUE(frame.close());
    Drain();
    EXPECT_TRUE(child.isNull());
    EXPECT_TRUE(docGuard.isNull());
}

TEST_F(MainFrameTest, DropOpensOnlyTheFirstLocalFile)
{
    // The fixture's own frame goes first, so that the shell serves only one main window.
    m_frame.reset();
    DropTarget frame(*m_shell);
    ASSERT_TRUE(frame.Create());
    EXPECT_TRUE(frame.acceptDrops());
    QSignalSpy spy(&frame, &CMainFrame::OpenFileRequested);
    frame.Drop({QUrl::fromLocalFile(QStringLiteral("/dados/um.ald")),
                 QUrl::fromLocalFile(QStringLiteral("/dados/dois.ald")),
                 QUrl::fromLocalFile(QStringLiteral("/dados/tres.rtf"))});
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("/dados/um.ald"));

    spy.clear();
    // A web address has no local path, so no request may follow.
    frame.Drop({QUrl(QStringLiteral("https://example.com/modelo.ald"))});
    EXPECT_EQ(spy.count(), 0);
}
