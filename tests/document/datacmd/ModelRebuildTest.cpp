/*
 * Checks how ApplyModelProperties carries a model and its rows over to the variable table a
 * property sheet returned. The tests vary the table or the list in that result, apply it, then
 * compare rows, counters and result flags. A filled list rebuilds the rows and clears the results,
 * an empty list edits the table in place and keeps them, and a list that does not fit is refused
 * with the model as it was. Cells follow the old positions named in the list, not the variables'
 * names.
 */
#include "RebuildFixture.h"
#include "../../core/model/RecordFields.h"

#include "core/modelrebuild/ModelRebuild.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Numbers and texts are held in two separate vectors, each in table order, so a variable's
// position in the table is not its cell index: Valor is variable 4 of the old table but number 2
// of a row.
struct ExpectedRow {
    std::vector<double> valores;
    std::vector<std::wstring> textos;
    bool naoConsiderado = false;
    bool marcado = false;
};

// Copies the Eigen vector through its data pointer, so the comparison works on plain vectors. A
// template because considered rows and rows to project are different types.
template <class Linha>
std::vector<double> Values(const Linha& linha)
{
    return {linha.m_Valores.data(), linha.m_Valores.data() + linha.m_Valores.size()};
}

void ExpectRows(const CDados_Ameldo& data, const std::vector<ExpectedRow>& rows)
{
    // A wrong row count ends this helper before the loop could index past the rows; the calling
    // test goes on.
    ASSERT_EQ(data.m_Linhas.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const dadoLinha& linha = *data.m_Linhas[r];
        EXPECT_EQ(Values(linha), rows[r].valores);
        EXPECT_EQ(linha.m_Textos, rows[r].textos);
        EXPECT_EQ(linha.m_bNaoConsiderado, rows[r].naoConsiderado);
        EXPECT_EQ(linha.m_bMarcado, rows[r].marcado);
        EXPECT_FALSE(linha.m_bReservaA || linha.m_bReservaB);
    }
}

class ModelRebuild : public ::testing::Test {
protected:
    void SetUp() override { BuildOldModel(model, data); }

    bool Apply(const PropertySheetResult& result) { return ApplyModelProperties(model, data, result, error); }

    // The data points back at the model through m_pModelo, so both live side by side in the
    // fixture, and a rebuild must leave that pointer on this same object.
    dadoModelo model;
    CDados_Ameldo data;
    std::string error;
};

