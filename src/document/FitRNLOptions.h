#pragma once

#include <string>

struct dadoModelo;

// The two numbers of the non-linear regression options, without widgets:
// what the dialog shows at opening and how "Calcular" judges them. Each
// value is the one shown at opening and the one entered; only a changed
// value is checked, and both are written, changed or not.
class FitRNLOptions
{
public:
    struct Number {
        double shown = 0;
        double current = 0;
        bool Changed() const { return current != shown; }
    };

    // The maximum error every opening starts from.
    static constexpr double kErroInicial = 0.001;
    // Accepted iteration limits: [1, 1000000000).
    static constexpr double kMinIteracoes = 1;
    static constexpr double kMaxIteracoes = 1000000000;
    static constexpr double kMaxErro = 1;

    static const wchar_t* const kIteracoesInadequadas; // "Número de iterações inadequado !"
    static const wchar_t* const kErroInadequado;       // "Valor para erro inadequado !"

    // Opening: Opcoes[0] of the record := 0.001 (an opening resets the
    // maximum error, even when the dialog is then closed); the iteration
    // limit shows dadoRNL::Iteracoes.
    explicit FitRNLOptions(dadoModelo& record);

    Number iteracoes;
    Number erro;

    enum class Verdict { Accepted, IteracoesRefused, ErroRefused };
    // The checks of "Calcular", iterations first: a refused value returns
    // to the one shown and the error is then not looked at. Empty message
    // when accepted.
    Verdict Calcular(std::wstring& message);
    // Writes both numbers into the record (after an accepted Calcular).
    void Commit(dadoModelo& record) const;
};
