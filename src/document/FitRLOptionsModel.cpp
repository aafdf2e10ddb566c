#include "document/FitRLOptionsModel.h"

#include "core/stats/ColumnCorrelation.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/Transformacao.h"
#include "core/model/dadoModelo.h"
#include "shell/StringTable.h"
#include "core/model/VariableKind.h"

#include <cmath>
#include <cstddef>

const wchar_t* const FitRLOptionsModel::kTooFewVariables = L"Número de variáveis insuficiente!";
const wchar_t* const FitRLOptionsModel::kNoDependent = L"A variável dependente não está habilitada!";
const wchar_t* const FitRLOptionsModel::kBadModelCount = L"Número de modelos inadequado !";

namespace {

// Entry j of a per-variable column, or fallback where a damaged table is
// short.
int Entry(const Eigen::VectorXi& column, int j, int fallback)
{
    return j >= 0 && j < column.size() ? column(j) : fallback;
}

std::wstring Name(const dadoVariaveis& v, int j)
{
    return j >= 0 && static_cast<std::size_t>(j) < v.Nome.size() ? v.Nome[static_cast<std::size_t>(j)]
                                                                 : std::wstring();
}

}  // namespace

FitRLOptionsModel::FitRLOptionsModel(dadoModelo& record)
{
    const dadoRL& rl = record.m_RL;
    const dadoVariaveis& v = record.m_Variaveis;
    dadoOpcoes& o = record.m_Opcoes;
    const int nv = rl.Nv;
    const int dep = rl.VarDep;

    int basePosition = -1;
    if (dep >= 0) {
        // VarVinculada holds a variable table index, while the base variable check list goes by
        // numeric position. Commit converts the other way with GetNumericVarIndex.
        const int link = Entry(v.VarVinculada, dep, -1);
        if (link >= 0 && link < nv)
            basePosition = record.GetNumericVarPos(link);
    }

    // A single-equation refit is never left in place by this dialog.
    if (o.Metodo == 3)
        o.Metodo = 2;
    // Metodo 1 shows as item 0 and Metodo 2 as item 1; Commit adds the 1 back.
    tipo.shown = o.Metodo == 1 ? 0 : 1;
    // The six check boxes stand for transformation codes 2 to 7, so box k maps to transf[k + 2]
    // here and in Commit.
    for (int k = 0; k < 6; ++k)
        transformacoes.shown.push_back(o.transf[k + 2]);
    selecao.shown = o.SeleMod ? 1 : 0;
    coeficientes.shown = o.MQ_MV ? 0 : 1;
    numeroModelos.shown = o.neModelos;
    classificacao.shown = 0;
    const int unitario = Entry(v.Unitario, dep, -1);
    // The list order is not the order of the codes: a negative Unitario shows item 0, zero shows
    // item 2 and a positive value item 1. A model without a dependent also shows item 0. kUnitario
    // in Commit is the inverse table.
    categoria.shown = dep < 0 || unitario < 0 ? 0 : (unitario == 0 ? 2 : 1);

    // A variable outside the table counts as text: it has no numeric position.
    constexpr int kMissing = KindCode(VariableKind::Text);
    const int depPosition
        = dep >= 0 && !IsTextCode(Entry(v.Tipo, dep, kMissing)) ? record.GetNumericVarPos(dep) : -1;
    for (int j = 0; j < nv; ++j) {
        if (IsTextCode(Entry(v.Tipo, j, kMissing)))
            continue;
        Row row;
        row.variable = j;
        row.name = Name(v, j);
        const int t = Entry(v.TransformacaoRL, j, 0);
        row.transformacao = IsTransformationCode(t) ? t : 0;
        row.restricao = Entry(v.Crescimento, j, 0) != 0 ? 1 : 0;
        row.independent = Entry(v.Habilitada, j, 0) != 0;
        // Before the push, rows.size() is the numeric position of variable j. With a text variable
        // at index 0 and the dependent at index 2, the match comes when one row is already stored.
        // A depPosition of -1 matches no row.
        if (static_cast<int>(rows.size()) == depPosition) {
            row.dependent = true;
            row.independent = false;
            dependentMarker = depPosition;
        }
        rows.push_back(row);
        variavelBase.shown.push_back(false);
    }
    if (dep >= 0 && basePosition >= 0 && basePosition < static_cast<int>(variavelBase.shown.size()))
        variavelBase.shown[static_cast<std::size_t>(basePosition)] = true;

    // Starting current as a copy of shown makes Changed() false until the user edits, which is how
    // Commit knows to leave an option's stored value alone.
    for (Choice* c : {&tipo, &selecao, &coeficientes, &classificacao, &categoria})
        c->current = c->shown;
    for (Checks* c : {&transformacoes, &variavelBase})
        c->current = c->shown;
    numeroModelos.current = numeroModelos.shown;
}

