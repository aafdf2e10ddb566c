/*
 * Tests a model record in steps, each relying on what the earlier ones proved, and returns the
 * first fault found. TableShape is the common base: VariableTable, Data and LinearResults call it
 * before their own tests. It hands back the enabled-variable count as a separate result, so that
 * each caller chooses when to report it. The network and DEA checks stand apart and answer with a
 * plain bool.
 */
#include "core/model/ModelChecks.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/VariableKind.h"
#include "core/model/dadoModelo.h"

#include <cstddef>

namespace {

using Fault = ModelChecks::Fault;
using Result = ModelChecks::Result;

Result Failed(Fault fault, int found = 0, int index = -1)
{
    Result r;
    r.fault = fault;
    r.found = found;
    r.index = index;
    return r;
}

// The table's own faults, and apart from them the count of enabled
// variables when it is not NvConsid: Data and LinearResults check other
// things before they report that one.
Result TableShape(const dadoModelo& modelo, Result& enabledCount)
{
    const dadoRL& rl = modelo.m_RL;
    // These tests come first because the code below turns the counts into unsigned sizes and loop
    // limits. They enforce NvConsid <= NvNum <= Nv: with Nv = 5 and NvNum = 4, an NvConsid of 5 is
    // a Counts fault.
    if (rl.Nv < 0 || rl.NvNum < 0 || rl.NvNum > rl.Nv || rl.NvConsid < 0 || rl.NvConsid > rl.NvNum ||
        rl.Nd < 0 || rl.NdConsid < 0 || rl.NdConsid > rl.Nd || rl.NdProj < 0)
        return Failed(Fault::Counts);
    const dadoVariaveis& v = modelo.m_Variaveis;
    const auto nv = static_cast<std::size_t>(rl.Nv);
    if (v.Nome.size() != nv || v.Descricao.size() != nv)
        return Failed(Fault::VariableTable);
    // The list holds pointers because an initializer list of the vectors themselves would copy
    // each one.
    for (const Eigen::VectorXi* list :
         {&v.Crescimento, &v.Tipo, &v.Classificacao, &v.Continua, &v.Decimais, &v.Reserva, &v.Habilitada,
          &v.VarVinculada, &v.Unitario, &v.LarguraColuna, &v.TransformacaoRL})
        if (list->size() != rl.Nv)
            return Failed(Fault::VariableTable);
    int numeric = 0;
    int enabled = 0;
    for (int j = 0; j < rl.Nv; ++j) {
        // Text variables are skipped before Habilitada is looked at, so an enabled text variable
        // adds to neither count.
        if (IsTextCode(v.Tipo(j)))
            continue;
        ++numeric;
        enabled += v.Habilitada(j) != 0 ? 1 : 0;
    }
    if (numeric != rl.NvNum)
        return Failed(Fault::NumericCount, numeric);
    // A wrong enabled count goes to the output parameter while the function itself reports
    // success. The caller has to look at both results.
    enabledCount = enabled == rl.NvConsid ? Result{} : Failed(Fault::EnabledCount, enabled);
    return {};
}

}  // namespace

ModelChecks::Result ModelChecks::VariableTable(const dadoModelo& modelo)
{
    Result enabled;
    const Result table = TableShape(modelo, enabled);
    // When the table itself fails, enabled still has its default value and reads as Ok, so table
    // must be tested first.
    return table.Ok() ? enabled : table;
}

ModelChecks::Result ModelChecks::Data(const dadoModelo& modelo, const CDados_Ameldo& dados)
{
    Result enabled;
    const Result table = TableShape(modelo, enabled);
    if (!table.Ok())
        return table;
    const dadoRL& rl = modelo.m_RL;
    // The difference cannot be negative, since TableShape has already proved NvNum <= Nv.
    const auto texts = static_cast<std::size_t>(rl.Nv - rl.NvNum);
    if (dados.m_Linhas.size() != static_cast<std::size_t>(rl.Nd))
        return Failed(Fault::DataRowCount, static_cast<int>(dados.m_Linhas.size()));
    int considered = 0;
    for (int r = 0; r < rl.Nd; ++r) {
        const dadoLinha* row = dados.m_Linhas[static_cast<std::size_t>(r)].get();
        // The null test must stay first, because the other two conditions dereference the row.
        if (row == nullptr || row->m_Valores.size() < rl.NvNum || row->m_Textos.size() != texts)
            return Failed(Fault::DataRow, 0, r);
        considered += row->m_bNaoConsiderado ? 0 : 1;
    }
    // Unlike the data rows, which must match Nd exactly, surplus rows are accepted here; the loop
    // below visits the first NdProj.
    if (dados.m_LinhasProj.size() < static_cast<std::size_t>(rl.NdProj))
        return Failed(Fault::ProjectionRowCount, static_cast<int>(dados.m_LinhasProj.size()));
    for (int r = 0; r < rl.NdProj; ++r) {
        const dadoLinhaProj* row = dados.m_LinhasProj[static_cast<std::size_t>(r)].get();
        if (row == nullptr || row->m_Valores.size() < rl.NvNum + 2 || row->m_Textos.size() != texts)
            return Failed(Fault::ProjectionRow, 0, r);
    }
    if (!enabled.Ok())
        return enabled;
    if (considered != rl.NdConsid)
        return Failed(Fault::ConsideredCount, considered);
    return {};
}

