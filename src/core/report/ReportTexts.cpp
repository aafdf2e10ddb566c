/*
 * Composes the equation texts, labels and table splits of the model report. Both equation texts
 * take the same path: Usable checks the statistics against the model, then each regressor is
 * written as number, operator, name and suffix, its name paired by index with its coefficient.
 * Operator opens the parenthesis of a logarithm and Suffix closes it, so the two must change
 * together. Type and classification names come from bar-separated lists that are split once and
 * then looked up by code.
 */
#include "core/report/ReportTexts.h"

#include "core/model/NumberText.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "core/numeric/LogNormalShift.h"
#include "core/report/ReportStatistics.h"
#include "core/model/VariableKind.h"

#include <cmath>

namespace report_texts {

std::wstring Number(double value, const char* conversion)
{
    // The user's separator, as every other number of the report has it.
    return FormatPrintf(value, conversion, CurrentNumberFormat().decimal);
}

// The operator written between a coefficient and its variable's name.
const wchar_t* Operator(int code)
{
    // The inverse codes become a division by the plain variable, and Suffix adds the square or
    // root mark after its name. Power, Square and Root share the default product.
    switch (code) {
    case CodeOf(Transformation::Inverse):
    case CodeOf(Transformation::InverseSquare):
    case CodeOf(Transformation::InverseRoot): return L" / ";
    case CodeOf(Transformation::Ln): return L" * ln (";
    default: return L" * ";
    }
}

// What follows the variable's name in the equation.
std::wstring Suffix(int code, double exponent)
{
    switch (code) {
    case CodeOf(Transformation::Power): return L"^" + Number(exponent, "%3.2f");
    case CodeOf(Transformation::Ln): return L")";
    case CodeOf(Transformation::Square):
    case CodeOf(Transformation::InverseSquare): return L"²";
    case CodeOf(Transformation::Root):
    case CodeOf(Transformation::InverseRoot): return L"½";
    default: return {};
    }
}

std::wstring LeftSide(int code, double exponent, const std::wstring& name)
{
    switch (code) {
    case CodeOf(Transformation::Power): return name + L"^" + Number(exponent, "%3.2f") + L" = ";
    case CodeOf(Transformation::Inverse): return L"1/" + name + L" = ";
    case CodeOf(Transformation::Ln): return L"ln (" + name + L") = ";
    case CodeOf(Transformation::Square): return name + L"² = ";
    case CodeOf(Transformation::Root): return name + L"½ = ";
    case CodeOf(Transformation::InverseSquare): return L"1/" + name + L"² = ";
    case CodeOf(Transformation::InverseRoot): return L"1/" + name + L"½ = ";
    default: return name + L" = ";
    }
}

const std::wstring& Name(const dadoModelo& modelo, int var)
{
    // Static, so that the reference returned for an index out of range outlives the call.
    static const std::wstring none;
    const std::vector<std::wstring>& names = modelo.m_Variaveis.Nome;
    return var >= 0 && static_cast<std::size_t>(var) < names.size() ? names[static_cast<std::size_t>(var)]
                                                                    : none;
}

// The names of the regressors in regressor order (the variable order less
// the dependent variable, text and disabled variables).
std::vector<std::wstring> RegressorNames(const dadoModelo& modelo)
{
    std::vector<std::wstring> names;
    const dadoVariaveis& v = modelo.m_Variaveis;
    const int nv = modelo.m_RL.Nv;
    // Each table bounds the loop, so short tables give fewer names instead of a read past their
    // end; Usable then compares the count.
    for (int i = 0; i < nv && i < v.Tipo.size() && i < v.Habilitada.size(); ++i)
        if (!IsTextCode(v.Tipo(i)) && v.Habilitada(i) != 0 && i != modelo.m_RL.VarDep)
            names.push_back(Name(modelo, i));
    return names;
}

bool Usable(const dadoModelo& modelo, const ReportStatistics& stats)
{
    // The equal count is what lets the callers index Codigo, Expoente and Coeficientes by the
    // position of a name.
    return stats.status == ReportStatus::Ok &&
           RegressorNames(modelo).size() == stats.Coeficientes.size();
}

// No bar follows the last name, so SplitBarList yields four items and code 5 has an empty name.
const wchar_t kTypeNames[] = L"Numérica | Texto | Data | Moeda | Porcentagem";
// The position in the list is the code, counted from 1. Each name needs the blank before its bar,
// because SplitBarList drops one character there.
const wchar_t kClassificationNames[] =
    L"Quantitativa | Qualitativa (Códigos Alocados) | Proxy | Dicotômica | Codificação Binária | "
    L"Códigos Ajustados | Dependente |";
const wchar_t kTextClassificationNames[] = L"Texto |";

std::wstring ByCode(const std::vector<std::wstring>& names, int code)
{
    return code >= 1 && static_cast<std::size_t>(code) <= names.size()
               ? names[static_cast<std::size_t>(code - 1)]
               : std::wstring();
}

}  // namespace report_texts

