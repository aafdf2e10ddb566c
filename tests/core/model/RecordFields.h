/*
 * Every Fields overload ties the members of one part into a tuple of references, and the rest is
 * generic code that works on those tuples. ForEachPairOfParts walks the parts of two records in a
 * fixed order, and both comparing and filling go through it, filling by way of ForEachPart.
 * FirstDifference compares tuple elements with Same, while Fill writes a value derived from a seed
 * and the element's position. A member's place in its list is therefore its number in failure
 * messages and also enters its fill value, so reordering a list changes both.
 */
#pragma once

// Test support: every member of the record and of each of its parts as a
// tuple of references, so that tests can compare, fill or inspect whole
// records member by member.

#include "core/model/dadoModelo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace recordfields {

// The parameter is a non-const reference because filling writes through the tuple. A const part
// does not bind to it, which is why the comparing functions below take non-const references too.
inline auto Fields(dadoPagina& p)
{
    return std::tie(p.m_Cabecalho, p.m_Rodape, p.m_Esq, p.m_Dir, p.m_Sup, p.m_Inf, p.m_Cab,
                    p.m_Rod, p.m_bReservaA, p.m_bReservaB, p.m_bDataImpressao, p.m_bNumeroPagina);
}

inline auto Fields(dadoIdent& i)
{
    return std::tie(i.m_Nome, i.m_Autor, i.m_Descricao, i.m_DataCriacao, i.m_AreaConcentracao,
                    i.m_Tipologia, i.m_ReservaA, i.m_ReservaB);
}

inline auto Fields(dadoSenha& s)
{
    return std::tie(s.m_Texto, s.m_bProtegido, s.m_Tipo, s.m_bLiberado);
}

inline auto Fields(dadoVariaveis& v)
{
    return std::tie(v.Nome, v.Descricao, v.Crescimento, v.Tipo, v.Classificacao, v.Continua,
                    v.Decimais, v.Reserva, v.Habilitada, v.VarVinculada, v.Unitario,
                    v.LarguraColuna, v.TransformacaoRL);
}

inline auto Fields(dadoRL& r)
{
    return std::tie(r.Calculado, r.NeSelec, r.Ne, r.Nv, r.NvNum, r.NvConsid, r.Nd, r.NdConsid,
                    r.NdProj, r.NdValid, r.ProjAtual, r.nClasses, r.VarDep, r.Reservado1, r.Reservado2,
                    r.Reservado3, r.VarDW, r.CalculadoDW, r.Reservado4, r.EQ, r.Normalidade,
                    r.Reservado5, r.Reservado6, r.nOutliers, r.t, r.b, r.stdt, r.DW, r.grau,
                    r.crescReg, r.crescEst, r.SQRes, r.SQTot, r.EstatEq3, r.EstatEq4, r.FCalc,
                    r.CorrReg, r.EstatEq7, r.DPReg, r.ProbF, r.EstatEq10, r.EstatEq11,
                    r.EstatEq12, r.EstatEq13, r.EstatEq14, r.CorrEst, r.EstatEq16, r.DPEst);
}

inline auto Fields(dadoOpcoes& o)
{
    return std::tie(o.Metodo, o.bOpcao1, o.nOpcao2, o.bOpcao3, o.SeleMod, o.transf, o.MQ_MV,
                    o.nOpcao4, o.nOpcao5, o.neModelos, o.bOpcao6);
}

inline auto Fields(dadoModelo::BlocoReserva& b)
{
    return std::tie(b.Textos, b.Matriz, b.Valor);
}

inline auto Fields(dadoRNA& r)
{
    return std::tie(r.Calculado, r.nvEntrada, r.nvSaida, r.NEUROh, r.funcao, r.OUTh, r.k,
                    r.k_total, r.sw, r.Aleatoria, r.bagging, r.nRNAS, r.bag_k, r.bag_OUTh,
                    r.bag_NEUROh, r.bag_toler, r.bag_ep, r.bag_FatorConv, r.m_bRNA_linear_S,
                    r.m_bCalculadoDEA, r.m_bRNA_DEA, r.r2, r.toler, r.ep, r.FatorConv,
                    r.Momentum_RNA, r.epVal, r.DPRNA, r.R2RNA, r.fRNA, r.lInf, r.lSup,
                    r.infolevel, r.maxiter, r.critmin, r.critterm, r.gradterm, r.paramterm, r.D,
                    r.lambda, r.eta, r.alph, r.fflambda, r.p0, r.alpha_min, r.alpha_max,
                    r.eflambda, r.alpha, r.beta, r.delta, r.skip, r.repeat, r.metodo, r.W1,
                    r.W2);
}

