/*
 * Turns the linear equation in column NeSelec of the result tables into the parallel vectors a
 * non-linear fit starts from. BuildRnlStartPoint packs the enabled numeric variables into
 * consecutive entries, copies each one's coefficient and code, and asks StartExponent for the
 * exponent that goes with the code. The model is only read.
 */
#include "document/RnlStartPoint.h"

#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "core/model/VariableKind.h"

double StartExponent(int code, double tableExponent)
{
    switch (code) {
    case CodeOf(Transformation::Power): return tableExponent;
    case CodeOf(Transformation::X): return 1.0;
    case CodeOf(Transformation::Inverse): return -1.0;
    // A logarithm is the limit of the Box-Cox power family at 0; the fit
    // starts from a small positive power close to it.
    case CodeOf(Transformation::Ln): return 0.2;
    case CodeOf(Transformation::Square): return 2.0;
    case CodeOf(Transformation::Root): return 0.5;
    case CodeOf(Transformation::InverseSquare): return -2.0;
    case CodeOf(Transformation::InverseRoot): return -0.5;
    default: return 1.0;
    }
}

RnlStart BuildRnlStartPoint(const dadoModelo& modelo)
{
    const dadoRL& rl = modelo.m_RL;
    const dadoVariaveis& v = modelo.m_Variaveis;
    // A negative count cannot size a vector, so it becomes 0 and the vectors come back empty.
    const int n = rl.NvConsid > 0 ? rl.NvConsid : 0;
    RnlStart s;
    s.b.setZero(n);
    s.lower.setZero(n);
    s.upper.setZero(n);
    s.codes.setZero(n);
    s.exponents.setZero(n);

    const int e = rl.NeSelec;
    int k = 0;
    // i walks the variables and k the filled entries: if variable 1 of three is text, variables 0
    // and 2 fill entries 0 and 1.
    for (int i = 0; i < rl.Nv && k < n; ++i) {
        if (i >= v.Tipo.size() || i >= v.Habilitada.size())
            break;
        if (v.Habilitada(i) == 0 || IsTextCode(v.Tipo(i)))
            continue;
        const int p = modelo.GetEnabledVarPos(i);
        const bool inTables = p >= 0 && e >= 0 && p < rl.EQ.rows() && e < rl.EQ.cols()
                              && p < rl.grau.rows() && e < rl.grau.cols() && p < rl.b.rows()
                              && e < rl.b.cols();
        if (inTables) {
            const int code = rl.EQ(p, e);
            s.b(k) = rl.b(p, e);
            s.codes(k) = code;
            s.exponents(k) = StartExponent(code, rl.grau(p, e));
        }
        // Set even when the tables gave nothing, so that a zero coefficient can still move.
        s.lower(k) = -kRnlBound;
        s.upper(k) = kRnlBound;
        ++k;
    }
    return s;
}
