/*
 * Shows one splash at a time and takes it down after a time-out or at the first press. ShowSplash
 * creates the window, an application-wide event filter and a timer; the filter hands events to
 * FilterAppEvent, which calls HideSplash on a press. The state is static, and the enabling flag
 * starts false, so EnableSplash must come before ShowSplash.
 */
#include "app/startup/SplashWindow.h"

#include "app/startup/ProductPicture.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

bool SplashWindow::s_bHabilitado = false;
QPointer<SplashWindow> SplashWindow::s_pSplash;

namespace {

// Installed while a splash is up: every key or button press goes to it
// first.
class SplashFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return SplashWindow::FilterAppEvent(event);
    }
};

SplashFilter* g_filter = nullptr;

} // namespace

void SplashWindow::EnableSplash(bool enabled)
{
    s_bHabilitado = enabled;
}

bool SplashWindow::IsEnabled()
{
    return s_bHabilitado;
}

SplashWindow* SplashWindow::Current()
{
    return s_pSplash.data();
}

SplashWindow::SplashWindow(const QPixmap& picture)
    : QSplashScreen(picture)
{
    // Closing the window also deletes it, so nobody has to own the pointer made in ShowSplash.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("splash"));
}

SplashWindow::~SplashWindow()
{
    if (g_filter) {
        qApp->removeEventFilter(g_filter);
        delete g_filter;
        g_filter = nullptr;
    }
}

void SplashWindow::ShowSplash(QWidget* parent)
{
    (void)parent;
    if (!s_bHabilitado || s_pSplash)
        return;
    const QPixmap picture = ProductPicture::Splash();
    if (picture.isNull())
        return;
    auto* splash = new SplashWindow(picture);
    s_pSplash = splash;
    // Moving sets the top-left corner, so half the picture is subtracted: in a 1920 x 1040 area at
    // the origin, (959, 519) - (220, 140) gives (739, 379).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        splash->move(screen->availableGeometry().center() - splash->rect().center());
    g_filter = new SplashFilter;
    qApp->installEventFilter(g_filter);
    splash->m_hideTimer = new QTimer(splash);
    splash->m_hideTimer->setSingleShot(true);
    splash->m_hideTimer->setInterval(kTimeoutMs);
    connect(splash->m_hideTimer, &QTimer::timeout, splash, [] { HideSplash(); });
    // The timer fires only when events are processed, so a blocking start can keep the splash up
    // longer than the interval.
    splash->m_hideTimer->start();
    splash->show();
    // Paints at once instead of waiting for the event loop to deliver a paint event.
    splash->repaint();
}

void SplashWindow::HideSplash()
{
    SplashWindow* splash = s_pSplash.data();
    if (!splash)
        return;
    // Cleared before closing, so a nested call returns at once and further presses pass through.
    s_pSplash = nullptr;
    if (g_filter) {
        qApp->removeEventFilter(g_filter);
        delete g_filter;
        g_filter = nullptr;
    }
    splash->close();
    if (QWidget* main = QApplication::activeWindow())
        main->repaint();
    // Main windows that are not active may have been covered too, so the visible ones are
    // repainted right away.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != splash && top->inherits("QMainWindow"))
            top->repaint();
}

bool SplashWindow::FilterAppEvent(QEvent* event)
{
    if (!s_pSplash)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        HideSplash();
        // Taking the event keeps the press from its target; the matching release is not listed and
        // passes on.
        return true;
    default:
        return false;
    }
}
