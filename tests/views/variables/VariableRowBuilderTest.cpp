// Rows of the variables list built from a model, checked against values
// worked out by hand from the published stack-loss results (the means,
// minima and maxima from the raw data: Air.Flow 1269/21, Water.Temp 443/21,
// Acid.Conc. 1812/21, stack.loss 368/21).
#include "StacklossModel.h"

#include "views/variables/VariableRowBuilder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace variablestest;

// Handed to the builder as an argument, so these tests do not have to change the program-wide
// format.
NumberFormat Brazilian()
{
    NumberFormat f;
    f.decimal = L",";
    f.thousands = L".";
    return f;
}

// Column c is found at index c - COL_TRANSF of the texts: the mean, column 10, is at index 7.
struct ExpectedRow {
    int var;
    std::vector<std::wstring> texts;  // columns 3 to 12, icon column 7 as ""
    int grade;
};

TEST(VariableRowBuilder, StacklossRowsMatchHandWorkedValues)
{
    StacklossModel m;
    const std::vector<ExpectedRow> table = {
        {AIR, {L"ln(x)", L"11,75%", L"5,30", L"0,01%", L"", L"2,292009", L"", L"60,43", L"50,00", L"80,00"}, 20},
        {WATER, {L"x", L"6,38%", L"3,39", L"0,35%", L"", L"0,061875", L"", L"21,10", L"17,00", L"27,00"}, 20},
        {ACID, {L"1/x", L"0,11%", L"-0,07", L"94,53%", L"", L"-3,879160", L"", L"86,29", L"72,00", L"93,00"}, 17},
        {STACK, {L"ln(y)", L"", L"-4,18", L"0,06%", L"", L"-7,911145", L"", L"17,52", L"7,00", L"42,00"}, 20},
    };
    for (const ExpectedRow& e : table) {
        SCOPED_TRACE(e.var);
        const VariableRow row = FillVariableRecord(m.modelo, m.dados, e.var, Brazilian());
        EXPECT_TRUE(row.enabled);
        EXPECT_EQ(row.var, e.var);
        EXPECT_EQ(row.texts[COL_NOME], m.modelo.m_Variaveis.Nome[std::size_t(e.var)]);
        EXPECT_EQ(row.preview, m.modelo.m_Variaveis.Descricao[std::size_t(e.var)]);
        // Icons count from 0 and the classes from 1: stack.loss has class 7 and so icon 6.
        EXPECT_EQ(row.typeIcon, m.modelo.m_Variaveis.Classificacao[e.var] - 1);
        for (int c = COL_TRANSF; c <= COL_MAXIMO; ++c)
            EXPECT_EQ(row.texts[std::size_t(c)], e.texts[std::size_t(c - COL_TRANSF)]) << "column " << c;
        EXPECT_EQ(row.gradeIcon, e.grade);
    }
    const VariableRow acid = FillVariableRecord(m.modelo, m.dados, ACID, Brazilian());
    // The row keeps the significance unrounded beside its two-decimal text, so a limit such as 30
    // % can be tested on the exact number.
    EXPECT_NEAR(acid.sig, 100.0 - 5.47215928256553, 1e-12);
}

// The data rows do hold values for "Lixo", so the empty mean, minimum and maximum come from its
// being disabled and not from lack of data.
TEST(VariableRowBuilder, DisabledVariableShowsNoStatistics)
{
    StacklossModel m;
    const VariableRow row = FillVariableRecord(m.modelo, m.dados, LIXO, Brazilian());
    EXPECT_FALSE(row.enabled);
    EXPECT_EQ(row.texts[COL_NOME], L"Lixo");
    for (int c = COL_TRANSF; c <= COL_MAXIMO; ++c)
        EXPECT_TRUE(row.texts[std::size_t(c)].empty()) << "column " << c;
    EXPECT_EQ(row.gradeIcon, ICON_NONE);
}

