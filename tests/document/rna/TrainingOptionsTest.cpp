/*
 * Tests the training options as text: how doubles become edit text and are read back, which typed
 * values are refused, and what opening the options derives from and writes to a dadoRNA. The
 * format is passed to FormatEditNumber and OpenTrainingOptions, but CheckTrainingOptions and
 * ReadEditNumber take none, so tests that call them set the program's separators through
 * FormatScope first and must write their text with those separators. The round-trip tests chain
 * both directions: the opened texts go straight back into the check and have to give the same
 * doubles.
 */
#include "core/model/NumberText.h"
#include "document/rna/TrainingOptions.h"
#include "core/model/dadoRNA.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

NumberFormat Comma()
{
    return NumberFormat{};  // "," decimal, "." thousands
}

NumberFormat Point()
{
    NumberFormat f;
    f.decimal = L".";
    f.thousands = L",";
    return f;
}

// Sets the program's separators for one test and puts the previous ones back.
class FormatScope {
public:
    // m_Previous is initialised before the body runs, so it holds the separators in force before
    // SetNumberFormat replaces them.
    explicit FormatScope(const NumberFormat& f) : m_Previous(CurrentNumberFormat())
    {
        SetNumberFormat(f);
    }
    // Runs on an early return from a failed ASSERT too, so the next test does not inherit these
    // separators.
    ~FormatScope() { SetNumberFormat(m_Previous); }

private:
    NumberFormat m_Previous;
};

// Replaces each comma with the first character of f.decimal, so the input must have no thousands
// groups: under Point(), "1.234,5" would turn into "1.234.5". Under Comma() the text comes back
// unchanged.
std::wstring WithSeparator(std::wstring text, const NumberFormat& f)
{
    for (wchar_t& c : text)
        if (c == L',')
            c = f.decimal[0];
    return text;
}

// Every field here is accepted, so a test that changes one field knows which one a refusal is
// about. The values are in the order rate, tolerance, epochs, momentum, hidden.
TrainingOptionTexts Valid()
{
    return {L"0,01", L"0", L"300", L"0,9", L"5"};
}

// text replaces the field named by field and is written with a decimal comma. refused is None when
// the check has to accept it.
struct CheckCase {
    const char* name;
    TrainingOptionField field;
    std::wstring text;
    TrainingOptionField refused;
};

// The bool picks the separators: true runs the case with Point(), false with Comma().
class IniciarChecks : public ::testing::TestWithParam<std::tuple<CheckCase, bool>> {};

TEST_P(IniciarChecks, EachFieldAgainstItsLimits)
{
    const auto& [c, point] = GetParam();
    const NumberFormat f = point ? Point() : Comma();
    FormatScope scope(f);
    TrainingOptionTexts t = Valid();
    std::wstring* field = nullptr;
    switch (c.field) {
    case TrainingOptionField::Rate: field = &t.rate; break;
    case TrainingOptionField::Tolerance: field = &t.tolerance; break;
    case TrainingOptionField::Epochs: field = &t.epochs; break;
    case TrainingOptionField::Momentum: field = &t.momentum; break;
    default: field = &t.hidden; break;
    }
    *field = c.text;
    // Done after the case's text is put in, so that it is converted too: "0,999" becomes "0.999"
    // under Point(), where a comma is the thousands separator. Epochs and hidden are whole numbers
    // and need no conversion.
    for (std::wstring* s : {&t.rate, &t.tolerance, &t.momentum})
        *s = WithSeparator(*s, f);
    dadoRNA rna;
    const TrainingOptionCheck check = CheckTrainingOptions(t, rna);
    EXPECT_EQ(check.refused, c.refused);
    // A message must be present exactly when a field is refused.
    EXPECT_EQ(check.message.isEmpty(), c.refused == TrainingOptionField::None);
}