inline auto Fields(dadoDEA& d)
{
    return std::tie(d.Calculado, d.ReservaDEA1, d.ReservaDEA2, d.Entrada, d.ReservaDEA3);
}

inline auto Fields(dadoRNL& n)
{
    return std::tie(n.Calculado, n.NeSelecRL, n.NeRL, n.Iteracoes, n.Metodo, n.nOpcaoRNL,
                    n.bReservaRNL, n.b, n.Grau, n.EQ, n.MatrizReservaRNL1, n.MatrizReservaRNL2,
                    n.SaidaRNL4, n.SaidaRNL5, n.Info, n.Opcoes, n.Res, n.SQR, n.SQRT,
                    n.ResultRNL3, n.ResultRNL4, n.f, n.r2, n.r2Ajust, n.DP, n.sndc,
                    n.ResultRNL10, n.ResultRNL11, n.ResultRNL12, n.ResultRNL13, n.ResultRNL14,
                    n.ResultRNL15, n.ResultRNL16, n.ResultRNL17, n.ResultRNL18, n.Outliers);
}

// The record's own members other than its parts, as one pseudo-part.
struct Cabecalho {
    dadoModelo& m;
};
// Taking the wrapper by value is enough: it holds a reference, so the tuple refers to the record's
// own members and stays valid after h is gone.
inline auto Fields(Cabecalho h)
{
    return std::tie(h.m.m_Coeficientes, h.m.m_Versao, h.m.m_Codigo, h.m.m_IntsReserva);
}

// Member counts of the parts' tables: a member left out of a list above
// would go unchecked by every comparison.
template <class T>
constexpr std::size_t kFieldCount = std::tuple_size_v<decltype(Fields(std::declval<T&>()))>;
// The build stops here when a list and its number disagree. When a member joins or leaves a part,
// change the list and the number together.
static_assert(kFieldCount<dadoPagina> == 12);
static_assert(kFieldCount<dadoIdent> == 8);
static_assert(kFieldCount<dadoSenha> == 4);
static_assert(kFieldCount<dadoVariaveis> == 13);
static_assert(kFieldCount<dadoRL> == 48);  // 46, ProjAtual and nClasses
static_assert(kFieldCount<dadoOpcoes> == 11);
static_assert(kFieldCount<dadoRNA> == 55);
static_assert(kFieldCount<dadoDEA> == 5);
static_assert(kFieldCount<dadoRNL> == 36);

template <class T, class F>
void ForEachField(T& part, F&& f)
{
    // The comma fold runs from left to right, so index is the member's position in the Fields
    // list, counted from 0.
    std::apply([&](auto&... field) {
        int index = 0;
        (f(field, index++), ...);
    }, Fields(part));
}

// Calls f(name, partOfA, partOfB) for every part of two records, in order.
template <class F>
void ForEachPairOfParts(dadoModelo& a, dadoModelo& b, F&& f)
{
    // These need names because the callbacks take their parts as auto&, which does not bind to
    // temporaries. Writes made through them reach a and b.
    Cabecalho ha{a}, hb{b};
    f("cabecalho", ha, hb);
    f("m_Pagina", a.m_Pagina, b.m_Pagina);
    f("m_Ident", a.m_Ident, b.m_Ident);
    f("m_Senha", a.m_Senha, b.m_Senha);
    f("m_Variaveis", a.m_Variaveis, b.m_Variaveis);
    f("m_RL", a.m_RL, b.m_RL);
    f("m_Opcoes", a.m_Opcoes, b.m_Opcoes);
    f("m_BlocoReserva", a.m_BlocoReserva, b.m_BlocoReserva);
    f("m_RNA", a.m_RNA, b.m_RNA);
    f("m_DEA", a.m_DEA, b.m_DEA);
    f("m_RNL", a.m_RNL, b.m_RNL);
}

// Calls f(name, part) for every part of the record.
template <class F>
void ForEachPart(dadoModelo& m, F&& f)
{
    // Passing the same record twice and ignoring the second part keeps the list of parts in one
    // place.
    ForEachPairOfParts(m, m, [&](const char* name, auto& part, auto&) { f(name, part); });
}

// ---- equality of one member -------------------------------------------------