TEST(VariableRowBuilder, DotSeparatorFormat)
{
    StacklossModel m;
    NumberFormat f;
    f.decimal = L".";
    f.thousands = L",";
    const VariableRow row = FillVariableRecord(m.modelo, m.dados, ACID, f);
    EXPECT_EQ(row.texts[COL_SIG], L"94.53%");
    EXPECT_EQ(row.texts[COL_COEF_RL], L"-3.879160");
    EXPECT_EQ(row.texts[COL_MEDIA], L"86.29");
    // The program-wide format is left as it was.
    EXPECT_EQ(CurrentNumberFormat().decimal, L",");
}

// Each limit belongs to the better grade: up to 10 gives icon 20, up to 20 gives 19, up to 30
// gives 18, and anything above gives 17.
TEST(VariableRowBuilder, GradeIconBoundaries)
{
    const struct {
        double sig;
        int icon;
    } table[] = {{30.0, 18}, {30.01, 17}, {20.5, 18}, {20.0, 19}, {10.5, 19}, {10.0, 20}, {0.0, 20}};
    for (const auto& c : table)
        EXPECT_EQ(GradeIcon(c.sig), c.icon) << c.sig;
}

TEST(VariableRowBuilder, SignificanceFromStoredConfidence)
{
    StacklossModel m;
    m.modelo.m_RL.stdt(2, 0) = 70.0;  // sig exactly 30
    VariableRow row = FillVariableRecord(m.modelo, m.dados, ACID, Brazilian());
    EXPECT_EQ(row.gradeIcon, 18);
    EXPECT_EQ(row.texts[COL_SIG], L"30,00%");
    // 100 - 69.99 is 30.01, just past the limit, so the icon drops from 18 to 17.
    m.modelo.m_RL.stdt(2, 0) = 69.99;
    row = FillVariableRecord(m.modelo, m.dados, ACID, Brazilian());
    EXPECT_EQ(row.gradeIcon, 17);
    EXPECT_GT(row.sig, 30.0);
}

// Code 0 stands for a power whose exponent is taken from grau at the same position and written
// with two decimals. The letter is x for a regressor and y for the dependent.
TEST(VariableRowBuilder, PowerCodeInModelUsesExponent)
{
    StacklossModel m;
    m.modelo.m_RL.EQ(0, 0) = 0;
    m.modelo.m_RL.grau(0, 0) = 0.5;
    m.modelo.m_RL.EQ(3, 0) = 0;
    m.modelo.m_RL.grau(3, 0) = 2.0;
    EXPECT_EQ(FillVariableRecord(m.modelo, m.dados, AIR, Brazilian()).texts[COL_TRANSF], L"x^0,50");
    EXPECT_EQ(FillVariableRecord(m.modelo, m.dados, STACK, Brazilian()).texts[COL_TRANSF], L"y^2,00");
}

// Codes are stored by enabled position, coefficients by regressor position
// with the dependent last: with the dependent first, each row must still
// name its own transformation.
TEST(VariableRowBuilder, TransformationOfEachVariableWhenTheDependentIsNotLast)
{
    StacklossModel m;
    m.modelo.m_RL.VarDep = AIR;
    // The enabled order is Air.Flow, Water.Temp, Acid.Conc., stack.loss, so the codes read ln, x,
    // 1/x and power. Read by regressor position with the dependent last, Water.Temp would wrongly
    // get the first code and show ln(x).
    m.modelo.m_RL.EQ << 3, 1, 2, 0;
    m.modelo.m_RL.grau(3, 0) = 2.0;
    EXPECT_EQ(FillVariableRecord(m.modelo, m.dados, AIR, Brazilian()).texts[COL_TRANSF], L"ln(y)");
    EXPECT_EQ(FillVariableRecord(m.modelo, m.dados, WATER, Brazilian()).texts[COL_TRANSF], L"x");
    EXPECT_EQ(FillVariableRecord(m.modelo, m.dados, ACID, Brazilian()).texts[COL_TRANSF], L"1/x");
    EXPECT_EQ(FillVariableRecord(m.modelo, m.dados, STACK, Brazilian()).texts[COL_TRANSF], L"x^2,00");
}

