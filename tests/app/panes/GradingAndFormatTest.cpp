// Grades of NBR 14653-2, the printf conversions of the panes, and the texts
// of the three results panes for the stack-loss model. Expected texts are
// worked out by hand; the F tails come from mpmath's regularised incomplete
// beta (40 digits), not from this program.

#include "StacklossModel.h"

#include "app/panes/NbrGrading.h"
#include "app/panes/PrintfNumber.h"
#include "app/panes/ResultsPaneFormatter.h"
#include "core/stats/DurbinWatson.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Checks the grading rules, the number printing and the texts of the results panes, from single
// functions up to whole panes. The first tests feed tables of inputs straight to the functions.
// The later ones share a fixture holding the stack-loss model, change a few of its fields and call
// the formatter again, which reads the model anew at each call. Texts are compared blank for
// blank, since the padding is part of them. Swatch numbers follow the grade, with -1 for no swatch
// and 0 for the white one.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct DataCase
{
    int k, n, area, typology;
    Grau expected;
};

TEST(NbrGrading, ByDataFollowsBothTables)
{
    // Limits are inclusive, so rows sit on a limit and one below it. For k = 3 the general limits
    // are 24, 16 and 12, which puts 21 at Grau II; the reduced ones are 16, 12 and 8, and 21
    // reaches Grau III. In the last row k + 1 does not fit an int: a wrapped, negative limit would
    // let n = 100 pass for the best grade.
    const DataCase cases[] = {
        // General table, k = 5: 36 / 24 / 18 are 6, 4, 3 times (k + 1).
        {5, 36, 1, 1, Grau::GrauIII}, {5, 35, 1, 1, Grau::GrauII},  {5, 24, 1, 1, Grau::GrauII},
        {5, 23, 1, 1, Grau::GrauI},   {5, 18, 1, 1, Grau::GrauI},   {5, 17, 1, 1, Grau::NaoSeEnquadra},
        // Area 1 with typology 10: 4, 3, 2 times (k + 1).
        {5, 24, 1, 10, Grau::GrauIII}, {5, 18, 1, 10, Grau::GrauII}, {5, 12, 1, 10, Grau::GrauI},
        {5, 11, 1, 10, Grau::NaoSeEnquadra},
        // Only that pair uses the reduced table.
        {5, 24, 1, 9, Grau::GrauII}, {5, 24, 2, 10, Grau::GrauII}, {5, 12, 2, 10, Grau::NaoSeEnquadra},
        // Stack loss: k = 3, n = 21.
        {3, 21, 1, 1, Grau::GrauII}, {3, 21, 1, 10, Grau::GrauIII},
        // Huge counts do not wrap.
        {std::numeric_limits<int>::max(), 100, 1, 1, Grau::NaoSeEnquadra},
    };
    for (const DataCase& c : cases)
        EXPECT_EQ(GradeByData(c.k, c.n, c.area, c.typology), c.expected)
            << "k " << c.k << " n " << c.n << " area " << c.area << " typology " << c.typology;
}

TEST(NbrGrading, ByFOnTheUpperTailInPercent)
{
    // p is a fraction, so 0.01, 0.02 and 0.05 are 1, 2 and 5 %, and each limit belongs to the
    // better grade. 0.9999999979 is the lower tail of the F whose upper tail is 2.08e-9: swapping
    // the tails would turn Grau III into no grade. NaN compares false with any limit and must also
    // end without a grade.
    const std::pair<double, Grau> cases[] = {
        {0.0, Grau::GrauIII},   {2.0810278708765885e-9, Grau::GrauIII}, {0.01, Grau::GrauIII},
        {0.010000001, Grau::GrauII}, {0.02, Grau::GrauII}, {0.0200001, Grau::GrauI},
        {0.05, Grau::GrauI},    {0.0501, Grau::NaoSeEnquadra}, {0.9999999979, Grau::NaoSeEnquadra},
        {kNaN, Grau::NaoSeEnquadra},
    };
    for (const auto& [p, expected] : cases)
        EXPECT_EQ(GradeByF(p), expected) << "p " << p;
}