// The cases sit on both sides of the limits: epochs 0 is refused and 1 accepted, hidden 2 and 100
// are accepted but 1 and 101 refused, momentum 10 passes and 10,5 does not. The names become part
// of the test names, so they must be unique and hold only letters, digits and underscores.
const CheckCase kChecks[] = {
    {"Rate5e8", TrainingOptionField::Rate, L"0,00000005", TrainingOptionField::None},
    {"Rate5e9", TrainingOptionField::Rate, L"0,000000005", TrainingOptionField::Rate},
    {"Rate101", TrainingOptionField::Rate, L"101", TrainingOptionField::Rate},
    {"Tolerance1", TrainingOptionField::Tolerance, L"1", TrainingOptionField::Tolerance},
    {"Tolerance0", TrainingOptionField::Tolerance, L"0", TrainingOptionField::None},
    {"Tolerance0999", TrainingOptionField::Tolerance, L"0,999", TrainingOptionField::None},
    {"Epochs0", TrainingOptionField::Epochs, L"0", TrainingOptionField::Epochs},
    {"EpochsEmpty", TrainingOptionField::Epochs, L"", TrainingOptionField::Epochs},
    {"Epochs1", TrainingOptionField::Epochs, L"1", TrainingOptionField::None},
    {"Momentum10", TrainingOptionField::Momentum, L"10", TrainingOptionField::None},
    {"Momentum105", TrainingOptionField::Momentum, L"10,5", TrainingOptionField::Momentum},
    {"Hidden1", TrainingOptionField::Hidden, L"1", TrainingOptionField::Hidden},
    {"Hidden101", TrainingOptionField::Hidden, L"101", TrainingOptionField::Hidden},
    {"Hidden2", TrainingOptionField::Hidden, L"2", TrainingOptionField::None},
    {"Hidden100", TrainingOptionField::Hidden, L"100", TrainingOptionField::None},
};

// Combines the 15 cases with both separator sets, which makes 30 tests.
INSTANTIATE_TEST_SUITE_P(
    Table, IniciarChecks, ::testing::Combine(::testing::ValuesIn(kChecks), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<CheckCase, bool>>& info) {
        // Gives names such as Rate5e8_comma; the suffix keeps the two runs of one case apart, as
        // GoogleTest needs unique names.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_point" : "_comma");
    });

TEST(IniciarChecks, MessagesOfTheRefusals)
{
    FormatScope scope(Comma());
    dadoRNA rna;
    TrainingOptionTexts t = Valid();
    t.rate = L"101";
    EXPECT_EQ(CheckTrainingOptions(t, rna).message,
              QStringLiteral("O valor deve estar compreendido entre 0.0000001 e 100!"));
    // Starts again from accepted values, so that the rate of 101 cannot cause the second refusal.
    t = Valid();
    t.momentum = L"11";
    EXPECT_EQ(CheckTrainingOptions(t, rna).message,
              QStringLiteral("O valor deve estar compreendido entre 0 e 1! "));
}

TEST(IniciarChecks, AcceptedRateIsWrittenEvenWhenALaterCheckRefuses)
{
    FormatScope scope(Comma());
    dadoRNA rna;
    // Differs from the 0,25 typed below, so the final comparison can tell a write from an
    // untouched field. A refusal does not roll back what earlier checks stored.
    rna.FatorConv = 0.5;
    TrainingOptionTexts t = Valid();
    t.rate = L"0,25";
    t.hidden = L"1";
    EXPECT_EQ(CheckTrainingOptions(t, rna).refused, TrainingOptionField::Hidden);
    EXPECT_EQ(rna.FatorConv, 0.25);
}

struct EditCase {
    double value;
    const wchar_t* comma;
    const wchar_t* point;
};

TEST(FormatEditNumberTable, NineDecimalsFromTheDoubleWithTheUsersSeparators)
{
    // 5e-8 needs the eighth decimal, and 1234.5 shows that the whole part is grouped in thousands.
    const EditCase cases[] = {
        {1e-7, L"0,000000100", L"0.000000100"},
        {5e-8, L"0,000000050", L"0.000000050"},
        {0.0001, L"0,000100000", L"0.000100000"},
        {1234.5, L"1.234,500000000", L"1,234.500000000"},
    };
    for (const EditCase& c : cases) {
        EXPECT_EQ(FormatEditNumber(c.value, Comma()), c.comma);
        EXPECT_EQ(FormatEditNumber(c.value, Point()), c.point);
    }
}

