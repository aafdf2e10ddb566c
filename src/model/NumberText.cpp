/*
 * Converts between doubles and text without the C library's locale. FormatNumber prints a plain
 * text with a point and hands it to FormatLocaleNumber, which rounds, groups and signs it working
 * on the digits as characters, under the shared NumberFormat. FormatFixed and FormatShortest take
 * the decimal text from their caller and ignore the shared format. TryParseNumber goes the other
 * way, rewriting typed text into a form from_chars accepts, and ParseNumber turns its failure into
 * 0.0.
 */
#include "model/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

NumberFormat& Format()
{
    // One instance for the whole program: a change through SetNumberFormat affects the
    // FormatNumber, FormatLocaleNumber and parsing calls that come after it.
    static NumberFormat format;
    return format;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// A C-locale number text with `decimal` in place of its point.
std::wstring WithDecimal(const char* begin, const char* end, const std::wstring& decimal)
{
    std::wstring text;
    for (const char* p = begin; p != end; ++p) {
        if (*p == '.')
            text += decimal;
        else
            text += static_cast<wchar_t>(*p);
    }
    return text;
}

// The formatter would need more room than any display could use.
constexpr int kMaxDecimals = 340;

}  // namespace

void SetNumberFormat(const NumberFormat& format) { Format() = format; }

NumberFormat CurrentNumberFormat() { return Format(); }

void FormatNumber(std::wstring& text, double value, int decimals)
{
    if (!std::isfinite(value)) {
        text = L"Erro";
        return;
    }
    // Six decimals like "%f", but independent of the C library's locale.
    char buffer[400];
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // makes 317 characters, so the buffer suffices and the result needs no check.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, 6);
    text = FormatLocaleNumber(std::wstring(buffer, result.ptr), decimals);
}

std::wstring FormatFixed(double value, int decimals, const std::wstring& decimal)
{
    if (!std::isfinite(value))
        return L"Erro";
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, decimals);
    // Reached when the requested decimals do not fit the buffer.
    if (result.ec != std::errc())
        return L"Erro";
    return WithDecimal(buffer, result.ptr, decimal);
}

std::wstring FormatShortest(double value, const std::wstring& decimal)
{
    if (!std::isfinite(value))
        return L"Erro";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc())
        return L"Erro";
    return WithDecimal(buffer, result.ptr, decimal);
}

void FormatNumberPct(std::wstring& text, double value, int decimals, int pct)
{
    FormatNumber(text, value, decimals);
    if (pct == 1 && std::isfinite(value))
        text += L"%";
}

std::wstring FormatLocaleNumber(const std::wstring& text, int decimals)
{
    const NumberFormat& f = Format();

    // Plain number only: optional "-", digits, at most one ".".
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == L'-';
    if (negative)
        ++i;
    std::wstring inteira, fracao;
    bool ponto = false;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'.' && !ponto)
            ponto = true;
        else if (IsDigit(c))
            (ponto ? fracao : inteira) += c;
        else
            return text;
    }
    // Without this, a lone "-" or "." would come out as zero.
    if (inteira.empty() && fracao.empty())
        return text;

    if (decimals == -1) {
        // The search is for the format's decimal text, not for the point. With "." the text
        // "12.34" gives 5 - 2 - 1 = 2 decimals; with "," nothing is found and the number is
        // rounded to a whole one.
        const std::size_t at = f.decimal.empty() ? std::wstring::npos : text.find(f.decimal);
        decimals = at == std::wstring::npos
                       ? 0
                       : static_cast<int>(text.size() - at - f.decimal.size());
    }
    // With -1 already resolved, other negative or oversized counts return the text as it came,
    // point included.
    if (decimals < 0 || decimals > kMaxDecimals)
        return text;
    const std::size_t d = static_cast<std::size_t>(decimals);

    // Round half away from zero on the digits themselves.
    std::wstring digitos = inteira + fracao;
    std::size_t nInteira = inteira.size();
    if (fracao.size() > d) {
        // The first dropped digit alone decides. "2.345" at two decimals has the digits 2345; they
        // are cut to 234, the dropped 5 rounds up, and the result is "2,35". The sign is kept
        // apart, which makes this rounding away from zero for negatives too.
        const bool sobe = fracao[d] >= L'5';
        digitos.resize(nInteira + d);
        if (sobe) {
            // The carry runs left through the nines. "9.96" at one decimal leaves 99, which turns
            // into 00; k reaches 0, a 1 goes in front and the integer part grows to two digits,
            // giving "10,0".
            std::size_t k = digitos.size();
            while (k > 0 && digitos[k - 1] == L'9')
                digitos[--k] = L'0';
            if (k == 0) {
                digitos.insert(digitos.begin(), L'1');
                ++nInteira;
            } else {
                ++digitos[k - 1];
            }
        }
    } else {
        digitos.append(d - fracao.size(), L'0');
    }

    std::wstring parteInteira = digitos.substr(0, nInteira);
    const std::wstring parteDecimal = digitos.substr(nInteira);
    const std::size_t naoZero = parteInteira.find_first_not_of(L'0');
    parteInteira = naoZero == std::wstring::npos ? L"" : parteInteira.substr(naoZero);
    // Tested after rounding, so "-0.004" at two decimals becomes "0,00" without a sign.
    const bool zero = parteInteira.empty() && parteDecimal.find_first_not_of(L'0') == std::wstring::npos;

    // With leadingZero 0, "0.5" gives ",5", but a zero without decimals still needs its digit or
    // the text would be empty.
    if (parteInteira.empty() && (f.leadingZero != 0 || parteDecimal.empty()))
        parteInteira = L"0";

    std::wstring agrupada;
    if (f.grouping > 0 && parteInteira.size() > static_cast<std::size_t>(f.grouping)) {
        const std::size_t g = static_cast<std::size_t>(f.grouping);
        // The first group takes the remainder: 1234567 in threes starts with "1", then "234" and
        // "567". With remainder 0 it takes a full group, otherwise the text would begin with a
        // separator.
        std::size_t primeiro = parteInteira.size() % g;
        if (primeiro == 0)
            primeiro = g;
        agrupada = parteInteira.substr(0, primeiro);
        for (std::size_t k = primeiro; k < parteInteira.size(); k += g)
            agrupada += f.thousands + parteInteira.substr(k, g);
    } else {
        agrupada = parteInteira;
    }

    std::wstring numero = agrupada;
    if (!parteDecimal.empty())
        numero += f.decimal + parteDecimal;

    if (!negative || zero)
        return numero;
    switch (f.negativeMode) {
    case 0: return L"(" + numero + L")";
    case 2: return L"- " + numero;
    case 3: return numero + L"-";
    case 4: return numero + L" -";
    default: return L"-" + numero;
    }
}

