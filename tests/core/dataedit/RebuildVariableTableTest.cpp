// The variable table of the model property sheet rebuilt from its names
// list. Every expected cell is written out from the rules of each origin
// (catalogue template, kept variable, new text, new numeric), not read back
// from an earlier run.

#include "core/dataedit/RebuildVariableTable.h"
#include "core/model/dadoVariaveis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ints = std::vector<int>;

// The eleven integer columns of a table, each as a plain vector.
struct Colunas {
    Ints Crescimento, Tipo, Classificacao, Continua, Decimais, Reserva, Habilitada, VarVinculada,
        Unitario, LarguraColuna, TransformacaoRL;
};

Ints Vetor(const Eigen::VectorXi& v)
{
    return Ints(v.data(), v.data() + v.size());
}

Colunas De(const dadoVariaveis& t)
{
    return {Vetor(t.Crescimento),   Vetor(t.Tipo),           Vetor(t.Classificacao),
            Vetor(t.Continua),      Vetor(t.Decimais),       Vetor(t.Reserva),
            Vetor(t.Habilitada),    Vetor(t.VarVinculada),   Vetor(t.Unitario),
            Vetor(t.LarguraColuna), Vetor(t.TransformacaoRL)};
}

Eigen::VectorXi Col(const Ints& v)
{
    return Eigen::Map<const Eigen::VectorXi>(v.data(), static_cast<Eigen::Index>(v.size()));
}

dadoVariaveis Tabela(const std::vector<std::wstring>& nomes, const std::vector<std::wstring>& desc,
                     const Colunas& c)
{
    dadoVariaveis t;
    t.Nome = nomes;
    t.Descricao = desc;
    t.Crescimento = Col(c.Crescimento);
    t.Tipo = Col(c.Tipo);
    t.Classificacao = Col(c.Classificacao);
    t.Continua = Col(c.Continua);
    t.Decimais = Col(c.Decimais);
    t.Reserva = Col(c.Reserva);
    t.Habilitada = Col(c.Habilitada);
    t.VarVinculada = Col(c.VarVinculada);
    t.Unitario = Col(c.Unitario);
    t.LarguraColuna = Col(c.LarguraColuna);
    t.TransformacaoRL = Col(c.TransformacaoRL);
    return t;
}

void ExpectTable(const dadoVariaveis& t, const std::vector<std::wstring>& nomes,
                 const std::vector<std::wstring>& desc, const Colunas& e)
{
    EXPECT_EQ(t.Nome, nomes);
    EXPECT_EQ(t.Descricao, desc);
    const Colunas c = De(t);
    EXPECT_EQ(c.Crescimento, e.Crescimento);
    EXPECT_EQ(c.Tipo, e.Tipo);
    EXPECT_EQ(c.Classificacao, e.Classificacao);
    EXPECT_EQ(c.Continua, e.Continua);
    EXPECT_EQ(c.Decimais, e.Decimais);
    EXPECT_EQ(c.Reserva, e.Reserva);
    EXPECT_EQ(c.Habilitada, e.Habilitada);
    EXPECT_EQ(c.VarVinculada, e.VarVinculada);
    EXPECT_EQ(c.Unitario, e.Unitario);
    EXPECT_EQ(c.LarguraColuna, e.LarguraColuna);
    EXPECT_EQ(c.TransformacaoRL, e.TransformacaoRL);
}

// The templates of the catalogue fixture, in catalogue order: area 1 holds
// "Bairro", "Endereço" (text, classification 8), "Área privativa" (numeric,
// classification 1, 2 decimals, sixth column 18, continuous, width 90) and
// "Padrão" (numeric, 2, 0 decimals, 18, discrete, width -1); "Município" is
// area 2's.
std::vector<ModeloVariavel> Modelos()
{
    return {
        {L"Bairro do imóvel", 2, 8, 0, 0, 0, 160},
        {L"Logradouro e número", 2, 8, 0, 0, 0, 220},
        {L"Área privativa, em m²", 1, 1, 2, 18, 1, 90},
        {L"1 baixo, 2 normal, 3 alto", 1, 2, 0, 18, 0, -1},
        {L"Município do imóvel", 2, 8, 0, 0, 0, 160},
    };
}

constexpr int kAreaPrivativa = 2;

// The model the properties sheet is opened on: area, pad, text "Bairro" and
// the unit-value dependent y linked to area (VarVinculada 0). Every column
// differs between the variables so that a value taken from the wrong one
// shows.
dadoVariaveis Original()
{
    Colunas c;
    c.Crescimento = {0, 1, 0, 1};
    c.Tipo = {1, 0, 2, 1};
    c.Classificacao = {1, 2, 8, 6};
    c.Continua = {1, 0, 0, 1};
    c.Decimais = {2, 0, 0, 4};
    c.Reserva = {18, 19, 42, 20};
    c.Habilitada = {1, 0, 1, 1};
    c.VarVinculada = {-1, -1, -1, 0};
    c.Unitario = {0, 0, 0, 1};
    c.LarguraColuna = {90, -1, 160, 110};
    c.TransformacaoRL = {3, 0, 0, 5};
    return Tabela({L"area", L"pad", L"Bairro", L"y"},
                  {L"Área privativa", L"Padrão", L"Bairro", L"Valor unitário"}, c);
}