TEST(FormatEditNumberTable, UnchangedTextReadsBackBitForBit)
{
    // 1e-12 has no nine-decimal text; 0.1 + 0.2 and 1/3 need more digits.
    for (const NumberFormat& f : {Comma(), Point()}) {
        // ReadEditNumber goes by the separators in force, so they have to match the f used to
        // write the text.
        FormatScope scope(f);
        for (double v : {1e-12, 1e-7, 5e-8, 0.1 + 0.2, 1.0 / 3.0, 0.9, 12345.678, -0.25}) {
            const std::wstring text = FormatEditNumber(v, f);
            const double back = ReadEditNumber(text);
            // Compares the bytes, so even a difference in the last bit fails.
            EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0)
                << v << " shown as " << std::string(text.begin(), text.end());
        }
    }
    // Nine decimals would show 0,000000000 and lose the value, so the text changes to exponent
    // form.
    EXPECT_EQ(FormatEditNumber(1e-12, Comma()), L"1E-12");
}

TEST(TrainingOptionsOpening, UnchangedIniciarStoresEveryValueBitForBit)
{
    FormatScope scope(Comma());
    dadoRNA rna;
    rna.FatorConv = 5e-8;
    rna.toler = 1e-7;
    rna.Momentum_RNA = 0.1 + 0.2;
    rna.k = 250;
    rna.NEUROh = 7;
    const TrainingOptionsOpening o = OpenTrainingOptions(rna, Comma());
    const TrainingOptionCheck c =
        CheckTrainingOptions({o.rate, o.tolerance, o.epochs, o.momentum, o.hidden}, rna);
    // Stops here on a refusal, before the values are compared.
    ASSERT_EQ(c.refused, TrainingOptionField::None);
    EXPECT_EQ(c.rate, 5e-8);
    EXPECT_EQ(c.tolerance, 1e-7);
    EXPECT_EQ(c.momentum, 0.1 + 0.2);
    EXPECT_EQ(c.epochs, 250);
    EXPECT_EQ(c.hidden, 7);
}

TEST(TrainingOptionsOpening, TableOfOpeningStates)
{
    struct Case {
        int calculado, neuroh, funcao, metodo, dea;
        bool randomChecked, randomEnabled, hiddenEnabled;
        int aleatoria, storedNeuroh, shownFuncao, shownMetodo;
    };
    const Case cases[] = {
        {0, 3, 2, 4, 0, true, false, true, 1, 3, 2, 4},     // never trained
        {2, 3, 3, 6, 0, false, true, false, 0, 3, 3, 6},    // trained
        {0, 0, 0, 0, 1, true, false, true, 1, 5, 1, 1},     // out of range values
        {2, 150, 7, 9, 1, false, true, false, 0, 5, 1, 1},
    };
    // Calculado 0 ticks and locks the random box and leaves hidden editable; 2 does the reverse. A
    // neuroh of 0 or 150 is replaced by 5, and a funcao or metodo out of range is shown as 1.
    for (const Case& c : cases) {
        dadoRNA rna;
        rna.Calculado = c.calculado;
        rna.NEUROh = c.neuroh;
        rna.funcao = c.funcao;
        rna.metodo = c.metodo;
        rna.m_bRNA_DEA = c.dea;
        // Seeded with the opposite of the expected value, so the test passes only if the opening
        // writes it.
        rna.Aleatoria = 1 - c.aleatoria;
        const TrainingOptionsOpening o = OpenTrainingOptions(rna, Comma());
        EXPECT_EQ(o.randomChecked, c.randomChecked);
        EXPECT_EQ(o.randomEnabled, c.randomEnabled);
        EXPECT_EQ(o.hiddenEnabled, c.hiddenEnabled);
        EXPECT_EQ(rna.Aleatoria, c.aleatoria);
        EXPECT_EQ(rna.NEUROh, c.storedNeuroh);
        EXPECT_EQ(o.hidden, std::to_wstring(c.storedNeuroh));
        EXPECT_EQ(o.funcao, c.shownFuncao);
        EXPECT_EQ(o.metodo, c.shownMetodo);
        EXPECT_EQ(rna.m_bRNA_DEA, 0);
    }
}

}  // namespace