TEST(NbrGrading, TextsAndSwatchIndexes)
{
    EXPECT_EQ(GrauText(Grau::GrauIII), QStringLiteral("Grau III"));
    EXPECT_EQ(GrauText(Grau::GrauII), QStringLiteral("Grau II"));
    EXPECT_EQ(GrauText(Grau::GrauI), QStringLiteral("Grau I"));
    EXPECT_EQ(GrauText(Grau::NaoSeEnquadra), QStringLiteral("Não se enquadra"));
    // The enumerators equal the swatch indexes that the panes report, so renumbering them would
    // put the wrong image beside a correct text.
    EXPECT_EQ(static_cast<int>(Grau::GrauIII), 4);
    EXPECT_EQ(static_cast<int>(Grau::NaoSeEnquadra), 1);
}

TEST(PrintfNumber, ConversionsWithTheUsersSeparator)
{
    struct Case
    {
        double value;
        const char* conversion;
        QChar decimal;
        const char* expected;
    };
    // %-9.4G keeps four significant digits, turns to an exponent once that is 4 or more, and pads
    // on the right to nine characters: 123456.7 gives 1,235E+05, which fills the width exactly.
    // %3.2d takes the value as an int of at least two digits, so 5.9 becomes 5, then 05, then gets
    // a blank in front. Erro is not padded to the width.
    const Case cases[] = {
        {62.8434037705119, "%-9.4G", ',', "62,84    "},
        {123456.7, "%-9.4G", ',', "1,235E+05"},
        {0.163312395395627, "%-9.5G", ',', "0,16331  "},
        {4.76190476190476, "%5.2f", ',', " 4,76"},
        {2.0810278708765885e-7, "%5.2f", ',', " 0,00"},
        {0.0114846680436944, "%3.5f", '.', "0.01148"},
        {-0.5, "%5.4f", ',', "-0,5000"},
        {68.7, "%3.2d", ',', " 68"},   // truncated toward zero
        {5.9, "%3.2d", ',', " 05"},
        {-5.9, "%3.2d", ',', "-05"},
        {1.0, "%-4.1d", ',', "1   "},
        {2.0, "%-4.1f", ',', "2,0 "},
        {17.0, "%i", ',', "17"},
        {0.0600020363860984, "%3.2f", ',', "0,06"},
        {kNaN, "%5.2f", ',', "Erro"},
        {kInf, "%-9.4G", ',', "Erro"},
        {-kInf, "%3.2d", ',', "Erro"},
        {3e9, "%3.2d", ',', "Erro"},  // beyond int
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintfNumber(c.value, c.conversion, c.decimal), QString::fromUtf8(c.expected))
            << c.conversion << " of " << c.value;
}

// The report's texts with a point: the panes' face gives the same ones.
TEST(PrintfNumber, ReportConversionsWithAPoint)
{
    const struct
    {
        double value;
        const char* conversion;
        const char* expected;
    } cases[] = {
        {68.97, "%3.2d", " 68"},
        {5, "%3.2d", " 05"},
        {4, "%-4.1d", "4   "},
        {8.0, "%4.2f", "8.00"},
        {0.9, "%8.7f", "0.9000000"},
        {59.9022258996566, "%-9.2f", "59.90    "},
        {-7.91114462575274, "%-+1.10G", "-7.911144626"},
        {kInf, "%4.3f", "Erro"},
        {3e9, "%4d", "Erro"},
    };
    // %-+1.10G keeps ten significant digits, so -7.91114462575274 is rounded to end in 626.
    for (const auto& c : cases)
        EXPECT_EQ(PrintfNumber(c.value, c.conversion, '.'), QString::fromUtf8(c.expected))
            << c.conversion << " of " << c.value;
}

class ResultsTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path is kept outside the fixture, so it is set before a test can ask for a
        // Durbin-Watson verdict.
        SetDurbinWatsonTablePath(DURBWAT_FILE);
        FillStackloss(modelo, dados);
    }

    dadoModelo modelo;
    CDados_Ameldo dados;
    ResultsPaneFormatter format{QLatin1Char(',')};
};