std::wstring EquationText(const dadoModelo& modelo, const ReportStatistics& stats)
{
    using namespace report_texts;
    if (!Usable(modelo, stats))
        return {};
    std::wstring text = LeftSide(stats.CodigoDep, stats.ExpoenteDep, Name(modelo, modelo.m_RL.VarDep));
    text += Number(stats.Intercepto, "%-+1.10G");
    const std::vector<std::wstring> names = RegressorNames(modelo);
    for (std::size_t j = 0; j < names.size(); ++j) {
        const int code = stats.Codigo[j];
        // The plus flag writes the sign of positive numbers too, so the terms join by their own
        // signs and a negative coefficient needs no special case.
        text += L" " + Number(stats.Coeficientes[j], "%-+ 1.10G") + Operator(code) + names[j] +
                Suffix(code, stats.Expoente[j]);
    }
    return text;
}

EstimateFunctionConstant EstimateFunctionConstants(double b0, double s)
{
    // The shifts are added in the exponent and so act as factors on e^b0: with s = 1 the mode is
    // e^-1 times the median and the mean e^0.5 times it.
    return {std::exp(b0 + LogNormalShift(LogNormalEstimator::Mode, s)), std::exp(b0),
            std::exp(b0 + LogNormalShift(LogNormalEstimator::Mean, s))};
}

std::wstring ReportEstimateFunctionText(const dadoModelo& modelo, const ReportStatistics& stats,
                                        EstimateKind kind)
{
    using namespace report_texts;
    if (!Usable(modelo, stats))
        return {};
    const EstimateFunctionConstant c = EstimateFunctionConstants(stats.Intercepto, stats.DesvioPadrao);
    const double constant = kind == EstimateKind::Moda      ? c.moda
                            : kind == EstimateKind::Mediana ? c.mediana
                                                            : c.media;
    std::wstring text = Name(modelo, modelo.m_RL.VarDep) + L" = " + Number(constant, "%-+1.10G");
    const std::vector<std::wstring> names = RegressorNames(modelo);
    for (std::size_t j = 0; j < names.size(); ++j) {
        const int code = stats.Codigo[j];
        // The exponential of a sum is a product, so each regressor becomes a factor of its own;
        // the intercept is already in the constant.
        text += L" * e^( " + Number(stats.Coeficientes[j], "%-+ 1.10G") + L" " + Operator(code) +
                names[j] + Suffix(code, stats.Expoente[j]) + L")";
    }
    return text;
}

int ResidualPrecision(int code)
{
    const std::optional<Transformation> t = TransformationOf(code);
    // An empty optional equals none of the three, so a code without a transformation gets 2
    // decimals.
    return t == Transformation::Inverse || t == Transformation::InverseSquare ||
                   t == Transformation::InverseRoot
               ? 8
               : 2;
}

std::vector<std::pair<int, int>> CorrelationBlocks(int n)
{
    constexpr int kPerBlock = 8;
    std::vector<std::pair<int, int>> blocks;
    // n = 20 gives (0, 8), (8, 8) and (16, 4); n = 0 gives no block.
    for (int first = 0; first < n; first += kPerBlock)
        blocks.emplace_back(first, n - first < kPerBlock ? n - first : kPerBlock);
    return blocks;
}

std::wstring CorrelationAlias(int position, int posVarDep)
{
    return position == posVarDep ? std::wstring(L"y") : L"x" + std::to_wstring(position + 1);
}

std::vector<std::pair<int, int>> Partition(int n, int perTable)
{
    std::vector<std::pair<int, int>> tables;
    // A step below 1 would keep the loop from advancing.
    if (perTable < 1)
        return tables;
    for (int first = 0; first < n; first += perTable)
        tables.emplace_back(first, n - first < perTable ? n - 1 : first + perTable - 1);
    return tables;
}

std::vector<std::wstring> SplitBarList(const std::wstring& text)
{
    std::vector<std::wstring> items;
    std::size_t start = 0;
    for (std::size_t bar = text.find(L'|'); bar != std::wstring::npos; bar = text.find(L'|', start)) {
        // In "Texto | Data |" the bar at 6 ends the item at 5, giving "Texto", and the next item
        // starts at 8. A bar right at start gives an empty item and keeps the length from wrapping
        // below zero.
        const std::size_t end = bar > start ? bar - 1 : start;
        items.push_back(text.substr(start, end - start));
        // Held at the text's size, so that a final bar leaves a valid position for the next find.
        start = bar + 2 < text.size() ? bar + 2 : text.size();
    }
    return items;
}

std::wstring TransformLabel(int code, double exponent, bool dependent)
{
    return TransformationName(code, exponent, dependent, CurrentNumberFormat());
}

std::wstring TypeName(int code)
{
    static const std::vector<std::wstring> names = SplitBarList(report_texts::kTypeNames);
    return report_texts::ByCode(names, code);
}

std::wstring ClassificationName(int code)
{
    static const std::vector<std::wstring> names = [] {
        std::vector<std::wstring> list = SplitBarList(report_texts::kClassificationNames);
        // Appended after the seven names above, the text class gets code 8; placed earlier it
        // would shift the other codes.
        for (std::wstring& name : SplitBarList(report_texts::kTextClassificationNames))
            list.push_back(std::move(name));
        return list;
    }();
    return report_texts::ByCode(names, code);
}