TEST_F(ModelRebuild, KeptVariablesCarryTheirCellsToTheNewOrder)
{
    // Copied before the call, since the weights are compared with their former values afterwards.
    const dadoRNA redeAntes = model.m_RNA;
    ASSERT_TRUE(Apply(MainResult())) << error;

    // New order: Frente, Valor, Idade | Rua, Bairro.
    ExpectRows(data, {{{0, 50000, 5}, {L"A", L"Centro"}, false, false},
                      {{0, 70000, 10}, {L"B", L"Norte"}, true, false},
                      {{0, 95000, 2}, {L"C", L"Sul"}, false, true}});
    ASSERT_EQ(data.m_LinhasProj.size(), 1u);
    // A row to project has one place for each of the five variables, and the numeric ones fill the
    // front. From (120, 3, 0, 0, 0) the new order takes 0 for Frente, 0 for Valor and 3 for Idade;
    // the last two places stay 0.
    EXPECT_EQ(Values(*data.m_LinhasProj[0]), (std::vector<double>{0, 0, 3, 0, 0}));
    EXPECT_EQ(data.m_LinhasProj[0]->m_Textos, (std::vector<std::wstring>{L"D", L"Centro"}));

    const dadoRL& rl = model.m_RL;
    EXPECT_EQ(rl.Nv, 5);
    EXPECT_EQ(rl.NvNum, 3);
    EXPECT_EQ(rl.Nd, 3);
    EXPECT_EQ(rl.NdProj, 1);
    // Row 1 keeps its mark as not considered through the rebuild, so 3 - 1 = 2.
    EXPECT_EQ(rl.NdConsid, 2);
    EXPECT_EQ(rl.NvConsid, 2);  // Frente and Valor; Idade stays disabled
    // Valor was the dependent variable and is kept, yet the choice is cleared: after a rebuild the
    // user has to pick it again.
    EXPECT_EQ(rl.VarDep, -1);
    EXPECT_EQ(rl.Ne, 0);
    EXPECT_EQ(rl.NeSelec, 0);
    EXPECT_EQ(rl.NdValid, 0);
    EXPECT_EQ(model.m_Opcoes.neModelos, 50);
    EXPECT_EQ(rl.Calculado, 0);
    EXPECT_EQ(model.m_DEA.Calculado, 0);
    EXPECT_EQ(model.m_RNA.Calculado, 0);
    EXPECT_EQ(model.m_RNL.Calculado, 0);
    EXPECT_EQ(model.m_Ident.m_Nome, L"Apartamentos revistos");
    EXPECT_EQ(model.m_Variaveis.Nome[0], L"Frente");
    EXPECT_EQ(model.m_Senha.m_Texto, L"segredo-novo");
    EXPECT_EQ(model.m_Senha.m_Tipo, 2);
    // Network and DEA settings belong to the model, not to the variable list.
    EXPECT_EQ(model.m_RNA.W1, redeAntes.W1);
    EXPECT_EQ(model.m_RNA.W2, redeAntes.W2);
    EXPECT_EQ(model.m_RNA.bagging, 1);
    // The five settings stay at their positions and are not moved along with the variables.
    EXPECT_EQ(model.m_DEA.Entrada, (Eigen::VectorXi(5) << 1, 0, 2, 0, 0).finished());
    EXPECT_EQ(data.m_pModelo, &model);
    // The page set-up is back at its defaults.
    EXPECT_EQ(model.m_Pagina.m_Esq, 20);
}

TEST_F(ModelRebuild, RemovingTheFirstNumericShiftsTheOthersDown)
{
    PropertySheetResult result = MainResult();
    result.variaveis = MakeTable({{L"Bairro", true}, {L"Idade", false, false}, {L"Rua", true},
                                  {L"Valor"}});
    // The second number of each pair is the old position of the new variable in that place. Old
    // position 0, Area, is not named, so its cells are dropped: (100, 5, 50000) becomes (5,
    // 50000).
    result.lista = {{2, 1}, {2, 2}, {2, 3}, {2, 4}};
    ASSERT_TRUE(Apply(result)) << error;

    ExpectRows(data, {{{5, 50000}, {L"Centro", L"A"}, false, false},
                      {{10, 70000}, {L"Norte", L"B"}, true, false},
                      {{2, 95000}, {L"Sul", L"C"}, false, true}});
    // Four variables now, hence four places: 3 for Idade, 0 for Valor and two unused.
    EXPECT_EQ(Values(*data.m_LinhasProj[0]), (std::vector<double>{3, 0, 0, 0}));
    EXPECT_EQ(model.m_RL.NvConsid, 1);
}

TEST_F(ModelRebuild, RenamingKeepsEveryCellButClearsTheResults)
{
    PropertySheetResult result = MainResult();
    result.variaveis = MakeTable({{L"Área"}, {L"Bairro", true}, {L"Idade", false, false},
                                  {L"Logradouro", true}, {L"Preço"}});
    // Each variable maps to its own old position, so the cells of Rua turn up under Logradouro
    // despite the new name. The list is filled all the same, which means a rebuild, and the
    // results and the dependent variable are lost.
    result.lista = {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};
    ASSERT_TRUE(Apply(result)) << error;

    ExpectRows(data, {{{100, 5, 50000}, {L"Centro", L"A"}, false, false},
                      {{150, 10, 70000}, {L"Norte", L"B"}, true, false},
                      {{200, 2, 95000}, {L"Sul", L"C"}, false, true}});
    EXPECT_EQ(Values(*data.m_LinhasProj[0]), (std::vector<double>{120, 3, 0, 0, 0}));
    EXPECT_EQ(model.m_Variaveis.Nome[3], L"Logradouro");
    EXPECT_EQ(model.m_RL.Calculado, 0);
    EXPECT_EQ(model.m_RL.VarDep, -1);
    EXPECT_EQ(model.m_RL.NdConsid, 2);
}

