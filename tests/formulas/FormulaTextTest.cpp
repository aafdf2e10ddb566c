// A formula "name = expression" over the aliases of the model's numeric
// variables: the aliases given out, the split at the first "=", the checks
// and their messages in the order they are shown, and the evaluation over
// every data row.
#include "core/formulas/FormulaEngine.h"
#include "core/formulas/FormulaParts.h"
#include "core/formulas/VarAliasTable.h"
#include "core/model/CDados_Ameldo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// One variable as a test row states it. A tipo of 2 means text, which gets no alias; a
// classificacao of 7 means dependent, which gets a y alias instead of an x one.
struct AliasVariable {
    const wchar_t* name;
    int tipo;
    int classificacao;
};

// Builds a model without data rows, carrying just what the alias table is tested on: names, types
// and classifications.
dadoModelo AliasModel(const std::vector<AliasVariable>& variables)
{
    const int nv = static_cast<int>(variables.size());
    // Initialize needs the numeric count before any type is stored, so it is taken from the input
    // first. Types 1, 2, 1, 1, 0 give 4, since whatever is not 2 counts as numeric.
    int nvNum = 0;
    for (const AliasVariable& v : variables)
        nvNum += v.tipo != 2 ? 1 : 0;
    dadoModelo m;
    m.Initialize(nv, nvNum, 0, 0, 0);
    for (int i = 0; i < nv; ++i) {
        m.m_Variaveis.Nome[static_cast<std::size_t>(i)] = variables[static_cast<std::size_t>(i)].name;
        m.m_Variaveis.Tipo(i) = variables[static_cast<std::size_t>(i)].tipo;
        m.m_Variaveis.Classificacao(i) = variables[static_cast<std::size_t>(i)].classificacao;
    }
    return m;
}

struct AliasCase {
    std::vector<AliasVariable> variables;
    std::vector<VarAliasEntry> expected;
};

// The third field expected is the position among the numeric variables, not the variable's index.
// In the first case C is variable 2 but has position 1, because the text variable B is skipped.
// The dependent D does take a position, 2, yet uses up no x number, so E after it is x3 at
// position 3.
TEST(FormulaAliases, GivenInVariableOrderOnTwoCounters)
{
    const AliasCase cases[] = {
        // A numeric, B text, C numeric, D dependent, E numeric.
        {{{L"A", 1, 1}, {L"B", 2, 1}, {L"C", 1, 3}, {L"D", 1, 7}, {L"E", 0, 2}},
         {{L"A", L"x1", 0}, {L"C", L"x2", 1}, {L"D", L"y1", 2}, {L"E", L"x3", 3}}},
        // A numeric, B numeric and dependent, C numeric.
        {{{L"A", 1, 1}, {L"B", 1, 7}, {L"C", 1, 1}}, {{L"A", L"x1", 0}, {L"B", L"y1", 1}, {L"C", L"x2", 2}}},
        // Two dependents count on their own counter; a text one gets nothing.
        {{{L"P", 1, 7}, {L"T", 2, 7}, {L"Q", 1, 7}, {L"R", 1, 4}},
         {{L"P", L"y1", 0}, {L"Q", L"y2", 1}, {L"R", L"x1", 2}}},
    };
    for (const AliasCase& c : cases) {
        const std::vector<VarAliasEntry> table = MakeAliasTable(AliasModel(c.variables));
        // Must stop the test on a mismatch, as the loop indexes both tables by the same i.
        ASSERT_EQ(table.size(), c.expected.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i].name, c.expected[i].name) << i;
            EXPECT_EQ(table[i].alias, c.expected[i].alias) << i;
            EXPECT_EQ(table[i].position, c.expected[i].position) << i;
        }
    }
}

TEST(FormulaAliases, AShortTableIsAnErrorNotARead)
{
    dadoModelo m = AliasModel({{L"A", 1, 1}, {L"B", 1, 1}});
    // The model still counts two variables and keeps both names, but the type of the second is
    // gone. Reading it must throw instead of running past the end of the vector.
    m.m_Variaveis.Tipo.conservativeResize(1);
    EXPECT_THROW(MakeAliasTable(m), std::out_of_range);
}

