/*
 * Reads the projection grid into a matrix of raw regressor values and, on request, a second one on
 * the scale of the selected equation. The regressor columns are chosen first, then each cell is
 * read, with OnlyANumber deciding whether a text may reach ParseNumber, and the transformation is
 * applied last, column by column. All work goes into local matrices that are moved to the caller
 * after the last possible failure, which is what keeps the outputs intact on an error.
 */
#include "core/projection/ProjectionInputs.h"

#include "core/model/NumberText.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "core/model/VariableKind.h"

#include <cwctype>
#include <vector>

namespace {

// True when text, without blanks, "R", "$" and strip, is one number in the
// current format: [sign] digits [decimal digits] [e|E [sign] digits].
bool OnlyANumber(const std::wstring& text, wchar_t strip, const std::wstring& decimal)
{
    // With "." for thousands and "," for decimals, "R$ 1.234,5" is reduced to "1234,5" before its
    // form is checked.
    std::wstring s;
    for (wchar_t c : text) {
        if (c != L'R' && c != L'$' && c != strip && !std::iswspace(static_cast<wint_t>(c))) {
            s += c;
        }
    }
    size_t i = 0;
    // Advances the shared position i past a run of digits and returns the length of the run, 0
    // when there is none.
    auto digits = [&] {
        const size_t start = i;
        while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') {
            ++i;
        }
        return i - start;
    };
    if (i < s.size() && (s[i] == L'-' || s[i] == L'+')) {
        ++i;
    }
    // Digits are counted on both sides of the decimal separator together, so ",5" and "5," pass
    // while a lone sign or separator does not.
    size_t count = digits();
    if (!decimal.empty() && s.compare(i, decimal.size(), decimal) == 0) {
        i += decimal.size();
        count += digits();
    }
    if (count == 0) {
        return false;
    }
    if (i < s.size() && (s[i] == L'e' || s[i] == L'E')) {
        ++i;
        if (i < s.size() && (s[i] == L'-' || s[i] == L'+')) {
            ++i;
        }
        if (digits() == 0) {
            return false;
        }
    }
    // Anything left over, as in "12m", makes the text more than a number.
    return i == s.size();
}

}  // namespace

ProjectionInputStatus BuildProjectionInputMatrices(
    const std::function<ProjectionCell(int row, int variable)>& cellAt, int rows,
    const dadoModelo& model, bool transformed, Eigen::MatrixXd& valores,
    Eigen::MatrixXd& valoresTransf)
{
    using Code = ProjectionInputStatus::Code;
    const dadoRL& rl = model.m_RL;
    const dadoVariaveis& v = model.m_Variaveis;
    auto enabledNumeric = [&](int j) {
        return j >= 0 && j < v.Tipo.size() && j < v.Habilitada.size() && !IsTextCode(v.Tipo(j)) &&
               v.Habilitada(j) != 0;
    };
    if (!enabledNumeric(rl.VarDep)) {
        return {Code::BadDependent};
    }
    std::vector<int> columns;  // table index of each regressor column
    for (int j = 0; j < rl.Nv; ++j) {
        if (enabledNumeric(j) && j != rl.VarDep) {
            columns.push_back(j);
        }
    }
    const int k = static_cast<int>(columns.size());
    const int n = rows > 0 ? rows : 0;
    const NumberFormat format = CurrentNumberFormat();
    const wchar_t strip = format.thousands.empty() ? L'\0' : format.thousands[0];

    Eigen::MatrixXd raw = Eigen::MatrixXd::Zero(n, k);
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < k; ++c) {
            // cellAt takes the table index, not the matrix column: with VarDep 0 and variable 2
            // disabled, columns is {1, 3} and c = 1 asks for variable 3.
            const ProjectionCell cell = cellAt(i, columns[static_cast<size_t>(c)]);
            if (const double* d = std::get_if<double>(&cell)) {
                raw(i, c) = *d;
            } else if (const std::wstring* text = std::get_if<std::wstring>(&cell)) {
                if (!OnlyANumber(*text, strip, format.decimal)) {
                    return {Code::BadCell, i, columns[static_cast<size_t>(c)]};
                }
                raw(i, c) = ParseNumber(*text, strip);
            }
        }
    }
    if (!transformed) {
        valores = std::move(raw);
        return {};
    }
    Eigen::MatrixXd moved = Eigen::MatrixXd::Zero(n, k);
    const int eq = rl.NeSelec;
    for (int c = 0; c < k; ++c) {
        // EQ and grau are indexed by the position GetEnabledVarPos returns, which is neither the
        // table index nor the regressor column c.
        const int position = model.GetEnabledVarPos(columns[static_cast<size_t>(c)]);
        int code = CodeOf(Transformation::X);
        double grau = 1.0;
        if (rl.Calculado != 0) {
            const bool inside = position >= 0 && position < rl.EQ.rows() && eq >= 0 &&
                                eq < rl.EQ.cols() && position < rl.grau.rows() &&
                                eq < rl.grau.cols();
            // -1 is no transformation code, so a position or equation outside the tables ends in
            // the skip below instead of an invalid read.
            code = inside ? rl.EQ(position, eq) : -1;
            grau = inside ? rl.grau(position, eq) : 1.0;
        }
        if (!IsTransformationCode(code)) {
            continue;  // the column stays 0
        }
        for (int i = 0; i < n; ++i) {
            moved(i, c) = TransformValue(raw(i, c), code, grau);
        }
    }
    valores = std::move(raw);
    valoresTransf = std::move(moved);
    return {};
}
