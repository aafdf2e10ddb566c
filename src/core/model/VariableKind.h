#pragma once

// What a variable holds. The record's Tipo and the model files keep the
// kind as a number; KindOf and KindCode are the one conversion between the
// two, so no other code spells the stored numbers.
enum class VariableKind {
    Numeric,
    Text,
};

// The stored code read as a kind: 2 is text, every other code numeric (new
// records start at 0, the variable types page writes 1).
constexpr VariableKind KindOf(int code)
{
    return code == 2 ? VariableKind::Text : VariableKind::Numeric;
}

// The code stored for a kind: 2 text, 1 numeric.
constexpr int KindCode(VariableKind kind)
{
    return kind == VariableKind::Text ? 2 : 1;
}

constexpr bool IsTextCode(int code)
{
    return KindOf(code) == VariableKind::Text;
}