// Blanks before the "=" are dropped from the end of the name, while leading ones stay: " Area2 =
// x1" gives " Area2". The expression is whatever follows the sign, untouched, so its leading blank
// and any further "=" remain in it.
TEST(FormulaSplit, AtTheFirstEqualsSign)
{
    struct Case {
        const wchar_t* formula;
        const wchar_t* name;
        const wchar_t* expression;
    };
    const Case cases[] = {
        {L"Area2 = x1 * 2", L"Area2", L" x1 * 2"},
        {L"Area2=x1*2", L"Area2", L"x1*2"},
        {L"Area2   =x1*2", L"Area2", L"x1*2"},
        {L" Area2 = x1", L" Area2", L" x1"},
        {L"= x1", L"", L" x1"},
        {L"   = x1", L"", L" x1"},
        {L"Nova variável = ", L"Nova variável", L" "},
        {L"A = x1 = 3", L"A", L" x1 = 3"},
        {L"Área2 =", L"Área2", L""},
    };
    for (const Case& c : cases) {
        const std::optional<FormulaParts> parts = SplitFormula(c.formula);
        ASSERT_TRUE(parts.has_value());
        EXPECT_EQ(parts->name, c.name);
        EXPECT_EQ(parts->expression, c.expression);
    }
    // Without an "=" there is no result at all, which differs from "= x1", where the name is
    // present but empty.
    EXPECT_FALSE(SplitFormula(L"Area2 x1 * 2").has_value());
    EXPECT_FALSE(SplitFormula(L"").has_value());
}

// Two ordinary variables and a dependent one, at numeric positions 0 to 2. Names such as x3 or
// Bairro are deliberately absent from it, so they count as unknown.
std::vector<VarAliasEntry> CheckAliases()
{
    return {{L"A", L"x1", 0}, {L"C", L"x2", 1}, {L"D", L"y1", 2}};
}

// A parser error comes first and is followed by the no-variable message, even where the text names
// x1, as in " (x1". The no-variable message stands alone when the expression parses but uses no
// name. For unknown names one message is given: " b + c" reports c, in keeping with the descending
// order in which used names are listed.
TEST(FormulaCheck, MessagesInTheOrderShown)
{
    const std::wstring noVariable = L"É necessário definir pelo menos uma variável para esta operação!";
    struct Case {
        const wchar_t* expression;
        FormulaCheck::Status status;
        std::vector<std::wstring> messages;
    };
    using S = FormulaCheck::Status;
    // The parser's texts are those of muParser 2.3.3.
    const Case cases[] = {
        {L" ", S::ParserError, {L"Expression is empty.", noVariable}},
        {L" min(x1,x2)", S::ParserError, {L"Unexpected token \",x2) \" found at position 7.", noVariable}},
        {L" 2,5 * x1", S::ParserError, {L"Unexpected token \",5 * x1 \" found at position 2.", noVariable}},
        {L" (x1", S::ParserError, {L"Missing parenthesis", noVariable}},
        {L" x1 x2", S::ParserError, {L"Unexpected variable \"x2\" found at position 4", noVariable}},
        {L" 2 * 3", S::NoVariable, {noVariable}},
        {L" X1 + 1", S::UnknownName, {L"Variável X1 não existe!"}},
        {L" b + c", S::UnknownName, {L"Variável c não existe!"}},
        {L" Bairro + x1", S::UnknownName, {L"Variável Bairro não existe!"}},
        {L" x3 + x1", S::UnknownName, {L"Variável x3 não existe!"}},
    };
    FormulaEngine engine;
    for (const Case& c : cases) {
        const FormulaCheck check = engine.Check(c.expression, CheckAliases());
        EXPECT_EQ(check.status, c.status) << c.expression;
        EXPECT_EQ(check.messages, c.messages) << c.expression;
        // A refused formula yields no aliases, even if some of its names are known.
        EXPECT_TRUE(check.usedAliases.empty()) << c.expression;
    }
}

// The order is by alias text, not by place in the expression or by position: " y1 / x1" gives y1
// then x1, and " min(x1;x2)" gives x2 before x1. Constants such as the 3 in sum are not listed.
TEST(FormulaCheck, AcceptedWithTheUsedAliasesInDescendingOrder)
{
    struct Case {
        const wchar_t* expression;
        std::vector<std::wstring> aliases;
        std::vector<int> positions;
    };
    const Case cases[] = {
        {L" min(x1;x2)", {L"x2", L"x1"}, {1, 0}},
        {L" sum(x1;x2;3)", {L"x2", L"x1"}, {1, 0}},
        {L" x1 * 2", {L"x1"}, {0}},
        {L" y1 / x1", {L"y1", L"x1"}, {2, 0}},
        {L" x1 = 3", {L"x1"}, {0}},
    };
    FormulaEngine engine;
    for (const Case& c : cases) {
        const FormulaCheck check = engine.Check(c.expression, CheckAliases());
        ASSERT_TRUE(check.Accepted()) << c.expression;
        EXPECT_TRUE(check.messages.empty()) << c.expression;
        EXPECT_EQ(check.usedNames, c.aliases) << c.expression;
        // Checked with ASSERT because the loop below indexes usedAliases up to the expected count.
        ASSERT_EQ(check.usedAliases.size(), c.aliases.size()) << c.expression;
        for (std::size_t k = 0; k < c.aliases.size(); ++k) {
            EXPECT_EQ(check.usedAliases[k].alias, c.aliases[k]);
            EXPECT_EQ(check.usedAliases[k].position, c.positions[k]);
        }
    }
}

