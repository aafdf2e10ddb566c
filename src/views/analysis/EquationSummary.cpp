/*
 * Turns one stored equation of the record into the texts the results dialog shows.
 * BuildEquationSummary reads the regression tables through Cell and Code, which answer an index
 * outside a table with NaN or with an unnamed code, so a table that is too short spoils a text and
 * does not stop the run. The summary fields come first; then each enabled numeric variable is
 * matched to its row in the coefficient tables. The record is only read.
 */
#include "views/analysis/EquationSummary.h"

#include "core/stats/DurbinWatson.h"
#include "core/stats/StatFunctions.h"
#include "core/model/NumberText.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "core/model/VariableKind.h"

#include <QString>

#include <cmath>
#include <limits>
#include <string_view>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

template <class Matrix>
double Cell(const Matrix& m, Eigen::Index row, Eigen::Index col)
{
    // Tested here because Eigen checks indices by an assertion that release builds usually leave
    // out. A position of -1, meaning not found, ends here as well.
    if (row < 0 || col < 0 || row >= m.rows() || col >= m.cols())
        return kNaN;
    return static_cast<double>(m(row, col));
}

// A code outside the table has no name.
int Code(const Eigen::MatrixXi& eq, Eigen::Index row, Eigen::Index col)
{
    if (row < 0 || col < 0 || row >= eq.rows() || col >= eq.cols())
        return CodeOf(Transformation::InverseRoot) + 1;
    return eq(row, col);
}

std::wstring TrimRight(std::string_view utf8)
{
    std::wstring text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdWString();
    while (!text.empty() && text.back() == L' ')
        text.pop_back();
    return text;
}

std::wstring DurbinWatsonText(const dadoRL& rl, int eq, int ndConsid, int nvConsid)
{
    // Without a calculated statistic, or with VarDW outside 0 to nvConsid - 1, the field stays
    // empty rather than showing an error text.
    if (!rl.CalculadoDW || rl.VarDW < 0 || rl.VarDW >= nvConsid)
        return {};
    const double d = Cell(rl.DW, rl.VarDW, eq);
    std::string_view verdict;
    std::string_view level;
    DurbinWatsonTest(d, ndConsid, nvConsid, verdict, level);
    std::wstring second = TrimRight(verdict);
    const std::wstring confidence = TrimRight(level);
    if (!confidence.empty())
        second += L" " + confidence;
    return FormatPrintf("%-9.2f\n%s", d, second);
}

} // namespace

EquationSummary BuildEquationSummary(const dadoModelo& modelo, int eq, int ndConsid, int nvConsid)
{
    const dadoRL& rl = modelo.m_RL;
    const NumberFormat format = CurrentNumberFormat();
    const wchar_t decimal = format.decimal.empty() ? L'.' : format.decimal.front();
    EquationSummary s;

    const double rReg = Cell(rl.CorrReg, eq, 0);
    const double rEst = Cell(rl.CorrEst, eq, 0);
    s.determinacao = FormatPrintf("%i -  %8.7G  /  %8.7G", eq + 1, rReg * rReg, rEst * rEst);

    s.durbinWatson = DurbinWatsonText(rl, eq, ndConsid, nvConsid);

    const double f = Cell(rl.FCalc, eq, 0);
    // With 4 considered variables and 30 considered rows, F is read with 3 and 26 degrees of
    // freedom.
    const double p = FisherCdf(f, rl.NvConsid - 1, ndConsid - nvConsid) * 100.0;
    s.fCalculado = FormatPrintf("%-9.2f\n%3.2f", f, p);

    s.desvioPadrao = FormatPrintf("%-9.5G\n%-9.5G", Cell(rl.DPReg, eq, 0), Cell(rl.DPEst, eq, 0));

    // The count is kept as a double so that a missing one can be NaN. With 3 outliers in 50
    // considered rows the share is 6.00%.
    const double outliers = eq >= 0 && eq < rl.nOutliers.size() ? rl.nOutliers(eq) : kNaN;
    s.outliers = FormatPrintf(outliers, "%-4.1d", decimal)
        + FormatPrintf("(%3.2f%%)", outliers * 100.0 / ndConsid);

    // Each share truncated toward zero, at least three digits: 68.9 is "068".
    for (int r = 0; r < 3; ++r) {
        if (r > 0)
            s.distResiduos += L" - ";
        s.distResiduos += FormatPrintf(Cell(rl.Normalidade, r, eq), "%3.3d", decimal);
    }

    const dadoVariaveis& v = modelo.m_Variaveis;
    const int dep = modelo.GetEnabledVarPos(rl.VarDep);
    for (int i = 0; i < rl.Nv && i < v.Tipo.size() && i < v.Habilitada.size(); ++i) {
        if (IsTextCode(v.Tipo(i)) || v.Habilitada(i) == 0)
            continue;
        EquationSummary::VariableRow row;
        row.var = i;
        row.row = modelo.GetEnabledVarPos(i);
        const bool dependent = row.row == dep;
        // The constant has the last coefficient row. With nvConsid 4, the dependent variable's
        // line reads row 3 and a regressor's line reads its own regressor position.
        const int r = dependent ? nvConsid - 1 : modelo.GetRegressorVarPos(i);
        row.tCalculado = FormatPrintf(Cell(rl.t, r, eq), "%8.2f", decimal);
        // stdt is held as a confidence in percent, so 97.5 is shown as a significance of 2.50.
        row.significancia = FormatPrintf(100.0 - Cell(rl.stdt, r, eq), "%5.2f", decimal);
        if (!dependent)
            row.elasticidade = FormatPrintf(Cell(rl.crescEst, r, eq) * 100.0, "%5.2f", decimal);
        row.transformacao = TransformationName(Code(rl.EQ, r, eq), Cell(rl.grau, r, eq), dependent, format);
        s.variables.push_back(std::move(row));
    }
    return s;
}
