/*
 * Turns the live main window into a JSON object and saves it to a file. Describe walks from the
 * frame to the ribbon, the docks and the MDI area, and leaves out the ribbon or MDI section when
 * the frame has none. Small helpers turn rectangles into arrays and widget positions into global
 * coordinates. Write calls Describe at the moment of saving, so the file shows the window as it is
 * then.
 */
#include "app/startup/LayoutReport.h"

#include "app/CMainFrame.h"
#include "app/CChildFrame.h"
#include "app/CDocChildFrame.h"
#include "shell/DocumentBase.h"
#include "document/CAmeldoDoc.h"
#include "kit/ribbon/RibbonBar.h"
#include "kit/ribbon/RibbonPage.h"

#include <QDockWidget>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>
#include <QAction>

#include <utility>
#include <vector>

namespace {

QJsonArray Rect(const QRect& r)
{
    return QJsonArray{r.x(), r.y(), r.width(), r.height()};
}

// A child's own geometry is relative to its parent, so the widget's origin is mapped to the screen
// and only the size is taken as it is.
QRect GlobalRect(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Pairs each existing pane with its id, so that a dock pointer coming back from Qt can be turned
// into an id again. Panes the frame does not have are left out.
std::vector<std::pair<int, const QDockWidget*>> PaneIds(const CMainFrame& frame)
{
    std::vector<std::pair<int, const QDockWidget*>> panes;
    for (int id : {CMainFrame::kPaneDados, CMainFrame::kPaneResultadosRL, CMainFrame::kPaneResultadosRNA,
                   CMainFrame::kPanePlanilha, CMainFrame::kPaneResultadosRNL})
        if (const QDockWidget* dock = frame.Pane(id))
            panes.emplace_back(id, dock);
    return panes;
}

} // namespace

QJsonObject LayoutReport::Describe(const CMainFrame& frame)
{
    QJsonObject report;
    if (const QScreen* screen = frame.screen())
        report[QStringLiteral("screen")] = Rect(screen->geometry());
    // The frame geometry includes the window manager's border and title bar; "client" below is the
    // same window without them.
    report[QStringLiteral("window")] = Rect(frame.frameGeometry());
    report[QStringLiteral("client")] = Rect(GlobalRect(&frame));
    report[QStringLiteral("title")] = frame.windowTitle();
    report[QStringLiteral("theme")] = frame.m_nTheme;

    if (const RibbonBar* ribbon = frame.Ribbon()) {
        QJsonObject r;
        r[QStringLiteral("rect")] = Rect(GlobalRect(ribbon));
        r[QStringLiteral("background")] = ribbon->BackgroundColor().name();
        QJsonArray tabs;
        const QTabBar* bar = ribbon->Tabs();
        // The null test sits in the loop condition: without a tab bar the list stays empty and
        // "current" becomes -1.
        for (int i = 0; bar && i < bar->count(); ++i) {
            // A tab's rectangle is in the bar's coordinates, so its corner is mapped and its size
            // kept.
            const QRect local = bar->tabRect(i);
            tabs.append(QJsonObject{
                {QStringLiteral("caption"), bar->tabText(i)},
                {QStringLiteral("rect"), Rect(QRect(bar->mapToGlobal(local.topLeft()), local.size()))}});
        }
        r[QStringLiteral("tabs")] = tabs;
        r[QStringLiteral("current")] = bar ? bar->currentIndex() : -1;
        QJsonArray controls;
        // Buttons carry their command's action; its data is the id.
        for (const QToolButton* w : ribbon->findChildren<QToolButton*>()) {
            // A button also counts as invisible when a parent is hidden, which drops those on
            // ribbon pages not shown.
            if (!w->isVisible() || w->width() <= 0)
                continue;
            // The default action wins; a button without one may still name its action in the
            // "ribbonAction" property.
            const QAction* action = w->defaultAction();
            if (!action)
                action = qobject_cast<QAction*>(w->property("ribbonAction").value<QObject*>());
            // Data that is no number converts to 0, so such buttons are left out just like those
            // without an action.
            const int id = action ? action->data().toInt() : 0;
            if (id > 0)
                controls.append(QJsonObject{{QStringLiteral("id"), id},
                                            {QStringLiteral("rect"), Rect(GlobalRect(w))}});
        }
        r[QStringLiteral("controls")] = controls;
        report[QStringLiteral("ribbon")] = r;
    }

    QJsonArray docks;
    for (int id : {CMainFrame::kPaneDados, CMainFrame::kPaneResultadosRL, CMainFrame::kPaneResultadosRNA,
                   CMainFrame::kPanePlanilha, CMainFrame::kPaneResultadosRNL}) {
        const QDockWidget* dock = frame.Pane(id);
        if (!dock)
            continue;
        QJsonArray tabified;
        // The cast is needed because Qt takes a non-const dock here, though it only looks it up.
        // The answer does not contain the dock itself, and docks outside the known panes add no
        // id.
        for (const QDockWidget* other : frame.tabifiedDockWidgets(const_cast<QDockWidget*>(dock)))
            for (const auto& [otherId, known] : PaneIds(frame))
                if (known == other)
                    tabified.append(otherId);
        // Of tabified docks only the front one shows any of itself.
        const bool front = dock->isVisible() && !dock->visibleRegion().isEmpty();
        docks.append(QJsonObject{{QStringLiteral("id"), id},
                                 {QStringLiteral("title"), dock->windowTitle()},
                                 {QStringLiteral("visible"), dock->isVisible()},
                                 {QStringLiteral("current"), front},
                                 {QStringLiteral("tabified"), tabified},
                                 {QStringLiteral("rect"), Rect(GlobalRect(dock))}});
    }
    report[QStringLiteral("docks")] = docks;

    if (const QMdiArea* area = frame.MdiArea()) {
        QJsonObject mdi;
        mdi[QStringLiteral("rect")] = Rect(GlobalRect(area));
        QJsonArray windows;
        for (const QMdiSubWindow* w : area->subWindowList()) {
            // Two window classes can supply a document; for another kind of window it stays null
            // and the path is written empty.
            const DocumentBase* document = nullptr;
            if (const auto* model = qobject_cast<const CChildFrame*>(w))
                document = model->GetDocument();
            else if (const auto* other = qobject_cast<const CDocChildFrame*>(w))
                document = other->GetDocument();
            windows.append(QJsonObject{
                {QStringLiteral("title"), w->windowTitle()},
                {QStringLiteral("path"), document ? document->GetPathName() : QString()},
                {QStringLiteral("active"), w == area->activeSubWindow()},
                {QStringLiteral("rect"), Rect(GlobalRect(w))}});
        }
        mdi[QStringLiteral("windows")] = windows;
        report[QStringLiteral("mdi")] = mdi;
    }
    return report;
}

bool LayoutReport::Write(const CMainFrame& frame, const QString& path)
{
    // The target is replaced only by the commit, so a failure leaves an earlier report untouched.
    // A failed write makes the commit return false, which is why the write's own result is not
    // looked at.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(Describe(frame)).toJson());
    return file.commit();
}
