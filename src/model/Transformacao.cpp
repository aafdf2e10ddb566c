/*
 * Applies a transformation chosen by code to a number and undoes it again. InverseTransformValue
 * expects the code, and for TRANSF_POTENCIA the exponent p, that TransformValue was given; the two
 * tables hold display names.
 */
#include "model/Transformacao.h"

#include <cmath>

const wchar_t* const g_NomesTransfX[8] = {L" ",  L"x",   L"1/x",  L"ln(x)",
                                          L"x²", L"x½", L"1/x²", L"1/x½"};
const wchar_t* const g_NomesTransfY[8] = {L" ",  L"y",   L"1/y",  L"ln(y)",
                                          L"y²", L"y½", L"1/y²", L"1/y½"};

double TransformValue(double x, int code, double p)
{
    // Arguments are not checked: 1/0 gives infinity and the logarithm of a negative number gives
    // NaN.
    switch (static_cast<unsigned>(code)) {
    case TRANSF_POTENCIA: return std::pow(x, p);
    case TRANSF_X: return x;
    case TRANSF_INVERSO: return 1.0 / x;
    case TRANSF_LN: return std::log(x);
    case TRANSF_QUADRADO: return x * x;
    case TRANSF_RAIZ: return std::sqrt(x);
    case TRANSF_INV_QUADRADO: return 1.0 / (x * x);
    case TRANSF_INV_RAIZ: return 1.0 / std::sqrt(x);
    default: return x;
    }
}

double InverseTransformValue(double y, int code, double p)
{
    switch (static_cast<unsigned>(code)) {
    case TRANSF_POTENCIA:
        // Returned directly, which is exact and also works for negative y, where the logarithm
        // below gives NaN.
        if (p == 1.0)
            return y;
        return std::pow(10.0, std::log10(y) / p);
    case TRANSF_X: return y;
    case TRANSF_INVERSO: return 1.0 / y;
    case TRANSF_LN: return std::exp(y);
    case TRANSF_QUADRADO:
    case TRANSF_INV_QUADRADO: {
        const double c = code == TRANSF_QUADRADO ? y : 1.0 / y;
        // A negative y keeps its sign instead of giving NaN: -4 becomes -2 for the square and -0.5
        // for the inverse square.
        return y < 0.0 ? -std::sqrt(std::fabs(c)) : std::sqrt(c);
    }
    case TRANSF_RAIZ:
    case TRANSF_INV_RAIZ: {
        const double c = code == TRANSF_RAIZ ? y : 1.0 / y;
        return y < 0.0 ? -(c * c) : c * c;
    }
    default: return 0.0;
    }
}
