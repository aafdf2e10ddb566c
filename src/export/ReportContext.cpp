/*
 * Copies the counts and equation indices of the linear regression from the model's record into the
 * export context, which the sheet writers then share.
 */
#include "export/ReportContext.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

namespace exporting {

void ReadWorkingValues(ReportContext& ctx)
{
    const dadoRL& rl = ctx.modelo.m_RL;
    ctx.Nv = rl.Nv;
    ctx.NvNum = rl.NvNum;
    ctx.NvConsid = rl.NvConsid;
    ctx.Nd = rl.Nd;
    ctx.NdConsid = rl.NdConsid;
    ctx.NdProj = rl.NdProj;
    ctx.Calculado = rl.Calculado != 0;
    // Tests ctx.Calculado, so it has to come after the line that sets it.
    ctx.Ne = ctx.Calculado ? rl.Ne : 0;
    ctx.NeSelec = ctx.Calculado ? rl.NeSelec : 0;
    ctx.VarDep = ctx.Calculado ? rl.VarDep : -1;
    ctx.PosVarDep = ctx.Calculado ? ctx.modelo.GetEnabledVarPos(rl.VarDep) : -1;
}

}  // namespace exporting