int FitRLOptionsModel::OnCheckCellClicked(int code, int id)
{
    if (busy)
        return 0;
    const int count = static_cast<int>(rows.size());
    const int row = id - (code == kCodeI ? kIdOffsetI : kIdOffsetD);
    if (row < 0 || row >= count)
        return 0;
    busy = true;
    Row& r = rows[static_cast<std::size_t>(row)];
    if (code == kCodeI) {
        if (r.independent)
            r.dependent = false;
    } else {
        if (r.dependent)
            r.independent = false;
        if (dependentMarker >= 0 && dependentMarker != row && dependentMarker < count)
            rows[static_cast<std::size_t>(dependentMarker)].dependent = false;
        // The marker moves even when the click unchecked D, so it can name a row that has no D.
        // Calcular therefore looks for the dependent in the rows and not through the marker.
        dependentMarker = row;
    }
    busy = false;
    return 1;
}

int FitRLOptionsModel::EnabledCount() const
{
    int n = 0;
    for (const Row& r : rows)
        n += (r.independent ? 1 : 0) + (r.dependent ? 1 : 0);
    return n;
}

FitRLOptionsModel::Outcome FitRLOptionsModel::Calcular(const dadoModelo& record,
                                                       const CDados_Ameldo& data)
{
    Outcome out;
    int dependents = 0;
    int dependentRow = -1;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].dependent) {
            ++dependents;
            dependentRow = static_cast<int>(i);
        }
    // The count comes before the dependent check, so a lone dependent without independents gets
    // the message about too few variables.
    if (EnabledCount() < 2) {
        out.verdict = Verdict::Refused;
        out.message = kTooFewVariables;
        return out;
    }
    // Reached with no D at all, or with several.
    if (dependents != 1) {
        out.verdict = Verdict::Refused;
        // "Not enabled" only when there is a dependent to enable; a model
        // without one gets told to choose it.
        out.message = record.m_RL.VarDep >= 0
                          ? std::wstring(kNoDependent)
                          : StringTable::Get(kChooseDependentText).toStdWString();
        return out;
    }
    // A grid row, like every other value of the marker: with a text variable
    // before the dependent, the variable index would name another row.
    dependentMarker = dependentRow;

    // Both limits are exclusive: 2 and 9999 pass, 1 and 10000 do not. A stored value outside the
    // range is not judged as long as the user leaves it alone, and a rejected one does not change
    // the verdict.
    if (numeroModelos.Changed()
        && (numeroModelos.current <= kMinModels || numeroModelos.current >= kMaxModels)) {
        out.modelsRejected = true;
        numeroModelos.current = numeroModelos.shown;
    }

    // The data check, on the choices as they will be written.
    std::vector<int> chosen;
    // Collected with the same row order and the same condition as the columns in CheckMatrix, so
    // column c of x belongs to variable chosen[c]. Changing one filter without the other would put
    // the wrong name in the messages.
    for (const Row& r : rows)
        if (r.independent || r.dependent)
            chosen.push_back(r.variable);
    const Eigen::MatrixXd x = CheckMatrix(record, data);
    const dadoVariaveis& v = record.m_Variaveis;
    // Values shown as "Erro" first: a column holding one has no constant or
    // correlation to judge, and its NaN correlations would pass for a
    // collinear pair of some other variable.
    for (Eigen::Index c = 0; c < x.cols(); ++c) {
        // Infinite values count as bad too, not only NaN.
        const Eigen::Index bad = x.rows() - x.col(c).array().isFinite().count();
        if (bad == 0)
            continue;
        out.verdict = Verdict::DataCheckFailed;
        out.markup = Markup(L"A variável " + Escaped(Name(v, chosen[static_cast<std::size_t>(c)])) + L" tem "
                            + std::to_wstring(bad)
                            + (bad == 1 ? L" valor não numérico (Erro)!" : L" valores não numéricos (Erro)!"));
        return out;
    }
    // maxCoeff and minCoeff need at least one value, hence the guard. With a single considered row
    // every column is constant, and the first one is reported.
    if (x.rows() > 0) {
        for (Eigen::Index c = 0; c < x.cols(); ++c)
            if (x.col(c).maxCoeff() == x.col(c).minCoeff()) {
                out.verdict = Verdict::DataCheckFailed;
                out.markup = Markup(L"A variável " + Escaped(Name(v, chosen[static_cast<std::size_t>(c)]))
                                    + L" é constante!");
                return out;
            }
    }
    // Only pairs are found; the last row holding one names it.
    const Eigen::MatrixXd r = ColumnCorrelation(x);
    for (Eigen::Index i = 0; i < r.rows(); ++i)
        for (Eigen::Index j = 0; j < r.cols(); ++j) {
            // The negated comparison makes a NaN coefficient skip its pair, where a plain "less
            // than" test would let it through as collinear.
            if (j == i || !(std::abs(r(i, j)) >= kCollinear))
                continue;
            out.verdict = Verdict::DataCheckFailed;
            out.markup = Markup(L"As variáveis " + Escaped(Name(v, chosen[static_cast<std::size_t>(i)]))
                                + L" e " + Escaped(Name(v, chosen[static_cast<std::size_t>(j)]))
                                + L" são 100% colineares!");
            // This leaves the inner loop only, so a later row overwrites the message. If columns 0
            // and 2 are collinear, row 0 names the pair as 0 and 2, then row 2 replaces it with 2
            // and 0.
            break;
        }
    return out;
}