EntradaLista Kept(const wchar_t* nome, int indice)
{
    return {nome, {ORIGEM_MODELO, indice}};
}

struct Rebuilt {
    dadoVariaveis tabela;
    Ints origem;
};

// As the names page of a sheet opened on `original`, whose current table is
// still the original one.
Rebuilt Rebuild(const std::vector<EntradaLista>& lista, const dadoVariaveis& original = Original())
{
    Ints identidade;
    for (int k = 0; k < static_cast<int>(original.Nome.size()); ++k)
        identidade.push_back(k);
    Rebuilt r;
    RebuildVariableTable(lista, Modelos(), original, original, identidade, r.tabela, r.origem);
    return r;
}

TEST(RebuildVariableTable, NewNumericNewTextAndTemplateTakeTheirDefaults)
{
    const Rebuilt r = Rebuild({{L"varNum", {ORIGEM_NOVA_NUMERICA, -1}},
                               {L"varTexto", {ORIGEM_NOVA_TEXTO, -1}},
                               {L"Área privativa", {ORIGEM_CATALOGO, kAreaPrivativa}}});
    Colunas e;
    // new numeric: quantitative, continuous, 2 decimals, 18, no width;
    // new text: type 2, 42, no width; template: the catalogue's columns.
    e.Tipo = {1, 2, 1};
    e.Classificacao = {1, 0, 1};
    e.Continua = {1, 0, 1};
    e.Decimais = {2, 0, 2};
    e.Reserva = {18, 42, 18};
    e.LarguraColuna = {-1, -1, 90};
    e.Habilitada = {1, 1, 1};
    e.Crescimento = {1, 1, 1};
    e.VarVinculada = {-1, -1, -1};
    e.Unitario = {0, 0, 0};
    e.TransformacaoRL = {0, 0, 0};
    ExpectTable(r.tabela, {L"varNum", L"varTexto", L"Área privativa"},
                {L"", L"", L"Área privativa, em m²"}, e);
    EXPECT_EQ(r.origem, (Ints{-1, -1, -1}));
}

TEST(RebuildVariableTable, ReorderedKeptVariablesCarryEveryAttribute)
{
    // [y, area]: y's columns (index 3 of the original), then area's (0).
    // y was linked to area, which now stands at position 1.
    const Rebuilt r = Rebuild({Kept(L"y", 3), Kept(L"área", 0)});
    Colunas e;
    e.Crescimento = {1, 0};
    e.Tipo = {1, 1};
    e.Classificacao = {6, 1};
    e.Continua = {1, 1};
    e.Decimais = {4, 2};
    e.Reserva = {20, 18};
    e.Habilitada = {1, 1};
    e.VarVinculada = {1, -1};
    e.Unitario = {1, 0};
    e.LarguraColuna = {110, 90};
    e.TransformacaoRL = {5, 3};
    ExpectTable(r.tabela, {L"y", L"área"}, {L"Valor unitário", L"Área privativa"}, e);
    EXPECT_EQ(r.origem, (Ints{3, 0}));
}

TEST(RebuildVariableTable, OnlyNewVariablesKeepNoOldAttribute)
{
    const Rebuilt r =
        Rebuild({{L"Padrão", {ORIGEM_CATALOGO, 3}}, {L"Obs", {ORIGEM_NOVA_TEXTO, -1}}});
    Colunas e;
    e.Crescimento = {1, 1};
    e.Tipo = {1, 2};
    e.Classificacao = {2, 0};
    e.Continua = {0, 0};
    e.Decimais = {0, 0};
    e.Reserva = {18, 42};
    e.Habilitada = {1, 1};
    e.VarVinculada = {-1, -1};
    e.Unitario = {0, 0};
    e.LarguraColuna = {-1, -1};
    e.TransformacaoRL = {0, 0};
    ExpectTable(r.tabela, {L"Padrão", L"Obs"}, {L"1 baixo, 2 normal, 3 alto", L""}, e);
    EXPECT_EQ(r.origem, (Ints{-1, -1}));
}

TEST(RebuildVariableTable, RebuildingTwiceGivesTheSameTable)
{
    const std::vector<EntradaLista> lista{
        Kept(L"pad", 1), {L"varNum", {ORIGEM_NOVA_NUMERICA, -1}}, Kept(L"y", 3), Kept(L"area", 0)};
    const Rebuilt primeira = Rebuild(lista);
    // The second rebuild reads the first one's table as the current table.
    Rebuilt segunda;
    RebuildVariableTable(lista, Modelos(), Original(), primeira.tabela, primeira.origem,
                         segunda.tabela, segunda.origem);
    ExpectTable(segunda.tabela, primeira.tabela.Nome, primeira.tabela.Descricao,
                De(primeira.tabela));
    EXPECT_EQ(segunda.origem, (Ints{1, -1, 3, 0}));
    // y links area, at position 3 in both.
    EXPECT_EQ(segunda.tabela.VarVinculada(2), 3);
}

