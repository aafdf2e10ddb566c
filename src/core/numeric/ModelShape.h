#pragma once

#include <Eigen/Core>

#include <vector>

class CDados_Ameldo;
struct dadoLinha;
struct dadoModelo;

// The layout of a model as the numeric builders see it, read in one pass over
// the variable table (and the rows) and checked against the record's counts.
// The builders size their matrices from the counts and fill them from the
// flags; checking first that both agree is what keeps every write inside a
// matrix and every read inside a row.
class ModelShape {
public:
    // Variable table only: false when no record is bound or
    // ModelChecks::VariableTable refuses it.
    bool ReadVariables(const CDados_Ameldo& dados);

    // Variables and data rows: also false when ModelChecks::Data refuses
    // them.
    bool Read(const CDados_Ameldo& dados);

    // Raw values of the enabled variables over the considered rows:
    // NdConsid x NvConsid, column = enabled position.
    void FillEnabled(Eigen::MatrixXd& target) const;
    // Raw values of every numeric variable over the considered rows:
    // NdConsid x NvNum, column = numeric position.
    void FillNumeric(Eigen::MatrixXd& target) const;

    // Enabled position of variable var, -1 when it has none (text, disabled
    // or outside the table). Valid after ReadVariables succeeded.
    int EnabledPosition(int var) const;
    // Whether EQ and grau both have column e and a row for every enabled
    // position, so that an equation can be read for every enabled variable.
    bool HasEquation(int e) const;

    const dadoModelo* modelo = nullptr;
    int nvNum = 0;
    int nvConsid = 0;
    int ndConsid = 0;
    int dep = -1;                        // enabled position of VarDep, -1 when it has none
    std::vector<int> enabledValue;       // per enabled position: index into a row's values
    std::vector<char> numericEnabled;    // per numeric position: 1 when enabled
    std::vector<int> enabledOf;          // per variable index: enabled position, -1 none
    std::vector<const dadoLinha*> rows;  // the considered rows, in list order
};
