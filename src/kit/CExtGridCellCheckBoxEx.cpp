/*
 * Holds a check box's state and reports input to a listener through Qt's event queue. Each click
 * or key posts first and toggles second, and the listener is called only once the event loop runs
 * again.
 */
#include "kit/CExtGridCellCheckBoxEx.h"

#include "kit/CheckCellListener.h"

#include <QCoreApplication>

void CExtGridCellCheckBoxEx::SetOwner(CheckCellListener* owner)
{
    m_pNotifyWnd = owner;
    m_ownerAlive = owner ? owner->Liveness() : std::weak_ptr<const void>();
}

void CExtGridCellCheckBoxEx::SetNotification(int id, int code)
{
    m_nNotifyId = id;
    m_nNotifyCode = code;
}

// Posted, so the owner reads the state after the toggle below.
void CExtGridCellCheckBoxEx::PostNotification() const
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !m_pNotifyWnd || m_ownerAlive.expired())
        return;
    QMetaObject::invokeMethod(
        app,
        [owner = m_pNotifyWnd, alive = m_ownerAlive, code = m_nNotifyCode, id = m_nNotifyId] {
            // Checked a second time because the owner may be destroyed between posting and
            // delivery; id and code are the values held when the event was posted.
            if (!alive.expired())
                owner->OnCheckCellClicked(code, id);
        },
        Qt::QueuedConnection);
}

void CExtGridCellCheckBoxEx::Toggle()
{
    if (!m_readOnly)
        m_checked = !m_checked;
}

void CExtGridCellCheckBoxEx::OnClick()
{
    // Posted for a read-only cell too, although Toggle then changes nothing.
    PostNotification();
    Toggle();
}

void CExtGridCellCheckBoxEx::OnKey(int key)
{
    PostNotification();
    if (key == Qt::Key_Space)
        Toggle();
}

std::unique_ptr<CExtGridCellCheckBoxEx> CExtGridCellCheckBoxEx::Clone() const
{
    return std::make_unique<CExtGridCellCheckBoxEx>(*this);
}
