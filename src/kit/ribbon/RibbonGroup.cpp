/*
 * Builds the controls of a ribbon group and lays them out by hand, without a Qt layout. The public
 * adders create a widget, bind it to its action or menu and pass it to Add, which records it and
 * runs Arrange. Arrange is both the measuring and the placing pass: sizeHint calls it without
 * moving anything, while additions, resizes, and scale or font changes call it to set geometry.
 * Row and caption heights come from the font, and the row height also from the icon scale, so
 * buttons must be told the new row height before the group is arranged again.
 */
#include "kit/ribbon/RibbonGroup.h"

#include "kit/ribbon/RibbonButton.h"
#include "kit/ribbon/RibbonCheckBox.h"
#include "kit/ribbon/RibbonColorButton.h"
#include "kit/ribbon/RibbonComboGallery.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>

namespace {

constexpr int kPad = 3;
constexpr int kColumnGap = 2;

// Used in place of setDefaultAction, which would also copy the enabled state and trigger the
// action on a click. The action is stored as a property because the button has no default action
// to ask for it.
void MirrorAction(RibbonButton* button, QAction* action)
{
    // Text, icon and tips of the command, but not its enabled state: a popup
    // opens whatever its command's handlers say.
    auto sync = [button, action] {
        button->setText(action->text());
        button->setIcon(action->icon());
        button->setToolTip(action->toolTip());
        button->setStatusTip(action->statusTip());
    };
    sync();
    // With the button as context, the connection ends when the button is destroyed.
    QObject::connect(action, &QAction::changed, button, sync);
    button->setProperty("ribbonAction", QVariant::fromValue(static_cast<QObject*>(action)));
}

// A button whose whole face opens its popup is usable only when its own
// command or one of the popup's commands has a handler; otherwise it would
// look clickable and open a list of nothing to do.
void EnableWithEntries(RibbonButton* button, QAction* action, QMenu* menu)
{
    // The menu is read afresh on each run, but only entries present when this function is called
    // can start one, so fill the menu first. Separators and widget actions don't count as
    // something to do. The raw menu pointer is kept, so the menu must outlive the button.
    auto sync = [button, action, menu] {
        bool enabled = action->isEnabled();
        for (const QAction* entry : menu->actions())
            if (!entry->isSeparator() && !qobject_cast<const QWidgetAction*>(entry) && entry->isEnabled())
                enabled = true;
        button->setEnabled(enabled);
    };
    sync();
    QObject::connect(action, &QAction::changed, button, sync);
    for (QAction* entry : menu->actions())
        QObject::connect(entry, &QAction::changed, button, sync);
}

} // namespace

RibbonGroup::RibbonGroup(int id, const QString& caption, QWidget* parent)
    : QWidget(parent), m_id(id), m_caption(caption)
{
    setObjectName(QStringLiteral("group%1").arg(id));
    setAttribute(Qt::WA_StyledBackground, false);
}

int RibbonGroup::RowHeight() const
{
    // Takes the larger of icon and text needs: at scale 1 with a 17-pixel font it is max(22, 25) =
    // 25, at scale 2 it is max(38, 25) = 38.
    return qMax(qRound(16 * m_scale) + 6, fontMetrics().height() + 8);
}

int RibbonGroup::CaptionHeight() const
{
    return fontMetrics().height() + 4;
}

void RibbonGroup::Add(QWidget* widget, RibbonControlKind kind, bool large, bool newColumn)
{
    // Makes the group the owner. Changing the parent also hides a widget, hence the show() below.
    widget->setParent(this);
    widget->setProperty("ribbonKind", static_cast<int>(kind));
    widget->setProperty("ribbonNewColumn", newColumn);
    // Must come before Arrange, which places only recorded controls.
    m_controls.push_back({widget, kind, large, newColumn});
    if (auto* button = qobject_cast<RibbonButton*>(widget)) {
        button->SetIconScale(m_scale);
        button->SetRowHeight(RowHeight());
    }
    widget->show();
    updateGeometry();
    Arrange(true);
}

