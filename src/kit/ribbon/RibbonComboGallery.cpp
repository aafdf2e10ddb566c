/*
 * Puts a gallery in place of the combo box's own list. The box holds a single entry, number 0,
 * whose text is rewritten both when a gallery item is executed and when the action's "ameldoText"
 * property changes. The action's enabled state and tips arrive separately, through its changed
 * signal.
 */
#include "kit/ribbon/RibbonComboGallery.h"

#include "kit/ribbon/RibbonGallery.h"
#include "kit/ribbon/RibbonGalleryItem.h"
#include "kit/ribbon/RibbonGalleryItems.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QWidgetAction>

RibbonComboGallery::RibbonComboGallery(QAction* action, RibbonGalleryItems* items,
                                       const QSize& popupSize, QWidget* parent)
    : QComboBox(parent), m_action(action)
{
    setEditable(false);
    addItem(QString());
    m_menu = new QMenu(this);
    m_gallery = new RibbonGallery(items, action, m_menu);
    m_gallery->SetPreferredSize(popupSize);
    auto* holder = new QWidgetAction(m_menu);
    // The widget action takes ownership of the gallery.
    holder->setDefaultWidget(m_gallery);
    m_menu->addAction(holder);
    // RibbonGallery emits this before it triggers the action, so the caption is in place when the
    // command runs.
    connect(m_gallery, &RibbonGallery::ItemExecuted, this, [this](int index) {
        if (const RibbonGalleryItem* item = m_gallery->Items()->At(index))
            setItemText(0, item->Caption());
    });
    if (m_action) {
        connect(m_action, &QAction::changed, this, &RibbonComboGallery::SyncAction);
        m_action->installEventFilter(this);
        SyncAction();
        // Picks up a text that was set before the filter was installed.
        ShowUpdatedText();
    }
}

bool RibbonComboGallery::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_action && event->type() == QEvent::DynamicPropertyChange)
        ShowUpdatedText();
    return QComboBox::eventFilter(watched, event);
}

void RibbonComboGallery::ShowUpdatedText()
{
    if (!m_action || hasFocus())
        return;
    const QVariant text = m_action->property("ameldoText");
    if (text.isValid() && text.toString() != itemText(0))
        setItemText(0, text.toString());
}

void RibbonComboGallery::SyncAction()
{
    if (!m_action)
        return;
    setEnabled(m_action->isEnabled());
    setToolTip(m_action->toolTip());
    setStatusTip(m_action->statusTip());
}

void RibbonComboGallery::showPopup()
{
    // The base class is not called, so its one-entry list does not open.
    m_menu->popup(mapToGlobal(rect().bottomLeft()));
}

void RibbonComboGallery::hidePopup()
{
    m_menu->hide();
    QComboBox::hidePopup();
}
