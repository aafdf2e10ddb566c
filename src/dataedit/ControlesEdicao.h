#pragma once

#include <QString>

// The data editing window's edit toolbar as the grid views see it: the value
// box, the position box, the Enter-direction button and the bar itself.
class ControlesEdicao
{
public:
    virtual ~ControlesEdicao() = default;

    virtual void SetTextoValor(const QString& texto) = 0;
    virtual QString TextoValor() const = 0;
    virtual void SetValorSomenteLeitura(bool somenteLeitura) = 0;
    virtual void SetTextoRegistro(const QString& texto) = 0;
    // 32896: Enter moves right; 32897: Enter moves down.
    virtual void SetIconeEnter(int icone) = 0;
    virtual void MostrarBarraEdicao(bool mostrar) = 0;
};
