#pragma once

#include <optional>
#include <string>
#include <string_view>

// A formula "name = expression" split at its first "=".
struct FormulaParts {
    std::wstring name;       // before the "=", trailing blanks removed; may be empty
    std::wstring expression; // everything after it, untouched (a further "=" included)
};

// None when the formula has no "=". Leading blanks of the name stay: the
// name is stored as typed, and nothing compares it with existing names.
std::optional<FormulaParts> SplitFormula(std::wstring_view formula);
