/*
 * Copies the considered rows of a model into NEWMAT matrices supplied by the caller.
 * FillRegressors does the walking for both X builders, which differ in the function they pass to
 * fetch a value; BuildYVector repeats the row walk for the dependent variable. Subscripts into the
 * record go through checked helpers, so a record that is too short ends in an exception.
 */
#include "core/model/ModelMatrices.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/CheckedAt.h"
#include "core/model/Transformacao.h"
#include "core/model/VariableKind.h"

#include <stdexcept>

namespace {

void CheckBound(const dadoModelo* modelo, const CDados_Ameldo* dados)
{
    if (modelo == nullptr || dados == nullptr)
        throw std::invalid_argument("no model");
}

const dadoLinha& Row(const CDados_Ameldo& dados, int i)
{
    // A negative i turns into a huge unsigned index, so at() rejects it as well. A null row raises
    // the same exception type as a bad index.
    const std::unique_ptr<dadoLinha>& linha = dados.m_Linhas.at(static_cast<std::size_t>(i));
    if (!linha)
        throw std::out_of_range("invalid vector subscript");
    return *linha;
}

double Value(const dadoLinha& linha, int k)
{
    if (k < 0 || k >= linha.m_Valores.size())
        throw std::out_of_range("invalid vector subscript");
    return linha.m_Valores[k];
}

// Walks the considered rows and, in each, the regressors with their numeric
// position k, writing value(i, j, k) of row i, variable j at (r, c).
template <class ValueOf>
void FillRegressors(NEWMAT::Matrix& X, const dadoModelo& m, const CDados_Ameldo& dados,
                    ValueOf value)
{
    const dadoRL& rl = m.m_RL;
    // r counts the considered rows from 1, while i counts all rows from 0; they drift apart at the
    // first row left out.
    int r = 1;
    for (int i = 0; i < rl.Nd; ++i) {
        const dadoLinha& linha = Row(dados, i);
        if (linha.m_bNaoConsiderado)
            continue;
        // Three positions advance separately: j over all variables, k over the numeric ones and c
        // over the columns written. For numeric, text, numeric, all enabled and with VarDep 0,
        // variable 2 is read at k = 1 and written to column 1.
        for (int j = 0, k = 0, c = 1; j < rl.Nv; ++j) {
            if (IsTextCode(CheckedAt(m.m_Variaveis.Tipo, j)))
                continue;
            if (CheckedAt(m.m_Variaveis.Habilitada, j) != 0 && j != rl.VarDep)
                X(r, c++) = value(linha, i, j, k);
            // k also advances for disabled variables and for the dependent one, because m_Valores
            // has a place for them too. Skipping them would shift every later value.
            ++k;
        }
        ++r;
    }
}

}  // namespace

void BuildXMatrix(NEWMAT::Matrix& X, const dadoModelo* modelo, const CDados_Ameldo* dados,
                  int rawVar)
{
    CheckBound(modelo, dados);
    FillRegressors(X, *modelo, *dados, [&](const dadoLinha& linha, int i, int j, int k) {
        return j == rawVar ? Value(linha, k)
                           : GetTransformedValue(modelo, dados, j, static_cast<unsigned>(i));
    });
}

void BuildRawXMatrix(NEWMAT::Matrix& X, const dadoModelo* modelo, const CDados_Ameldo* dados)
{
    CheckBound(modelo, dados);
    FillRegressors(X, *modelo, *dados,
                   [](const dadoLinha& linha, int, int, int k) { return Value(linha, k); });
}

void BuildYVector(NEWMAT::ColumnVector& y, const dadoModelo* modelo, const CDados_Ameldo* dados,
                  bool raw)
{
    CheckBound(modelo, dados);
    const dadoRL& rl = modelo->m_RL;
    // k is the position in m_Valores, whereas GetTransformedValue below takes the variable index
    // VarDep itself.
    const int k = modelo->GetNumericVarPos(rl.VarDep);
    if (k < 0)
        throw std::invalid_argument("the dependent variable is not a numeric variable");
    int r = 1;
    for (int i = 0; i < rl.Nd; ++i) {
        const dadoLinha& linha = Row(*dados, i);
        if (linha.m_bNaoConsiderado)
            continue;
        y(r) = raw ? Value(linha, k)
                   : GetTransformedValue(modelo, dados, rl.VarDep, static_cast<unsigned>(i));
        ++r;
    }
}

void SwapMatrices(NEWMAT::Matrix& a, NEWMAT::Matrix& b) noexcept
{
    NEWMAT::Matrix t;
    // The order matters: a must hand its store to t before it takes over the one of b.
    a.Release();
    t = a;
    b.Release();
    a = b;
    t.Release();
    b = t;
}
