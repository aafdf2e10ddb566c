// The data windows' write-back on plain grid records: each case applies a
// grid to a copy of the calculated five-row model and compares the whole
// model, value by value, with the model worked out by hand.

#include "CalculatedFiveRowModel.h"

#include "core/dataedit/GravacaoGrade.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Modelo
{
    Modelo() { FillCalculatedFiveRowModel(modelo, dados); }
    dadoModelo modelo;
    CDados_Ameldo dados;
};

// The grid the window would hold for the model as it stands: rows in model
// order, checks untouched, cells (A, B, C, D), widths of the table.
GradeObservacoes Instantaneo(const Modelo& m)
{
    GradeObservacoes grade;
    for (std::size_t r = 0; r < m.dados.m_Linhas.size(); ++r) {
        const dadoLinha& linha = *m.dados.m_Linhas[r];
        grade.linhas.push_back({static_cast<int>(r), false, !linha.m_bNaoConsiderado, linha.m_bMarcado,
                                {linha.m_Valores(0), linha.m_Textos[0], linha.m_Valores(1), linha.m_Valores(2)}});
    }
    for (int c = 0; c < 4; ++c)
        grade.larguras.push_back(m.modelo.m_Variaveis.LarguraColuna(c));
    return grade;
}

LayoutVariaveis Layout(const Modelo& m)
{
    return LayoutVariaveis::De(m.modelo.m_Variaveis);
}

void ExpectSound(const Modelo& m)
{
    EXPECT_TRUE(CheckModelInvariants(m.modelo, m.dados).empty());
}

struct CasoObservacoes
{
    const char* nome;
    std::function<void(GradeObservacoes&)> editar;
    // The fixture turned by hand into what the write-back must leave.
    std::function<void(Modelo&)> esperado;
};

void PrintTo(const CasoObservacoes& caso, std::ostream* os)
{
    *os << caso.nome;
}

class WriteBackTable : public ::testing::TestWithParam<CasoObservacoes>
{
};

TEST_P(WriteBackTable, LeavesTheModelWorkedOutByHand)
{
    Modelo atual;
    Modelo esperado;
    GradeObservacoes grade = Instantaneo(atual);
    GetParam().editar(grade);
    ASSERT_EQ(GravarObservacoes(grade, Layout(atual), atual.modelo, atual.dados), StatusGravacao::Gravado);
    GetParam().esperado(esperado);
    EXPECT_TRUE(SameModel(atual.modelo, atual.dados, esperado.modelo, esperado.dados));
    ExpectSound(atual);
}

// A row as the fixture builds it: values (A, C, D), text B, flags.
void Linha(Modelo& m, std::size_t r, double a, const wchar_t* b, double c, double d, bool fora, bool marcada)
{
    dadoLinha& linha = *m.dados.m_Linhas[r];
    linha.m_Valores << a, c, d;
    linha.m_Textos = {b};
    linha.m_bNaoConsiderado = fora;
    linha.m_bMarcado = marcada;
}

INSTANTIATE_TEST_SUITE_P(
    DataEditCore, WriteBackTable,
    ::testing::Values(
        // Rows 1 and 2 and 5 considered (3 disabled, 4 marked): NdConsid 3.
        CasoObservacoes{"Unedited", [](GradeObservacoes&) {}, [](Modelo& m) { EXPECT_EQ(m.modelo.m_RL.NdConsid, 3); }},
        // Rows 1, 3, 4, 5 and the new one: considered are 1, 5 and the new
        // (enabled, not marked) row, so NdConsid = 3.
        CasoObservacoes{"RowDeletedAndRowAdded",
                        [](GradeObservacoes& g) {
                            g.linhas.erase(g.linhas.begin() + 1);
                            g.linhas.push_back({-1, false, true, false, {9.0, std::wstring(L"Novo"), 90.0, 900.0}});
                        },
                        [](Modelo& m) {
                            m.modelo.m_RL.Nd = 5;
                            m.modelo.m_RL.NdConsid = 3;
                            Linha(m, 0, 1.5, L"Centro", 10, 100, false, false);
                            Linha(m, 1, 3, L"Sul", 30, 300, true, false);
                            Linha(m, 2, 4, L"Leste", 40, 400, true, true);
                            Linha(m, 3, 5, L"Oeste", 50, 500, false, false);
                            Linha(m, 4, 9, L"Novo", 90, 900, false, false);
                            // A new row has one zero per equation (Ne 2).
                            m.dados.m_Linhas[4]->m_ValoresEq.setZero(2);
                        }},
        // Enabled and marked: the mark wins, the row is left out (1 and 5 remain).
        CasoObservacoes{"EnabledAndMarkedIsLeftOut",
                        [](GradeObservacoes& g) {
                            g.linhas[1].checksEditados = true;
                            g.linhas[1].habilitada = true;
                            g.linhas[1].marcada = true;
                        },
                        [](Modelo& m) {
                            m.modelo.m_RL.NdConsid = 2;
                            Linha(m, 1, 2.25, L"Norte", 20, 200, true, true);
                        }},
        // An absent check leaves the fresh row considered; widths written.
        CasoObservacoes{"AbsentCheckAndWidths",
                        [](GradeObservacoes& g) {
                            g.linhas[2].checksEditados = true;
                            g.linhas[2].habilitada.reset();
                            g.larguras = {150, 60, 70, 90};
                        },
                        [](Modelo& m) {
                            m.modelo.m_RL.NdConsid = 4;
                            Linha(m, 2, 3, L"Sul", 30, 300, false, false);
                            m.modelo.m_Variaveis.LarguraColuna << 150, 60, 70, 90;
                        }}),
    [](const ::testing::TestParamInfo<CasoObservacoes>& info) { return std::string(info.param.nome); });