template <class T>
bool Same(const T& a, const T& b)
{
    // The shapes are compared first because Eigen requires equal sizes for an elementwise
    // comparison. Two empty matrices agree only if rows and columns match, so 0 x 1 differs from 0
    // x 0. Built-in arrays are compared by their bytes, past any embedded zero.
    if constexpr (std::is_base_of_v<Eigen::DenseBase<T>, T>)
        return a.rows() == b.rows() && a.cols() == b.cols() && (a.array() == b.array()).all();
    else if constexpr (std::is_array_v<T>)
        return std::memcmp(a, b, sizeof(T)) == 0;
    else
        return a == b;
}

// Index of the first member of two parts that differs, -1 when all agree.
template <class T>
int FirstDifference(T& a, T& b)
{
    int found = -1;
    auto fa = Fields(a);
    auto fb = Fields(b);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((found < 0 && !Same(std::get<I>(fa), std::get<I>(fb)) ? found = static_cast<int>(I) : 0), ...);
    }(std::make_index_sequence<std::tuple_size_v<decltype(fa)>>{});
    return found;
}

template <class T>
::testing::AssertionResult PartsEqual(T& a, T& b)
{
    // The number counts from 0 in the part's Fields list: member #3 of a dadoSenha is m_bLiberado.
    const int i = FirstDifference(a, b);
    if (i < 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "member #" << i << " differs";
}

// Every part of two records compared; names the first differing member.
inline ::testing::AssertionResult RecordsEqual(dadoModelo& a, dadoModelo& b)
{
    std::string failure;
    ForEachPairOfParts(a, b, [&](const char* name, auto& x, auto& y) {
        const int i = FirstDifference(x, y);
        // The walk over the parts cannot stop early, so later differences are dropped to keep the
        // first one.
        if (i >= 0 && failure.empty())
            failure = std::string(name) + " member #" + std::to_string(i) + " differs";
    });
    if (failure.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << failure;
}

// ---- filling ------------------------------------------------------------------

// Gives one member a value that depends on seed and its index, different
// from every default and from the values other seeds give. Empty arrays get
// a small shape of their own.
template <class T>
void Fill(T& x, int seed, int index)
{
    // Seed 2 and index 3 give 2031. Neighbouring members lie 10 apart, and array elements count up
    // from base.
    const int base = seed * 1000 + index * 10 + 1;
    if constexpr (std::is_same_v<T, bool>) {
        // Only the parity of the seed reaches a bool: 1 and 3 give true, 2 gives false. Two
        // records meant to differ in their bools need one odd and one even seed.
        x = (seed % 2) == 1;
    } else if constexpr (std::is_arithmetic_v<T>) {
        x = static_cast<T>(base);
    } else if constexpr (std::is_same_v<T, std::wstring>) {
        x = L"s" + std::to_wstring(base);
    } else if constexpr (std::is_same_v<T, std::vector<std::wstring>>) {
        x = {L"a" + std::to_wstring(base), L"b" + std::to_wstring(base), L""};
    } else if constexpr (std::is_array_v<T>) {
        using E = std::remove_extent_t<T>;
        for (std::size_t k = 0; k < std::extent_v<T>; ++k) {
            // Flags alternate along the array, starting with true for an odd seed and false for an
            // even one.
            if constexpr (std::is_same_v<E, bool>)
                x[k] = ((seed + static_cast<int>(k)) % 2) == 1;
            else
                x[k] = static_cast<E>(base + static_cast<int>(k));
        }
    } else {  // Eigen
        // An array that already has elements keeps its shape and only gets new values. An empty
        // one takes its shape from the seed: seed 2 gives a vector 5 x 1 and a matrix 4 x 3.
        if (x.size() == 0) {
            if constexpr (T::ColsAtCompileTime == 1)
                x.resize(3 + seed % 3, 1);
            else
                x.resize(2 + seed % 3, 3);
        }
        // The index runs over the storage, so one loop serves vectors and matrices alike.
        for (Eigen::Index k = 0; k < x.size(); ++k)
            x.data()[k] = static_cast<typename T::Scalar>(base + k);
    }
}

template <class T>
void FillPart(T& part, int seed)
{
    ForEachField(part, [&](auto& field, int index) { Fill(field, seed, index); });
}

// Nothing but the seed and the existing shapes enters the values, so two new records filled with
// the same seed compare equal.
inline void FillRecord(dadoModelo& m, int seed)
{
    ForEachPart(m, [&](const char*, auto& part) { FillPart(part, seed); });
}

}  // namespace recordfields
