#pragma once

#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QSlider;
class QSpinBox;

// The in-place editor of a property grid row: whichever of a text field, a
// drop-down list, a check list, a spin box, a slider and buttons the row
// needs, side by side. Enter, Tab and Esc are turned into requests to the
// grid, whichever part of the editor has the focus.
class PropertyEditor : public QWidget
{
    Q_OBJECT

public:
    explicit PropertyEditor(QWidget* parent);

    QLineEdit* AddLineEdit(const QString& text);
    QComboBox* AddComboBox(bool editable);
    QListWidget* AddCheckList();
    QSpinBox* AddSpinBox(int minimum, int maximum, int value);
    QSlider* AddSlider(int minimum, int maximum, int value);
    void AddButton(const QString& text, int index);

    QLineEdit* LineEdit() const { return m_lineEdit; }
    QComboBox* ComboBox() const { return m_combo; }
    QListWidget* CheckList() const { return m_checkList; }
    QSpinBox* SpinBox() const { return m_spin; }
    QSlider* Slider() const { return m_slider; }

    // The text the user left in the field or the list.
    QString Text() const;

    // Set once the edit is committed or cancelled: later focus changes do
    // nothing more.
    bool IsFinished() const { return m_finished; }
    // The combo's drop-down list is showing.
    bool ListOpen() const;
    void SetFinished() { m_finished = true; }

    // Lines the editor wants (a check list is taller than a row).
    QSize sizeHint() const override;

signals:
    void CommitRequested();
    void CancelRequested();
    void NextRequested();
    void ButtonClicked(int index);
    // A spin step or a slider move, with the new number.
    void Stepped(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QWidget* part);
    void OnStep(int value);

    QHBoxLayout* m_layout;
    QLineEdit* m_lineEdit = nullptr;
    QComboBox* m_combo = nullptr;
    QListWidget* m_checkList = nullptr;
    QSpinBox* m_spin = nullptr;
    QSlider* m_slider = nullptr;
    bool m_finished = false;
    bool m_stepping = false;
};
