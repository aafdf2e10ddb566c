/*
 * Turns numbers into text and text into numbers without consulting the C locale: to_chars and
 * from_chars work with a plain point, and the wanted decimal text is put in or taken out around
 * them. One shared NumberFormat, set through SetNumberFormat, governs FormatNumber,
 * FormatLocaleNumber, the parser and FormatPrintfArgs; the other formatters receive their decimal
 * text or format as an argument. The printf family parses a conversion, writes unsigned digits,
 * pads them with the sign and widens the result last. Values that cannot be formatted come out as
 * "Erro".
 */
#include "core/model/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace {

NumberFormat& Format()
{
    // Handed out by reference, so SetNumberFormat changes what every later call sees.
    static NumberFormat format;
    return format;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The integer digits with the format's thousands text between groups.
std::wstring Grouped(const std::wstring& digits, const NumberFormat& f)
{
    if (f.grouping <= 0 || digits.size() <= static_cast<std::size_t>(f.grouping))
        return digits;
    const std::size_t g = static_cast<std::size_t>(f.grouping);
    // The first group takes the remainder: 1234567 in groups of 3 starts with "1", then adds "234"
    // and "567". With six digits the remainder is 0 and a full group is used, since the text would
    // otherwise begin with a separator.
    std::size_t first = digits.size() % g;
    if (first == 0)
        first = g;
    std::wstring out = digits.substr(0, first);
    for (std::size_t k = first; k < digits.size(); k += g)
        out += f.thousands + digits.substr(k, g);
    return out;
}

bool ReadsBack(const char* first, const char* last, double value)
{
    double back = 0.0;
    const auto r = std::from_chars(first, last, back);
    // The whole text must be consumed and the value must be exactly equal; a near miss counts as a
    // failure.
    return r.ec == std::errc() && r.ptr == last && back == value;
}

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
    // Six decimals like "%f", but independent of the C library's locale;
    // more when more are shown, so that the seventh and eighth shown digits
    // are the number's own and not zeros.
    char buffer[400];
    // The precision stays between 6 and 20: 2 decimals ask for 6, 8 ask for 8 and 30 ask for 20,
    // with FormatLocaleNumber adding the missing zeros. A double has at most 309 integer digits,
    // so the buffer always suffices and the result needs no error test.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, std::max(6, std::min(decimals, 20)));
    text = FormatLocaleNumber(std::wstring(buffer, result.ptr), decimals);
}

std::wstring FormatFixed(double value, int decimals, const std::wstring& decimal)
{
    if (!std::isfinite(value))
        return L"Erro";
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, decimals);
    // A large value with many decimals can outgrow the buffer; to_chars then reports an error.
    if (result.ec != std::errc())
        return L"Erro";
    return WithDecimal(buffer, result.ptr, decimal);
}