RibbonButton* RibbonGroup::AddButton(QAction* action, bool large, bool newColumn)
{
    auto* button = new RibbonButton(large);
    button->setDefaultAction(action);
    Add(button, RibbonControlKind::Button, large, newColumn);
    return button;
}

RibbonButton* RibbonGroup::AddPopup(QAction* action, QMenu* menu, RibbonControlKind kind, bool large,
                                    bool newColumn)
{
    auto* button = new RibbonButton(large);
    MirrorAction(button, action);
    button->setMenu(menu);
    // A click anywhere opens the menu; with no default action set, there is no command for it to
    // trigger.
    button->setPopupMode(QToolButton::InstantPopup);
    // Only ButtonPopup follows its entries; a plain Popup stays enabled whatever its commands say.
    if (kind == RibbonControlKind::ButtonPopup && menu)
        EnableWithEntries(button, action, menu);
    Add(button, kind, large, newColumn);
    return button;
}

RibbonButton* RibbonGroup::AddSplitButton(QAction* action, QMenu* menu, bool large, bool newColumn)
{
    auto* button = new RibbonButton(large);
    button->setDefaultAction(action);
    button->setMenu(menu);
    // Gives the arrow its own click area, so the main part still triggers the default action.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    Add(button, RibbonControlKind::SplitButton, large, newColumn);
    return button;
}

QLabel* RibbonGroup::AddLabel(const QString& text, bool newColumn)
{
    auto* label = new QLabel(text);
    Add(label, RibbonControlKind::Label, false, newColumn);
    return label;
}

RibbonCheckBox* RibbonGroup::AddCheckBox(QAction* action, bool newColumn)
{
    auto* box = new RibbonCheckBox(action);
    Add(box, RibbonControlKind::CheckBox, false, newColumn);
    return box;
}

RibbonComboGallery* RibbonGroup::AddComboBox(QAction* action, RibbonGalleryItems* items, int width,
                                             const QSize& popupSize, bool newColumn)
{
    auto* combo = new RibbonComboGallery(action, items, popupSize);
    // Equal minimum and maximum widths are what Arrange recognises as a fixed width.
    combo->setFixedWidth(width);
    Add(combo, RibbonControlKind::ComboBox, false, newColumn);
    return combo;
}

RibbonColorButton* RibbonGroup::AddColorPopup(QAction* action, QMenu* menu, const QColor& color,
                                              bool newColumn)
{
    auto* button = new RibbonColorButton(color);
    button->setDefaultAction(action);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    Add(button, RibbonControlKind::ColorPopup, false, newColumn);
    return button;
}

QToolButton* RibbonGroup::SetOptionButton(QAction* action, bool visible)
{
    // Created once; later calls reuse the button and only change its action and visibility.
    if (!m_option) {
        m_option = new QToolButton(this);
        m_option->setAutoRaise(true);
        m_option->setObjectName(QStringLiteral("option%1").arg(m_id));
    }
    m_option->setDefaultAction(action);
    m_option->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_option->setText(QString());
    // Set before Arrange, which reserves caption room only for an option button that isn't hidden.
    m_option->setVisible(visible);
    Arrange(true);
    return m_option;
}

QRect RibbonGroup::CaptionRect() const
{
    const int h = CaptionHeight();
    return {1, height() - h - 1, width() - 2, h};
}

void RibbonGroup::SetIconScale(double scale)
{
    // Scales below 1 are raised to 1, so icons never shrink under their base size.
    m_scale = qMax(1.0, scale);
    for (const Control& c : m_controls)
        if (auto* button = qobject_cast<RibbonButton*>(c.widget)) {
            button->SetIconScale(m_scale);
            button->SetRowHeight(RowHeight());
        }
    updateGeometry();
    Arrange(true);
}