TEST_F(ModelRebuild, AKeptVariableThatBecameTextStartsEmpty)
{
    PropertySheetResult result = MainResult();
    // The list still ties Idade to old position 2, but the type differs now. Its number is not
    // turned into text: the 5 of the first row becomes an empty string, placed after Rua and
    // Bairro.
    result.variaveis = MakeTable({{L"Frente"}, {L"Valor"}, {L"Rua", true}, {L"Bairro", true},
                                  {L"Idade", true}});
    ASSERT_TRUE(Apply(result)) << error;

    ExpectRows(data, {{{0, 50000}, {L"A", L"Centro", L""}, false, false},
                      {{0, 70000}, {L"B", L"Norte", L""}, true, false},
                      {{0, 95000}, {L"C", L"Sul", L""}, false, true}});
    EXPECT_EQ(data.m_LinhasProj[0]->m_Textos, (std::vector<std::wstring>{L"D", L"Centro", L""}));
}

TEST_F(ModelRebuild, AnEmptyListChangesTheTableInPlace)
{
    // Addresses of the rows before the call. Finding the same ones afterwards shows that the rows
    // were kept and not replaced by equal copies.
    const std::vector<dadoLinha*> linhas{data.m_Linhas[0].get(), data.m_Linhas[1].get(),
                                         data.m_Linhas[2].get()};
    PropertySheetResult result = MainResult();
    result.variaveis = MakeTable({{L"Área"}, {L"Bairro", true}, {L"Idade", false, false},
                                  {L"Rua", true}, {L"Valor"}});
    // Without a list there is nothing to map, so the new names, identification and password go in
    // while cells, results and the dependent variable 4 stay.
    result.lista.clear();
    ASSERT_TRUE(Apply(result)) << error;

    EXPECT_EQ(model.m_Ident.m_Nome, L"Apartamentos revistos");
    EXPECT_EQ(model.m_Variaveis.Nome[0], L"Área");
    EXPECT_EQ(model.m_Senha.m_Texto, L"segredo-novo");
    EXPECT_TRUE(model.m_Senha.m_bProtegido);
    EXPECT_EQ(model.m_Senha.m_Tipo, 2);
    EXPECT_EQ(model.m_RL.Calculado, 1);
    EXPECT_EQ(model.m_RL.VarDep, 4);
    EXPECT_EQ(model.m_RNA.Calculado, 2);
    EXPECT_EQ(model.m_RL.NdConsid, 2);
    for (std::size_t r = 0; r < linhas.size(); ++r)
        EXPECT_EQ(data.m_Linhas[r].get(), linhas[r]);
    ExpectRows(data, {{{100, 5, 50000}, {L"Centro", L"A"}, false, false},
                      {{150, 10, 70000}, {L"Norte", L"B"}, true, false},
                      {{200, 2, 95000}, {L"Sul", L"C"}, false, true}});
}

