// The rules a model record and its rows keep, each broken on purpose once.

#include "support/model/ModelFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Joins the complaints with one newline after each, for searching and for failure messages; an
// empty list gives an empty string.
std::string Juntar(const std::vector<std::string>& linhas)
{
    std::string texto;
    for (const std::string& linha : linhas)
        texto += linha + "\n";
    return texto;
}

TEST(ModelInvariants, TheFiveRowFixtureIsSound)
{
    dadoModelo modelo;
    CDados_Ameldo dados;
    FillFiveRowModel(modelo, dados);
    EXPECT_TRUE(CheckModelInvariants(modelo, dados).empty()) << Juntar(CheckModelInvariants(modelo, dados));
    EXPECT_EQ(modelo.m_RL.NdConsid, 3);
    EXPECT_EQ(modelo.m_RL.NvConsid, 2);
}

// One way to break a sound model. `nome` becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct Quebra
{
    const char* nome;
    std::function<void(dadoModelo&, CDados_Ameldo&)> quebrar;
    const char* queixa; // a piece of the report's line
};

class ModelInvariantsBroken : public ::testing::TestWithParam<Quebra>
{
};

// Each case starts from a freshly filled fixture, so breakages never add up. The expected piece
// may stand in any complaint, and further complaints do not fail the test.
TEST_P(ModelInvariantsBroken, AreReported)
{
    dadoModelo modelo;
    CDados_Ameldo dados;
    FillFiveRowModel(modelo, dados);
    GetParam().quebrar(modelo, dados);
    const std::vector<std::string> erros = CheckModelInvariants(modelo, dados);
    ASSERT_FALSE(erros.empty());
    EXPECT_NE(Juntar(erros).find(GetParam().queixa), std::string::npos) << Juntar(erros);
}

// Each entry changes one side of a rule and leaves the other: NdConsid goes from 3 to 4, for
// instance, while the rows stay as they are. conservativeResize shortens a vector but keeps the
// remaining values, so only the length is wrong.
const Quebra kQuebras[] = {
    {"NdConsidAlto", [](dadoModelo& m, CDados_Ameldo&) { ++m.m_RL.NdConsid; }, "NdConsid"},
    {"MarcadaConsiderada", [](dadoModelo&, CDados_Ameldo& d) { d.m_Linhas[3]->m_bNaoConsiderado = false; },
     "marcada e considerada"},
    {"ValorAMenos",
     [](dadoModelo&, CDados_Ameldo& d) { d.m_Linhas[1]->m_Valores.conservativeResize(2); }, "linha 1"},
    {"VinculadaForaDaTabela", [](dadoModelo& m, CDados_Ameldo&) { m.m_Variaveis.VarVinculada(0) = 4; },
     "VarVinculada(0)"},
    {"TipoCurto", [](dadoModelo& m, CDados_Ameldo&) { m.m_Variaveis.Tipo.conservativeResize(3); }, "Tipo"},
    {"DependenteTexto", [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.VarDep = 1; }, "texto"},
    {"LinhaAAvaliarCurta",
     [](dadoModelo&, CDados_Ameldo& d) { d.m_LinhasProj[0]->m_Valores.conservativeResize(3); },
     "linha a avaliar 0"},
    {"CalculadoSemTabelas", [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.Calculado = 1; m.m_RL.Ne = 1; }, "EQ"},
};

// Names each case after its `nome` instead of a running number, so a failure shows which rule was
// not reported.
INSTANTIATE_TEST_SUITE_P(Rules, ModelInvariantsBroken, ::testing::ValuesIn(kQuebras),
                         [](const ::testing::TestParamInfo<Quebra>& info) { return info.param.nome; });

} // namespace