TEST_F(ResultsTexts, StacklossEquationZero)
{
    const ResultsPaneTexts t = format.Rl(&modelo);
    EXPECT_EQ(t.dados, QStringLiteral("21 / 21"));
    EXPECT_EQ(t.variaveis, QStringLiteral("4 / 4"));
    // 21 data less 4 variables. The 4 include the dependent one, so k is 3 in the grading.
    EXPECT_EQ(t.grausLiberdade, QStringLiteral("17"));
    EXPECT_EQ(t.grauDados, QStringLiteral("Grau II"));  // 24 > 21 >= 16
    EXPECT_EQ(t.grauDadosImagem, 3);
    ASSERT_EQ(t.correlacaoLista.size(), 3);
    EXPECT_EQ(t.correlacaoLista[0], QStringLiteral("1 - 0,9578 / 0,9557"));
    EXPECT_EQ(t.correlacaoLista[1], QStringLiteral("2 - 0,6000 / 0,5800"));
    EXPECT_EQ(t.correlacaoLista[2], QStringLiteral("3 - 0,5000 / 0,4900"));
    EXPECT_EQ(t.correlacaoAtual, 0);
    EXPECT_EQ(t.correlacao, QStringLiteral("1 - 0,9578 / 0,9557"));
    // Each half is the square of the correlation above: 0,9557 squared is 0,9134. The adjusted
    // value is 1 - (1 - R2) * 20 / 17, so 0,9173 gives 0,9027.
    EXPECT_EQ(t.determinacao, QStringLiteral("1 - 0,9173 / 0,9134"));
    EXPECT_EQ(t.r2Ajustado, QStringLiteral("1 - 0,9027 / 0,8981"));
    EXPECT_EQ(t.fCalculado, QStringLiteral("62,84    "));
    EXPECT_EQ(t.significancia, QStringLiteral(" 0,00%(0,00000)"));  // p = 2.08e-9
    EXPECT_EQ(t.grauF, QStringLiteral("Grau III"));
    EXPECT_EQ(t.grauFImagem, 4);
    EXPECT_EQ(t.normalidade[0], QStringLiteral(" 71% [68%]"));
    EXPECT_EQ(t.normalidade[1], QStringLiteral(" 90% [90%]"));
    EXPECT_EQ(t.normalidade[2], QStringLiteral(" 95% [95%]"));
    EXPECT_EQ(t.outliers, QStringLiteral("1    ( 4,76%)"));
    EXPECT_EQ(t.desvioPadrao, QStringLiteral("0,16331  "));
    EXPECT_EQ(t.metodo, QStringLiteral("Geral       "));
    EXPECT_TRUE(t.dCalculado.isEmpty());
    EXPECT_TRUE(t.durbinWatson.isEmpty());

    modelo.m_Ident.m_AreaConcentracao = 1;
    modelo.m_Ident.m_Tipologia = 10;
    // The reduced table asks for 4 * (3 + 1) = 16 data for Grau III, and 21 are enough.
    EXPECT_EQ(format.Rl(&modelo).grauDados, QStringLiteral("Grau III"));
    EXPECT_EQ(format.Rl(&modelo).grauDadosImagem, 4);
}

