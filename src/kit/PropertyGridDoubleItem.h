#pragma once

#include "kit/PropertyGridItem.h"

// A number row: shown with a printf-style format and the program's decimal
// separator; an edit is read with the user's separators and, when a
// variable is bound, stored there as well.
class PropertyGridDoubleItem : public PropertyGridItem
{
public:
    PropertyGridDoubleItem(const QString& caption, double value, const QString& format = "%0.2f",
                           double* bound = nullptr);

    void SetDouble(double value);
    double GetDouble() const { return m_number; }

    bool CommitEditor(PropertyEditor& editor) override;

private:
    QString Format(double value) const;

    QString m_format;
    double m_number;
    double* m_bound;
};