// Walks the controls left to right, with x at the start of the current column. Small controls 40,
// 60, 50 and 30 wide put three at x = 3 in a column 60 wide and the fourth at 3 + 60 + 2 = 65; x
// ends at 97 and the content width is 97 - 2 + 3 = 98. Being const, it still moves the child
// widgets when apply is set.
int RibbonGroup::Arrange(bool apply) const
{
    const int row = RowHeight();
    int x = kPad;
    int columnWidth = 0;
    int slot = 0; // small controls placed in the current column
    bool columnOpen = false;
    auto closeColumn = [&] {
        if (columnOpen)
            x += columnWidth + kColumnGap;
        columnWidth = 0;
        slot = 0;
        columnOpen = false;
    };
    for (const Control& c : m_controls) {
        QSize hint = c.widget->sizeHint();
        // A fixed width (the combo boxes) wins over the hint.
        if (c.widget->minimumWidth() > 0 && c.widget->minimumWidth() == c.widget->maximumWidth())
            hint.setWidth(c.widget->minimumWidth());
        if (c.large) {
            // A large control can't share a column, so a part-filled one ends first; the next
            // small control then opens a fresh column.
            closeColumn();
            if (apply)
                c.widget->setGeometry(x, kPad, hint.width(), 3 * row);
            x += hint.width() + kColumnGap;
            continue;
        }
        // closeColumn does nothing when no column is open, so a new-column flag on the first
        // control or after a large one adds no gap.
        if (c.newColumn || slot == 3)
            closeColumn();
        columnOpen = true;
        if (apply)
            c.widget->setGeometry(x, kPad + slot * row, hint.width(), row);
        columnWidth = qMax(columnWidth, hint.width());
        ++slot;
    }
    closeColumn();
    // Swaps the gap after the last column for the right padding.
    int content = x - kColumnGap + kPad;
    // The ampersand marks a mnemonic and takes no width when drawn. isHidden is used because
    // isVisible is also false while the group itself isn't shown, which would make the early size
    // hints too narrow.
    const int captionWidth = fontMetrics().horizontalAdvance(QString(m_caption).remove(QLatin1Char('&')))
                             + 2 * kPad + (m_option && !m_option->isHidden() ? 18 : 0);
    content = qMax(content, captionWidth);
    if (apply) {
        // Columns narrower than the caption are centred.
        const int used = x - kColumnGap + kPad;
        // A group 120 wide with 98 used shifts by 11. The loop above has just set absolute
        // positions, so repeated calls don't add up.
        const int shift = (width() > used) ? (width() - used) / 2 : 0;
        if (shift > 0)
            for (const Control& c : m_controls)
                c.widget->move(c.widget->x() + shift, c.widget->y());
        if (m_option) {
            const int h = CaptionHeight();
            m_option->setGeometry(width() - h - 2, height() - h - 1, h, h);
        }
    }
    return content;
}

QSize RibbonGroup::sizeHint() const
{
    // With 25-pixel rows and a 21-pixel caption this is 3 + 75 + 2 + 21 + 1 = 102; the caption
    // then starts at 80, just below the rows' end at 78.
    return {Arrange(false), kPad + 3 * RowHeight() + 2 + CaptionHeight() + 1};
}

void RibbonGroup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Arrange(true);
}

void RibbonGroup::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Rows follow the font height, so buttons get the new height before they are placed.
        for (const Control& c : m_controls)
            if (auto* button = qobject_cast<RibbonButton*>(c.widget))
                button->SetRowHeight(RowHeight());
        updateGeometry();
        Arrange(true);
    }
}

void RibbonGroup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor base = palette().color(QPalette::Window);
    const QColor frame = palette().color(QPalette::Mid);
    painter.setPen(frame);
    painter.setBrush(base.lighter(106));
    painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 3, 3);
    const QRect caption = CaptionRect();
    painter.fillRect(caption, palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::WindowText));
    // The right margin equals the option button's width, which Arrange sets to the caption height,
    // so the text stays clear of it.
    painter.drawText(caption.adjusted(2, 0, -(m_option && m_option->isVisible() ? caption.height() : 2), 0),
                     Qt::AlignCenter | Qt::TextShowMnemonic, m_caption);
}
