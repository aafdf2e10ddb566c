#include "views/variables/VariableRowBuilder.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "core/model/NumberText.h"
#include "core/model/Transformacao.h"
#include "core/model/VariableKind.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// FormatNumber reads the program-wide format; the row is built with the one
// it was given and the program's is put back afterwards.
class FormatScope
{
public:
    explicit FormatScope(const NumberFormat& format) : m_saved(CurrentNumberFormat())
    {
        SetNumberFormat(format);
    }
    ~FormatScope() { SetNumberFormat(m_saved); }
    FormatScope(const FormatScope&) = delete;
    FormatScope& operator=(const FormatScope&) = delete;

private:
    NumberFormat m_saved;
};

// The C library's "%.<decimals>f" with the decimal point replaced and no
// grouping: the rule of every printf text the program shows.
std::wstring Fixed(double value, int decimals, const NumberFormat& format)
{
    return FormatFixed(value, decimals, format.decimal);
}

std::wstring Number(double value, int decimals)
{
    std::wstring text;
    FormatNumber(text, value, decimals);
    return text;
}

std::wstring Percent(double value, int decimals)
{
    std::wstring text;
    FormatNumberPct(text, value, decimals, 1);
    return text;
}

template <typename Matrix>
bool Holds(const Matrix& matrix, int row, int col)
{
    return row >= 0 && col >= 0 && row < matrix.rows() && col < matrix.cols();
}

template <typename Vector>
bool HoldsIndex(const Vector& vector, int index)
{
    return index >= 0 && index < vector.size();
}

}  // namespace

int GradeIcon(double sig)
{
    if (sig > 30.0)
        return ICON_GRAU_I;
    if (sig > 20.0)
        return ICON_GRAU_II;
    if (sig > 10.0)
        return ICON_GRAU_III;
    return ICON_GRAU_IV;
}

bool VariableTablesComplete(const dadoModelo& m)
{
    const dadoVariaveis& v = m.m_Variaveis;
    const int nv = m.m_RL.Nv;
    if (nv < 0)
        return false;
    const auto n = static_cast<std::size_t>(nv);
    return v.Nome.size() >= n && v.Descricao.size() >= n && v.Tipo.size() >= nv &&
           v.Habilitada.size() >= nv && v.Classificacao.size() >= nv;
}

VariableRow FillVariableRecord(const dadoModelo& m, CDados_Ameldo& d, int var,
                               const NumberFormat& format)
{
    const dadoVariaveis& v = m.m_Variaveis;
    const dadoRL& rl = m.m_RL;
    if (var < 0 || var >= rl.Nv || !VariableTablesComplete(m))
        throw std::out_of_range("variable outside the variable table");

    const FormatScope scope(format);
    VariableRow row;
    row.var = var;
    row.enabled = v.Habilitada[var] != 0;
    const bool numeric = !IsTextCode(v.Tipo[var]);

    bool depVar = false;
    int enabledPos = -1;
    if (row.enabled && numeric) {
        enabledPos = m.GetEnabledVarPos(var);
        if (rl.VarDep != -1 && rl.VarDep < rl.Nv)
            depVar = m.GetEnabledVarPos(rl.VarDep) == enabledPos;
    }

    const int classificacao = v.Classificacao[var];
    row.typeIcon = classificacao >= 1 && classificacao <= 8 ? classificacao - 1 : ICON_NONE;
    row.texts[COL_NOME] = v.Nome[static_cast<std::size_t>(var)];
    row.preview = v.Descricao[static_cast<std::size_t>(var)];

    // The statistics are those of the enabled variables; a vector of another
    // length was left by a builder of another kind and is rebuilt.
    if (d.m_MaxVar.size() == 0 || d.m_MaxVar.size() != rl.NvConsid)
        d.BuildDataMatrix();

    const int e = rl.NeSelec;
    if (!numeric || rl.Calculado == 0 || !row.enabled || enabledPos < 0 || e < 0 || e >= rl.Ne)
        return row;

    // Coefficients and their statistics are kept by regressor position (the
    // dependent last), transformation codes and exponents by enabled position.
    const int r = depVar ? rl.NvConsid - 1 : m.GetRegressorVarPos(var);
    if (!Holds(rl.t, r, e) || !Holds(rl.stdt, r, e) || !Holds(rl.b, r, e) ||
        !Holds(rl.EQ, enabledPos, e) || !Holds(rl.grau, enabledPos, e) ||
        (!depVar && !Holds(rl.crescEst, r, e)))
        return row;

    if (HoldsIndex(d.m_MediaVar, enabledPos) && HoldsIndex(d.m_MinVar, enabledPos) &&
        HoldsIndex(d.m_MaxVar, enabledPos)) {
        row.texts[COL_MEDIA] = Number(d.m_MediaVar[enabledPos], 2);
        row.texts[COL_MINIMO] = Number(d.m_MinVar[enabledPos], 2);
        row.texts[COL_MAXIMO] = Number(d.m_MaxVar[enabledPos], 2);
    }

    row.texts[COL_T] = Number(rl.t(r, e), 2);
    row.sig = 100.0 - rl.stdt(r, e);
    row.texts[COL_SIG] = Percent(row.sig, 2);
    row.gradeIcon = GradeIcon(row.sig);
    row.texts[COL_COEF_RL] = Fixed(rl.b(r, e), 6, format);
    row.texts[COL_TRANSF] = TransformationName(rl.EQ(enabledPos, e), rl.grau(enabledPos, e), depVar, format);

    if (m.m_RNL.Calculado != 0 && r < m.m_RNL.b.size())
        row.texts[COL_COEF_RNL] = Fixed(m.m_RNL.b(r), 6, format);

    if (!depVar)
        row.texts[COL_ELASTICIDADE] = Percent(rl.crescEst(r, e) * 100.0, 2);
    return row;
}

bool SetVariableEnabled(dadoModelo& m, int var, bool enabled)
{
    dadoVariaveis& v = m.m_Variaveis;
    if (var < 0 || var >= v.Habilitada.size() || var >= v.Tipo.size() || IsTextCode(v.Tipo[var]))
        return false;
    if ((v.Habilitada[var] != 0) == enabled)
        return false;

    v.Habilitada[var] = enabled ? 1 : 0;
    m.m_RL.Calculado = 0;
    m.m_RNA.Calculado = 0;
    m.m_RNL.Calculado = 0;
    m.m_DEA.Calculado = 0;

    // The count the model file writer would store on saving, kept current so
    // that size checks and index maps agree with the table meanwhile.
    int consid = 0;
    const int n = static_cast<int>(std::min(v.Habilitada.size(), v.Tipo.size()));
    for (int i = 0; i < n && i < m.m_RL.Nv; ++i)
        if (!IsTextCode(v.Tipo[i]) && v.Habilitada[i] != 0)
            ++consid;
    m.m_RL.NvConsid = consid;
    return true;
}
