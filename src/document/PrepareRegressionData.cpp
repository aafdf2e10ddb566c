/*
 * Reorders a model in place so that its dependent variable comes last. All checks run first, on
 * table, rows and counts, and only then does anything move, so a refusal leaves model and data
 * untouched. Table columns and row values are rotated separately, because a variable's place in
 * the table can differ from its place among the numeric values.
 */
#include "document/PrepareRegressionData.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "core/model/VariableKind.h"

#include <algorithm>
#include <cstddef>

namespace {

// The eleven integer columns of the variable table.
constexpr Eigen::VectorXi dadoVariaveis::*kVariableColumns[] = {
    &dadoVariaveis::Crescimento, &dadoVariaveis::Tipo,         &dadoVariaveis::Classificacao,
    &dadoVariaveis::Continua,    &dadoVariaveis::Decimais,     &dadoVariaveis::Reserva,
    &dadoVariaveis::Habilitada,  &dadoVariaveis::VarVinculada, &dadoVariaveis::Unitario,
    &dadoVariaveis::LarguraColuna, &dadoVariaveis::TransformacaoRL,
};

// Exact sizes matter, since the later rotation and the writes at n - 1 index every column by the
// same count.
bool TableHasEntries(const dadoVariaveis& v, int nv)
{
    const auto n = static_cast<std::size_t>(nv);
    if (v.Nome.size() != n || v.Descricao.size() != n)
        return false;
    for (const auto column : kVariableColumns)
        if ((v.*column).size() != nv)
            return false;
    return true;
}

template <class Row>
bool RowsHoldValues(const std::vector<std::unique_ptr<Row>>& rows, int count, int nvNum)
{
    // Surplus rows are allowed and ignored; only the first count rows are checked, and later
    // moved.
    if (rows.size() < static_cast<std::size_t>(count))
        return false;
    for (int i = 0; i < count; ++i) {
        const Row* row = rows[static_cast<std::size_t>(i)].get();
        if (row == nullptr || row->m_Valores.size() < nvNum)
            return false;
    }
    return true;
}

// Values first .. last - 1 move one place to the front; value first goes to
// place last - 1.
template <class Sequence>
void MoveToBack(Sequence& s, Eigen::Index first, Eigen::Index last)
{
    // With first 1 and last 4, a b c d becomes a c d b; the order of the others is kept.
    std::rotate(s.begin() + first, s.begin() + first + 1, s.begin() + last);
}

template <class Row>
void MoveValueToBack(std::vector<std::unique_ptr<Row>>& rows, int count, int p, int nvNum)
{
    for (int i = 0; i < count; ++i)
        MoveToBack(rows[static_cast<std::size_t>(i)]->m_Valores, p, nvNum);
}

}  // namespace

bool PrepareRegressionData(dadoModelo& model, CDados_Ameldo& data)
{
    dadoRL& rl = model.m_RL;
    dadoVariaveis& v = model.m_Variaveis;
    const int n = rl.Nv;
    const int m = rl.NvNum;
    const int d = rl.VarDep;

    if (n < 0 || m < 0 || rl.Nd < 0 || rl.NdProj < 0)
        return false;
    if (d < -1 || d >= n || !TableHasEntries(v, n))
        return false;
    if (!RowsHoldValues(data.m_Linhas, rl.Nd, m) || !RowsHoldValues(data.m_LinhasProj, rl.NdProj, m))
        return false;
    // A text variable has no place among the row values, so there would be nothing to move.
    if (d >= 0 && IsTextCode(v.Tipo(d)))
        return false;
    // Row values are laid out by the numeric variables of the table.
    if ((v.Tipo.array() != KindCode(VariableKind::Text)).count() != m)
        return false;
    // d counts all variables, p only the numeric ones: with one text variable ahead of it, d = 2
    // goes with p = 1.
    const int p = d >= 0 ? model.GetNumericVarPos(d) : -1;
    if (d >= 0 && (p < 0 || p >= m))
        return false;

    // Comes after the checks, so an inconsistent model is refused even when no move is needed.
    if (d == -1 || d == n - 1)
        return true;

    // Every check has passed: from here on nothing can fail.
    MoveToBack(v.Nome, d, n);
    MoveToBack(v.Descricao, d, n);
    for (const auto column : kVariableColumns)
        MoveToBack(v.*column, d, n);
    // After the rotation, n - 1 holds the moved entry, so these writes must follow it.
    v.Tipo(n - 1) = KindCode(VariableKind::Numeric);
    v.Classificacao(n - 1) = 7;
    // Entries past d moved down by one: with d = 1, a link to 3 becomes 2, while a link to 0
    // stays.
    if (v.VarVinculada(n - 1) > d)
        --v.VarVinculada(n - 1);

    // Rotating only up to m leaves any values past the numeric ones in place.
    MoveValueToBack(data.m_Linhas, rl.Nd, p, m);
    MoveValueToBack(data.m_LinhasProj, rl.NdProj, p, m);

    rl.VarDep = n - 1;
    return true;
}
