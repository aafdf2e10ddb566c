/*
 * Decides whether the stored regression tables are large enough for the counts that index them.
 * The tests run in stages joined by ok: first the counts, then the table sizes against them, and
 * last the number of enabled variables.
 */
#include "core/model/LinearResults.h"

#include "core/model/dadoModelo.h"

bool LinearResultsConsistent(const dadoModelo& modelo)
{
    const dadoRL& rl = modelo.m_RL;
    if (rl.Calculado == 0)
        return true;

    const dadoVariaveis& v = modelo.m_Variaveis;
    // NeSelec counts from 0, so with Ne = 3 it may be 0, 1 or 2.
    bool ok = rl.Ne >= 1 && rl.NeSelec >= 0 && rl.NeSelec < rl.Ne && rl.NvConsid >= 0;
    if (ok) {
        // Only the first NvConsid rows are read; the model reader leaves the
        // tables NvNum rows long, so a disabled numeric variable adds rows.
        for (const Eigen::Index rows : {rl.EQ.rows(), rl.grau.rows(), rl.b.rows()})
            ok = ok && rows >= rl.NvConsid;
        for (const Eigen::Index cols : {rl.EQ.cols(), rl.grau.cols(), rl.b.cols()})
            ok = ok && cols >= rl.Ne;
        ok = ok && rl.DW.rows() >= rl.NvConsid && rl.DW.cols() >= rl.Ne;
        for (const Eigen::Index size : {rl.SQRes.size(), rl.SQTot.size(), rl.FCalc.size(),
                                        rl.DPReg.size(), rl.nOutliers.size()})
            ok = ok && size >= rl.Ne;
    }
    if (ok) {
        ok = rl.Nv >= 0 && v.Tipo.size() >= rl.Nv && v.Habilitada.size() >= rl.Nv;
        int enabled = 0;
        // Testing ok in the loop condition keeps Tipo and Habilitada from being read when they are
        // shorter than Nv. Variables with Tipo 2 are left out of the count.
        for (int j = 0; ok && j < rl.Nv; ++j)
            if (v.Tipo(j) != 2 && v.Habilitada(j) != 0)
                ++enabled;
        ok = ok && enabled == rl.NvConsid;
    }
    return ok;
}
