/*
 * Checks that CDataModel copies a model's counts, flags and pointers when bound, and keeps what it
 * had when the document is null. Most tests fill a dadoModelo through MakeModel, change the one or
 * two fields under test, bind a cache to it and compare the cache's fields. The derived position
 * of the dependent variable gets tests of its own, including tables too short for the index.
 */
#include "shell/CDataModel.h"

#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <gtest/gtest.h>

namespace {

// Holders only store the document pointer; any distinct non-null address
// stands for a document here.
CAmeldoDoc* DocAt(int& storage)
{
    // The result serves only as an address to compare; reading through it would read an int as a
    // document.
    return reinterpret_cast<CAmeldoDoc*>(&storage);
}

// Three variables: 0 numeric, 1 text, 2 numeric; all enabled; 10 data rows
// (9 considered), 2 to project, 5 equations, the third selected.
void MakeModel(dadoModelo& m)
{
    // The tests below expect these five numbers back as m_nNv, m_nNvConsid, m_nNd, m_nNdProj and
    // m_nNe, in this order.
    m.Initialize(3, 2, 10, 2, 5);
    // The comma initializer fills a vector that already has its size, so Initialize must run
    // first.
    m.m_Variaveis.Tipo << 1, 2, 1;
    m.m_Variaveis.Habilitada << 1, 1, 1;
    // Set apart from the 10 rows so that a mix-up of m_nNd and m_nNdConsid shows.
    m.m_RL.NdConsid = 9;
    m.m_RL.NeSelec = 2;
    m.m_RL.VarDep = 2;
}

void ExpectEmpty(const CDataModel& c)
{
    EXPECT_EQ(c.m_pDoc, nullptr);
    EXPECT_EQ(c.m_pModelo, nullptr);
    EXPECT_EQ(c.m_pDados, nullptr);
    for (int v : {c.m_nVarDep, c.m_nVarDepPos, c.m_nNv, c.m_nNvConsid, c.m_nNd, c.m_nNdConsid,
                  c.m_nNdProj, c.m_nNvNum, c.m_nNvTexto, c.m_nNe, c.m_nNeSelec})
        EXPECT_EQ(v, 0);
    for (bool b : {c.m_bRNLCalculado, c.m_bRNACalculado, c.m_bDEACalculado, c.m_bRLCalculado})
        EXPECT_FALSE(b);
}

TEST(CDataModel, EmptyCacheStaysEmptyOnNull)
{
    CDataModel cache;
    ExpectEmpty(cache);
    cache.SetDocument(nullptr);
    ExpectEmpty(cache);
    dadoModelo m;
    // The model is real and only the document is null: the document alone decides that nothing is
    // copied.
    cache.Bind(nullptr, &m, nullptr);
    ExpectEmpty(cache);
}

TEST(CDataModel, BindCopiesEveryCountAndPointer)
{
    int docStorage = 0;
    dadoModelo m;
    CDados_Ameldo dados;
    MakeModel(m);
    // Two flags are set and two left clear, so a flag copied from the wrong method can be noticed.
    m.m_RL.Calculado = 1;
    m.m_RNL.Calculado = 1;

    CDataModel cache;
    cache.Bind(DocAt(docStorage), &m, &dados);
    EXPECT_EQ(cache.m_pDoc, DocAt(docStorage));
    EXPECT_EQ(cache.m_pModelo, &m);
    EXPECT_EQ(cache.m_pDados, &dados);
    EXPECT_EQ(cache.m_nNv, 3);
    EXPECT_EQ(cache.m_nNvNum, 2);
    EXPECT_EQ(cache.m_nNvTexto, 1);
    EXPECT_EQ(cache.m_nNvConsid, 2);
    EXPECT_EQ(cache.m_nNd, 10);
    EXPECT_EQ(cache.m_nNdConsid, 9);
    EXPECT_EQ(cache.m_nNdProj, 2);
    EXPECT_EQ(cache.m_nNe, 5);
    EXPECT_EQ(cache.m_nNeSelec, 2);
    EXPECT_EQ(cache.m_nVarDep, 2);
    // Enabled numeric variables in table order: 0 -> 0, 2 -> 1.
    EXPECT_EQ(cache.m_nVarDepPos, 1);
    EXPECT_TRUE(cache.m_bRLCalculado);
    EXPECT_TRUE(cache.m_bRNLCalculado);
    EXPECT_FALSE(cache.m_bRNACalculado);
    EXPECT_FALSE(cache.m_bDEACalculado);

    // A snapshot: the record changing later does not reach the cache...
    m.m_RL.Nd = 11;
    EXPECT_EQ(cache.m_nNd, 10);
    // ...and null leaves the previous values.
    cache.SetDocument(nullptr);
    // The model now holds Nd 11, so the 10 expected below proves that this call copied nothing.
    cache.Bind(nullptr, &m, &dados);
    EXPECT_EQ(cache.m_pDoc, DocAt(docStorage));
    EXPECT_EQ(cache.m_nNd, 10);
    EXPECT_EQ(cache.m_nVarDepPos, 1);
}

TEST(CDataModel, PositionOfTheDependentVariable)
{
    const struct
    {
        const char* name;
        int varDep;
        int tipo2;       // Tipo of variable 2
        int habilitada2; // Habilitada of variable 2
        // Expected m_nVarDepPos: the index among enabled numeric variables, or -1 when the
        // dependent variable is not one of them.
        int expected;
    } cases[] = {
        {"numeric and enabled", 2, 1, 1, 1},
        {"no dependent variable", -1, 1, 1, -1},
        {"index equal to Nv", 3, 1, 1, -1},
        {"disabled", 2, 1, 0, -1},
        {"text", 2, 2, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int docStorage = 0;
        dadoModelo m;
        MakeModel(m);
        m.m_RL.VarDep = c.varDep;
        m.m_Variaveis.Tipo(2) = c.tipo2;
        m.m_Variaveis.Habilitada(2) = c.habilitada2;
        CDataModel cache;
        cache.Bind(DocAt(docStorage), &m, nullptr);
        // The raw index is copied even when it yields no position, such as 3 with three variables.
        EXPECT_EQ(cache.m_nVarDep, c.varDep);
        EXPECT_EQ(cache.m_nVarDepPos, c.expected);
    }
}

TEST(CDataModel, OutOfRangeDependentVariableDoesNotReadTheTable)
{
    int docStorage = 0;
    dadoModelo m;
    MakeModel(m);
    // A table shorter than Nv would make the record throw if it were read.
    m.m_Variaveis.Tipo.resize(0);
    m.m_Variaveis.Habilitada.resize(0);
    CDataModel cache;
    // With three variables the valid indices are 0 to 2, so 3 has to be turned down before the
    // emptied tables are touched.
    m.m_RL.VarDep = 3;
    EXPECT_NO_THROW(cache.Bind(DocAt(docStorage), &m, nullptr));
    EXPECT_EQ(cache.m_nVarDepPos, -1);
    // Inside the range, a damaged table gives no position instead of an
    // exception out of a view's update.
    m.m_RL.VarDep = 2;
    EXPECT_NO_THROW(cache.Bind(DocAt(docStorage), &m, nullptr));
    EXPECT_EQ(cache.m_nVarDepPos, -1);
}

TEST(CDataModel, CalculatedFlags)
{
    const struct
    {
        // The columns run rl, rna, dea, rnl in both halves, which is not the order in which
        // CDataModel's flags are listed in ExpectEmpty.
        int rl, rna, dea, rnl;
        bool bRL, bRNA, bDEA, bRNL;
    } cases[] = {
        {0, 0, 0, 0, false, false, false, false},
        {1, 1, 1, 1, true, true, true, true},
        // Linear: any value from 1 counts; the others only exactly 1.
        {2, 2, 2, 2, true, false, false, false},
        {3, 0, 0, 0, true, false, false, false},
    };
    for (const auto& c : cases) {
        int docStorage = 0;
        dadoModelo m;
        MakeModel(m);
        m.m_RL.Calculado = c.rl;
        m.m_RNA.Calculado = c.rna;
        m.m_DEA.Calculado = c.dea;
        m.m_RNL.Calculado = c.rnl;
        CDataModel cache;
        cache.Bind(DocAt(docStorage), &m, nullptr);
        EXPECT_EQ(cache.m_bRLCalculado, c.bRL) << c.rl;
        EXPECT_EQ(cache.m_bRNACalculado, c.bRNA) << c.rna;
        EXPECT_EQ(cache.m_bDEACalculado, c.bDEA) << c.dea;
        EXPECT_EQ(cache.m_bRNLCalculado, c.bRNL) << c.rnl;
    }
}

TEST(CDataModel, RebindingToAnotherModelReplacesEveryField)
{
    // The two models differ in every field compared below, so a field that Bind left alone would
    // still show the first model's value.
    int firstDoc = 0, secondDoc = 0;
    dadoModelo first, second;
    CDados_Ameldo firstDados, secondDados;
    MakeModel(first);
    first.m_RL.Calculado = 1;
    first.m_RNA.Calculado = 1;
    first.m_DEA.Calculado = 1;
    first.m_RNL.Calculado = 1;
    // Four numeric variables, the first dependent, nothing calculated.
    second.Initialize(4, 4, 20, 0, 7);
    // Habilitada stays as Initialize leaves it; the position 0 expected below relies on variable 0
    // being enabled.
    second.m_Variaveis.Tipo.setConstant(1);
    second.m_RL.VarDep = 0;

    CDataModel cache;
    cache.Bind(DocAt(firstDoc), &first, &firstDados);
    cache.Bind(DocAt(secondDoc), &second, &secondDados);
    EXPECT_EQ(cache.m_pDoc, DocAt(secondDoc));
    EXPECT_EQ(cache.m_pModelo, &second);
    EXPECT_EQ(cache.m_pDados, &secondDados);
    EXPECT_EQ(cache.m_nNv, 4);
    EXPECT_EQ(cache.m_nNvNum, 4);
    EXPECT_EQ(cache.m_nNvTexto, 0);
    EXPECT_EQ(cache.m_nNvConsid, 4);
    EXPECT_EQ(cache.m_nNd, 20);
    EXPECT_EQ(cache.m_nNdConsid, 20);
    EXPECT_EQ(cache.m_nNdProj, 0);
    EXPECT_EQ(cache.m_nNe, 7);
    EXPECT_EQ(cache.m_nNeSelec, 0);
    EXPECT_EQ(cache.m_nVarDep, 0);
    EXPECT_EQ(cache.m_nVarDepPos, 0);
    EXPECT_FALSE(cache.m_bRLCalculado);
    EXPECT_FALSE(cache.m_bRNACalculado);
    EXPECT_FALSE(cache.m_bDEACalculado);
    EXPECT_FALSE(cache.m_bRNLCalculado);
}

} // namespace