// x1 = 4, 0, -2, 1, 9 and x2 = 0, 0, 0, 2, 3 at numeric positions 0 and 2
// (a third variable between them); row 1 left out, row 3 marked.
struct EvaluationRows {
    // Must outlive dados, which is bound to its address; members are destroyed in reverse order of
    // declaration.
    dadoModelo modelo;
    CDados_Ameldo dados;

    EvaluationRows()
    {
        modelo.Initialize(3, 3, 5, 0, 1);
        dados.SetModelo(&modelo, true, true);
        const double x1[] = {4, 0, -2, 1, 9};
        const double x2[] = {0, 0, 0, 2, 3};
        for (std::size_t r = 0; r < 5; ++r) {
            // The middle value runs from 100 to 104, far from the other two, so reading the wrong
            // position changes the results visibly.
            dados.m_Linhas[r]->m_Valores << x1[r], 100.0 + static_cast<double>(r), x2[r];
        }
        // Neither flag may take a row out of the evaluation: the tests expect five results, with
        // values for rows 1 and 3 too.
        dados.m_Linhas[1]->m_bNaoConsiderado = true;
        dados.m_Linhas[3]->m_bMarcado = true;
        dados.m_Linhas[3]->m_bNaoConsiderado = true;
    }
};

// Alias numbers and positions disagree here: x2 is at position 2 and x3 at position 1. Code that
// derived the position from the alias number would read 100 to 104 for x2.
std::vector<VarAliasEntry> EvaluationAliases()
{
    return {{L"A", L"x1", 0}, {L"B", L"x3", 1}, {L"C", L"x2", 2}};
}

TEST(FormulaEvaluation, EveryDataRowAsItComes)
{
    const double inf = std::numeric_limits<double>::infinity();
    EvaluationRows rows;
    FormulaEngine engine;

    // 4/0 = +inf, 0/0 = NaN, -2/0 = -inf, 1/2, 9/3: the IEEE quotients.
    Eigen::VectorXd v = engine.Evaluate(rows.dados, engine.Check(L" x1 / x2", EvaluationAliases()));
    ASSERT_EQ(v.size(), 5);
    EXPECT_EQ(v(0), inf);
    EXPECT_TRUE(std::isnan(v(1)));
    EXPECT_EQ(v(2), -inf);
    EXPECT_EQ(v(3), 0.5);
    EXPECT_EQ(v(4), 3.0);

    // log is the natural logarithm: ln(e) = 1.
    v = engine.Evaluate(rows.dados, engine.Check(L" log(_e) * x1", EvaluationAliases()));
    // Compared within a few units in the last place, since log(_e) need not come out as exactly 1.
    // A base-10 logarithm would give about 1.74 in row 0 instead of 4.
    for (Eigen::Index r = 0; r < 5; ++r)
        EXPECT_DOUBLE_EQ(v(r), rows.dados.m_Linhas[static_cast<std::size_t>(r)]->m_Valores(0)) << r;

    v = engine.Evaluate(rows.dados, engine.Check(L" min(x1;x2)", EvaluationAliases()));
    // Row by row: min(4, 0) = 0, min(0, 0) = 0, min(-2, 0) = -2, min(1, 2) = 1, min(9, 3) = 3.
    EXPECT_EQ(v, (Eigen::VectorXd(5) << 0, 0, -2, 1, 3).finished());

    // The parser's assignment writes into its own copy of the row.
    v = engine.Evaluate(rows.dados, engine.Check(L" x1 = 3", EvaluationAliases()));
    // An assignment evaluates to the value assigned, hence 3 on each row, while the stored x1 must
    // stay 4 in row 0 and 9 in row 4.
    EXPECT_EQ(v, Eigen::VectorXd::Constant(5, 3.0));
    EXPECT_EQ(rows.dados.m_Linhas[0]->m_Valores, (Eigen::VectorXd(3) << 4, 100, 0).finished());
    EXPECT_EQ(rows.dados.m_Linhas[4]->m_Valores, (Eigen::VectorXd(3) << 9, 104, 3).finished());
}

TEST(FormulaEvaluation, ARowShorterThanItsVariablesIsAnError)
{
    EvaluationRows rows;
    // Leaves positions 0 and 1, so x2 at position 2 is out of range in this row while x1 can still
    // be read. Eigen's resize does not keep the old values, which is why the last check looks at
    // row 0 alone: 4 + 1 = 5.
    rows.dados.m_Linhas[2]->m_Valores.resize(2);
    FormulaEngine engine;
    EXPECT_THROW(engine.Evaluate(rows.dados, engine.Check(L" x2 + 1", EvaluationAliases())), std::out_of_range);
    // The engine is still usable afterwards.
    EXPECT_EQ(engine.Evaluate(rows.dados, engine.Check(L" x1 + 1", EvaluationAliases()))(0), 5.0);
}

} // namespace
