// Output and inputs of the data envelopment analysis.

#include "core/model/CDados_Ameldo.h"
#include "core/model/Transformacao.h"
#include "core/numeric/ModelShape.h"
#include "core/numeric/NumericKernels.h"

// m_MatrizDEA: raw NdConsid x NvConsid, column = enabled position.
// m_SaidaDEA: the dependent column, transformed (the output of each unit);
// m_EntradasDEA: the other columns, transformed, in position order (the
// inputs). While the regression is calculated the code of position p is
// Entrada[p] + 1 (the set-up dialog stores 0..6 for codes 1..7; -1 gives the
// power code with the selected equation's exponent); otherwise every column
// is taken raw. A code outside 0..7 leaves its column zero.
// Stored column-major: the DEA command copies the storage into the solver's
// matrices row by row.
int CDados_Ameldo::BuildDEAMatrices()
{
    ModelShape s;
    if (!s.Read(*this) || s.ndConsid == 0 || s.nvConsid < 1 || s.dep < 0)
        return 0;
    const dadoRL& rl = m_pModelo->m_RL;
    const Eigen::VectorXi& entrada = m_pModelo->m_DEA.Entrada;
    const bool calc = rl.Calculado != 0;
    const int nc = s.nvConsid;

    auto codeOf = [&](int p) {
        if (!calc)
            return CodeOf(Transformation::X);
        const int t = entrada[p];
        return t >= -1 && t < CodeOf(Transformation::InverseRoot) ? t + 1 : -1;
    };
    if (calc) {
        if (entrada.size() < nc)
            return 0;
        for (int p = 0; p < nc; ++p) {
            if (codeOf(p) == CodeOf(Transformation::Power) &&
                (rl.NeSelec < 0 || rl.NeSelec >= rl.grau.cols() || p >= rl.grau.rows()))
                return 0;
        }
    }

    s.FillEnabled(m_MatrizDEA);
    m_SaidaDEA.setZero(s.ndConsid, 1);
    m_EntradasDEA.setZero(s.ndConsid, nc - 1);
    for (int p = 0, k = 0; p < nc; ++p) {
        const int code = codeOf(p);
        const double exponent = code == CodeOf(Transformation::Power) ? rl.grau(p, rl.NeSelec) : 1.0;
        auto target = p == s.dep ? m_SaidaDEA.col(0) : m_EntradasDEA.col(k++);
        TransformColumn(m_MatrizDEA.col(p), target, code, exponent);
    }
    return 1;
}
