#pragma once

// Transformation codes of the linear-regression equations. EQ of dadoRL
// holds one code per enabled position and equation, grau the exponent that
// code 0 uses. No function tests the domain of its argument: ln 0 = -inf,
// sqrt(-4) = NaN, 1/0 = +inf flow on into the statistics as they are.

#include <optional>
#include <string>

struct dadoModelo;
class CDados_Ameldo;
struct NumberFormat;

// The eight transformations. EQ, the model files and the option tables keep
// them as the stored codes 0..7; TransformationOf and CodeOf are the one
// conversion between the two, so no other code spells the stored numbers.
enum class Transformation : int {
    Power = 0,         // x^p
    X = 1,             // x
    Inverse = 2,       // 1/x
    Ln = 3,            // ln x
    Square = 4,        // x^2
    Root = 5,          // sqrt(x)
    InverseSquare = 6, // 1/x^2
    InverseRoot = 7,   // 1/sqrt(x)
};

// The code stored for a transformation.
constexpr int CodeOf(Transformation t)
{
    return static_cast<int>(t);
}

// The stored code read as a transformation; a code outside 0..7 names none.
constexpr std::optional<Transformation> TransformationOf(int code)
{
    if (code < CodeOf(Transformation::Power) || code > CodeOf(Transformation::InverseRoot))
        return std::nullopt;
    return static_cast<Transformation>(code);
}

// Whether a stored code names one of the eight transformations.
constexpr bool IsTransformationCode(int code)
{
    return TransformationOf(code).has_value();
}

// Forward transformation; a code outside 0..7 (negative codes too) returns
// x.
double TransformValue(double x, int code, double p);

// Back to the untransformed scale; a code outside 0..7 returns 0. Code 0
// returns y exactly when p == 1, else 10^(log10 y / p). Codes 4-7 keep the
// sign of y, so a negative fitted value comes back negative, not NaN.
double InverseTransformValue(double y, int code, double p);

// Whether the transformation reverses order (so bounds computed on its
// scale are exchanged once taken back): 1/x, 1/x², 1/√x, and a power with a
// negative exponent.
bool IsDecreasingTransform(int code, double p);

// Value of numeric variable var in data row row as equation NeSelec sees
// it: raw while the regression is not calculated or the variable is
// disabled, else transformed by the variable's own code and exponent.
// Null record or data set gives 0; a code outside 0..7 gives 0.
// Throws std::out_of_range for a row beyond the list, a var that is not
// numeric, or a cell outside EQ/grau.
double GetTransformedValue(const dadoModelo* modelo, const CDados_Ameldo* dados, int var,
                           unsigned row);

// Display names by code: regressor and dependent variable.
extern const wchar_t* const g_NomesTransfX[8];
extern const wchar_t* const g_NomesTransfY[8];

// The text every view shows for a code: "x", "1/x", "ln(x)", "x²", "x½",
// "1/x²", "1/x½" for codes 1 to 7 ("y" forms for the dependent variable);
// code 0 or below names the power "x^" with grau as "%3.2f" and the
// format's decimal text; a code above 7 has no text (empty).
std::wstring TransformationName(int code, double grau, bool dependent, const NumberFormat& format);