void FitRLOptionsModel::Commit(dadoModelo& record) const
{
    dadoRL& rl = record.m_RL;
    dadoVariaveis& v = record.m_Variaveis;
    dadoOpcoes& o = record.m_Opcoes;
    int enabled = 0;
    int dependent = -1;
    // Text variables have no row, so their table entries stay as they are and do not count towards
    // NvConsid. A row whose index lies beyond a short table is skipped and not counted either.
    for (const Row& r : rows) {
        const int j = r.variable;
        if (j < 0 || j >= v.TransformacaoRL.size() || j >= v.Crescimento.size()
            || j >= v.Habilitada.size())
            continue;
        v.TransformacaoRL(j) = r.transformacao;
        v.Crescimento(j) = r.restricao;
        v.Habilitada(j) = r.independent || r.dependent ? 1 : 0;
        enabled += v.Habilitada(j);
        if (r.dependent)
            dependent = j;
    }
    rl.NvConsid = enabled;
    rl.VarDep = dependent;

    // Items 0 and 1 give Metodo 1 and 2, so 3 is not written from this list.
    if (tipo.Changed())
        o.Metodo = tipo.current + 1;
    if (selecao.Changed())
        o.SeleMod = selecao.current == 1;
    if (coeficientes.Changed())
        o.MQ_MV = coeficientes.current == 0;
    if (numeroModelos.Changed())
        // A fraction rounds to the nearest whole number, a tie to the even one.
        o.neModelos = static_cast<int>(std::nearbyint(numeroModelos.current));
    o.transf[CodeOf(Transformation::Power)] = true;
    o.transf[CodeOf(Transformation::X)] = true;
    if (transformacoes.Changed())
        for (std::size_t k = 0; k < 6 && k < transformacoes.current.size(); ++k)
            o.transf[k + 2] = transformacoes.current[k];
    // The base variable and the category are stored in the dependent's own table entries, so
    // without a dependent there is nowhere to put them.
    if (dependent < 0)
        return;
    if (variavelBase.Changed() && dependent < v.VarVinculada.size()) {
        // Cleared first, so that unchecking every box removes the link. If several boxes are
        // checked, the lowest position wins.
        v.VarVinculada(dependent) = -1;
        for (std::size_t l = 0; l < variavelBase.current.size(); ++l)
            if (variavelBase.current[l]) {
                v.VarVinculada(dependent) = record.GetNumericVarIndex(static_cast<int>(l));
                break;
            }
    }
    if (categoria.Changed() && dependent < v.Unitario.size()) {
        // Indexed by list position: "Não se aplica" stores -1, "Unitário" 1 and "Total" 0.
        static constexpr int kUnitario[] = {-1, 1, 0};
        if (categoria.current >= 0 && categoria.current <= 2)
            v.Unitario(dependent) = kUnitario[categoria.current];
    }
}

