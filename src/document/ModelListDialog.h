#pragma once

#include <QDialog>

// The list of the model's equations. It only shows them and names the one
// the user applied: the document makes that equation the model's, so the
// save and what the windows show after it follow one rule.
class ModelListDialog : public QDialog
{
public:
    using QDialog::QDialog;

    // The equation applied; meaningful once the dialog was accepted.
    virtual int ChosenEquation() const = 0;
};
