#pragma once

#include "views/analysis/CExibirVariaveis.h"

// The page "Normalizada": each enabled variable scaled from its range over
// the considered rows onto [0.2, 0.8], the scale of the networks' inputs;
// a disabled variable keeps its raw values. Six decimals throughout.
class CExibirVariaveisN : public CExibirVariaveis
{
    Q_OBJECT

public:
    static constexpr int kPageId = 398;

    using CExibirVariaveis::CExibirVariaveis;

    void PreencherDados(bool bCompleto) override;
    void PreencherGrafico() override;

private:
    // Entry (k, pos) of the normalised matrix; NaN outside it.
    double Valor(int k, int pos) const;

    bool m_bConstruida = false;  // the last fill built the normalised matrix
};