bool TryParseNumber(const std::wstring& text, wchar_t strip, double& value)
{
    std::wstring s;
    s.reserve(text.size());
    // With "." as strip, "R$ 1.234,50" becomes " 1234,50". A thousands separator that is not
    // stripped ends the number where it stands, unless it is also the decimal text.
    for (wchar_t c : text)
        if (c != L'R' && c != L'$' && c != strip)
            s += c;

    const std::wstring& decimal = Format().decimal;
    std::size_t i = 0;
    while (i < s.size() && (s[i] == L' ' || (s[i] >= L'\t' && s[i] <= L'\r')))
        ++i;

    // The longest prefix [sign] digits [decimal digits] [e [sign] digits],
    // rewritten for from_chars with "." as decimal point and no sign.
    bool negative = false;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) {
        negative = s[i] == L'-';
        ++i;
    }
    std::string mantissa;  // digits only
    std::size_t nInteira = 0;
    while (i < s.size() && IsDigit(s[i]))
        mantissa += static_cast<char>(s[i++]), ++nInteira;
    // The decimal text counts only with a digit after it, so "12," reads as 12, while ",5" is
    // accepted without an integer part. At the end of the text i equals the length, which compare
    // allows.
    if (!decimal.empty() && s.compare(i, decimal.size(), decimal) == 0 &&
        i + decimal.size() < s.size() && IsDigit(s[i + decimal.size()])) {
        i += decimal.size();
        while (i < s.size() && IsDigit(s[i]))
            mantissa += static_cast<char>(s[i++]);
    }
    if (mantissa.empty())
        return false;

    long long expoente = 0;
    if (i < s.size() && (s[i] == L'e' || s[i] == L'E')) {
        std::size_t j = i + 1;
        bool expNegativo = false;
        if (j < s.size() && (s[j] == L'+' || s[j] == L'-')) {
            expNegativo = s[j] == L'-';
            ++j;
        }
        // An "e" without digits behind it is ignored: "5e+" reads as 5.
        if (j < s.size() && IsDigit(s[j])) {
            for (; j < s.size() && IsDigit(s[j]); ++j)
                if (expoente < 100000000)  // far beyond any double; keeps it from overflowing
                    expoente = expoente * 10 + (s[j] - L'0');
            if (expNegativo)
                expoente = -expoente;
        }
    }

    std::string numero;
    numero.reserve(mantissa.size() + 24);
    // Gives ",5" an integer digit, so that it is rewritten as "0.5e0".
    if (nInteira == 0)
        numero.push_back('0');
    numero.append(mantissa, 0, nInteira);
    if (mantissa.size() > nInteira) {
        numero.push_back('.');
        numero.append(mantissa, nInteira, std::string::npos);
    }
    numero.push_back('e');
    numero.append(std::to_string(expoente));

    double valor = 0.0;
    const auto result = std::from_chars(numero.data(), numero.data() + numero.size(), valor);
    if (result.ec == std::errc::result_out_of_range) {
        // Overflow to infinity and underflow to zero, as strtod does: the
        // decimal exponent of the leading non-zero digit tells which.
        const std::size_t lider = mantissa.find_first_not_of('0');
        const long long ordem = static_cast<long long>(nInteira) - 1 -
                                static_cast<long long>(lider) + expoente;
        valor = ordem >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc()) {
        return false;
    }
    // The sign was held back from from_chars and is applied last, so it also reaches infinity and
    // zero.
    value = negative ? -valor : valor;
    return true;
}

double ParseNumber(const std::wstring& text, wchar_t strip)
{
    double value = 0.0;
    return TryParseNumber(text, strip, value) ? value : 0.0;
}
