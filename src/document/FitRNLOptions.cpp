/*
 * Carries the iteration limit and the maximum error from the record to the dialog and back. The
 * constructor loads both, Calcular judges the edited ones and restores a refused value, and Commit
 * writes both into the record.
 */
#include "document/FitRNLOptions.h"

#include "core/model/dadoModelo.h"

#include <cmath>
#include <limits>

const wchar_t* const FitRNLOptions::kIteracoesInadequadas = L"Número de iterações inadequado !";
const wchar_t* const FitRNLOptions::kErroInadequado = L"Valor para erro inadequado !";

FitRNLOptions::FitRNLOptions(dadoModelo& record)
{
    dadoRNL& rnl = record.m_RNL;
    // Makes element 0 exist before it is written; a vector that already has entries keeps its
    // others.
    if (rnl.Opcoes.size() < 1)
        rnl.Opcoes.setZero(1);
    rnl.Opcoes(0) = kErroInicial;
    iteracoes.shown = iteracoes.current = rnl.Iteracoes;
    erro.shown = erro.current = kErroInicial;
}

FitRNLOptions::Verdict FitRNLOptions::Calcular(std::wstring& message)
{
    message.clear();
    // A NaN entered counts as out of range.
    if (iteracoes.Changed()
        && !(iteracoes.current >= kMinIteracoes && iteracoes.current < kMaxIteracoes)) {
        iteracoes.current = iteracoes.shown;
        message = kIteracoesInadequadas;
        return Verdict::IteracoesRefused;
    }
    // Negating the comparison also refuses NaN: 1 passes, 1.5 does not.
    if (erro.Changed() && !(erro.current <= kMaxErro)) {
        erro.current = erro.shown;
        message = kErroInadequado;
        return Verdict::ErroRefused;
    }
    return Verdict::Accepted;
}

void FitRNLOptions::Commit(dadoModelo& record) const
{
    dadoRNL& rnl = record.m_RNL;
    // The cell holds a whole number; an unchanged limit read from a damaged
    // record may not be in int range.
    const double it = std::round(iteracoes.current);
    // The range is tested as a double because casting an out-of-range value to int is undefined;
    // such a value leaves the record's limit alone.
    rnl.Iteracoes = it >= std::numeric_limits<int>::min() && it <= std::numeric_limits<int>::max()
                        ? static_cast<int>(it)
                        : rnl.Iteracoes;
    if (rnl.Opcoes.size() < 1)
        rnl.Opcoes.setZero(1);
    rnl.Opcoes(0) = erro.current;
}
