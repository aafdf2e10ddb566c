#pragma once

#include <QString>

struct dadoModelo;

// What the variable views read of one numeric variable, found by its
// position among the numeric variables.
struct NumericVariable
{
    int index = -1;      // in the variable table; -1: no such variable
    QString name;
    bool enabled = false;
    int decimals = 0;
    int enabledPos = -1;    // among the enabled numeric variables, or -1
    int regressorPos = -1;  // among the regressors, or -1
};

// The variable at numeric position pos; index -1 when there is none or the
// record's tables are shorter than its counts say.
NumericVariable DescribeNumericVariable(const dadoModelo& modelo, int pos);

// "name" for an enabled variable, "* name" for a disabled one.
QString MarkedName(const NumericVariable& variable);

// A value as the variable views show it: FormatNumber's text with the
// user's separators, "Erro" when it is not finite.
QString NumberCell(double value, int decimals);