void FormatNumberPct(std::wstring& text, double value, int decimals, int pct)
{
    FormatNumber(text, value, decimals);
    // The finite test keeps a percent sign from being appended to "Erro".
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
    // A second point or any other character returns the text unchanged, so "1e5" or "Erro" passes
    // through as it is.
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'.' && !ponto)
            ponto = true;
        else if (IsDigit(c))
            (ponto ? fracao : inteira) += c;
        else
            return text;
    }
    // Catches the empty text, "-" and ".", which get past the loop without a digit.
    if (inteira.empty() && fracao.empty())
        return text;

    if (decimals == -1) {
        // An empty decimal text is not searched for, because find would report a match at position
        // 0.
        const std::size_t at = f.decimal.empty() ? std::wstring::npos : text.find(f.decimal);
        decimals = at == std::wstring::npos
                       ? 0
                       : static_cast<int>(text.size() - at - f.decimal.size());
    }
    if (decimals < 0 || decimals > kMaxDecimals)
        return text;
    const std::size_t d = static_cast<std::size_t>(decimals);

    // Round half away from zero on the digits themselves.
    std::wstring digitos = inteira + fracao;
    // Integer and fraction digits are joined into one string so that a carry can cross the point;
    // nInteira remembers where the point belongs.
    std::size_t nInteira = inteira.size();
    if (fracao.size() > d) {
        // The first dropped digit alone decides, which is exact for rounding halves up on decimal
        // text. The sign was set aside, so negative numbers round away from zero too.
        const bool sobe = fracao[d] >= L'5';
        digitos.resize(nInteira + d);
        if (sobe) {
            std::size_t k = digitos.size();
            while (k > 0 && digitos[k - 1] == L'9')
                digitos[--k] = L'0';
            // The carry ran through every digit, so the number grows by one. "9.996" with 2
            // decimals keeps "999", turns into "000" and then "1000" with two integer digits:
            // 10.00.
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
    // Leading zeros go before grouping, so "007" becomes "7" and an integer part of zeros becomes
    // empty.
    const std::size_t naoZero = parteInteira.find_first_not_of(L'0');
    parteInteira = naoZero == std::wstring::npos ? L"" : parteInteira.substr(naoZero);
    // Judged after rounding: "-0.004" with 2 decimals has no digit left but zeros and is shown
    // without its sign.
    const bool zero = parteInteira.empty() && parteDecimal.find_first_not_of(L'0') == std::wstring::npos;

    // With leadingZero 0 a half is written as ".50", but a number without decimals still needs its
    // "0", or nothing would be shown.
    if (parteInteira.empty() && (f.leadingZero != 0 || parteDecimal.empty()))
        parteInteira = L"0";

    std::wstring numero = Grouped(parteInteira, f);
    if (!parteDecimal.empty())
        numero += f.decimal + parteDecimal;

    if (!negative || zero)
        return numero;
    // Mode 1 and every value not listed put the minus directly before the number.
    switch (f.negativeMode) {
    case 0: return L"(" + numero + L")";
    case 2: return L"- " + numero;
    case 3: return numero + L"-";
    case 4: return numero + L" -";
    default: return L"-" + numero;
    }
}

// Reads the number at the start of the text and ignores whatever follows it; value is written on
// success and otherwise left alone. With "," as the decimal text and "." as strip, "R$ 1.234,5" is
// reduced to " 1234,5" and then rewritten as "1234.5e0".
bool TryParseNumber(const std::wstring& text, wchar_t strip, double& value)
{
    std::wstring s;
    s.reserve(text.size());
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
    // The sign is kept apart because from_chars does not accept a leading plus.
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) {
        negative = s[i] == L'-';
        ++i;
    }
    std::string mantissa;  // digits only
    std::size_t nInteira = 0;
    while (i < s.size() && IsDigit(s[i]))
        mantissa += static_cast<char>(s[i++]), ++nInteira;
    // The decimal text counts only when a digit follows it, so "12," reads as 12, while ",5" reads
    // as 0.5.
    if (!decimal.empty() && s.compare(i, decimal.size(), decimal) == 0 &&
        i + decimal.size() < s.size() && IsDigit(s[i + decimal.size()])) {
        i += decimal.size();
        while (i < s.size() && IsDigit(s[i]))
            mantissa += static_cast<char>(s[i++]);
    }
    if (mantissa.empty())
        return false;

    long long expoente = 0;
    // An "e" without digits after it is treated as trailing text: "3e" reads as 3.
    if (i < s.size() && (s[i] == L'e' || s[i] == L'E')) {
        std::size_t j = i + 1;
        bool expNegativo = false;
        if (j < s.size() && (s[j] == L'+' || s[j] == L'-')) {
            expNegativo = s[j] == L'-';
            ++j;
        }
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
    // Gives the point a digit before it, so ",5" is rewritten as "0.5e0".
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
        // For "1e400" this is 1 - 1 - 0 + 400 = 400, which gives infinity. For "0,001e-400" the
        // leading digit is at 3 and the sum is -403, which gives zero.
        const long long ordem = static_cast<long long>(nInteira) - 1 -
                                static_cast<long long>(lider) + expoente;
        valor = ordem >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc()) {
        return false;
    }
    // Negating here gives "-0" a negative zero and an overflow the infinity of its sign.
    value = negative ? -valor : valor;
    return true;
}

// Text that cannot be read gives 0, the same as a real zero; a caller that must tell them apart
// uses TryParseNumber.
double ParseNumber(const std::wstring& text, wchar_t strip)
{
    double value = 0.0;
    return TryParseNumber(text, strip, value) ? value : 0.0;
}

