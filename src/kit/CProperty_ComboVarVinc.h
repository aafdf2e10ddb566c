#pragma once

#include "kit/PropertyValue.h"

struct dadoVariaveis;

// The check list of the model's numeric variables (text variables left
// out); the item data is the item's own position in the list.
class CProperty_ComboVarVinc : public PropertyValue
{
public:
    CProperty_ComboVarVinc(const dadoVariaveis* variaveis, const QString& name,
                           const QString& description);

    QString Text() const { return m_text; }

private:
    QString m_text;
};
