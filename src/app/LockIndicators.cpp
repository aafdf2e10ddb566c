/*
 * Shows the Caps Lock and Num Lock states by enabling or disabling two labels. The constructor
 * looks up the X11 call at run time, and a timer then repeats Refresh; without that call both
 * labels stay disabled and no timer runs.
 */
#include "app/LockIndicators.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLibrary>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#endif

namespace {
// XKB's "core keyboard" device and its indicator bits.
constexpr unsigned int kCoreKeyboard = 0x0100;
constexpr unsigned int kCapsLockBit = 0x1;
constexpr unsigned int kNumLockBit = 0x2;
} // namespace

LockIndicators::LockIndicators(QLabel* caps, QLabel* num, QObject* parent)
    : QObject(parent), m_caps(caps), m_num(num)
{
#if QT_CONFIG(xcb)
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                            : nullptr) {
        m_display = x11->display();
        if (m_display)
            m_read = reinterpret_cast<ReadStates>(
                QLibrary::resolve(QStringLiteral("X11"), 6, "XkbGetIndicatorState"));
    }
#endif
    // Runs even without a reader, so the labels start out disabled.
    Refresh();
    if (m_read) {
        // The states change outside the program too: asked twice a second.
        m_timer.setInterval(500);
        connect(&m_timer, &QTimer::timeout, this, &LockIndicators::Refresh);
        m_timer.start();
    }
}

void LockIndicators::Refresh()
{
    unsigned int state = 0;
    // The call returns 0 on success. A state of 0x2 then enables the Num Lock label alone.
    const bool known = m_read && m_read(m_display, kCoreKeyboard, &state) == 0;
    if (m_caps)
        m_caps->setEnabled(known && (state & kCapsLockBit));
    if (m_num)
        m_num->setEnabled(known && (state & kNumLockBit));
}
