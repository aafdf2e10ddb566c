#pragma once

#include "kit/PropertyValue.h"

// A number row in the user's format with a fixed number of decimals; with
// 0 decimals the cell holds a whole 32-bit number. The owner reads the
// active cell's value (or Text()); the number given at construction stays
// what it was.
class CProperty_Number : public PropertyValue
{
public:
    CProperty_Number(const QString& name, const QString& description, double value, int digits);

    void Apply(PropertyCell* changed) override;

    QString Text() const { return m_text; }
    double InitialValue() const { return m_dValue; }
    int Digits() const { return m_nDigits; }

private:
    QString m_text;
    double m_dValue;
    int m_nDigits;
};
