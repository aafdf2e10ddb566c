/*
 * Converts values to and from the scales of the regression equations and names those scales for
 * display. Both directions first turn the stored code into a Transformation, so an unknown code is
 * settled before the switch. GetTransformedValue finds a cell, decides whether the fitted equation
 * changes it, and hands the raw number to TransformValue. The functions keep no state; results
 * depend on the arguments and the records passed in.
 */
#include "core/model/Transformacao.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"

#include <cmath>
#include <stdexcept>

// Indexed directly by code, so the order must follow the enum. Entry 0 is a blank because a
// power's name needs its exponent, which TransformationName adds.
const wchar_t* const g_NomesTransfX[8] = {L" ",  L"x",   L"1/x",  L"ln(x)",
                                          L"x²", L"x½", L"1/x²", L"1/x½"};
const wchar_t* const g_NomesTransfY[8] = {L" ",  L"y",   L"1/y",  L"ln(y)",
                                          L"y²", L"y½", L"1/y²", L"1/y½"};

double TransformValue(double x, int code, double p)
{
    const std::optional<Transformation> t = TransformationOf(code);
    if (!t)
        return x;
    switch (*t) {
    case Transformation::Power: return std::pow(x, p);
    case Transformation::X: return x;
    case Transformation::Inverse: return 1.0 / x;
    case Transformation::Ln: return std::log(x);
    case Transformation::Square: return x * x;
    case Transformation::Root: return std::sqrt(x);
    case Transformation::InverseSquare: return 1.0 / (x * x);
    case Transformation::InverseRoot: return 1.0 / std::sqrt(x);
    }
    return x;
}

double InverseTransformValue(double y, int code, double p)
{
    const std::optional<Transformation> t = TransformationOf(code);
    if (!t)
        return 0.0;
    switch (*t) {
    case Transformation::Power:
        if (p == 1.0)
            return y;
        // Solves y = x^p through logarithms: y = 100 with p = 2 gives 10^(2 / 2) = 10. A negative
        // y gives NaN here.
        return std::pow(10.0, std::log10(y) / p);
    case Transformation::X: return y;
    case Transformation::Inverse: return 1.0 / y;
    case Transformation::Ln: return std::exp(y);
    case Transformation::Square:
    case Transformation::InverseSquare: {
        const double c = *t == Transformation::Square ? y : 1.0 / y;
        // The root is taken of the magnitude and the sign put back: y = -4 gives -2 for Square and
        // -0.5 for InverseSquare.
        return y < 0.0 ? -std::sqrt(std::fabs(c)) : std::sqrt(c);
    }
    case Transformation::Root:
    case Transformation::InverseRoot: {
        const double c = *t == Transformation::Root ? y : 1.0 / y;
        return y < 0.0 ? -(c * c) : c * c;
    }
    }
    return 0.0;
}

double GetTransformedValue(const dadoModelo* modelo, const CDados_Ameldo* dados, int var,
                           unsigned row)
{
    if (modelo == nullptr || dados == nullptr)
        return 0.0;
    // at() throws std::out_of_range itself when row is past the end.
    const std::unique_ptr<dadoLinha>& linha = dados->m_Linhas.at(row);
    const int n = modelo->GetNumericVarPos(var);
    if (!linha || n < 0 || n >= linha->m_Valores.size())
        throw std::out_of_range("invalid vector subscript");
    const double bruto = linha->m_Valores[n];

    const dadoRL& rl = modelo->m_RL;
    const Eigen::VectorXi& habilitada = modelo->m_Variaveis.Habilitada;
    if (rl.Calculado != 0 && var >= habilitada.size())
        throw std::out_of_range("invalid vector subscript");
    if (rl.Calculado == 0 || habilitada[var] == 0)
        return bruto;

    // EQ and grau are indexed by enabled position, not by var or by the numeric position n used
    // for the raw cell.
    const int e = modelo->GetEnabledVarPos(var);
    const int s = rl.NeSelec;
    if (e < 0 || s < 0 || e >= rl.EQ.rows() || s >= rl.EQ.cols() || e >= rl.grau.rows() ||
        s >= rl.grau.cols())
        throw std::out_of_range("invalid vector subscript");
    const int code = rl.EQ(e, s);
    if (!IsTransformationCode(code))
        return 0.0;
    return TransformValue(bruto, code, rl.grau(e, s));
}

bool IsDecreasingTransform(int code, double p)
{
    const std::optional<Transformation> t = TransformationOf(code);
    // An empty optional equals no enumerator, so an unknown code yields false.
    return t == Transformation::Inverse || t == Transformation::InverseSquare ||
           t == Transformation::InverseRoot || (t == Transformation::Power && p < 0.0);
}

std::wstring TransformationName(int code, double grau, bool dependent, const NumberFormat& format)
{
    if (code >= CodeOf(Transformation::X) && code <= CodeOf(Transformation::InverseRoot))
        return (dependent ? g_NomesTransfY : g_NomesTransfX)[code];
    // Negative codes land here too; grau 2 with a "," decimal gives "x^2,00".
    if (code <= CodeOf(Transformation::Power))
        return (dependent ? L"y^" : L"x^") + FormatFixed(grau, 2, format.decimal);
    return {};
}
