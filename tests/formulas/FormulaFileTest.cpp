// A computed column through a real model file: infinities and NaN from a
// division by zero, and every finite value, read back as they were stored.
#include "core/formulas/ComputedVariable.h"
#include "core/formulas/FormulaEngine.h"
#include "core/formulas/VarAliasTable.h"
#include "modelfile/ModelFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

namespace {

// A (x1) and C (x2) numeric, B text; x1 = 4, 0, -2, 1, 1 and x2 = 0, 0, 0,
// 2, 3 over nd of those rows; one row to project.
struct QuotientModel {
    // Declared before d, which is bound to its address, so m is destroyed after d.
    dadoModelo m;
    CDados_Ameldo d;

    // nd may run from 0 to 5, since the value arrays below hold five entries. The text variable B
    // takes no numeric slot, so C sits at numeric position 1 although it is variable 2.
    explicit QuotientModel(int nd)
    {
        m.Initialize(3, 2, nd, 1, 1);
        m.m_Variaveis.Nome = {L"A", L"B", L"C"};
        m.m_Variaveis.Descricao = {L"Área", L"Bairro", L"Frente"};
        m.m_Variaveis.Tipo << 1, 2, 1;
        m.m_Variaveis.Classificacao << 1, 2, 1;
        m.m_Ident.m_Nome = L"Quocientes";
        // Both branches must leave m_LinhasProj[0] in place, because it is filled below whatever
        // nd is.
        if (nd > 0)
            d.SetModelo(&m, true, true);
        else
            d.BindWithoutDataRows(m);
        const double x1[] = {4, 0, -2, 1, 1};
        const double x2[] = {0, 0, 0, 2, 3};
        for (int r = 0; r < nd; ++r) {
            d.m_Linhas[static_cast<std::size_t>(r)]->m_Valores << x1[r], x2[r];
            d.m_Linhas[static_cast<std::size_t>(r)]->m_Textos = {L"Centro"};
        }
        // Eigen's comma initializer wants exactly as many values as the vector holds, so this row
        // has four slots where a data row has two.
        d.m_LinhasProj[0]->m_Valores << 7, 8, 0, 0;
        d.m_LinhasProj[0]->m_Textos = {L"Praia"};
    }

    // The alias table is built anew from m on each call, so a second call works on the model as
    // the first one extended it. Evaluate runs as an argument, hence before the append, over rows
    // that do not have the new column yet.
    void Append(const std::wstring& name, const std::wstring& expression)
    {
        FormulaEngine engine;
        const FormulaCheck check = engine.Check(expression, MakeAliasTable(m));
        ASSERT_TRUE(check.Accepted());
        const AppendResult r = AppendComputedVariable(m, d, name, expression, engine.Evaluate(d, check), 500);
        ASSERT_TRUE(r.ok);
    }
};

// Returned by pointer so that the object is not moved: its d was bound to the address of its own
// m.
std::unique_ptr<QuotientModel> WriteAndRead(QuotientModel& model, const char* file)
{
    // The directory is deleted when this function returns, so the file must be read back before
    // then.
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const std::filesystem::path path = std::filesystem::path(dir.path().toStdString()) / file;
    ModelFileError error;
    EXPECT_EQ(WriteModelFile(model.d, path, true, error), 1) << error.message;
    // The target starts with one data row and three variables, so the 5 or 0 rows and the extra
    // variables that the tests find must have come from the file.
    auto read = std::make_unique<QuotientModel>(1);
    EXPECT_EQ(ReadModelFile(read->d, path, error), 1) << error.message;
    return read;
}

TEST(FormulaFile, NonFiniteValuesSurviveSavingAndReopening)
{
    QuotientModel model(5);
    model.Append(L"Razão", L" x1 / x2");
    model.Append(L"", L" x2 * 2");
    const std::unique_ptr<QuotientModel> read = WriteAndRead(model, "quocientes.ald");
    const dadoModelo& m = read->m;

    ASSERT_EQ(m.m_RL.Nv, 5);
    EXPECT_EQ(m.m_Variaveis.Nome[3], L"Razão");
    EXPECT_EQ(m.m_Variaveis.Descricao[3], L" x1 / x2");
    EXPECT_EQ(m.m_Variaveis.Nome[4], L"");
    EXPECT_EQ(m.m_Variaveis.Descricao[4], L" x2 * 2");
    for (const int var : {3, 4}) {
        EXPECT_EQ(m.m_Variaveis.Tipo(var), 1);
        EXPECT_EQ(m.m_Variaveis.Habilitada(var), 0);
        EXPECT_EQ(m.m_Variaveis.Decimais(var), 2);
    }
    ASSERT_EQ(read->d.m_Linhas.size(), 5u);
    const double inf = std::numeric_limits<double>::infinity();
    // Variable 3 is numeric position 2, as B holds text. The rows give 4/0 = +inf, 0/0 = NaN and
    // -2/0 = -inf; NaN needs isnan because it is unequal even to itself.
    EXPECT_EQ(read->d.m_Linhas[0]->m_Valores(2), inf);
    EXPECT_TRUE(std::isnan(read->d.m_Linhas[1]->m_Valores(2)));
    EXPECT_EQ(read->d.m_Linhas[2]->m_Valores(2), -inf);
    // 1/2 and 1/3 to the last bit.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read->d.m_Linhas[3]->m_Valores(2)), std::bit_cast<std::uint64_t>(0.5));
    // 1/3 has no exact binary form, so a value rounded on its way through the file would show
    // here, where 0.5 would not.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read->d.m_Linhas[4]->m_Valores(2)),
              std::bit_cast<std::uint64_t>(1.0 / 3.0));
    EXPECT_EQ(read->d.m_Linhas[4]->m_Valores(3), 6.0);
    EXPECT_EQ(read->d.m_Linhas[0]->m_Textos, (std::vector<std::wstring>{L"Centro"}));
}

TEST(FormulaFile, AModelWithoutDataRowsReopensWithTheNewVariable)
{
    QuotientModel model(0);
    model.Append(L"Razão", L" x1 / x2");
    const std::unique_ptr<QuotientModel> read = WriteAndRead(model, "sem-dados.ald");
    const dadoModelo& m = read->m;
    ASSERT_EQ(m.m_RL.Nv, 4);
    EXPECT_EQ(m.m_RL.Nd, 0);
    EXPECT_EQ(m.m_Variaveis.Nome[3], L"Razão");
    EXPECT_EQ(m.m_Variaveis.Habilitada(3), 0);
    EXPECT_TRUE(read->d.m_Linhas.empty());
    ASSERT_EQ(read->d.m_LinhasProj.size(), 1u);
    // 7 and 8 are the values set for A and C; the slot after them still holds 0.
    EXPECT_EQ(read->d.m_LinhasProj[0]->m_Valores.head(3), (Eigen::VectorXd(3) << 7, 8, 0).finished());
    EXPECT_EQ(read->d.m_LinhasProj[0]->m_Textos, (std::vector<std::wstring>{L"Praia"}));
}

} // namespace