Eigen::MatrixXd FitRLOptionsModel::CheckMatrix(const dadoModelo& record,
                                               const CDados_Ameldo& data) const
{
    const dadoRL& rl = record.m_RL;
    std::vector<int> columns; // numeric positions, i.e. indices into a row's values
    // The grid row k serves directly as the index into m_Valores, because the constructor appends
    // exactly one row per numeric variable in table order.
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k].independent || rows[k].dependent)
            columns.push_back(static_cast<int>(k));
    if (rl.Nd < 0 || data.m_Linhas.size() < static_cast<std::size_t>(rl.Nd))
        return {};
    std::vector<const dadoLinha*> considered;
    for (int i = 0; i < rl.Nd; ++i) {
        const dadoLinha* row = data.m_Linhas[static_cast<std::size_t>(i)].get();
        // Each data row must be wide enough for all numeric variables, even one left out of the
        // calculation, or the whole matrix comes back empty.
        if (row == nullptr || row->m_Valores.size() < static_cast<Eigen::Index>(rows.size()))
            return {};
        if (!row->m_bNaoConsiderado)
            considered.push_back(row);
    }
    // Sized by the considered rows, not by Nd: 10 data rows with 2 left out give 8 matrix rows.
    Eigen::MatrixXd x(static_cast<Eigen::Index>(considered.size()),
                      static_cast<Eigen::Index>(columns.size()));
    for (Eigen::Index i = 0; i < x.rows(); ++i)
        for (Eigen::Index c = 0; c < x.cols(); ++c)
            x(i, c) = considered[static_cast<std::size_t>(i)]->m_Valores(columns[static_cast<std::size_t>(c)]);
    return x;
}

std::wstring FitRLOptionsModel::Markup(const std::wstring& text)
{
    return L"<Border><TextBlock TextAlignment='Left' VerticalAlignment='Center' "
           L"TextWrapping='Wrap' Foreground='Red'>"
        + text + L"</TextBlock></Border>";
}

std::wstring FitRLOptionsModel::Escaped(const std::wstring& name)
{
    std::wstring out;
    // One pass over the original characters, so the ampersand of an inserted entity is not escaped
    // a second time.
    for (const wchar_t c : name) {
        switch (c) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'\'': out += L"&apos;"; break;
        case L'"': out += L"&quot;"; break;
        default: out += c;
        }
    }
    return out;
}
