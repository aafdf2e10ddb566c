// Formula results that are not numbers: the dialog says on how many rows and
// asks before appending; a literal beyond the range of a double is a number.
#include "formulas/COperarVarDlg.h"
#include "core/formulas/FormulaEngine.h"
#include "core/model/WideText.h"
#include "support/document/DocumentTestHarness.h"
#include "support/model/ModelFixtures.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The five-row model: A (x1) holds 1.5, 2.25, 3, 4, 5.
class HostileFormula : public ::testing::Test
{
protected:
    // The model is filled and the write counter hooked up before the dialog is created on the
    // document. A failed ASSERT here keeps the test body from running, so the tests can use dlg
    // without a check of their own.
    void SetUp() override
    {
        FillFiveRowModel(h.doc->m_Modelo, h.doc->m_Dados);
        h.doc->m_Modelo.m_Variaveis.Classificacao << 1, 1, 1, 7;
        h.doc->SetPathName(QStringLiteral("/modelos/terrenos-formula.ald"));
        h.doc->SetModifiedFlag(false);
        h.files->onWrite = [this](const CDados_Ameldo&) { ++writes; };
        dialog = CreateFormulaDialog(*h.doc);
        dlg = dynamic_cast<COperarVarDlg*>(dialog.get());
        ASSERT_NE(dlg, nullptr);
    }
    // The dialog was created on the document in h, so it goes while that document still exists;
    // dlg dangles from here on.
    void TearDown() override { dialog.reset(); }

    // Goes through the widgets as a user would. mouseClick delivers its events before it returns,
    // so an expected question must be registered beforehand and the outcome can be checked right
    // after.
    void Apply(const QString& formula)
    {
        dlg->FormulaEdit()->setText(formula);
        QTest::mouseClick(dlg->ApplyButton(), Qt::LeftButton);
    }

    DocumentTestHarness h;
    int writes = 0;
    std::unique_ptr<QDialog> dialog;
    // The same object as dialog, seen as its concrete type; dialog owns it.
    COperarVarDlg* dlg = nullptr;
};

QString Question(int count)
{
    return QStringLiteral("O resultado da fórmula não é um número em %1 de 5 linhas").arg(count);
}

struct NotANumberCase
{
    const char* formula;
    // Infinities count as well as NaN: log(x1 - 3) gives NaN, NaN and -inf on the first three
    // rows, hence 3.
    int count;
    // The column expected after a Yes. For x1 / (x1 - 3): 1.5 / -1.5 = -1, 2.25 / -0.75 = -3, 3 /
    // 0 = +inf, 4 / 1 = 4 and 5 / 2 = 2.5.
    std::vector<double> values;  // NaN stands for any NaN
};

// GoogleTest finds this by its name and shows the formula for a failing case instead of the raw
// bytes.
void PrintTo(const NotANumberCase& c, std::ostream* out) { *out << c.formula; }

// HostileFormula already derives from Test, so only the parameter interface is added.
class HostileFormulaResults : public HostileFormula, public ::testing::WithParamInterface<NotANumberCase>
{
};

TEST_P(HostileFormulaResults, AsksWithTheCountAndAppendsOnlyOnYes)
{
    const NotANumberCase& c = GetParam();
    h.prompt->ExpectMessage(Question(c.count), UserPrompt::Answer::No);
    Apply(QString::fromUtf8(c.formula));
    // After a No nothing may have changed: four variables, three numeric values per row, no write,
    // and the dialog not accepted, so that the same one can be applied again below.
    EXPECT_EQ(h.doc->m_Modelo.m_RL.Nv, 4);
    EXPECT_EQ(h.doc->m_Dados.m_Linhas[0]->m_Valores.size(), 3);
    EXPECT_EQ(writes, 0);
    EXPECT_NE(dlg->result(), QDialog::Accepted);

    h.prompt->ExpectMessage(Question(c.count), UserPrompt::Answer::Yes);
    Apply(QString::fromUtf8(c.formula));
    // Has to hold before the loop, which reads numeric position 3, a slot that exists once the
    // column is appended.
    ASSERT_EQ(h.doc->m_Modelo.m_RL.Nv, 5);
    EXPECT_EQ(writes, 1);
    for (std::size_t r = 0; r < 5; ++r) {
        const double stored = h.doc->m_Dados.m_Linhas[r]->m_Valores(3);
        // NaN is unequal to itself, so EXPECT_EQ would fail even on the right result.
        if (std::isnan(c.values[r]))
            EXPECT_TRUE(std::isnan(stored)) << r;
        else
            EXPECT_EQ(stored, c.values[r]) << r;
    }
    h.prompt->VerifyAllConsumed();
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Hand values: x1 = 1.5, 2.25, 3, 4, 5.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileFormulaResults,
    ::testing::Values(NotANumberCase{"R = x1 / (x1 - 3)", 1, {-1.0, -3.0, kInf, 4.0, 2.5}},
                      NotANumberCase{"R = sqrt(3 - x1)", 2, {std::sqrt(1.5), std::sqrt(0.75), 0.0, kNaN, kNaN}},
                      NotANumberCase{"R = log(x1 - 3)", 3, {kNaN, kNaN, -kInf, 0.0, std::log(2.0)}},
                      NotANumberCase{"R = x1 * 0 + 1e400", 5, {kInf, kInf, kInf, kInf, kInf}}),
    [](const ::testing::TestParamInfo<NotANumberCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(HostileFormula, NumbersOnEveryRowAskNothing)
{
    // 1e-400 is too small for a double and becomes 0, so row 1 stays 2.25. Each result is finite,
    // and the column is appended without a question.
    Apply(QStringLiteral("R = x1 + 1e-400"));
    ASSERT_EQ(h.doc->m_Modelo.m_RL.Nv, 5);
    EXPECT_EQ(h.doc->m_Dados.m_Linhas[1]->m_Valores(3), 2.25);
    EXPECT_TRUE(h.prompt->Records().empty());
}

// The literals are numbers, not names: only x1 is used.
TEST(HostileFormulaLiterals, OutOfRangeLiteralsAreNumbers)
{
    FormulaEngine engine;
    const std::vector<VarAliasEntry> aliases = {{L"A", L"x1", 0}};
    for (const wchar_t* expression : {L"x1 + 1e400", L"x1 * 2.5E+999", L"x1 + 1e-400", L"x1 + .5e400"}) {
        const FormulaCheck check = engine.Check(expression, aliases);
        EXPECT_TRUE(check.Accepted()) << WideText::ToUtf8(expression);
        EXPECT_EQ(check.usedNames, std::vector<std::wstring>{L"x1"});
    }
    // The trailing x makes the whole token a name, which the aliases do not contain.
    EXPECT_FALSE(engine.Check(L"x1 + 1e400x", aliases).Accepted());
}

} // namespace