TEST_F(ModelRebuild, AListThatDoesNotFitChangesNothing)
{
    struct Case {
        const char* name;
        std::vector<PropertySheetResult::VariableEntry> lista;
    };
    // Old positions run from 0 to 4. A -1 is accepted beside 4, for the added Frente, but not
    // beside 2, which refers to an old variable. The last case has four entries for five
    // variables.
    const Case cases[] = {
        {"old index past the table", {{4, -1}, {2, 9}, {2, 3}, {2, 1}, {2, 2}}},
        {"negative old index", {{4, -1}, {2, -1}, {2, 3}, {2, 1}, {2, 2}}},
        {"fewer entries than variables", {{4, -1}, {2, 4}, {2, 3}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dadoModelo old;
        CDados_Ameldo oldData;
        BuildOldModel(old, oldData);
        // A second build that is not handed to the function; it serves as the reference for the
        // field by field comparison.
        dadoModelo fresh;
        CDados_Ameldo freshData;
        BuildOldModel(fresh, freshData);
        // Equal cells alone would not reveal rows that were thrown away and rebuilt, so the
        // address is checked too.
        dadoLinha* primeira = oldData.m_Linhas[0].get();

        PropertySheetResult result = MainResult();
        result.lista = c.lista;
        std::string message;
        EXPECT_FALSE(ApplyModelProperties(old, oldData, result, message));
        EXPECT_EQ(message, "A lista de variáveis do modelo é inconsistente; nada foi alterado.");
        EXPECT_TRUE(recordfields::RecordsEqual(old, fresh));
        EXPECT_EQ(oldData.m_Linhas[0].get(), primeira);
        ExpectRows(oldData, {{{100, 5, 50000}, {L"Centro", L"A"}, false, false},
                             {{150, 10, 70000}, {L"Norte", L"B"}, true, false},
                             {{200, 2, 95000}, {L"Sul", L"C"}, false, true}});
    }
}

TEST_F(ModelRebuild, ASearchWithoutCapacityGetsTheDefault)
{
    // Values from 1 to 10000 are kept, both ends included; 0, -3 and 10001 fall outside and become
    // 200.
    for (const auto& [antes, depois] : {std::pair{0, 200}, {-3, 200}, {10001, 200}, {10000, 10000}, {1, 1}}) {
        dadoModelo old;
        CDados_Ameldo oldData;
        BuildOldModel(old, oldData);
        old.m_Opcoes.neModelos = antes;
        std::string message;
        ASSERT_TRUE(ApplyModelProperties(old, oldData, MainResult(), message));
        EXPECT_EQ(old.m_Opcoes.neModelos, depois) << "before " << antes;
    }
}

// A model whose rows were all deleted still has its rows to project: they
// follow the new table alone.
TEST(ModelRebuildWithoutRows, RowsToProjectFollowTheNewTable)
{
    dadoModelo model;
    CDados_Ameldo data;
    model.Initialize(5, 3, 0, 2, 0);
    model.m_Variaveis = MakeTable({{L"Area"}, {L"Bairro", true}, {L"Idade", false, false},
                                   {L"Rua", true}, {L"Valor"}});
    model.m_RL.VarDep = 4;
    model.m_RL.NvConsid = 2;
    model.m_RL.NdConsid = 0;
    // What is left once the data editor has deleted every row.
    data.m_pModelo = &model;
    for (const auto& [valores, textos] :
         {std::pair{Eigen::Vector3d(120, 3, 0), std::vector<std::wstring>{L"Centro", L"D"}},
          std::pair{Eigen::Vector3d(80, 7, 0), std::vector<std::wstring>{L"Sul", L"E"}}}) {
        auto linha = std::make_unique<dadoLinhaProj>();
        // Five places, one for each variable, zeroed first. The three numbers then fill the head,
        // giving for example (120, 3, 0, 0, 0).
        linha->m_Valores.setZero(5);
        linha->m_Valores.head(3) = valores;
        linha->m_Textos = textos;
        // The data takes over ownership here, so the local pointer is empty from this point on.
        data.m_LinhasProj.push_back(std::move(linha));
    }

    std::string error;
    ASSERT_TRUE(ApplyModelProperties(model, data, MainResult(), error)) << error;

    EXPECT_TRUE(data.m_Linhas.empty());
    EXPECT_EQ(model.m_RL.Nd, 0);
    EXPECT_EQ(model.m_RL.NdConsid, 0);
    EXPECT_EQ(model.m_RL.NdProj, 2);
    ASSERT_EQ(data.m_LinhasProj.size(), 2u);
    // New order: Frente, Valor, Idade | Rua, Bairro.
    EXPECT_EQ(Values(*data.m_LinhasProj[0]), (std::vector<double>{0, 0, 3, 0, 0}));
    EXPECT_EQ(data.m_LinhasProj[0]->m_Textos, (std::vector<std::wstring>{L"D", L"Centro"}));
    EXPECT_EQ(Values(*data.m_LinhasProj[1]), (std::vector<double>{0, 0, 7, 0, 0}));
    EXPECT_EQ(data.m_LinhasProj[1]->m_Textos, (std::vector<std::wstring>{L"E", L"Sul"}));
    EXPECT_EQ(data.m_pModelo, &model);
}

} // namespace
