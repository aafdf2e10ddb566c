#pragma once

#include <Eigen/Core>

struct dadoModelo;
class CDados_Ameldo;

// The rules of the model record: whether its counts, its variable table, its
// rows and its stored results agree. Every subsystem that reads the record
// without further checks (the numeric builders, the formulas, the reports,
// the workbook and sibling exports, the views and the projection) asks here
// and maps a failure to its own message; no caller writes its own version.
//
// One strictness for every caller, the strictest any of them needed:
// - Data: the counts are not negative, NvNum <= Nv, NvConsid <= NvNum and
//   NdConsid <= Nd; every list of the variable table holds exactly Nv
//   entries and NvNum of them are numeric; the data set holds exactly Nd
//   data rows, none null, each with at least NvNum values (the builders read
//   the first NvNum) and exactly Nv - NvNum texts; it holds at least NdProj
//   rows to evaluate, the first NdProj with at least NvNum + 2 values and
//   exactly Nv - NvNum texts; then NvConsid of the numeric variables are
//   enabled and NdConsid of the data rows considered. Exact sizes where the
//   formula command rebuilds the list or row one entry longer and must not
//   carry a stray entry along; rows to evaluate beyond NdProj are never read
//   (the report fixtures and the projection keep spare ones). The two counts
//   of flags come last, so that a caller that recounts them (the Velkor
//   export recounts NdConsid) knows that everything else agrees.
// - LinearResults(e): the regression is calculated, the variable table
//   agrees (as in Data), the dependent variable is an enabled numeric one
//   (checked before NvConsid, so that a disabled dependent is named as
//   such), NvConsid counts the enabled variables, e is one of the Ne
//   equations, and every
//   per-equation table holds all Ne equations: EQ, grau, b, t, stdt, DW and
//   crescEst at least NvConsid rows (the model reader leaves them NvNum rows
//   long), Normalidade 3 rows, nOutliers, SQRes, SQTot, FCalc, ProbF, DPReg,
//   DPEst, CorrReg and CorrEst Ne entries. The union of what the report, the
//   workbook, the sibling export, the projection and the views read; all
//   Ne because the equation list, the ranking and a saved file walk them
//   all, and a file damaged in one column must not open as half a search.
// - NetworkResults: the stored weights fit NvConsid inputs (W1 NEUROh x
//   NvConsid, W2 1 x NEUROh + 1, NEUROh >= 1, NvConsid >= 2), so that the
//   network can be run on the model's variables; whether one was trained is
//   the caller's question (rna.Calculado).
// - DeaResults: the DEA is calculated and both efficiency rows hold one
//   score per considered data row (1 x NdConsid, NdConsid >= 1).
class ModelChecks {
public:
    enum class Fault {
        None,
        Counts,              // a count is negative or exceeds the one it is part of
        VariableTable,       // a list of the variable table holds other than Nv entries
        NumericCount,        // the table's numeric variables are not NvNum (found)
        EnabledCount,        // its enabled numeric variables are not NvConsid (found)
        DataRowCount,        // the data set holds other than Nd data rows (found)
        DataRow,             // data row `index` is null or short of values or texts
        ConsideredCount,     // other than NdConsid data rows are considered (found)
        ProjectionRowCount,  // the data set holds fewer than NdProj rows to evaluate (found)
        ProjectionRow,       // row to evaluate `index` is null or of another shape
        NotCalculated,       // no linear regression, DEA or trained network is stored
        NoDependent,         // VarDep is not an enabled numeric variable
        NoEquation,          // the equation asked for is not one of the Ne
        ResultTables,        // a stored results table lacks what is read of it
    };

    struct Result {
        Fault fault = Fault::None;
        int index = -1;  // the row, from 0, of DataRow and ProjectionRow
        int found = 0;   // what the table or the rows give, for the count faults
        bool Ok() const { return fault == Fault::None; }
    };

    // The variable table and the counts of numeric and enabled variables.
    static Result VariableTable(const dadoModelo& modelo);
    // VariableTable, then the rows of dados.
    static Result Data(const dadoModelo& modelo, const CDados_Ameldo& dados);
    // The stored linear results fit equation e (see above). Checks the
    // variable table first.
    static Result LinearResults(const dadoModelo& modelo, int e);
    // LinearResults of the selected equation NeSelec, or true while no
    // regression is calculated: for what shows the results when present.
    static bool LinearResultsAgree(const dadoModelo& modelo);
    static bool NetworkResults(const dadoModelo& modelo);
    static bool DeaResults(const dadoModelo& modelo, const CDados_Ameldo& dados);

    // A per-equation table of the record (one row per position, one column
    // per equation) has column e and at least `rows` rows.
    template <class M>
    static bool HasColumn(const M& m, int e, Eigen::Index rows)
    {
        return e >= 0 && e < m.cols() && m.rows() >= rows;
    }
    // A per-equation statistic (Ne x 1) has entry e.
    template <class M>
    static bool HasEntry(const M& m, int e)
    {
        return e >= 0 && e < m.rows() && m.cols() >= 1;
    }
};
