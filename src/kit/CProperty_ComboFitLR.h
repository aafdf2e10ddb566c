#pragma once

#include "kit/PropertyValue.h"

struct dadoOpcoes;

// The check list of the regression transforms the search may use: item k
// (data k+1) stands for transformation code k+2; the owner reads the checks
// back from ActiveCell().
class CProperty_ComboFitLR : public PropertyValue
{
public:
    CProperty_ComboFitLR(const dadoOpcoes* opcoes, const QString& name, const QString& description);

    QString Text() const { return m_text; }

private:
    QString m_text;
};