namespace {

// One parsed conversion: %[flags][width][.precision]kind.
struct Conversion {
    bool left = false, plus = false, space = false, zero = false, alternate = false;
    int width = 0;
    int precision = -1;  // -1: none given
    char kind = 0;
    std::size_t length = 0;  // characters from the "%" to the kind, inclusive
};

// Caps width and precision, which keeps their sums from overflowing while digits are read and
// bounds the buffer that Chars needs.
constexpr int kMaxField = 400;

// Parses the conversion starting at format[0] == '%'; kind 0 when malformed.
Conversion ParseConversion(std::string_view format)
{
    Conversion c;
    std::size_t i = 1;
    for (; i < format.size(); ++i) {
        const char f = format[i];
        // Flags may come in any order. A zero is a flag only here, before the width starts: "%08d"
        // gives the flag and a width of 8.
        if (f == '-') c.left = true;
        else if (f == '+') c.plus = true;
        else if (f == ' ') c.space = true;
        else if (f == '0') c.zero = true;
        else if (f == '#') c.alternate = true;
        else break;
    }
    for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i)
        c.width = std::min(kMaxField, c.width * 10 + (format[i] - '0'));
    // A point without digits means precision 0, so "%.f" acts like "%.0f".
    if (i < format.size() && format[i] == '.') {
        c.precision = 0;
        for (++i; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i)
            c.precision = std::min(kMaxField, c.precision * 10 + (format[i] - '0'));
    }
    // Length modifiers change nothing here: the argument kinds are known.
    while (i < format.size() && (format[i] == 'l' || format[i] == 'h' || format[i] == 'L'))
        ++i;
    // kind and length are set together, so a malformed conversion has 0 in both.
    if (i < format.size() && std::string_view("diufFeEgGs").find(format[i]) != std::string_view::npos) {
        c.kind = format[i];
        c.length = i + 1;
    }
    return c;
}

bool IsFloating(char kind) { return std::string_view("fFeEgG").find(kind) != std::string_view::npos; }

std::string Chars(double value, std::chars_format form, int precision)
{
    // Room for the longest case: 309 integer digits, the point and kMaxField decimals.
    char buffer[kMaxField + 400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, form, precision);
    // The empty string marks a failure, which FormatReal turns into "Erro".
    if (result.ec != std::errc())
        return {};
    return std::string(buffer, result.ptr);
}

// The digits printf writes for a finite value, without sign or padding.
std::string FloatingDigits(double magnitude, const Conversion& c)
{
    const int precision = c.precision < 0 ? 6 : c.precision;
    const bool upper = c.kind == 'E' || c.kind == 'G';
    std::string text;
    if (c.kind == 'f' || c.kind == 'F') {
        text = Chars(magnitude, std::chars_format::fixed, precision);
        // The alternate flag keeps the point even when no decimals follow it.
        if (c.alternate && precision == 0)
            text += '.';
    } else if (c.kind == 'e' || c.kind == 'E') {
        text = Chars(magnitude, std::chars_format::scientific, precision);
        if (c.alternate && precision == 0)
            text.insert(text.find('e'), ".");
    } else {
        // %g: the exponent X that %e with P − 1 digits would show decides
        // between fixed with P − 1 − X decimals and scientific.
        const int p = precision == 0 ? 1 : precision;
        // The exponent is taken from the rounded text because rounding can raise it: 999999.9 with
        // 6 digits becomes 1.00000e+06, so X is 6 and the scientific form is chosen.
        const std::string scientific = Chars(magnitude, std::chars_format::scientific, p - 1);
        const std::size_t e = scientific.find('e');
        if (e == std::string::npos)
            return {};
        const int x = std::stoi(scientific.substr(e + 1));
        // For 1234.5 with P = 6, X is 3, so two decimals are asked for; "1234.50" then loses its
        // zero below.
        if (p > x && x >= -4)
            text = Chars(magnitude, std::chars_format::fixed, p - 1 - x);
        else
            text = scientific;
        if (c.alternate) {
            // With the alternate flag the trailing zeros stay, and a point is added if there is
            // none, before the exponent if one is present.
            if (text.find('.') == std::string::npos) {
                const std::size_t e = text.find('e');
                text.insert(e == std::string::npos ? text.size() : e, ".");
            }
        } else {
            // Trailing zeros of the fraction go, and a point left alone.
            const std::size_t point = text.find('.');
            // Without a point there is no fraction to trim, and the zeros of "100" must stay.
            if (point != std::string::npos) {
                std::size_t end = text.find('e');
                if (end == std::string::npos)
                    end = text.size();
                // Trimming works back from the exponent, so "1.50000e+10" becomes "1.5e+10". If it
                // reaches the digit place right after the point, as in "2.00000", the point goes
                // as well.
                std::size_t last = end;
                while (last > point + 1 && text[last - 1] == '0')
                    --last;
                if (last == point + 1)
                    --last;
                text.erase(last, end - last);
            }
        }
    }
    if (upper)
        for (char& ch : text)
            if (ch == 'e')
                ch = 'E';
    return text;
}