TEST_F(ResultsTexts, TheUpperTailOfFDecidesTheGrade)
{
    struct Case
    {
        int equation;
        double f;
        const char* significance;
        const char* grade;
        int image;
    };
    // P(F(3, 17) > f): 0.01148466804369444, 0.059572633537284365,
    // 0.038399718153149185.
    const Case cases[] = {
        {1, 5.0, " 1,15%(0,01148)", "Grau II", 3},
        {2, 3.0, " 5,96%(0,05957)", "Não se enquadra", 1},
        {2, 3.5, " 3,84%(0,03840)", "Grau I", 2},
    };
    // 1,15 % lies between the limits 1 and 2, 3,84 % between 2 and 5, and 5,96 % beyond the last
    // one. The lower tails would be near 99, 96 and 94 %, and none of the rows would get a grade.
    for (const Case& c : cases) {
        modelo.m_RL.NeSelec = c.equation;
        // The value goes to the selected equation, so a formatter that kept reading equation 0
        // would show another F and fail.
        modelo.m_RL.FCalc(c.equation) = c.f;
        const ResultsPaneTexts t = format.Rl(&modelo);
        EXPECT_EQ(t.significancia, QString::fromUtf8(c.significance)) << c.f;
        EXPECT_EQ(t.grauF, QString::fromUtf8(c.grade)) << c.f;
        EXPECT_EQ(t.grauFImagem, c.image) << c.f;
        EXPECT_EQ(t.correlacao, t.correlacaoLista[c.equation]);
        EXPECT_TRUE(t.determinacao.startsWith(QString::number(c.equation + 1) + " - "));
        EXPECT_TRUE(t.r2Ajustado.startsWith(QString::number(c.equation + 1) + " - "));
    }
}

TEST_F(ResultsTexts, NumbersOutOfTheOrdinary)
{
    // The row is the interval. Shares are cut, not rounded, so 68.7 shows 68; 5.9 gets a leading
    // zero, and 100 fills the three places without a blank.
    modelo.m_RL.Normalidade(0, 0) = 68.7;
    modelo.m_RL.Normalidade(1, 0) = 5.9;
    modelo.m_RL.Normalidade(2, 0) = 100;
    modelo.m_RL.FCalc(0) = 123456.7;
    ResultsPaneTexts t = format.Rl(&modelo);
    EXPECT_EQ(t.normalidade[0], QStringLiteral(" 68% [68%]"));
    EXPECT_EQ(t.normalidade[1], QStringLiteral(" 05% [90%]"));
    EXPECT_EQ(t.normalidade[2], QStringLiteral("100% [95%]"));
    EXPECT_EQ(t.fCalculado, QStringLiteral("1,235E+05"));

    // An F that is not a number replaces the whole significance by Erro, without per cent sign or
    // brackets. The model still counts as calculated, so the swatch is 1 and not -1.
    modelo.m_RL.FCalc(0) = kNaN;
    t = format.Rl(&modelo);
    EXPECT_EQ(t.fCalculado, QStringLiteral("Erro"));
    EXPECT_EQ(t.significancia, QStringLiteral("Erro"));
    EXPECT_EQ(t.grauF, QStringLiteral("Não se enquadra"));
    EXPECT_EQ(t.grauFImagem, 1);

    // No residual degree of freedom: the adjusted R2 cannot be computed.
    modelo.m_RL.NdConsid = 4;
    // Four data less four variables leave 0 to divide by, so both halves turn to Erro while the
    // equation number stays. The grade by data falls too, since 4 is below 3 * (3 + 1) = 12.
    t = format.Rl(&modelo);
    EXPECT_EQ(t.r2Ajustado, QStringLiteral("1 - Erro / Erro"));
    EXPECT_EQ(t.grauDados, QStringLiteral("Não se enquadra"));

    // The separator belongs to the formatter object. R2 needs no degrees of freedom, so it is
    // still printed for the model as left above.
    ResultsPaneFormatter point{QLatin1Char('.')};
    EXPECT_EQ(point.Rl(&modelo).determinacao, QStringLiteral("1 - 0.9173 / 0.9134"));
}

TEST_F(ResultsTexts, MethodNamesKeepTheirBlanks)
{
    // Number 0 has a name of twelve blanks, the width of the other names; a number outside the
    // table gives an empty text instead.
    EXPECT_EQ(ResultsPaneFormatter::MethodName(0), QStringLiteral("            "));
    EXPECT_EQ(ResultsPaneFormatter::MethodName(1), QStringLiteral("Geral       "));
    EXPECT_EQ(ResultsPaneFormatter::MethodName(2), QStringLiteral("Simplificado"));
    EXPECT_EQ(ResultsPaneFormatter::MethodName(3), QStringLiteral("Dirigido    "));
    EXPECT_EQ(ResultsPaneFormatter::MethodName(7), QString());
    EXPECT_EQ(ResultsPaneFormatter::MethodName(-1), QString());
    modelo.m_RL.Calculado = 2;
    EXPECT_EQ(format.Rl(&modelo).metodo, QStringLiteral("Simplificado"));
}