TEST(RebuildVariableTable, TheLinkedVariableFollowsItsVariable)
{
    struct Case {
        const char* what;
        std::vector<EntradaLista> lista;
        Ints vinculada;
    };
    const Case cases[] = {
        // area moved to position 2.
        {"moved", {Kept(L"y", 3), Kept(L"Bairro", 2), Kept(L"area", 0)}, {2, -1, -1}},
        // area removed: y links nothing, never variable 0 (now y itself).
        {"removed", {Kept(L"y", 3), Kept(L"pad", 1)}, {-1, -1}},
        // a template and a new variable link nothing either.
        {"new",
         {{L"Área privativa", {ORIGEM_CATALOGO, kAreaPrivativa}},
          Kept(L"y", 3),
          {L"varNum", {ORIGEM_NOVA_NUMERICA, -1}}},
         {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Vetor(Rebuild(c.lista).tabela.VarVinculada), c.vinculada);
    }
}

TEST(RebuildVariableTable, AttributesAppliedToTheCurrentTableSurvive)
{
    // The types page applied pad's 3 decimals and y's classification 7 to
    // the table after an earlier rebuild had put y first: current table
    // [y, area, pad, Bairro], origins (3, 0, 1, 2).
    const dadoVariaveis original = Original();
    Rebuilt antes;
    RebuildVariableTable({Kept(L"y", 3), Kept(L"area", 0), Kept(L"pad", 1), Kept(L"Bairro", 2)},
                         Modelos(), original, original, {0, 1, 2, 3}, antes.tabela, antes.origem);
    ASSERT_EQ(antes.origem, (Ints{3, 0, 1, 2}));
    dadoVariaveis atual = antes.tabela;
    atual.Decimais(2) = 3;
    atual.Classificacao(0) = 7;
    atual.Descricao[2] = L"Padrão construtivo";

    Rebuilt r;
    RebuildVariableTable({Kept(L"padrão", 1), Kept(L"y", 3), Kept(L"area", 0)}, Modelos(), original,
                         atual, antes.origem, r.tabela, r.origem);
    EXPECT_EQ(r.tabela.Nome, (std::vector<std::wstring>{L"padrão", L"y", L"area"}));
    EXPECT_EQ(r.tabela.Descricao[0], L"Padrão construtivo");
    EXPECT_EQ(r.tabela.Decimais(0), 3);
    EXPECT_EQ(r.tabela.Classificacao(1), 7);
    // The rest of pad as the original held it (0 decimals there).
    EXPECT_EQ(r.tabela.Reserva(0), 19);
    EXPECT_EQ(r.tabela.Habilitada(0), 0);
    // y's link read from the current table (position 1 = area there), area
    // now at position 2.
    EXPECT_EQ(r.tabela.VarVinculada(1), 2);
    EXPECT_EQ(r.origem, (Ints{1, 3, 0}));
}

TEST(RebuildVariableTable, IndicesThatNameNothingGiveTheStartingValues)
{
    const Rebuilt r = Rebuild({Kept(L"x", 9), {L"t", {ORIGEM_CATALOGO, 99}}, {L"z", {7, 0}}});
    Colunas e;
    e.Crescimento = e.Habilitada = {1, 1, 1};
    e.Tipo = e.Classificacao = e.Continua = e.Decimais = e.Reserva = e.Unitario = e.LarguraColuna =
        e.TransformacaoRL = {0, 0, 0};
    e.VarVinculada = {-1, -1, -1};
    ExpectTable(r.tabela, {L"x", L"t", L"z"}, {L"", L"", L""}, e);
    EXPECT_EQ(r.origem, (Ints{-1, -1, -1}));
}

TEST(RemapVarVinculada, ThroughTheCurrentTablesOrigins)
{
    // Current table [y, area, new]: origins (3, 0, -1); new list [area, y].
    const Ints origemAtual{3, 0, -1};
    const Ints novaOrigem{0, 3};
    EXPECT_EQ(RemapVarVinculada(1, origemAtual, novaOrigem), 0);   // area
    EXPECT_EQ(RemapVarVinculada(0, origemAtual, novaOrigem), 1);   // y
    EXPECT_EQ(RemapVarVinculada(2, origemAtual, novaOrigem), -1);  // made in the sheet
    EXPECT_EQ(RemapVarVinculada(5, origemAtual, novaOrigem), -1);  // past the table
    EXPECT_EQ(RemapVarVinculada(-1, origemAtual, novaOrigem), -1);
    EXPECT_EQ(RemapVarVinculada(3, {}, novaOrigem), 1);  // read from the original table
}

}  // namespace