// Sign, zero padding and width around the digits.
std::string Pad(std::string digits, bool negative, const Conversion& c, bool zeroAllowed)
{
    // A minus takes precedence over the plus flag, and plus over space.
    std::string sign = negative ? "-" : c.plus ? "+" : c.space ? " " : "";
    const std::size_t width = static_cast<std::size_t>(c.width);
    const std::size_t length = sign.size() + digits.size();
    // The width is a minimum: longer text is returned whole.
    if (length >= width)
        return sign + digits;
    const std::size_t fill = width - length;
    // Left alignment is tested before zero padding and so overrides it, as in printf.
    if (c.left)
        return sign + digits + std::string(fill, ' ');
    // The zeros go between sign and digits: -5 with "%05d" becomes "-0005".
    if (c.zero && zeroAllowed)
        return sign + std::string(fill, '0') + digits;
    return std::string(fill, ' ') + sign + digits;
}

// Runs after Pad, so the width was counted with a one-character point; a longer decimal text makes
// the field wider than asked.
std::wstring Widen(const std::string& text, std::wstring_view decimal)
{
    std::wstring out;
    out.reserve(text.size());
    for (char ch : text) {
        if (ch == '.')
            out += decimal;
        else
            out += static_cast<wchar_t>(static_cast<unsigned char>(ch));
    }
    return out;
}

std::wstring FormatInteger(long long value, const Conversion& c)
{
    const bool negative = value < 0;
    // Magnitude without overflow for the most negative value.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    // For integers the precision is the least number of digits: 7 with "%.3d" becomes "007", and 0
    // with precision 0 has no digits at all.
    if (c.precision >= 0) {
        if (c.precision == 0 && magnitude == 0)
            digits.clear();
        else if (digits.size() < static_cast<std::size_t>(c.precision))
            digits.insert(0, static_cast<std::size_t>(c.precision) - digits.size(), '0');
    }
    // A given precision turns zero padding off, as in printf. No point can occur in the digits, so
    // the decimal text is irrelevant here.
    return Widen(Pad(digits, negative, c, c.precision < 0), L".");
}

std::wstring FormatReal(double value, const Conversion& c, std::wstring_view decimal)
{
    const std::wstring error = L"Erro";
    if (!std::isfinite(value))
        return error;
    if (c.kind == 'd' || c.kind == 'i' || c.kind == 'u') {
        // Integer conversions drop the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2. The
        // range test must come before the cast, which is undefined for values a long long cannot
        // hold.
        const double whole = std::trunc(value);
        if (whole < static_cast<double>(std::numeric_limits<int>::min()) ||
            whole > static_cast<double>(std::numeric_limits<int>::max()))
            return error;
        // "u" takes the same signed path, so a negative value keeps its minus.
        return FormatInteger(static_cast<long long>(whole), c);
    }
    if (!IsFloating(c.kind))
        return error;
    // The digits are made from the magnitude and the sign is passed to Pad separately, so that
    // zeros can go between them. signbit also sees the sign of a negative zero.
    const std::string digits = FloatingDigits(std::fabs(value), c);
    if (digits.empty())
        return error;
    return Widen(Pad(digits, std::signbit(value), c, true), decimal);
}

std::wstring FormatText(std::wstring_view text, const Conversion& c)
{
    // For text the precision is the greatest length and the width the least. The text is cut first
    // and then filled with spaces, whatever the zero flag says.
    if (c.precision >= 0 && text.size() > static_cast<std::size_t>(c.precision))
        text = text.substr(0, static_cast<std::size_t>(c.precision));
    std::wstring out(text);
    const std::size_t width = static_cast<std::size_t>(c.width);
    if (out.size() < width)
        out.insert(c.left ? out.size() : 0, width - out.size(), L' ');
    return out;
}

}  // namespace

std::wstring FormatPrintf(double value, const char* conversion, wchar_t decimal)
{
    // Must come before the string_view is built, which would read through a null pointer.
    if (conversion == nullptr)
        return L"Erro";
    return FormatPrintf(value, std::string_view(conversion), std::wstring_view(&decimal, 1));
}