TEST_F(ResultsTexts, DurbinWatsonVerdictAndVariable)
{
    // Three numeric variables with the first one disabled: position 0 of
    // the enabled ones is the second variable. n = 20, k = 2: d = 1.30 lies
    // inside dL 1.20 .. dU 1.41 at 5 % one-sided, above dU 1.28 at 2.5 %.
    dadoModelo m;
    CDados_Ameldo d;
    m.Initialize(3, 3, 20, 0, 1);
    m.m_Variaveis.Nome = {L"x0", L"area", L"preco"};
    // Disabling x0 shifts the positions: using VarDW as an index into the full list would name x0
    // instead of area.
    m.m_Variaveis.Habilitada(0) = 0;
    m.m_RL.NvConsid = 2;
    m.m_RL.Calculado = 1;
    m.m_RL.CorrReg(0) = m.m_RL.CorrEst(0) = 0.9;
    m.m_RL.FCalc(0) = 10;
    m.m_RL.CalculadoDW = true;
    m.m_RL.VarDW = 0;
    m.m_RL.DW(0, 0) = 1.30;
    ResultsPaneTexts t = format.Rl(&m);
    // The verdict rests on the 2.5 % bounds, which in two tails make the 95% of the text. Under
    // the 5 % bounds a d of 1.30 would stay undecided.
    EXPECT_EQ(t.dCalculado, QStringLiteral("Não auto-regressão 95%"));
    EXPECT_EQ(t.durbinWatson, QStringLiteral("area"));

    m.m_RL.CalculadoDW = false;
    t = format.Rl(&m);
    EXPECT_TRUE(t.dCalculado.isEmpty());
    EXPECT_TRUE(t.durbinWatson.isEmpty());

    m.m_RL.CalculadoDW = true;
    // Two variables are enabled, so the valid positions are 0 and 1. A 2 would still fit the full
    // list of three, so the check has to count the enabled ones.
    for (int bad : {-1, 2}) {
        m.m_RL.VarDW = bad;
        t = format.Rl(&m);
        EXPECT_TRUE(t.dCalculado.isEmpty()) << bad;
        EXPECT_TRUE(t.durbinWatson.isEmpty()) << bad;
    }
}