TEST(VariableRowBuilder, NonLinearCoefficientByPosition)
{
    StacklossModel m;
    m.modelo.m_RNL.b.resize(4, 1);
    m.modelo.m_RNL.b << 1.5, 2.5, 3.5, 9.25;
    EXPECT_EQ(FillVariableRecord(m.modelo, m.dados, AIR, Brazilian()).texts[COL_COEF_RNL], L"");
    // The coefficients were already in place for the check above; only this flag makes them
    // appear. The dependent's value is the last one, 9.25.
    m.modelo.m_RNL.Calculado = 1;
    EXPECT_EQ(FillVariableRecord(m.modelo, m.dados, AIR, Brazilian()).texts[COL_COEF_RNL], L"1,500000");
    EXPECT_EQ(FillVariableRecord(m.modelo, m.dados, STACK, Brazilian()).texts[COL_COEF_RNL], L"9,250000");
    // A series too short for the row read shows nothing.
    m.modelo.m_RNL.b.resize(2, 1);
    EXPECT_EQ(FillVariableRecord(m.modelo, m.dados, STACK, Brazilian()).texts[COL_COEF_RNL], L"");
}

TEST(VariableRowBuilder, NonFiniteValueShowsErro)
{
    StacklossModel m;
    // Row 1 of the tables is Water.Temp. One cell gets a NaN and the other an infinity, so both
    // kinds of non-finite value are covered.
    m.modelo.m_RL.t(1, 0) = std::numeric_limits<double>::quiet_NaN();
    m.modelo.m_RL.b(1, 0) = std::numeric_limits<double>::infinity();
    const VariableRow row = FillVariableRecord(m.modelo, m.dados, WATER, Brazilian());
    EXPECT_EQ(row.texts[COL_T], L"Erro");
    EXPECT_EQ(row.texts[COL_COEF_RL], L"Erro");
}

// Each fault leaves the row with its check, type icon, name and preview and
// every statistics cell empty.
TEST(VariableRowBuilder, StatisticsRefusedWhenTheyCannotBeRead)
{
    // The lambdas capture nothing and so convert to plain function pointers; the name goes into
    // the trace to tell which fault failed.
    const struct {
        const char* name;
        void (*fault)(dadoModelo&);
    } faults[] = {
        {"not calculated", [](dadoModelo& m) { m.m_RL.Calculado = 0; }},
        {"NeSelec beyond Ne", [](dadoModelo& m) { m.m_RL.NeSelec = 3; }},
        {"NeSelec negative", [](dadoModelo& m) { m.m_RL.NeSelec = -1; }},
        {"tables of another model", [](dadoModelo& m) { m.m_RL.t.resize(2, 1); }},
        {"no stdt column", [](dadoModelo& m) { m.m_RL.stdt.resize(4, 0); }},
        {"no EQ", [](dadoModelo& m) { m.m_RL.EQ.resize(0, 0); }},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        // A new model for each fault, so that the faults do not add up.
        StacklossModel m;
        f.fault(m.modelo);
        // With t cut to two rows only indexes 0 and 1 remain, so these two variables are the ones
        // whose entries are gone.
        for (int var : {ACID, STACK}) {  // rows 2 and 3 of the tables
            const VariableRow row = FillVariableRecord(m.modelo, m.dados, var, Brazilian());
            EXPECT_TRUE(row.enabled);
            EXPECT_EQ(row.typeIcon, m.modelo.m_Variaveis.Classificacao[var] - 1);
            EXPECT_FALSE(row.texts[COL_NOME].empty());
            EXPECT_FALSE(row.preview.empty());
            for (int c = COL_TRANSF; c <= COL_MAXIMO; ++c)
                EXPECT_TRUE(row.texts[std::size_t(c)].empty()) << "var " << var << " column " << c;
            EXPECT_EQ(row.gradeIcon, ICON_NONE);
        }
    }
}