std::wstring FormatPrintf(double value, std::string_view conversion, std::wstring_view decimal)
{
    if (conversion.empty() || conversion[0] != '%')
        return L"Erro";
    const Conversion c = ParseConversion(conversion);
    // The text must be exactly one conversion: "%.2f" is accepted, but with anything after the "f"
    // the length no longer matches.
    if (c.kind == 0 || c.kind == 's' || c.length != conversion.size())
        return L"Erro";
    return FormatReal(value, c, decimal);
}

namespace number_text_detail {

std::wstring FormatPrintfArgs(std::string_view format, const PrintfArg* args, std::size_t count)
{
    const std::wstring decimal = CurrentNumberFormat().decimal;
    std::wstring out;
    std::size_t next = 0;
    // The loop header has no increment, because each branch moves i by what it consumed.
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            // Literal text is widened byte by byte, so a byte above 0x7F becomes the character of
            // the same number; UTF-8 sequences are not decoded.
            out += static_cast<wchar_t>(static_cast<unsigned char>(format[i++]));
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += L'%';
            i += 2;
            continue;
        }
        const Conversion c = ParseConversion(format.substr(i));
        // A malformed conversion uses up no argument: the percent sign is copied and the rest is
        // read again as ordinary text.
        if (c.kind == 0) {
            out += L'%';
            ++i;
            continue;
        }
        i += c.length;
        // When the arguments run out, a default one takes their place, so args is not read past
        // count.
        const PrintfArg arg = next < count ? args[next] : PrintfArg{};
        ++next;
        switch (arg.kind) {
        case PrintfArg::Kind::Integer:
            // An integer may feed a floating conversion and is converted to double for it; with
            // "%s" it gives "Erro".
            if (c.kind == 'd' || c.kind == 'i' || c.kind == 'u')
                out += FormatInteger(arg.integer, c);
            else if (IsFloating(c.kind))
                out += FormatReal(static_cast<double>(arg.integer), c, decimal);
            else
                out += L"Erro";
            break;
        case PrintfArg::Kind::Real:
            out += c.kind == 's' ? std::wstring(L"Erro") : FormatReal(arg.real, c, decimal);
            break;
        case PrintfArg::Kind::Text:
            out += c.kind == 's' ? FormatText(arg.text, c) : std::wstring(L"Erro");
            break;
        case PrintfArg::Kind::None:
            out += L"Erro";
            break;
        }
    }
    return out;
}

}  // namespace number_text_detail

std::wstring FormatShortest(double value, std::wstring_view decimal)
{
    if (!std::isfinite(value))
        return L"Erro";
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back to the same double,
    // in scientific form where that is shorter: 1e300 becomes "1E+300".
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (r.ec != std::errc())
        return L"Erro";
    std::string text(buffer, r.ptr);
    for (char& c : text)
        if (c == 'e')
            c = 'E';
    return Widen(text, decimal);
}

std::wstring FormatEditNumber(double value, const NumberFormat& format)
{
    if (!std::isfinite(value))
        return L"Erro";
    char buffer[400];
    // Nine fixed decimals are kept only if they reproduce the value. 0.1 stays "0.100000000",
    // while 1e-10 would show as zeros, fails ReadsBack and ends as "1E-10".
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 9);
    if (r.ec != std::errc() || !ReadsBack(buffer, r.ptr, value))
        r = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest round trip
    const std::string plain(buffer, r.ptr);

    std::wstring out;
    std::size_t i = 0;
    // The minus is written in front whatever negativeMode says.
    if (!plain.empty() && plain[0] == '-') {
        out += L'-';
        i = 1;
    }
    // The integer part ends at the point or the exponent, since the shortest form may have no
    // point, as in "1e-10".
    std::size_t end = plain.find_first_of(".e", i);
    if (end == std::string::npos)
        end = plain.size();
    const std::wstring integer(plain.begin() + static_cast<std::ptrdiff_t>(i),
                               plain.begin() + static_cast<std::ptrdiff_t>(end));
    // A lone zero is dropped when the format wants none and a point follows, so 0.25 becomes
    // ".250000000"; otherwise the integer part is grouped and written.
    if (!(integer == L"0" && format.leadingZero == 0 && end < plain.size() && plain[end] == '.'))
        out += Grouped(integer, format);
    for (std::size_t k = end; k < plain.size(); ++k) {
        if (plain[k] == '.')
            out += format.decimal;
        else if (plain[k] == 'e')
            out += L'E';
        else
            out += static_cast<wchar_t>(plain[k]);
    }
    return out;
}
