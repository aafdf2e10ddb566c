#pragma once

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <string>
#include <vector>

namespace deafix {

struct Variable {
    std::wstring name;
    int tipo = 0;  // 2: text
    int habilitada = 1;
};

struct Row {
    std::vector<double> values;  // numeric variables in table order
    std::wstring text;           // the one text variable, when there is one
    bool considered = true;
};

// A model of the given variables and rows (at most one text variable), the
// counts set from the flags, dependent varDep, `ne` equation slots.
void Build(dadoModelo& modelo, CDados_Ameldo& dados, const std::vector<Variable>& variables,
           int varDep, const std::vector<Row>& rows, int ne = 1);

// The linear-regression command's sample: Valor (dependent), Bairro (text),
// Area, Idade, Frente (disabled); twelve rows, the seventh not considered.
// With dependentLast the variables are Bairro, Area, Idade, Frente, Valor.
void FillSample(dadoModelo& modelo, CDados_Ameldo& dados, bool dependentLast = false);

// Eight units (Area the input, Valor the output) with a row between D and E
// that is not considered: Valor (dependent), Bairro (text), Area, Frente
// (disabled). calculated: the linear regression holds one equation.
void FillUnits(dadoModelo& modelo, CDados_Ameldo& dados, bool calculated = false);

}  // namespace deafix
