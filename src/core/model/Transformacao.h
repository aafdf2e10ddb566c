#pragma once

// Transformation codes of the linear-regression equations. EQ of dadoRL
// holds one code per enabled position and equation, grau the exponent that
// code 0 uses. No function tests the domain of its argument: ln 0 = -inf,
// sqrt(-4) = NaN, 1/0 = +inf flow on into the statistics as they are.

#include <string>

struct dadoModelo;
class CDados_Ameldo;
struct NumberFormat;

enum Transformacao {
    TRANSF_POTENCIA = 0,     // x^p
    TRANSF_X = 1,            // x
    TRANSF_INVERSO = 2,      // 1/x
    TRANSF_LN = 3,           // ln x
    TRANSF_QUADRADO = 4,     // x^2
    TRANSF_RAIZ = 5,         // sqrt(x)
    TRANSF_INV_QUADRADO = 6, // 1/x^2
    TRANSF_INV_RAIZ = 7,     // 1/sqrt(x)
};

// Whether a stored code names one of the eight transformations.
constexpr bool IsTransformationCode(int code)
{
    return code >= TRANSF_POTENCIA && code <= TRANSF_INV_RAIZ;
}

// Forward transformation; a code outside 0..7 (compared as unsigned, so
// negative codes too) returns x.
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
