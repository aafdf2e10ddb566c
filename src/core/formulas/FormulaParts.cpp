/*
 * Cuts a formula at its first equals sign: "A = B=2" gives the name "A", trailing spaces dropped,
 * and the rest " B=2" as written.
 */
#include "core/formulas/FormulaParts.h"

std::optional<FormulaParts> SplitFormula(std::wstring_view formula)
{
    const std::size_t equals = formula.find(L'=');
    if (equals == std::wstring_view::npos)
        return std::nullopt;
    std::wstring_view name = formula.substr(0, equals);
    const std::size_t last = name.find_last_not_of(L' ');
    name = last == std::wstring_view::npos ? std::wstring_view{} : name.substr(0, last + 1);
    return FormulaParts{std::wstring(name), std::wstring(formula.substr(equals + 1))};
}