TEST(VariableRowBuilder, NoConsideredRowsLeavesMeansEmpty)
{
    StacklossModel m;
    for (unsigned i = 0; i < 21; ++i)
        m.dados.DisableRow(i);
    const VariableRow row = FillVariableRecord(m.modelo, m.dados, AIR, Brazilian());
    // The t value comes from the stored results and survives when no data row is left; only the
    // figures taken from the data go empty.
    EXPECT_EQ(row.texts[COL_T], L"5,30");
    EXPECT_TRUE(row.texts[COL_MEDIA].empty());
    EXPECT_TRUE(row.texts[COL_MINIMO].empty());
    EXPECT_TRUE(row.texts[COL_MAXIMO].empty());
}

// Statistics left by the builder of every numeric variable (indexed by
// numeric position) are not read as those of the enabled variables.
TEST(VariableRowBuilder, StatisticsOfAnotherBuilderAreRebuilt)
{
    StacklossModel m;
    // This builder covers all five numeric variables. stack.loss is at position 4 there but at 3
    // among the enabled ones, and position 3 there is "Lixo": reading the old table by enabled
    // position would give a maximum of 1020 and not 42.
    ASSERT_EQ(m.dados.BuildNumericMatrix(), 1);
    ASSERT_EQ(m.dados.m_MaxVar.size(), 5);
    const VariableRow row = FillVariableRecord(m.modelo, m.dados, STACK, Brazilian());
    EXPECT_EQ(row.texts[COL_MEDIA], L"17,52");
    EXPECT_EQ(row.texts[COL_MAXIMO], L"42,00");
}

TEST(VariableRowBuilder, TextVariableAndOutOfRange)
{
    StacklossModel m;
    const VariableRow row = FillVariableRecord(m.modelo, m.dados, OBS, Brazilian());
    EXPECT_TRUE(row.texts[COL_T].empty());
    // The model has six variables, so 6 is the first index past the end.
    EXPECT_THROW(FillVariableRecord(m.modelo, m.dados, 6, Brazilian()), std::out_of_range);
    EXPECT_THROW(FillVariableRecord(m.modelo, m.dados, -1, Brazilian()), std::out_of_range);
    // Air.Flow, index 1, still has its name after this cut. The call throws all the same, because
    // the tables must be complete for the whole model and not just for the row asked for.
    m.modelo.m_Variaveis.Nome.resize(3);
    EXPECT_FALSE(VariableTablesComplete(m.modelo));
    EXPECT_THROW(FillVariableRecord(m.modelo, m.dados, AIR, Brazilian()), std::out_of_range);
}

TEST(VariableRowBuilder, SetVariableEnabledActsOnlyOnChange)
{
    StacklossModel m;
    m.modelo.m_RNA.Calculado = 2;
    m.modelo.m_RNL.Calculado = 1;
    m.modelo.m_DEA.Calculado = 1;

    // The refused calls come first, while every result still counts as calculated, so the checks
    // after them would show an unwanted reset.
    EXPECT_FALSE(SetVariableEnabled(m.modelo, WATER, true));  // already enabled
    EXPECT_FALSE(SetVariableEnabled(m.modelo, OBS, false));   // text
    EXPECT_FALSE(SetVariableEnabled(m.modelo, 9, false));     // outside
    EXPECT_EQ(m.modelo.m_RL.Calculado, 1);
    EXPECT_EQ(m.modelo.m_RNA.Calculado, 2);

    // A real change returns true, takes one off the count of considered variables and marks all
    // four kinds of result as not calculated.
    EXPECT_TRUE(SetVariableEnabled(m.modelo, WATER, false));
    EXPECT_EQ(m.modelo.m_Variaveis.Habilitada[WATER], 0);
    EXPECT_EQ(m.modelo.m_RL.NvConsid, 3);
    EXPECT_EQ(m.modelo.m_RL.Calculado, 0);
    EXPECT_EQ(m.modelo.m_RNA.Calculado, 0);
    EXPECT_EQ(m.modelo.m_RNL.Calculado, 0);
    EXPECT_EQ(m.modelo.m_DEA.Calculado, 0);

    EXPECT_TRUE(SetVariableEnabled(m.modelo, LIXO, true));
    EXPECT_EQ(m.modelo.m_RL.NvConsid, 4);
}

}  // namespace
