#pragma once

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

// Brownlee's stack-loss data as a calculated model of one equation:
// numeric "Ar", "Agua", text "Bairro", numeric "Acido" and the dependent
// "Perda" (classification 7, last), or with "Perda" first when
// dependentFirst. One extra row at index 2 holds 999 everywhere and is
// disabled, so the considered rows are the 21 of the data set and their
// row numbers skip 3. The stored results are R 4.2's lm() fits:
//   Linear  every code 1
//   Ln      ln Ar, Agua, 1/Acido, ln Perda
enum class StackFit { Linear, Ln };

struct StacklossReportModel {
    dadoModelo modelo;
    CDados_Ameldo dados;

    explicit StacklossReportModel(StackFit fit, bool dependentFirst = false);

    // Enabled position of the dependent variable.
    int DependentPosition() const { return dependentFirst ? 0 : 3; }

private:
    bool dependentFirst = false;
};