// Untouched checks follow the model as it is now: the grid still shows
// row 5 enabled, the model disabled it meanwhile.
TEST(DataEditCore, FlagsChangedElsewhereSurviveTheWriteBack)
{
    Modelo atual;
    GradeObservacoes grade = Instantaneo(atual); // taken while row 5 was enabled
    grade.linhas[0].celulas[0] = 11.0;
    atual.dados.DisableRow(4);
    ASSERT_EQ(GravarObservacoes(grade, Layout(atual), atual.modelo, atual.dados), StatusGravacao::Gravado);
    EXPECT_TRUE(atual.dados.m_Linhas[4]->m_bNaoConsiderado);
    EXPECT_EQ(atual.modelo.m_RL.NdConsid, 2);
    EXPECT_EQ(atual.dados.m_Linhas[0]->m_Valores(0), 11.0);
    ExpectSound(atual);
}

TEST(DataEditCore, InvalidatingClearsEveryFitStateAndKeepsTheSearchOptions)
{
    for (const bool seleMod : {true, false}) {
        Modelo m;
        m.modelo.m_Opcoes.SeleMod = seleMod;
        InvalidarAjustes(m.modelo);
        EXPECT_EQ(m.modelo.m_RL.Calculado, 0);
        EXPECT_EQ(m.modelo.m_RNA.Calculado, 0);
        EXPECT_EQ(m.modelo.m_DEA.Calculado, 0);
        EXPECT_EQ(m.modelo.m_RNL.Calculado, 0);
        EXPECT_FALSE(m.modelo.m_RNL.bReservaRNL);
        // "Seleção do Modelo" is the user's ranking option, not a fit state.
        EXPECT_EQ(m.modelo.m_Opcoes.SeleMod, seleMod);
        // Nothing else moved.
        Modelo esperado;
        esperado.modelo.m_Opcoes.SeleMod = seleMod;
        esperado.modelo.m_RL.Calculado = 0;
        esperado.modelo.m_RNA.Calculado = 0;
        esperado.modelo.m_DEA.Calculado = 0;
        esperado.modelo.m_RNL.Calculado = 0;
        esperado.modelo.m_RNL.bReservaRNL = false;
        EXPECT_TRUE(SameModel(m.modelo, m.dados, esperado.modelo, esperado.dados));
    }
}

GradeLinhasAvaliacao TresLinhas()
{
    return {{{1.0, std::wstring(L"X"), 10.0, 100.0},
             {2.0, std::wstring(L"Y"), 20.0, 200.0},
             {3.0, std::wstring(L"Z"), 30.0, 300.0}}};
}

TEST(DataEditCore, RowsToEvaluateSplitByKindAndIgnoredColumnsStayZero)
{
    for (int ignoradas : {0, 1}) {
        SCOPED_TRACE(ignoradas);
        Modelo atual;
        ASSERT_EQ(GravarLinhasAvaliacao(TresLinhas(), ignoradas, Layout(atual), atual.modelo, atual.dados),
                  StatusGravacao::Gravado);
        Modelo esperado;
        esperado.modelo.m_RL.NdProj = 3;
        esperado.dados.ResetProjectionRows(3);
        for (int i = 0; i < 3; ++i) {
            dadoLinhaProj& linha = *esperado.dados.m_LinhasProj[static_cast<std::size_t>(i)];
            // (A, C, D) then the two further numbers, zero; D ignored with 1.
            linha.m_Valores << i + 1.0, (i + 1) * 10.0, ignoradas == 0 ? (i + 1) * 100.0 : 0.0, 0.0, 0.0;
            linha.m_Textos = {std::wstring(1, static_cast<wchar_t>(L'X' + i))};
        }
        // Observation rows, counts and fits untouched.
        EXPECT_TRUE(SameModel(atual.modelo, atual.dados, esperado.modelo, esperado.dados));
        EXPECT_EQ(atual.modelo.m_RL.Calculado, 1);
        ExpectSound(atual);
    }
}

