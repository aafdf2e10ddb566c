#include "core/dataedit/FiltroNumerico.h"

#include <cstdlib>
#include <limits>
#include <string_view>

namespace {

enum class Operador { Igual, Diferente, Menor, MenorIgual, Maior, MaiorIgual };

bool Branco(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

std::size_t PularBrancos(std::wstring_view texto, std::size_t i)
{
    while (i < texto.size() && Branco(texto[i]))
        ++i;
    return i;
}

bool Digito(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The comparison at position i (after the leading blanks); i moves past it.
Operador LerOperador(std::wstring_view texto, std::size_t& i)
{
    // Two-character operators first, so that "<=" is not read as "<".
    static constexpr struct {
        std::wstring_view texto;
        Operador operador;
    } kOperadores[] = {{L"<=", Operador::MenorIgual}, {L">=", Operador::MaiorIgual}, {L"<>", Operador::Diferente},
                       {L"<", Operador::Menor},       {L">", Operador::Maior},        {L"=", Operador::Igual}};
    for (const auto& candidato : kOperadores) {
        if (texto.substr(i, candidato.texto.size()) == candidato.texto) {
            i += candidato.texto.size();
            return candidato.operador;
        }
    }
    return Operador::Igual;
}

template <class T>
bool Comparar(Operador operador, T valor, T referencia)
{
    switch (operador) {
    case Operador::Igual: return valor == referencia;
    case Operador::Diferente: return valor != referencia;
    case Operador::Menor: return valor < referencia;
    case Operador::MenorIgual: return valor <= referencia;
    case Operador::Maior: return valor > referencia;
    case Operador::MaiorIgual: return valor >= referencia;
    }
    return true;
}

// The leading number of texto from i, as the C library's conversion reads
// it but with the given decimal separator: sign, digits, separator,
// digits, exponent. 0 when no digit is read.
double LerNumero(std::wstring_view texto, std::size_t i, std::wstring_view decimal)
{
    std::string lido; // in the C locale's spelling, for strtod
    if (i < texto.size() && (texto[i] == L'+' || texto[i] == L'-'))
        lido += static_cast<char>(texto[i++]);
    bool digitos = false;
    while (i < texto.size() && Digito(texto[i])) {
        lido += static_cast<char>(texto[i++]);
        digitos = true;
    }
    if (!decimal.empty() && texto.substr(i, decimal.size()) == decimal) {
        std::size_t j = i + decimal.size();
        std::string fracao;
        while (j < texto.size() && Digito(texto[j]))
            fracao += static_cast<char>(texto[j++]);
        if (digitos || !fracao.empty()) {
            lido += '.';
            lido += fracao;
            digitos = digitos || !fracao.empty();
            i = j;
        }
    }
    if (!digitos)
        return 0.0;
    if (i < texto.size() && (texto[i] == L'e' || texto[i] == L'E')) {
        std::size_t j = i + 1;
        std::string expoente = "e";
        if (j < texto.size() && (texto[j] == L'+' || texto[j] == L'-'))
            expoente += static_cast<char>(texto[j++]);
        if (j < texto.size() && Digito(texto[j])) {
            while (j < texto.size() && Digito(texto[j]))
                expoente += static_cast<char>(texto[j++]);
            lido += expoente;
        }
    }
    return std::strtod(lido.c_str(), nullptr);
}

// The leading decimal integer from i, held within long long; 0 without digits.
long long LerInteiro(std::wstring_view texto, std::size_t i)
{
    bool negativo = false;
    if (i < texto.size() && (texto[i] == L'+' || texto[i] == L'-'))
        negativo = texto[i++] == L'-';
    constexpr long long kMaximo = std::numeric_limits<long long>::max();
    long long valor = 0;
    for (; i < texto.size() && Digito(texto[i]); ++i) {
        const int d = texto[i] - L'0';
        valor = valor > (kMaximo - d) / 10 ? kMaximo : valor * 10 + d;
    }
    return negativo ? -valor : valor;
}

// The comparison and where the number starts; false when nothing follows
// the comparison, so that every row passes.
bool Ler(std::wstring_view texto, Operador& operador, std::size_t& inicio)
{
    std::size_t i = PularBrancos(texto, 0);
    operador = LerOperador(texto, i);
    i = PularBrancos(texto, i);
    if (i >= texto.size())
        return false;
    inicio = i;
    return true;
}

} // namespace

bool FiltroNumerico::Passa(const std::wstring& filtro, double valor, const NumberFormat& formato)
{
    Operador operador = Operador::Igual;
    std::size_t inicio = 0;
    if (!Ler(filtro, operador, inicio))
        return true;
    return Comparar(operador, valor, LerNumero(filtro, inicio, formato.decimal));
}

bool FiltroNumerico::Passa(const std::wstring& filtro, long long valor)
{
    Operador operador = Operador::Igual;
    std::size_t inicio = 0;
    if (!Ler(filtro, operador, inicio))
        return true;
    return Comparar(operador, valor, LerInteiro(filtro, inicio));
}
