#pragma once

#include <QLineEdit>
#include <QSpinBox>

// One spin box for a whole number that the dialog checks as text: its own
// text field is the only field, so what it shows is what runs.
class SpinEdit : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

    QLineEdit* Edit() const { return lineEdit(); }
};