TEST_F(ResultsTexts, PanesByStateOfTheModel)
{
    // No model: everything empty, no swatches.
    ResultsPaneTexts rl = format.Rl(nullptr);
    EXPECT_TRUE(rl.dados.isEmpty() && rl.variaveis.isEmpty() && rl.grausLiberdade.isEmpty());
    EXPECT_EQ(rl.grauDadosImagem, -1);
    EXPECT_EQ(rl.grauFImagem, -1);
    EXPECT_TRUE(format.Rna(nullptr).dados.isEmpty());
    EXPECT_TRUE(format.Rnl(nullptr).variaveisConsideradas.isEmpty());

    // Nothing calculated: counts only, no swatches.
    modelo.m_RL.Calculado = 0;
    rl = format.Rl(&modelo);
    EXPECT_EQ(rl.dados, QStringLiteral("21 / 21"));
    EXPECT_TRUE(rl.correlacaoLista.isEmpty());
    EXPECT_TRUE(rl.correlacao.isEmpty() && rl.fCalculado.isEmpty() && rl.metodo.isEmpty());
    EXPECT_TRUE(rl.grauDados.isEmpty() && rl.grauF.isEmpty());
    EXPECT_EQ(rl.grauDadosImagem, -1);

    // Only the network: white swatches, the network's counts.
    modelo.m_RNA.Calculado = 2;
    rl = format.Rl(&modelo);
    EXPECT_TRUE(rl.grauDados.isEmpty() && rl.significancia.isEmpty());
    EXPECT_EQ(rl.grauDadosImagem, 0);
    EXPECT_EQ(rl.grauFImagem, 0);
    const ResultsPaneTexts rna = format.Rna(&modelo);
    EXPECT_EQ(rna.dados, QStringLiteral("21"));
    EXPECT_EQ(rna.dadosConsiderados, QStringLiteral("21"));
    EXPECT_EQ(rna.variaveis, QStringLiteral("4"));
    EXPECT_EQ(rna.variaveisConsideradas, QStringLiteral("4"));

    // Only the non-linear fit. P(F(1, 19) > 4) = 0.060002036386098366.
    modelo.m_RNA.Calculado = 0;
    // 21 data less 2 variables leave 19, the second degree of freedom of F(1, 19).
    modelo.m_RL.NvConsid = 2;
    modelo.m_RNL.Calculado = 1;
    // Despite its name the field holds the correlation: the pane shows it as such and squares it
    // for the determination, 0.95 * 0.95 = 0.9025. r2Ajust is shown as it is.
    modelo.m_RNL.r2 = 0.95;
    modelo.m_RNL.r2Ajust = 0.9;
    modelo.m_RNL.f = 4.0;
    modelo.m_RNL.DP = 0.163312395395627;
    modelo.m_RNL.Outliers = 2.0;
    modelo.m_RNL.Res = Eigen::Vector3d(68.7, 90, 100);
    const ResultsPaneTexts rnl = format.Rnl(&modelo);
    EXPECT_EQ(rnl.dados, QStringLiteral("21"));
    EXPECT_EQ(rnl.variaveisConsideradas, QStringLiteral("2"));
    EXPECT_EQ(rnl.correlacao, QStringLiteral("0,9500"));
    EXPECT_EQ(rnl.determinacao, QStringLiteral("0,9025"));
    EXPECT_EQ(rnl.r2Ajustado, QStringLiteral("0,9000"));
    EXPECT_EQ(rnl.fCalculado, QStringLiteral("4        "));
    EXPECT_EQ(rnl.significancia, QStringLiteral("0,06"));  // the lower tail would read 0,94
    EXPECT_EQ(rnl.desvioPadrao, QStringLiteral("0,16331  "));
    EXPECT_EQ(rnl.normalidade[0], QStringLiteral(" 68%"));
    EXPECT_EQ(rnl.normalidade[2], QStringLiteral("100%"));
    // 2 of 21 data are 9,52 %. The count keeps a decimal here, unlike in the linear pane.
    EXPECT_EQ(rnl.outliers, QStringLiteral("2,0  ( 9,52%)"));
    EXPECT_EQ(rnl.metodo, QStringLiteral("Levenberg Marquardt"));
    EXPECT_TRUE(rnl.dCalculado.isEmpty() && rnl.durbinWatson.isEmpty());
    rl = format.Rl(&modelo);
    EXPECT_EQ(rl.grauDadosImagem, 0);
    EXPECT_TRUE(rl.correlacao.isEmpty());
}

TEST_F(ResultsTexts, DamagedTablesLeaveTheResultsEmpty)
{
    // The equations are 0 to 2, so both values lie just outside. The counts do not depend on the
    // selection and stay.
    for (int selected : {-1, 3}) {
        modelo.m_RL.NeSelec = selected;
        const ResultsPaneTexts t = format.Rl(&modelo);
        EXPECT_EQ(t.dados, QStringLiteral("21 / 21")) << selected;
        EXPECT_TRUE(t.correlacaoLista.isEmpty() && t.fCalculado.isEmpty() && t.grauF.isEmpty())
            << selected;
    }
    modelo.m_RL.NeSelec = 0;
    modelo.m_RL.Normalidade.resize(2, 3);
    EXPECT_TRUE(format.Rl(&modelo).correlacao.isEmpty());
    // Puts the normality table back, so that the next check depends on the outliers alone.
    FillStackloss(modelo, dados);
    // Equation 0 would still be found in a list of two, but the length no longer matches the three
    // equations, and that is enough to empty the results.
    modelo.m_RL.nOutliers.resize(2);
    EXPECT_TRUE(format.Rl(&modelo).correlacao.isEmpty());
}

}  // namespace