ModelChecks::Result ModelChecks::LinearResults(const dadoModelo& modelo, int e)
{
    const dadoRL& rl = modelo.m_RL;
    if (rl.Calculado == 0)
        return Failed(Fault::NotCalculated);
    Result enabled;
    const Result table = TableShape(modelo, enabled);
    if (!table.Ok())
        return table;
    const dadoVariaveis& v = modelo.m_Variaveis;
    // The bounds of VarDep are tested before it is used as a subscript, and the order of the
    // conditions must keep it so.
    if (rl.VarDep < 0 || rl.VarDep >= rl.Nv || IsTextCode(v.Tipo(rl.VarDep)) || v.Habilitada(rl.VarDep) == 0)
        return Failed(Fault::NoDependent);
    if (!enabled.Ok())
        return enabled;
    // Passing this test also proves Ne >= 1, so last below cannot be negative.
    if (e < 0 || e >= rl.Ne)
        return Failed(Fault::NoEquation);
    // Every one of the Ne equations, not only e: the search's ranking, the
    // equation list and the saved file walk them all.
    const int p = rl.NvConsid;
    // A table that has the last column has all the earlier ones, so one test per table covers
    // every equation. With Ne = 4, last is 3 and each table needs at least 4 columns.
    const int last = rl.Ne - 1;
    const bool tables = HasColumn(rl.EQ, last, p) && HasColumn(rl.grau, last, p) && HasColumn(rl.b, last, p) &&
                        HasColumn(rl.t, last, p) && HasColumn(rl.stdt, last, p) && HasColumn(rl.DW, last, p) &&
                        HasColumn(rl.crescEst, last, p) &&
                        HasColumn(rl.Normalidade, last, 3) && last < rl.nOutliers.size() &&
                        HasEntry(rl.SQRes, last) && HasEntry(rl.SQTot, last) && HasEntry(rl.FCalc, last) &&
                        HasEntry(rl.DPReg, last) && HasEntry(rl.DPEst, last) && HasEntry(rl.CorrReg, last) &&
                        HasEntry(rl.CorrEst, last) && HasEntry(rl.ProbF, last);
    return tables ? Result{} : Failed(Fault::ResultTables);
}

bool ModelChecks::LinearResultsAgree(const dadoModelo& modelo)
{
    // LinearResults would answer NotCalculated while Calculado is 0, so that case is settled here
    // first.
    return modelo.m_RL.Calculado == 0 || LinearResults(modelo, modelo.m_RL.NeSelec).Ok();
}

bool ModelChecks::NetworkResults(const dadoModelo& modelo)
{
    const dadoRNA& rna = modelo.m_RNA;
    const int h = rna.NEUROh;
    const int nv = modelo.m_RL.NvConsid;
    // The weight matrices must match exactly, not just be large enough. With NEUROh = 3 and
    // NvConsid = 5, W1 must be 3 x 5 and W2 1 x 4.
    return h >= 1 && nv >= 2 && rna.W1.rows() == h && rna.W1.cols() == nv &&
           rna.W2.rows() == 1 && rna.W2.cols() == h + 1;
}

bool ModelChecks::DeaResults(const dadoModelo& modelo, const CDados_Ameldo& dados)
{
    const int n = modelo.m_RL.NdConsid;
    const auto oneRow = [n](const NEWMAT::Matrix& m) { return m.Nrows() == 1 && m.Ncols() == n; };
    return modelo.m_DEA.Calculado != 0 && n >= 1 && oneRow(dados.m_EficienciaDEA) && oneRow(dados.m_EficienciaDEA2);
}
