/*
 * Hosts the input parts of an editor in one horizontal row and turns their keys, focus changes and
 * value steps into signals. It stores no result itself: whoever receives CommitRequested can read
 * the entry through Text. The Add methods build the row from left to right in call order and
 * install this object as event filter on the parts, so Enter, Escape, Tab and loss of focus are
 * handled in one place. Spin box, slider and line edit are tied together by OnStep, whichever of
 * them exist.
 */
#include "kit/PropertyEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

PropertyEditor::PropertyEditor(QWidget* parent)
    : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    setAutoFillBackground(true);
}

void PropertyEditor::Watch(QWidget* part)
{
    // The first part watched becomes the focus proxy, so the order of the Add calls decides which
    // part gets the focus when the editor does.
    part->installEventFilter(this);
    if (!focusProxy())
        setFocusProxy(part);
}

QLineEdit* PropertyEditor::AddLineEdit(const QString& text)
{
    m_lineEdit = new QLineEdit(text, this);
    m_lineEdit->setFrame(false);
    m_layout->addWidget(m_lineEdit, 1);
    Watch(m_lineEdit);
    return m_lineEdit;
}

QComboBox* PropertyEditor::AddComboBox(bool editable)
{
    m_combo = new QComboBox(this);
    m_combo->setEditable(editable);
    m_layout->addWidget(m_combo, 1);
    Watch(m_combo);
    if (editable)
        m_combo->lineEdit()->installEventFilter(this);
    // A choice from the list is a commit of its own.
    connect(m_combo, &QComboBox::activated, this, [this] { emit CommitRequested(); });
    return m_combo;
}

QListWidget* PropertyEditor::AddCheckList()
{
    m_checkList = new QListWidget(this);
    m_layout->addWidget(m_checkList, 1);
    Watch(m_checkList);
    return m_checkList;
}

QSpinBox* PropertyEditor::AddSpinBox(int minimum, int maximum, int value)
{
    m_spin = new QSpinBox(this);
    m_spin->setRange(minimum, maximum);
    m_spin->setValue(value);
    // As wide as its largest number and its arrows need, no wider: the
    // text field beside it takes the rest.
    m_spin->setFixedWidth(m_spin->minimumSizeHint().width());
    m_layout->addWidget(m_spin);
    Watch(m_spin);
    // Connected after the range and value are set, so the starting value does not emit Stepped.
    connect(m_spin, &QSpinBox::valueChanged, this, &PropertyEditor::OnStep);
    return m_spin;
}

QSlider* PropertyEditor::AddSlider(int minimum, int maximum, int value)
{
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(minimum, maximum);
    m_slider->setValue(value);
    m_layout->addWidget(m_slider, 1);
    Watch(m_slider);
    connect(m_slider, &QSlider::valueChanged, this, &PropertyEditor::OnStep);
    return m_slider;
}

void PropertyEditor::AddButton(const QString& text, int index)
{
    auto* button = new QToolButton(this);
    button->setText(text);
    m_layout->addWidget(button);
    // Filtered directly rather than through Watch, so a button never becomes the focus proxy.
    button->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, [this, index] { emit ButtonClicked(index); });
}

// Spin box and slider follow each other; the text field shows the number.
void PropertyEditor::OnStep(int value)
{
    if (m_stepping)
        return;
    // setValue emits valueChanged synchronously and would come back in here. With the flag set,
    // moving the spin box to 7 moves the slider, the nested call returns at once, the text becomes
    // "7" and Stepped(7) is emitted once.
    m_stepping = true;
    if (m_spin)
        m_spin->setValue(value);
    if (m_slider)
        m_slider->setValue(value);
    if (m_lineEdit)
        m_lineEdit->setText(QString::number(value));
    m_stepping = false;
    emit Stepped(value);
}

bool PropertyEditor::ListOpen() const
{
    return m_combo && m_combo->view() && m_combo->view()->isVisible();
}

QString PropertyEditor::Text() const
{
    // The line edit wins over the combo box; an editor with neither returns an empty string.
    if (m_lineEdit)
        return m_lineEdit->text();
    if (m_combo)
        return m_combo->currentText();
    return {};
}

QSize PropertyEditor::sizeHint() const
{
    QSize size = QWidget::sizeHint();
    // Asks for room for every row, taking the first row's height for all. Five rows of 18 with a
    // frame of 1 give 90 + 2 + 2 = 94.
    if (m_checkList && m_checkList->count() > 0)
        size.setHeight(m_checkList->sizeHintForRow(0) * m_checkList->count() +
                       2 * m_checkList->frameWidth() + 2);
    return size;
}

bool PropertyEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With the list open, Enter belongs to the combo box, so the event is passed on
            // instead of committing.
            if (m_combo && m_combo->view()->isVisible())
                break;
            emit CommitRequested();
            return true;
        case Qt::Key_Escape:
            emit CancelRequested();
            return true;
        case Qt::Key_Tab:
            emit NextRequested();
            // Returning true consumes the key, so Qt does not also move the focus by itself.
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusOut && !m_finished) {
        auto* focus = static_cast<QFocusEvent*>(event);
        // A drop-down opening or another window taking the focus is not the
        // user leaving the editor.
        if (focus->reason() != Qt::PopupFocusReason &&
            focus->reason() != Qt::ActiveWindowFocusReason) {
            QWidget* now = QApplication::focusWidget();
            // The commit is queued so that the focus can settle first, and the conditions are then
            // tested again. Focus moving between parts of this editor does not commit. Having this
            // object as context drops the pending call if the editor is destroyed before it runs.
            if (!now || !isAncestorOf(now))
                QMetaObject::invokeMethod(this, [this] {
                    // The list of the combo is a window of its own: while it
                    // is open the user is still choosing, whatever focus
                    // reason the window system gave.
                    if (!m_finished && !ListOpen()) {
                        QWidget* still = QApplication::focusWidget();
                        if (!still || !isAncestorOf(still))
                            emit CommitRequested();
                    }
                }, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}
