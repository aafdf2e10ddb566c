/*
 * Writes the selected linear equation as text in two forms, one solved for the dependent variable
 * and one with its transformation left on the left-hand side. Both first pass the record through
 * Readable, then put their own header before the lines from Body, which are the same for both.
 * Body indexes names and tables without checks of its own, so it must not run on a record that
 * Readable refuses.
 */
#include "core/fit/EquationTexts.h"

#include "core/model/ModelChecks.h"
#include "core/model/NumberText.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"

namespace equation_texts {

// Operator and suffix of a regressor's term by transformation code.
struct Term {
    const wchar_t* op;
    const wchar_t* suffix;
};

// Indexed directly by transformation code, so the order must follow the codes. The suffix is not
// used for Power, whose exponent Body writes itself.
const Term kTerms[8] = {
    {L" * ", L""},  {L" * ", L""}, {L" / ", L""},   {L" * ln (", L")"},
    {L" * ", L"²"}, {L" * ", L"½"}, {L" / ", L"²"}, {L" / ", L"½"},
};

// The selected equation's indices when the record can be read: the
// dependent variable's enabled position and every regressor's variable.
bool Readable(const dadoModelo& m)
{
    const dadoRL& rl = m.m_RL;
    // Consistency is established before any index is derived from the record.
    if (rl.Calculado == 0 || !ModelChecks::LinearResultsAgree(m) || rl.NvConsid < 1)
        return false;
    const int q = m.GetEnabledVarPos(rl.VarDep);
    if (q < 0 || q >= rl.NvConsid || rl.VarDep < 0 || static_cast<std::size_t>(rl.VarDep) >= m.m_Variaveis.Nome.size())
        return false;
    // NvConsid counts the dependent variable too, so there is one regressor fewer. A count of 1
    // passes with no regressors, leaving only the constant.
    for (int t = 0; t < rl.NvConsid - 1; ++t) {
        const int var = m.GetRegressorVarIndex(t);
        if (var < 0 || static_cast<std::size_t>(var) >= m.m_Variaveis.Nome.size() || m.GetEnabledVarPos(var) < 0)
            return false;
    }
    return true;
}

// The plus flag writes the sign of positive numbers too, so 1.5 becomes "+1.5" and the lines need
// no operator between them.
std::wstring Coefficient(double b, std::wstring_view decimal) { return FormatPrintf(b, "%-+1.10G", decimal); }

// The constant and one line per regressor, as both pages write them.
std::wstring Body(const dadoModelo& m, std::wstring_view decimal)
{
    const dadoRL& rl = m.m_RL;
    const int e = rl.NeSelec;
    const int n = rl.NvConsid - 1;
    // The constant sits in the row after the last regressor's coefficient, yet is written first.
    std::wstring s = L"\r\n\t" + Coefficient(rl.b(n, e), decimal);
    for (int t = 0; t < n; ++t) {
        const int var = m.GetRegressorVarIndex(t);
        // Two indices are in play: b is read by regressor number t, while EQ and grau are read by
        // enabled position, which also counts the dependent variable.
        const int pos = m.GetEnabledVarPos(var);
        const int code = rl.EQ(pos, e);
        s += L"\r\n\t" + Coefficient(rl.b(t, e), decimal);
        // A code outside the table gets neither operator nor suffix, which keeps kTerms from being
        // read past its end.
        if (IsTransformationCode(code))
            s += kTerms[code].op;
        s += m.m_Variaveis.Nome[static_cast<std::size_t>(var)];
        if (code == CodeOf(Transformation::Power))
            s += L"^" + FormatPrintf(rl.grau(pos, e), "%3.2f", decimal);
        else if (IsTransformationCode(code))
            s += kTerms[code].suffix;
    }
    return s;
}

}  // namespace equation_texts

std::wstring EstimateFunctionText(const dadoModelo& modelo, std::wstring_view decimal)
{
    using namespace equation_texts;
    if (!Readable(modelo))
        return {};
    const dadoRL& rl = modelo.m_RL;
    const int q = modelo.GetEnabledVarPos(rl.VarDep);
    const int code = rl.EQ(q, rl.NeSelec);
    const std::wstring& name = modelo.m_Variaveis.Nome[static_cast<std::size_t>(rl.VarDep)];
    // Header and closing by the dependent variable's code: the inverse of
    // its transformation wrapped around the linear part.
    static const wchar_t* const kOpen[8] = {L" = (\t",  L" = \t",   L" = 1/(\t", L" = e^(\t",
                                            L" = (\t",  L" = (\t",  L" = 1/(\t", L" = 1/(\t"};
    // Paired with kOpen by index. At index 4, where a regressor term is squared, the dependent
    // variable is the linear part inside "(" and ")½"; at index 5 the two are reversed.
    static const wchar_t* const kClose[8] = {L"", L"", L")", L")", L")½", L")²", L")½", L")²"};
    std::wstring s;
    // For an unknown code the header and closing are both left out and the body stands alone.
    if (IsTransformationCode(code))
        s = name + kOpen[code];
    s += Body(modelo, decimal);
    // Undoing a power takes the reciprocal exponent: a stored 2.5 closes the text with ")^0.40".
    if (code == CodeOf(Transformation::Power))
        s += L")^" + FormatPrintf(1.0 / rl.grau(q, rl.NeSelec), "%3.2f", decimal);
    else if (IsTransformationCode(code))
        s += kClose[code];
    return s;
}

std::wstring RegressionEquationText(const dadoModelo& modelo, std::wstring_view decimal)
{
    using namespace equation_texts;
    if (!Readable(modelo))
        return {};
    const dadoRL& rl = modelo.m_RL;
    const int q = modelo.GetEnabledVarPos(rl.VarDep);
    const int code = rl.EQ(q, rl.NeSelec);
    const std::wstring& name = modelo.m_Variaveis.Nome[static_cast<std::size_t>(rl.VarDep)];
    std::wstring s;
    // The transformation stays on the left here, so the stored exponent is written as it is and
    // nothing has to be closed after the body.
    switch (code) {
    case CodeOf(Transformation::Power): s = name + L" ^" + FormatPrintf(rl.grau(q, rl.NeSelec), "%3.2f", decimal) + L" = \t"; break;
    case CodeOf(Transformation::X): s = name + L" = \t"; break;
    case CodeOf(Transformation::Inverse): s = L"1/" + name + L" = \t"; break;
    case CodeOf(Transformation::Ln): s = L"ln (" + name + L") = \t"; break;
    case CodeOf(Transformation::Square): s = name + L"² = \t"; break;
    case CodeOf(Transformation::Root): s = name + L"½ = \t"; break;
    case CodeOf(Transformation::InverseSquare): s = L"1/" + name + L"² = \t"; break;
    case CodeOf(Transformation::InverseRoot): s = L"1/" + name + L"½ = \t"; break;
    default: break;
    }
    return s + Body(modelo, decimal);
}

std::wstring EstimateFunctionText(const dadoModelo& modelo)
{
    return EstimateFunctionText(modelo, CurrentNumberFormat().decimal);
}

std::wstring RegressionEquationText(const dadoModelo& modelo)
{
    return RegressionEquationText(modelo, CurrentNumberFormat().decimal);
}
