/*
 * Builds the housing data that the regression tests start from, widens it by further numeric
 * variables, and compares a model with a copy taken earlier. FillHouses sizes the record, binds it
 * to the data set and then writes the rows; AddNumeric grows the variable table, the rows and the
 * counters of such a bound pair together. A Snapshot owns its copies, so a test takes it before
 * the operation it examines and hands it to SameModel afterwards.
 */
#include "LrFixture.h"

#include "core/model/RecordFields.h"

#include <cstring>

namespace lrtest {

namespace {

// The numbers stand in the order of the numeric variables in a row; the text comes last here
// although Bairro is variable 1 of the table.
struct House {
    double valor, area, idade, frente;
    const wchar_t* bairro;
};

const House kHouses[] = {
    {76100, 120, 5, 10, L"Centro"}, {48200, 85, 12, 8, L"Norte"},   {119100, 200, 3, 12, L"Centro"},
    {85200, 150, 8, 11, L"Sul"},    {52600, 95, 20, 7, L"Norte"},   {166400, 310, 2, 15, L"Centro"},
    {999900, 175, 15, 12, L"Sul"},  {31600, 60, 25, 6, L"Norte"},   {132800, 240, 6, 14, L"Sul"},
    {71500, 130, 10, 10, L"Centro"}, {59800, 110, 18, 9, L"Norte"}, {109300, 190, 4, 12, L"Sul"},
};

// Compares bit patterns, not values: a NaN equals the same NaN, while 0.0 and -0.0 differ. The
// shapes are compared first so that one byte count fits both, and empty operands skip memcmp
// because their data pointer may be null.
template <class M>
bool SameBits(const M& a, const M& b)
{
    return a.rows() == b.rows() && a.cols() == b.cols()
        && (a.size() == 0
            || std::memcmp(a.data(), b.data(), sizeof(typename M::Scalar) * a.size()) == 0);
}

}  // namespace

void FillHouses(dadoModelo& r, CDados_Ameldo& dados)
{
    r.Initialize(5, 4, 12, 1, 500);
    dadoVariaveis& v = r.m_Variaveis;
    v.Nome = {L"Valor", L"Bairro", L"Area", L"Idade", L"Frente"};
    v.Descricao = {L"Valor total", L"Bairro", L"Área construída", L"Idade aparente", L"Frente"};
    v.Tipo << 1, 2, 1, 1, 1;
    v.Classificacao << 7, 2, 1, 1, 1;
    v.Habilitada << 1, 1, 1, 1, 0;
    r.m_RL.VarDep = 0;
    r.m_RL.NvConsid = 3;
    // The twelve rows less row 6, which the loop below marks as not considered.
    r.m_RL.NdConsid = 11;
    r.m_Opcoes.Metodo = 1;
    r.m_Opcoes.SeleMod = true;
    // Has to stand between Initialize and the loops: they index the rows and stream into vectors
    // that must already have their size.
    dados.SetModelo(&r, true, true);
    for (int i = 0; i < 12; ++i) {
        const House& h = kHouses[i];
        dadoLinha& row = *dados.m_Linhas[static_cast<std::size_t>(i)];
        // Places go by numeric position, not by variable index: Bairro takes no place, so Area is
        // variable 2 but value 1.
        row.m_Valores << h.valor, h.area, h.idade, h.frente;
        row.m_Textos = {h.bairro};
        row.m_bNaoConsiderado = i == 6;
    }
    dadoLinhaProj& proj = *dados.m_LinhasProj[0];
    // Four numeric values, then the two extra places that a row to project carries at its end.
    proj.m_Valores << 0, 140, 7, 10, 0, 0;
    proj.m_Textos = {L"Centro"};
}

// Two positions matter here: n is the place in the variable table, nvNum the place in the rows,
// and they differ by the number of text variables. The first variable added to the houses gets
// index 5 in the table and position 4 in the rows.
void AddNumeric(Model& m, const std::wstring& name, const std::vector<double>& values)
{
    dadoModelo& r = m.modelo;
    dadoVariaveis& v = r.m_Variaveis;
    const int n = r.m_RL.Nv;
    v.Nome.push_back(name);
    v.Descricao.push_back(name);
    // conservativeResize keeps the old entries but leaves the new one uninitialised, so every
    // column in this list needs an assignment below.
    for (Eigen::VectorXi* c : {&v.Crescimento, &v.Tipo, &v.Classificacao, &v.Continua, &v.Decimais,
                               &v.Reserva, &v.Habilitada, &v.VarVinculada, &v.Unitario,
                               &v.LarguraColuna, &v.TransformacaoRL})
        c->conservativeResize(n + 1);
    v.Crescimento(n) = 0;
    v.Tipo(n) = 1;
    v.Classificacao(n) = 1;
    v.Continua(n) = 1;
    v.Decimais(n) = 2;
    v.Reserva(n) = 0;
    v.Habilitada(n) = 1;
    v.VarVinculada(n) = -1;
    v.Unitario(n) = 0;
    v.LarguraColuna(n) = -1;
    v.TransformacaoRL(n) = 0;
    const int nvNum = r.m_RL.NvNum;
    for (std::size_t i = 0; i < m.dados.m_Linhas.size(); ++i) {
        Eigen::VectorXd& x = m.dados.m_Linhas[i]->m_Valores;
        x.conservativeResize(nvNum + 1);
        // at() throws when there are fewer values than data rows; surplus values are ignored.
        x(nvNum) = values.at(i);
    }
    for (auto& proj : m.dados.m_LinhasProj) {
        // The copy is needed because setZero resizes and clears the vector. The two extra values
        // must remain last: with four numeric variables, places 4 and 5 move to 5 and 6, and the
        // new place 4 keeps its 0.
        Eigen::VectorXd old = proj->m_Valores;
        proj->m_Valores.setZero(nvNum + 3);
        proj->m_Valores.head(nvNum) = old.head(nvNum);
        proj->m_Valores.tail(2) = old.tail(2);
    }
    r.m_RL.Nv = n + 1;
    r.m_RL.NvNum = nvNum + 1;
    r.m_RL.NvConsid += 1;
}

// The data set holds its rows through pointers, so the rows themselves are copied; later changes
// to them do not reach the snapshot.
Snapshot::Snapshot(const dadoModelo& modelo, const CDados_Ameldo& dados)
    : record(std::make_unique<dadoModelo>(modelo))
{
    for (const auto& row : dados.m_Linhas)
        rows.push_back(*row);
    for (const auto& row : dados.m_LinhasProj)
        projRows.push_back(*row);
}

::testing::AssertionResult SameModel(const Snapshot& before, const Model& after)
{
    return SameModel(before, after.modelo, after.dados);
}

::testing::AssertionResult SameModel(const Snapshot& before, const dadoModelo& modelo,
                                     const CDados_Ameldo& dados)
{
    dadoModelo a(*before.record);
    dadoModelo b(modelo);
    ::testing::AssertionResult record = recordfields::RecordsEqual(a, b);
    if (!record)
        return record;
    // Equal counts are settled first because the loop indexes both sides with the same i.
    if (dados.m_Linhas.size() != before.rows.size())
        return ::testing::AssertionFailure() << "number of rows differs";
    for (std::size_t i = 0; i < before.rows.size(); ++i) {
        const dadoLinha& x = before.rows[i];
        const dadoLinha& y = *dados.m_Linhas[i];
        if (!SameBits(x.m_Valores, y.m_Valores) || !SameBits(x.m_ValoresEq, y.m_ValoresEq)
            || x.m_Textos != y.m_Textos || x.m_bNaoConsiderado != y.m_bNaoConsiderado
            || x.m_bReservaA != y.m_bReservaA || x.m_bReservaB != y.m_bReservaB
            || x.m_bMarcado != y.m_bMarcado)
            return ::testing::AssertionFailure() << "row " << i << " differs";
    }
    if (dados.m_LinhasProj.size() != before.projRows.size())
        return ::testing::AssertionFailure() << "number of rows to project differs";
    for (std::size_t i = 0; i < before.projRows.size(); ++i) {
        const dadoLinhaProj& x = before.projRows[i];
        const dadoLinhaProj& y = *dados.m_LinhasProj[i];
        if (!SameBits(x.m_Valores, y.m_Valores) || x.m_Textos != y.m_Textos)
            return ::testing::AssertionFailure() << "row to project " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace lrtest