TEST(DataEditCore, RowsToEvaluateOfAModelWithoutObservations)
{
    dadoModelo modelo;
    CDados_Ameldo dados;
    modelo.Initialize(4, 3, 0, 2, 0);
    modelo.m_Variaveis.Nome = {L"A", L"B", L"C", L"D"};
    modelo.m_Variaveis.Tipo << 0, 2, 0, 0;
    modelo.m_Variaveis.Habilitada << 1, 1, 1, 1;
    modelo.m_RL.NvConsid = 3;
    modelo.m_RL.VarDep = 3;
    dados.m_pModelo = &modelo; // bound, no row of either kind held
    GradeLinhasAvaliacao grade = TresLinhas();
    grade.linhas.pop_back();
    ASSERT_EQ(GravarLinhasAvaliacao(grade, 0, LayoutVariaveis::De(modelo.m_Variaveis), modelo, dados),
              StatusGravacao::Gravado);
    EXPECT_EQ(modelo.m_RL.NdProj, 2);
    ASSERT_EQ(dados.m_LinhasProj.size(), 2u);
    EXPECT_EQ(dados.m_LinhasProj[1]->m_Valores(2), 200.0);
    EXPECT_EQ(dados.m_LinhasProj[1]->m_Textos[0], L"Y");
    EXPECT_TRUE(CheckModelInvariants(modelo, dados).empty());
}

TEST(DataEditCore, ResetProjectionRows)
{
    Modelo m;
    EXPECT_EQ(m.dados.ResetProjectionRows(0), 1);
    EXPECT_EQ(m.modelo.m_RL.NdProj, 0);
    EXPECT_TRUE(m.dados.m_LinhasProj.empty());
    ExpectSound(m);
    ASSERT_EQ(m.dados.ResetProjectionRows(2), 1);
    ASSERT_EQ(m.dados.m_LinhasProj.size(), 2u);
    EXPECT_EQ(m.dados.m_LinhasProj[0]->m_Valores.size(), 5); // NvNum + 2
    EXPECT_TRUE((m.dados.m_LinhasProj[0]->m_Valores.array() == 0.0).all());
    EXPECT_EQ(m.dados.m_LinhasProj[0]->m_Textos, std::vector<std::wstring>{L""});
    ExpectSound(m);

    CDados_Ameldo solto; // no record bound
    EXPECT_EQ(solto.ResetProjectionRows(3), 0);
    EXPECT_TRUE(solto.m_LinhasProj.empty());
}

TEST(DataEditCore, ADifferentLayoutWritesNothing)
{
    const std::function<void(dadoVariaveis&)> mudancas[] = {
        [](dadoVariaveis& v) { v.Nome[0] = L"Área"; },
        [](dadoVariaveis& v) { v.Tipo(2) = 2; },
    };
    for (const auto& mudar : mudancas) {
        Modelo atual;
        const LayoutVariaveis daGrade = Layout(atual);
        const GradeObservacoes grade = Instantaneo(atual);
        mudar(atual.modelo.m_Variaveis);
        Modelo esperado;
        mudar(esperado.modelo.m_Variaveis);
        EXPECT_EQ(GravarObservacoes(grade, daGrade, atual.modelo, atual.dados), StatusGravacao::LayoutDiferente);
        EXPECT_EQ(GravarLinhasAvaliacao(TresLinhas(), 0, daGrade, atual.modelo, atual.dados),
                  StatusGravacao::LayoutDiferente);
        EXPECT_TRUE(SameModel(atual.modelo, atual.dados, esperado.modelo, esperado.dados));
    }
}

TEST(DataEditCore, AnUnboundDataObjectWritesNothing)
{
    Modelo m;
    CDados_Ameldo solto;
    EXPECT_EQ(GravarObservacoes(Instantaneo(m), Layout(m), m.modelo, solto), StatusGravacao::SemModelo);
    EXPECT_EQ(GravarLinhasAvaliacao(TresLinhas(), 0, Layout(m), m.modelo, solto), StatusGravacao::SemModelo);
    EXPECT_TRUE(solto.m_Linhas.empty());
    EXPECT_TRUE(solto.m_LinhasProj.empty());
}

TEST(DataEditCore, ARenameIsNotAReorder)
{
    LayoutVariaveis antes{4, {L"A", L"B", L"C", L"D"}, {0, 2, 0, 0}};
    LayoutVariaveis renomeado{4, {L"Custo", L"B", L"C", L"D"}, {0, 2, 0, 0}};
    LayoutVariaveis trocado{4, {L"C", L"B", L"A", L"D"}, {0, 2, 0, 0}};
    LayoutVariaveis outroTipo{4, {L"Custo", L"B", L"C", L"D"}, {2, 2, 0, 0}};
    EXPECT_TRUE(renomeado.RenomeacaoDe(antes));
    EXPECT_FALSE(trocado.RenomeacaoDe(antes));
    EXPECT_FALSE(outroTipo.RenomeacaoDe(antes));
    EXPECT_FALSE(antes.RenomeacaoDe(antes));
}

} // namespace
