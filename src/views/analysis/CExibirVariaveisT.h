#pragma once

#include "views/analysis/CExibirVariaveis.h"

// The page "Transformada": each enabled variable as the selected equation
// transforms it, with the transformation's name in the list; a disabled
// variable, or any variable before the regression is calculated, keeps its
// raw values.
class CExibirVariaveisT : public CExibirVariaveis
{
    Q_OBJECT

public:
    static constexpr int kPageId = 397;

    using CExibirVariaveis::CExibirVariaveis;

    void PreencherDados(bool bCompleto) override;
    void PreencherGrafico() override;

private:
    // The value of the k-th considered row (data row `row`) as the page
    // shows it; `built` says whether the regression matrix was built.
    double Valor(const NumericVariable& v, int pos, int k, unsigned row, bool built) const;
    // 8 for an enabled variable whose code is not 1 in a calculated model,
    // else the variable's own decimals.
    int Decimais(const NumericVariable& v) const;
    // The variable's code and exponent in the selected equation; false when
    // the record has no such cell.
    bool Transformacao(const NumericVariable& v, int& code, double& grau) const;
};
