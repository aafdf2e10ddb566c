// The Velkor and Tessaryn exports, checked at the files' literal offsets and
// through this program's own Velkor import, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "exchange/SiblingImportCheck.h"
#include "exchange/SiblingModelConversion.h"
#include "exchange/TessarynExport.h"
#include "exchange/VelkorExport.h"
#include "exchange/VelkorFile.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "support/exchange/SiblingExportFixtures.h"
#include "support/exchange/SiblingImportFixtures.h"

namespace {

namespace fs = std::filesystem;
using sibling_export_fixtures::FillHouseModel;
using sibling_export_fixtures::FillRoundTripModel;
using Mapping = std::array<std::int32_t, 6>;
using Bytes = std::vector<std::byte>;

// Exports small models to a temporary folder and reads the resulting bytes back at literal
// offsets. FillHouseModel and FillWideModel supply the models; the Export functions and
// ExpectDifferencesExactly read single values or state which byte ranges may change between two
// files. Further tests send a Velkor file through the import and export it again, and make the
// export refuse a model or fail halfway. The exporter takes the model by non-const reference and
// can change it, so most cases build a fresh one.
constexpr Mapping kTwoTexts{0, 1, -1, -1, -1, -1};
// For the second export of a round trip, where the imported model holds five text variables.
constexpr Mapping kFiveTexts{0, 1, 2, 3, 4, -1};

// Offsets of the files' descriptions, written out here apart from the
// program's layout tables.
constexpr std::size_t kVkrHeader = 353'072, kVkrRow = 2'056, kVkrProj = 1'264;
// A file is one header, then the data rows, then the rows to evaluate, with nothing between, so
// its length is header + Nd * row + NdProj * projection row.
constexpr std::size_t kTsyHeader = 583'248, kTsyRow = 2'512, kTsyProj = 1'728;

// Puts the value together from its lowest byte up, whatever the byte order of the machine: A4 06
// 00 00 gives 1700. The bytes are widened to unsigned before shifting so the top one cannot
// overflow a signed int, and at() throws if the file is too short.
std::int32_t ExportInt(const Bytes& b, std::size_t at)
{
    const auto u = std::uint32_t(std::to_integer<std::uint8_t>(b.at(at)))
        | std::uint32_t(std::to_integer<std::uint8_t>(b.at(at + 1))) << 8
        | std::uint32_t(std::to_integer<std::uint8_t>(b.at(at + 2))) << 16
        | std::uint32_t(std::to_integer<std::uint8_t>(b.at(at + 3))) << 24;
    return std::int32_t(u);
}

double ExportDouble(const Bytes& b, std::size_t at)
{
    std::uint64_t u = 0;
    // Runs from the highest byte down, so that each shift by 8 makes room for the next lower one.
    for (int k = 7; k >= 0; --k)
        u = (u << 8) | std::to_integer<std::uint8_t>(b.at(at + std::size_t(k)));
    double d = 0;
    // Copying the bits is the defined way to view them as a double; a pointer cast would break the
    // aliasing rules.
    std::memcpy(&d, &u, sizeof d);
    return d;
}

std::uint8_t ExportByte(const Bytes& b, std::size_t at) { return std::to_integer<std::uint8_t>(b.at(at)); }

// The `width` bytes of a text field as a string of chars.
std::string ExportField(const Bytes& b, std::size_t at, std::size_t width)
{
    // Zeros are kept in the string, so a comparison with Padded also catches stray bytes behind
    // the text.
    std::string s;
    for (std::size_t k = 0; k < width; ++k)
        s.push_back(char(ExportByte(b, at + k)));
    return s;
}

// `text` then zeros to `width` bytes.
std::string Padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), '\0'); }

class ExportDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name keeps the folders of different tests apart, and SetUp empties the folder
        // in case an earlier run was cut short.
        dir = fs::temp_directory_path()
            / ("sibling_export_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

enum class Product { Velkor, Tessaryn };

// Lets one test body run against either exporter; both take the same arguments.
bool Export(Product p, dadoModelo& m, CDados_Ameldo& d, const fs::path& path, const Mapping& mapping,
    SiblingExportError* error = nullptr, const sheetio::WriteOptions& write = {})
{
    return p == Product::Velkor ? ExportVelkorModel(m, d, path, mapping, error, write)
                                : ExportTessarynModel(m, d, path, mapping, error, write);
}

// The offsets where two files differ.
std::vector<std::size_t> ExportDifferences(const Bytes& a, const Bytes& b)
{
    std::vector<std::size_t> out;
    // Runs to the longer length, so bytes that one file has and the other lacks count as
    // differences.
    for (std::size_t k = 0; k < std::max(a.size(), b.size()); ++k)
        if (k >= a.size() || k >= b.size() || a[k] != b[k])
            out.push_back(k);
    return out;
}

// Every difference lies in one of the [begin, end) ranges and every range
// holds one.
void ExpectDifferencesExactly(const Bytes& a, const Bytes& b, const std::vector<std::pair<std::size_t, std::size_t>>& ranges)
{
    // Collects the ranges that saw a change. One changed byte is enough for a range: an int going
    // from 0 to 100 alters a single byte of its four.
    std::set<std::size_t> touched;
    for (const std::size_t k : ExportDifferences(a, b)) {
        bool inside = false;
        for (std::size_t r = 0; r < ranges.size(); ++r)
            if (k >= ranges[r].first && k < ranges[r].second) {
                inside = true;
                touched.insert(r);
            }
        EXPECT_TRUE(inside) << "unexpected change at byte " << k;
    }
    // The second half of the check: a range with no change means the field expected to move did
    // not.
    for (std::size_t r = 0; r < ranges.size(); ++r)
        EXPECT_TRUE(touched.count(r)) << "no change in [" << ranges[r].first << ", " << ranges[r].second << ")";
}

// `nvNum` numeric variables (the first the dependent), `ne` equations with
// transformation code 1, three rows, one row to evaluate; zero results.
void FillWideModel(dadoModelo& m, CDados_Ameldo& d, int nvNum, int ne, bool calculated)
{
    // Both counts of variables are nvNum, so the model has no text variable at all. The mappings
    // passed with it still name texts 0 and 1, which the export has to accept.
    m.Initialize(nvNum, nvNum, 3, 1, ne);
    // Needed before the loop, which writes straight into the data set's three rows.
    d.SetModelo(&m, true, true);
    for (int k = 0; k < nvNum; ++k) {
        m.m_Variaveis.Tipo[k] = 1;
        m.m_Variaveis.Nome[std::size_t(k)] = L"V" + std::to_wstring(k);
        // Gives positive values that differ by row and by variable; row 2 of variable 3 holds 6.
        for (int i = 0; i < 3; ++i)
            d.m_Linhas[std::size_t(i)]->m_Valores[k] = 1.0 + i + k;
    }
    m.m_RL.VarDep = 0;
    m.m_RL.Calculado = calculated ? 1 : 0;
    m.m_RL.EQ.setConstant(1);
    m.m_RL.grau.setConstant(1.0);
}

// ---------------------------------------------------------------- Velkor

TEST_F(ExportDir, VelkorHouseModelFieldsAtLiteralOffsets)
{
    dadoModelo m;
    CDados_Ameldo d;
    FillHouseModel(m, d);
    // Values picked to tell truncation from the alternatives: rounding would turn 68.9 into 69 and
    // rounding down would turn -0.5 into -1. The file must hold 68 and 0.
    m.m_RL.Normalidade(0, 0) = 68.9;
    m.m_RL.Normalidade(1, 0) = -0.5;
    const fs::path path = dir / "casas.vkr";
    SiblingExportError error;
    ASSERT_TRUE(ExportVelkorModel(m, d, path, kTwoTexts, &error)) << error.reason;
    const Bytes f = sibling_fixtures::ReadBytes(path);
    // 353,072 + 4 * 2,056 + 1,264 = 362,560 bytes. Checked before any field, since the offsets of
    // the rows depend on it.
    ASSERT_EQ(f.size(), kVkrHeader + 4 * kVkrRow + 1 * kVkrProj);

    // Fixed texts and values.
    EXPECT_EQ(ExportField(f, 0, 12), Padded("Velkor 1.92", 12));
    EXPECT_EQ(ExportField(f, 12, 6), Padded("09664", 6));
    EXPECT_EQ(ExportField(f, 664, 101), Padded("Velkor Windows 1.92", 101));
    // E3 is ã in Windows-1252, a single byte in the file. The escape ends there because the o that
    // follows is not a hexadecimal digit.
    EXPECT_EQ(ExportField(f, 765, 101), Padded("Regress\xE3o Linear e Redes Neurais", 101));
    // Pairs of offset and expected int. The entry at 27912 + 8 belongs to the third variable, at
    // four bytes per variable.
    for (const auto& [at, value] : std::vector<std::pair<std::size_t, std::int32_t>>{{1068, 1700}, {1072, 1440},
             {1076, 1700}, {1080, 1440}, {27880, 2552}, {27884, 1985}, {27888, 1134}, {27900, 1985}, {28080, 2552},
             {28096, 1134}, {27720, 1134}, {27912 + 8, 1134}, {275088, 0}, {275104, 2}, {275112, 300}, {275120, 1}})
        EXPECT_EQ(ExportInt(f, at), value) << "at " << at;
    EXPECT_EQ(ExportDouble(f, 275128), 0.001);
    EXPECT_EQ(ExportDouble(f, 275144), 0.01);
    EXPECT_EQ(ExportByte(f, 1092), 1);
    EXPECT_EQ(ExportByte(f, 1093), 1);
    EXPECT_EQ(ExportByte(f, 1094), 0);

    // Identification: the typology one less, the whole 12-character password.
    EXPECT_EQ(ExportField(f, 20, 81), Padded("Casas do centro", 81));
    EXPECT_EQ(ExportInt(f, 364), 4);
    EXPECT_EQ(ExportField(f, 1096, 12), "Abcdef123456");
    // The password fills bytes 1096 to 1107 completely; this next byte lies outside the field and
    // must stay zero.
    EXPECT_EQ(ExportByte(f, 1108), 0);
    EXPECT_EQ(ExportByte(f, 1109), 1);
    EXPECT_EQ(ExportInt(f, 1112), 2);

    // Counts; NdConsid recounted from the flags, in the file and the model.
    EXPECT_EQ(ExportInt(f, 44108), 3);
    EXPECT_EQ(ExportInt(f, 44112), 1);
    EXPECT_EQ(ExportInt(f, 44116), 3);
    EXPECT_EQ(ExportInt(f, 44120), 4);
    EXPECT_EQ(ExportInt(f, 44124), 3);
    // One of the four rows is flagged as not considered, which leaves 3. The export writes its
    // recount back into the caller's model, not just into the file.
    EXPECT_EQ(m.m_RL.NdConsid, 3);
    EXPECT_EQ(ExportInt(f, 44128), 1);
    EXPECT_EQ(ExportInt(f, 44132), 0); // Preco, the first numeric variable
    EXPECT_EQ(ExportInt(f, 27904), -1); // no link
    EXPECT_EQ(ExportInt(f, 28104), 1);

    // Variables: names, classes (2 -> 3, 3 -> 4, 7 -> 5), codes by enabled
    // position, results by coefficient row (intercept row 2 for Preco).
    EXPECT_EQ(ExportField(f, 1120, 31), Padded("Preco", 31));
    EXPECT_EQ(ExportField(f, 1120 + 31, 31), Padded("Area", 31));
    EXPECT_EQ(ExportInt(f, 27240), 3);
    EXPECT_EQ(ExportInt(f, 27244), 4);
    EXPECT_EQ(ExportInt(f, 27248), 5);
    // Indexed by file variable (Preco, Area, Idade), then equation. The 3s stand where a logarithm
    // is used: Preco in equation 1 and Area in equation 2; the other variables enter as they are,
    // with code 1.
    const int codes[3][3] = {{1, 3, 1}, {1, 1, 3}, {1, 1, 1}};
    const double b[3][3] = {{60.0, 4.4, 90.0}, {4.0, 0.01, 0.5}, {-2.0, -0.02, 1.5}};
    // The model's coefficient rows are Area, Idade and then the intercept, while the file puts
    // Preco first. File variable 0 thus reads row 2, and its t value in equation 1 is 10 * 2 + 1 +
    // 0.5 = 21.5.
    const int row[3] = {2, 0, 1};
    const double growth[3][3] = {{0.0, 0.0, 0.0}, {25.0, -12.5, 6.25}, {-25.0, 12.5, -6.25}};
    for (std::size_t j = 0; j < 3; ++j)
        for (std::size_t e = 0; e < 3; ++e) {
            SCOPED_TRACE("variable " + std::to_string(j) + ", equation " + std::to_string(e));
            // A variable's codes take 400 bytes and its doubles 800, so variable 2, equation 1 has
            // its code at 28108 + 800 + 4 = 28912.
            EXPECT_EQ(ExportInt(f, 28108 + 400 * j + 4 * e), codes[j][e]);
            EXPECT_EQ(ExportDouble(f, 77904 + 800 * j + 8 * e), b[j][e]);
            EXPECT_EQ(ExportDouble(f, 45904 + 800 * j + 8 * e), 10.0 * row[j] + double(e) + 0.5);
            EXPECT_EQ(ExportDouble(f, 145104 + 800 * j + 8 * e), 90.0 + row[j] + 0.125 * double(e));
            EXPECT_EQ(ExportDouble(f, 178704 + 800 * j + 8 * e), growth[j][e]);
        }

    // Per equation; normality truncated toward zero.
    EXPECT_EQ(ExportInt(f, 44296), 68);
    EXPECT_EQ(ExportInt(f, 44296 + 400), 0);
    EXPECT_EQ(ExportInt(f, 44296 + 800 + 8), 82);
    EXPECT_EQ(ExportInt(f, 45496 + 8), 2);
    EXPECT_EQ(ExportDouble(f, 109904 + 8), 0.91);
    EXPECT_EQ(ExportDouble(f, 143504 + 16), 3.5);
    EXPECT_EQ(ExportDouble(f, 177104 + 16), 42.0);
    // No Durbin-Watson test: -1 and -1.0 in the last variable's selected entry.
    EXPECT_EQ(ExportInt(f, 45896), -1);
    // Variable index 2, equation index 1: byte 113,112. The hazard cases below use this same
    // position.
    EXPECT_EQ(ExportDouble(f, 111504 + 800 * 2 + 8 * 1), -1.0);

    // Residuals worked out by hand, y - (b1 Area + b2 Idade + b0):
    //   equation 0 (all x): 100 - (40 - 4 + 60), 150 - (80 - 10 + 60), 130 - (60 - 6 + 60)
    //   equation 1 (ln Preco): ln 100 - (0.1 - 0.04 + 4.4), ln 150 - (0.2 - 0.1 + 4.4), ln 130 - (0.15 - 0.06 + 4.4)
    //   equation 2 (ln Area): 100 - (0.5 ln 10 + 3 + 90), 150 - (0.5 ln 20 + 7.5 + 90), 130 - (0.5 ln 15 + 4.5 + 90)
    const double expected[4][3] = {
        {4.0, std::log(100.0) - 4.46, 7.0 - 0.5 * std::log(10.0)},
        {20.0, std::log(150.0) - 4.5, 52.5 - 0.5 * std::log(20.0)},
        {0.0, 0.0, 0.0},
        {16.0, std::log(130.0) - 4.49, 35.5 - 0.5 * std::log(15.0)},
    };
    const char* addresses[4][2] = {{"Rua A", "Centro"}, {"Rua B", "Norte"}, {"Rua C", "Sul"}, {"Rua D", "Leste"}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const std::size_t r = kVkrHeader + i * kVkrRow;
        // A tolerance is needed because the logarithms and sums here may round differently from
        // the exporter's. The third row is not considered, so its residuals are expected as plain
        // zeros.
        for (std::size_t e = 0; e < 3; ++e)
            EXPECT_NEAR(ExportDouble(f, r + 320 + 8 * e), expected[i][e], 1e-12);
        // The mapping sends text variable 0 to the first field and 1 to the second. Its third
        // entry is -1, so the third field stays blank.
        EXPECT_EQ(ExportField(f, r + 1120, 51), Padded(addresses[i][0], 51));
        EXPECT_EQ(ExportField(f, r + 1171, 51), Padded(addresses[i][1], 51));
        EXPECT_EQ(ExportField(f, r + 1222, 31), std::string(31, '\0'));
        EXPECT_EQ(ExportByte(f, r + 1346), i == 2 ? 1 : 0);
        // The colours of the third and last numeric variable, 2 * 4 bytes into the array: white
        // background, black text.
        EXPECT_EQ(ExportInt(f, r + 1452 + 8), 0xFFFFFF);
        EXPECT_EQ(ExportInt(f, r + 1612 + 8), 0x000000);
        EXPECT_EQ(ExportInt(f, r + 1452 + 12), 0); // past NvNum
    }
    EXPECT_EQ(ExportDouble(f, kVkrHeader + 8), 10.0);

    const std::size_t p = kVkrHeader + 4 * kVkrRow;
    // Slots 0 to 2 are Preco (not given, so 0), Area and Idade. Three more slots follow the
    // variables and hold 0, but they are coloured like the others, which is why the loop goes to 6
    // and the slot after it, at 24 bytes, has no colour.
    const double projValues[6] = {0.0, 12.0, 4.0, 0.0, 0.0, 0.0};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(ExportDouble(f, p + 8 * k), projValues[k]);
        EXPECT_EQ(ExportInt(f, p + 616 + 4 * k), 0xFFFFFF);
        EXPECT_EQ(ExportInt(f, p + 788 + 4 * k), 0);
    }
    EXPECT_EQ(ExportInt(f, p + 616 + 24), 0);
    EXPECT_EQ(ExportField(f, p + 344, 51), Padded("Rua P", 51));
    EXPECT_EQ(ExportField(f, p + 395, 51), Padded("Oeste", 51));
}

TEST_F(ExportDir, VelkorHazards)
{
    const fs::path path = dir / "m.vkr";
    {
        SCOPED_TRACE("NvNum 40, Ne 100, NeSelec 99: the entry lands before DesvioRegressao[0]");
        dadoModelo m;
        CDados_Ameldo d;
        FillWideModel(m, d, 40, 100, true);
        // Equations count from 0, so this is the last of the 100.
        m.m_RL.NeSelec = 99;
        // DesvioRegressao starts at 143504, right after the last Durbin-Watson entry at 143496.
        // The 2.5 acts as a sentinel: an entry written one place too far would overwrite it.
        m.m_RL.DPReg(0, 0) = 2.5;
        m.m_RL.DW(39, 99) = 1.75;
        m.m_RL.VarDW = 39;
        ASSERT_TRUE(ExportVelkorModel(m, d, path, kTwoTexts));
        // Taken before the test counts as run, so the entry holds -1.0 even though the matrix
        // already has 1.75.
        const Bytes without = sibling_fixtures::ReadBytes(path);
        m.m_RL.CalculadoDW = true;
        ASSERT_TRUE(ExportVelkorModel(m, d, path, kTwoTexts));
        const Bytes with = sibling_fixtures::ReadBytes(path);
        EXPECT_EQ(111504 + 800 * 39 + 8 * 99, 143496);
        EXPECT_EQ(ExportDouble(with, 143496), 1.75);
        EXPECT_EQ(ExportDouble(without, 143496), -1.0);
        EXPECT_EQ(ExportDouble(with, 143504), 2.5);
        EXPECT_EQ(ExportInt(with, 45896), 39);
        // Switching the flag may move two fields, the variable's index and the one entry, and
        // nothing else in the whole file.
        ExpectDifferencesExactly(without, with, {{45896, 45900}, {143496, 143504}});
    }
    {
        SCOPED_TRACE("uncalculated, stored NeSelec 100: no Durbin-Watson entry at all");
        dadoModelo m;
        CDados_Ameldo d;
        FillWideModel(m, d, 40, 100, false);
        ASSERT_TRUE(ExportVelkorModel(m, d, path, kTwoTexts));
        const Bytes selected0 = sibling_fixtures::ReadBytes(path);
        // One past the last equation. If an entry were written for it, it would land at 111504 +
        // 39 * 800 + 100 * 8 = 143504, the first regression deviation. The stored number itself is
        // still written out as 100.
        m.m_RL.NeSelec = 100;
        ASSERT_TRUE(ExportVelkorModel(m, d, path, kTwoTexts));
        const Bytes selected100 = sibling_fixtures::ReadBytes(path);
        EXPECT_EQ(ExportInt(selected100, 44112), 100);
        // The first file writes -1.0 at [39][0]; the second writes nothing.
        ExpectDifferencesExactly(selected0, selected100, {{44112, 44116}, {142704, 142712}});
        // Covers the Durbin-Watson array and the 800 bytes of regression deviations after it, so
        // an entry that slipped over the border would show too.
        EXPECT_TRUE(std::all_of(selected100.begin() + 111504, selected100.begin() + 144304,
            [](std::byte x) { return x == std::byte{0}; }));
    }
    {
        SCOPED_TRACE("calculated, NeSelec 100: refused");
        dadoModelo m;
        CDados_Ameldo d;
        FillWideModel(m, d, 40, 100, true);
        m.m_RL.NeSelec = 100;
        // The blocks above left a file under this name; it has to go before the refusal can be
        // shown to create none.
        fs::remove(path);
        SiblingExportError error;
        EXPECT_FALSE(ExportVelkorModel(m, d, path, kTwoTexts, &error));
        EXPECT_EQ(error.kind, SiblingExportError::Kind::Refused);
        EXPECT_FALSE(fs::exists(path));
    }
    {
        SCOPED_TRACE("uncalculated with 101 equations: Ne 100");
        dadoModelo m;
        CDados_Ameldo d;
        // One equation more than the file's 100 places. With nothing calculated the export goes
        // through and writes the count as 100.
        FillWideModel(m, d, 3, 101, false);
        ASSERT_TRUE(ExportVelkorModel(m, d, path, kTwoTexts));
        EXPECT_EQ(ExportInt(sibling_fixtures::ReadBytes(path), 44108), 100);
    }

    dadoModelo base;
    CDados_Ameldo baseData;
    FillHouseModel(base, baseData);
    ASSERT_TRUE(ExportVelkorModel(base, baseData, path, kTwoTexts));
    // The unchanged house model serves as the baseline that each case below is compared with.
    const Bytes house = sibling_fixtures::ReadBytes(path);
    // One change to the house model and its effect. An empty list of ranges means that the file
    // must equal the baseline byte for byte.
    struct Case {
        const char* name;
        std::function<void(dadoModelo&, CDados_Ameldo&, Mapping&)> change;
        std::function<void(const Bytes&)> check;
        std::vector<std::pair<std::size_t, std::size_t>> moved;
    };
    const std::size_t row0 = kVkrHeader;
    const std::vector<Case> cases = {
        {"VarDW 3 with a Durbin-Watson matrix of 3 rows",
            [](dadoModelo& m, CDados_Ameldo&, Mapping&) {
                // Three rows have indexes 0 to 2, so index 3 points past the matrix. The export
                // must treat this as if no test had been run, giving the same -1 and -1.0 as the
                // baseline.
                m.m_RL.CalculadoDW = true;
                m.m_RL.VarDW = 3;
            },
            [](const Bytes& f) {
                EXPECT_EQ(ExportInt(f, 45896), -1);
                EXPECT_EQ(ExportDouble(f, 113112), -1.0);
            },
            {}},
        {"VarDW 2 (Idade) with its test run",
            [](dadoModelo& m, CDados_Ameldo&, Mapping&) {
                m.m_RL.CalculadoDW = true;
                m.m_RL.VarDW = 2;
                // Row 2 is the tested variable and column 1 the selected equation.
                m.m_RL.DW(2, 1) = 1.9;
            },
            [](const Bytes& f) {
                EXPECT_EQ(ExportInt(f, 45896), 2);
                EXPECT_EQ(ExportDouble(f, 113112), 1.9);
            },
            {{45896, 45900}, {113112, 113120}}},
        {"mapping entry 3 with two text variables",
            [](dadoModelo&, CDados_Ameldo&, Mapping& mapping) { mapping = {3, 1, -1, -1, -1, -1}; },
            [&](const Bytes& f) { EXPECT_EQ(ExportField(f, row0 + 1120, 51), std::string(51, '\0')); },
            {{row0 + 1120, row0 + 1125}, {row0 + kVkrRow + 1120, row0 + kVkrRow + 1125},
                {row0 + 2 * kVkrRow + 1120, row0 + 2 * kVkrRow + 1125},
                {row0 + 3 * kVkrRow + 1120, row0 + 3 * kVkrRow + 1125},
                {row0 + 4 * kVkrRow + 344, row0 + 4 * kVkrRow + 349}}},
        {"classifications 0 and 9",
            [](dadoModelo& m, CDados_Ameldo&, Mapping&) {
                // In the model's own order Area is variable 3 and Preco variable 1, since texts
                // stand between them. Both classes are outside the known ones and come out as 5,
                // where the baseline has 4 for Area and 3 for Preco.
                m.m_Variaveis.Classificacao[3] = 0;
                m.m_Variaveis.Classificacao[1] = 9;
            },
            [](const Bytes& f) {
                EXPECT_EQ(ExportInt(f, 27240), 5);
                EXPECT_EQ(ExportInt(f, 27244), 5);
            },
            {{27240, 27248}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case: the changes must not add up, and a successful export itself updates
        // the model.
        dadoModelo m;
        CDados_Ameldo d;
        FillHouseModel(m, d);
        Mapping mapping = kTwoTexts;
        c.change(m, d, mapping);
        ASSERT_TRUE(ExportVelkorModel(m, d, path, mapping));
        const Bytes f = sibling_fixtures::ReadBytes(path);
        c.check(f);
        if (c.moved.empty())
            EXPECT_EQ(f, house);
        else
            ExpectDifferencesExactly(house, f, c.moved);
    }
}

// Each case spoils the house model in one way that must be caught before any output is made. The
// counts are zero-based limits: the model has three equations, so a selected equation of 3 is
// already out of range.
TEST_F(ExportDir, ModelsTheFileCannotHoldAreRefusedAndNothingIsWritten)
{
    struct Case {
        const char* name;
        Product product;
        std::function<void(dadoModelo&, CDados_Ameldo&)> change;
    };
    const std::vector<Case> cases = {
        {"dependent variable disabled", Product::Velkor,
            [](dadoModelo& m, CDados_Ameldo&) {
                // Variable 1 is Preco, the dependent one. NvConsid is lowered along with the flag
                // so that the two still agree and the disabled variable is what gets refused.
                m.m_Variaveis.Habilitada[1] = 0;
                m.m_RL.NvConsid = 2;
            }},
        {"dependent variable disabled", Product::Tessaryn,
            [](dadoModelo& m, CDados_Ameldo&) {
                // Without this the Tessaryn export would refuse the stale count, as in the next
                // case, and the disabled variable would go untested.
                m.m_RL.NdConsid = 3;
                m.m_Variaveis.Habilitada[1] = 0;
                m.m_RL.NvConsid = 2;
            }},
        {"stale NdConsid", Product::Tessaryn, [](dadoModelo&, CDados_Ameldo&) {}},
        {"no dependent variable", Product::Velkor, [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.VarDep = -1; }},
        {"NeSelec beyond the equations", Product::Velkor, [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.NeSelec = 3; }},
        {"coefficients of two equations", Product::Velkor,
            [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.b.conservativeResize(3, 2); }},
        {"normality of two equations", Product::Velkor,
            [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.Normalidade.conservativeResize(3, 2); }},
        {"a row without its texts", Product::Velkor,
            [](dadoModelo&, CDados_Ameldo& d) { d.m_Linhas[3]->m_Textos.resize(1); }},
        {"a row missing", Product::Velkor, [](dadoModelo&, CDados_Ameldo& d) { d.m_Linhas.pop_back(); }},
        {"a data set of another model", Product::Velkor,
            [](dadoModelo&, CDados_Ameldo& d) { d.m_pModelo = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.product == Product::Velkor ? " (Velkor)" : " (Tessaryn)"));
        dadoModelo m;
        CDados_Ameldo d;
        FillHouseModel(m, d);
        c.change(m, d);
        // Remembered because a successful Velkor export corrects this count in the model. After a
        // refusal the model must be as it was.
        const int ndConsid = m.m_RL.NdConsid;
        const fs::path path = dir / "recusado";
        SiblingExportError error;
        EXPECT_FALSE(Export(c.product, m, d, path, kTwoTexts, &error));
        EXPECT_EQ(error.kind, SiblingExportError::Kind::Refused);
        EXPECT_FALSE(error.reason.empty());
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(m.m_RL.NdConsid, ndConsid);
        // Stricter than the check on the target: a leftover temporary file under another name
        // would fail here.
        EXPECT_TRUE(fs::is_empty(dir));
    }
}

// ---------------------------------------------------------------- round trip

struct RoundTrip {
    Bytes first;
    Bytes second;
};

// Export, parse, check, convert into a second model, then export that one. It uses EXPECT
// throughout, since ASSERT does not compile in a function that returns a value. If the import
// check fails it returns early with second empty, and the callers' comparison of the two files
// then fails as well.
RoundTrip ExportImportExport(dadoModelo& m, CDados_Ameldo& d, dadoModelo& back, CDados_Ameldo& backData,
    const fs::path& dir)
{
    RoundTrip r;
    SiblingExportError error;
    EXPECT_TRUE(ExportVelkorModel(m, d, dir / "e1.vkr", kTwoTexts, &error)) << error.reason;
    r.first = sibling_fixtures::ReadBytes(dir / "e1.vkr");
    const VelkorFileContent file = ParseVelkorFile(r.first);
    EXPECT_TRUE(file.Ok());
    // Must pass before the conversion below, which is not attempted on a file the check rejects.
    const SiblingImportCheck check = CheckVelkorImport(file);
    EXPECT_TRUE(check.ok) << check.reason;
    if (!check.ok)
        return r;
    ConvertVelkorModel(file, back, backData);
    EXPECT_TRUE(ExportVelkorModel(back, backData, dir / "e2.vkr", kFiveTexts, &error)) << error.reason;
    r.second = sibling_fixtures::ReadBytes(dir / "e2.vkr");
    return r;
}

// M and M' field by field: M' holds five text variables where M holds two,
// so numeric variable v of M is v' of M'.
void ExpectSameModel(const dadoModelo& m, const CDados_Ameldo& d, const dadoModelo& b, const CDados_Ameldo& bd)
{
    const dadoRL& r = m.m_RL;
    const dadoRL& s = b.m_RL;
    EXPECT_EQ(b.m_Ident.m_Nome, m.m_Ident.m_Nome);
    EXPECT_EQ(b.m_Ident.m_Autor, m.m_Ident.m_Autor);
    EXPECT_EQ(b.m_Ident.m_Descricao, m.m_Ident.m_Descricao);
    EXPECT_EQ(b.m_Ident.m_DataCriacao, m.m_Ident.m_DataCriacao);
    EXPECT_EQ(b.m_Ident.m_Tipologia, m.m_Ident.m_Tipologia);
    EXPECT_EQ(b.m_Senha.m_bProtegido, m.m_Senha.m_bProtegido);
    EXPECT_EQ(b.m_Senha.m_Texto, m.m_Senha.m_Texto);
    EXPECT_EQ(b.m_Senha.m_Tipo, m.m_Senha.m_Tipo);
    for (const auto& [mine, theirs] : std::vector<std::pair<int, int>>{{r.Nd, s.Nd}, {r.NdConsid, s.NdConsid},
             {r.NvNum, s.NvNum}, {r.NvConsid, s.NvConsid}, {r.Ne, s.Ne}, {r.NeSelec, s.NeSelec},
             {r.NdProj, s.NdProj}, {r.Calculado, s.Calculado}})
        EXPECT_EQ(theirs, mine);
    // The comparisons below rest on this number, so a different one ends the helper.
    ASSERT_EQ(s.Nv - s.NvNum, 5);
    const int shift = 5 - (r.Nv - r.NvNum);
    // Translates an index by way of the variable's position among the numeric ones, which is the
    // same in both models although the overall index is not.
    auto counterpart = [&](int v) { return b.GetNumericVarIndex(m.GetNumericVarPos(v)); };
    EXPECT_EQ(s.VarDep, counterpart(r.VarDep));
    const int link = m.m_Variaveis.VarVinculada[r.VarDep];
    // A link is an index too and needs the same translation, except for the negative value that
    // means no link.
    EXPECT_EQ(b.m_Variaveis.VarVinculada[s.VarDep], link < 0 ? -1 : counterpart(link));
    EXPECT_EQ(b.m_Variaveis.Unitario[s.VarDep], m.m_Variaveis.Unitario[r.VarDep]);
    for (int v = 0; v < r.Nv; ++v) {
        // Type 2 marks a text variable, which has no numeric counterpart.
        if (m.m_Variaveis.Tipo[v] == 2)
            continue;
        const int w = counterpart(v);
        SCOPED_TRACE("variable " + std::to_string(v));
        EXPECT_GE(w, v + shift - 1);
        EXPECT_EQ(b.m_Variaveis.Nome[std::size_t(w)], m.m_Variaveis.Nome[std::size_t(v)]);
        EXPECT_EQ(b.m_Variaveis.Descricao[std::size_t(w)], m.m_Variaveis.Descricao[std::size_t(v)]);
        EXPECT_EQ(b.m_Variaveis.Habilitada[w], m.m_Variaveis.Habilitada[v]);
        EXPECT_EQ(b.m_Variaveis.Crescimento[w], m.m_Variaveis.Crescimento[v]);
        EXPECT_EQ(b.m_Variaveis.Decimais[w], m.m_Variaveis.Decimais[v]);
        EXPECT_EQ(b.m_Variaveis.Continua[w], m.m_Variaveis.Continua[v]);
        EXPECT_EQ(b.m_Variaveis.Classificacao[w], m.m_Variaveis.Classificacao[v]);
    }
    // The matrices may be allocated larger in one model than in the other, and Eigen compares
    // equal shapes only. So just the corner in use is compared: considered variables by equations.
    const Eigen::Index nvc = r.NvConsid;
    EXPECT_EQ(s.EQ.topLeftCorner(nvc, r.Ne), r.EQ.topLeftCorner(nvc, r.Ne));
    // Pointers let the loop go over pairs of matrices without copying them.
    for (const auto& [mine, theirs] : std::vector<std::pair<const Eigen::MatrixXd*, const Eigen::MatrixXd*>>{
             {&r.b, &s.b}, {&r.t, &s.t}, {&r.stdt, &s.stdt}, {&r.crescEst, &s.crescEst}})
        EXPECT_EQ(theirs->topLeftCorner(nvc, r.Ne), mine->topLeftCorner(nvc, r.Ne));
    EXPECT_EQ(s.Normalidade.topLeftCorner(3, r.Ne), r.Normalidade.topLeftCorner(3, r.Ne));
    for (const auto& [mine, theirs] : std::vector<std::pair<const Eigen::MatrixXd*, const Eigen::MatrixXd*>>{
             {&r.CorrReg, &s.CorrReg}, {&r.CorrEst, &s.CorrEst}, {&r.DPReg, &s.DPReg}, {&r.DPEst, &s.DPEst},
             {&r.FCalc, &s.FCalc}, {&r.ProbF, &s.ProbF}})
        EXPECT_EQ(theirs->topRows(r.Ne), mine->topRows(r.Ne));
    EXPECT_EQ(s.nOutliers.head(r.Ne), r.nOutliers.head(r.Ne));
    for (std::size_t i = 0; i < d.m_Linhas.size(); ++i) {
        // Limited to the numeric variables' values, for the same reason of differing lengths. The
        // texts compared are the two that the first model has.
        EXPECT_EQ(bd.m_Linhas[i]->m_Valores.head(r.NvNum), d.m_Linhas[i]->m_Valores.head(r.NvNum));
        EXPECT_EQ(bd.m_Linhas[i]->m_Textos[0], d.m_Linhas[i]->m_Textos[0]);
        EXPECT_EQ(bd.m_Linhas[i]->m_Textos[1], d.m_Linhas[i]->m_Textos[1]);
        EXPECT_EQ(bd.m_Linhas[i]->m_bNaoConsiderado, d.m_Linhas[i]->m_bNaoConsiderado);
    }
    for (std::size_t i = 0; i < d.m_LinhasProj.size(); ++i)
        EXPECT_EQ(bd.m_LinhasProj[i]->m_Valores.head(r.NvNum), d.m_LinhasProj[i]->m_Valores.head(r.NvNum));
}

TEST_F(ExportDir, VelkorExportImportExportIsByteForByte)
{
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "linked" : "no link");
        // Declared inside the loop so that the second pass does not import into a model already
        // filled by the first.
        dadoModelo m, back;
        CDados_Ameldo d, backData;
        FillRoundTripModel(m, d, linked);
        const RoundTrip r = ExportImportExport(m, d, back, backData, dir);
        ASSERT_EQ(r.first.size(), kVkrHeader + 4 * kVkrRow + 2 * kVkrProj);
        // Failing offsets are printed, which leads straight to the field that did not survive the
        // import.
        EXPECT_EQ(ExportDifferences(r.first, r.second), std::vector<std::size_t>{});
        ExpectSameModel(m, d, back, backData);
        // The dependent variable Preco is the second file variable; its link
        // Area the first.
        EXPECT_EQ(ExportInt(r.first, 44132), 1);
        // The file's index of Area, counted from 0 among the numeric variables, or -1 without a
        // link.
        EXPECT_EQ(ExportInt(r.first, 27904), linked ? 0 : -1);
        EXPECT_EQ(ExportInt(r.first, 27908), 1);
    }
}

TEST_F(ExportDir, VelkorRoundTripDiffersOnlyInWhatTheImportDoesNotRead)
{
    dadoModelo m, back;
    CDados_Ameldo d, backData;
    FillRoundTripModel(m, d, true);
    // From here to the marked row, five values are set that the file carries but the import drops.
    // The second export then writes its own defaults for them.
    m.m_RL.CalculadoDW = true;
    m.m_RL.VarDW = 2; // enabled position of Idade, file variable 3
    m.m_RL.DW(2, 1) = 1.9;
    m.m_RL.NdValid = 3;
    m.m_Opcoes.MQ_MV = false;
    d.m_Linhas[2]->m_bMarcado = true;
    const RoundTrip r = ExportImportExport(m, d, back, backData, dir);
    // The model counts the tested variable among the enabled ones, the file among all numeric
    // ones. Position 2 becoming 3 shows that a disabled variable before it was stepped over.
    EXPECT_EQ(ExportInt(r.first, 45896), 3);
    const std::size_t entry = 111504 + 800 * 3 + 8 * 1;
    EXPECT_EQ(ExportDouble(r.first, entry), 1.9);
    EXPECT_EQ(ExportInt(r.first, 211056), 3);
    EXPECT_EQ(ExportByte(r.first, 274766), 0);
    const std::size_t marked = kVkrHeader + 2 * kVkrRow + 1892;
    EXPECT_EQ(ExportInt(r.first, marked), 1);
    // One range per value set above. It fails if another field is lost, and also if the import
    // starts to read one of these five, in which case its range has to be removed.
    ExpectDifferencesExactly(r.first, r.second,
        {{45896, 45900}, {entry, entry + 8}, {211056, 211060}, {274766, 274767}, {marked, marked + 4}});
}

// ---------------------------------------------------------------- Tessaryn

TEST_F(ExportDir, TessarynHouseModelFieldsAtLiteralOffsets)
{
    dadoModelo m;
    CDados_Ameldo d;
    FillHouseModel(m, d);
    // The Tessaryn export does not recount: the stored number must already match the three
    // considered rows or the model is refused.
    m.m_RL.NdConsid = 3;
    const fs::path path = dir / "casas.tsy";
    SiblingExportError error;
    ASSERT_TRUE(ExportTessarynModel(m, d, path, kTwoTexts, &error)) << error.reason;
    const Bytes f = sibling_fixtures::ReadBytes(path);
    // 583,248 + 4 * 2,512 + 1,728 = 595,024 bytes.
    ASSERT_EQ(f.size(), kTsyHeader + 4 * kTsyRow + 1 * kTsyProj);

    // Exactly twelve characters, so the field has no terminating zero.
    EXPECT_EQ(ExportField(f, 0, 12), "Tessaryn 155");
    // Codigo is five bytes wide in this record; the sixth byte read here is the gap after it and
    // must be zero.
    EXPECT_EQ(ExportField(f, 12, 6), Padded("09664", 6));
    EXPECT_EQ(ExportField(f, 664, 101), Padded("Tessaryn Windows 1.60", 101));
    EXPECT_EQ(ExportField(f, 765, 101), Padded("Sistema Tessaryn", 101));
    for (const auto& [at, value] : std::vector<std::pair<std::size_t, std::int32_t>>{{408704, 0}, {408708, 0},
             {408716, 0}, {408728, 500}, {408732, 1}, {410416, 30}, {1068, 1700}, {1072, 1440}, {41260, 2552},
             {41280, 1985}, {41540, 2552}, {41556, 1134}})
        EXPECT_EQ(ExportInt(f, at), value) << "at " << at;
    EXPECT_EQ(ExportByte(f, 408736), 1);
    EXPECT_EQ(ExportByte(f, 408737), 1);
    for (const auto& [at, value] : std::vector<std::pair<std::size_t, double>>{{409256, 0.5}, {409264, 0.0001},
             {410288, -1.0}, {410296, 1.0}, {410424, -1.0}, {410432, 0.0}, {410440, 0.0}})
        EXPECT_EQ(ExportDouble(f, at), value) << "at " << at;

    // Text, number, text, number, number: the numbers fill slots 0, 1, 2.
    EXPECT_EQ(ExportField(f, 1120, 31), Padded("Preco", 31));
    EXPECT_EQ(ExportField(f, 1120 + 31, 31), Padded("Area", 31));
    EXPECT_EQ(ExportField(f, 1120 + 62, 31), Padded("Idade", 31));
    EXPECT_EQ(ExportInt(f, 40300), 3);
    EXPECT_EQ(ExportInt(f, 40304), 4);
    EXPECT_EQ(ExportInt(f, 40308), 5);
    EXPECT_EQ(ExportInt(f, 41020), 1134);
    EXPECT_EQ(ExportInt(f, 41292 + 8), 1134);
    EXPECT_EQ(ExportInt(f, 364), 5); // unchanged: nothing reads it back
    EXPECT_EQ(ExportField(f, 1096, 13), std::string("Abcdef123456") + '\0');
    EXPECT_EQ(ExportByte(f, 1109), 1);
    EXPECT_EQ(ExportInt(f, 1112), 2);
    EXPECT_EQ(ExportInt(f, 41284), 0); // no link: left 0
    EXPECT_EQ(ExportInt(f, 65564), 3);
    EXPECT_EQ(ExportInt(f, 65572), 3);
    EXPECT_EQ(ExportInt(f, 65576), 4);
    EXPECT_EQ(ExportInt(f, 65580), 3);
    EXPECT_EQ(ExportInt(f, 65584), 1);
    EXPECT_EQ(ExportInt(f, 65588), 0);
    EXPECT_EQ(ExportDouble(f, 115440 + 8), 4.4);          // Preco: intercept row
    EXPECT_EQ(ExportDouble(f, 115440 + 800 + 8), 0.01);   // Area
    EXPECT_EQ(ExportDouble(f, 264240 + 800 + 8), -12.5);  // Area's growth, percent
    EXPECT_EQ(ExportInt(f, 41564 + 4), 3);                 // Preco's code in equation 1
    EXPECT_EQ(ExportInt(f, 67432), -1);
    EXPECT_EQ(ExportDouble(f, 165040 + 800 * 2 + 8), -1.0);

    // The same hand calculation as for the Velkor file, because the model is the same; what
    // differs is where the residuals start, 480 bytes into a row.
    const double expected[4][3] = {
        {4.0, std::log(100.0) - 4.46, 7.0 - 0.5 * std::log(10.0)},
        {20.0, std::log(150.0) - 4.5, 52.5 - 0.5 * std::log(20.0)},
        {0.0, 0.0, 0.0},
        {16.0, std::log(130.0) - 4.49, 35.5 - 0.5 * std::log(15.0)},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const std::size_t r = kTsyHeader + i * kTsyRow;
        for (std::size_t e = 0; e < 3; ++e)
            EXPECT_NEAR(ExportDouble(f, r + 480 + 8 * e), expected[i][e], 1e-12);
        for (std::size_t slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(ExportInt(f, r + 1852 + 4 * slot), 0x000000);
            EXPECT_EQ(ExportInt(f, r + 1612 + 4 * slot), 0xFFFFFF);
        }
        // The fourth slot has no variable and therefore no colour.
        EXPECT_EQ(ExportInt(f, r + 1612 + 12), 0);
        EXPECT_EQ(ExportByte(f, r + 1506), i == 2 ? 1 : 0);
    }
    EXPECT_EQ(ExportField(f, kTsyHeader + 1280, 51), Padded("Rua A", 51));
    EXPECT_EQ(ExportField(f, kTsyHeader + 1331, 51), Padded("Centro", 51));
    const std::size_t p = kTsyHeader + 4 * kTsyRow;
    EXPECT_EQ(ExportDouble(f, p + 8), 12.0);
    EXPECT_EQ(ExportField(f, p + 504, 51), Padded("Rua P", 51));
    // Three variables plus three extra slots are coloured, as in Velkor: byte 20 is the sixth
    // slot, and byte 24 below is the first one left at zero.
    EXPECT_EQ(ExportInt(f, p + 776 + 20), 0xFFFFFF);
    EXPECT_EQ(ExportInt(f, p + 1028 + 20), 0);
    EXPECT_EQ(ExportInt(f, p + 776 + 24), 0);
}

TEST_F(ExportDir, TessarynHazards)
{
    const fs::path path = dir / "m.tsy";
    {
        SCOPED_TRACE("60 numeric variables, 100 equations, NeSelec 99");
        dadoModelo m;
        CDados_Ameldo d;
        // Sixty variables and 100 equations fill the header's arrays completely.
        FillWideModel(m, d, 60, 100, true);
        m.m_RL.NeSelec = 99;
        m.m_RL.DPReg(0, 0) = 2.5;
        // The tested variable is 10, but the value is written in the row of the last variable, 59.
        // The choice of two different numbers keeps the source row and the target row from being
        // confused.
        m.m_RL.DW(10, 99) = 1.75;
        m.m_RL.VarDW = 10;
        ASSERT_TRUE(ExportTessarynModel(m, d, path, kTwoTexts));
        const Bytes without = sibling_fixtures::ReadBytes(path);
        m.m_RL.CalculadoDW = true;
        ASSERT_TRUE(ExportTessarynModel(m, d, path, kTwoTexts));
        const Bytes with = sibling_fixtures::ReadBytes(path);
        ASSERT_EQ(with.size(), kTsyHeader + 3 * kTsyRow + kTsyProj);
        EXPECT_EQ(ExportInt(with, 65572), 60);
        const std::size_t entry = 165040 + 800 * 59 + 8 * 99;
        // The last place of the array; the next eight bytes, at 213040, are the first regression
        // deviation, set to 2.5 above as a sentinel.
        EXPECT_EQ(entry, 213032u);
        EXPECT_EQ(ExportDouble(with, entry), 1.75);
        EXPECT_EQ(ExportDouble(with, 213040), 2.5);
        EXPECT_EQ(ExportInt(with, 67432), 10);
        ExpectDifferencesExactly(without, with, {{67432, 67436}, {entry, entry + 8}});
    }
    {
        SCOPED_TRACE("Durbin-Watson variable 41");
        dadoModelo m;
        CDados_Ameldo d;
        // With 45 variables the matrix does have a row 41, so what follows is not caused by an
        // index beyond the matrix.
        FillWideModel(m, d, 45, 2, true);
        m.m_RL.CalculadoDW = true;
        m.m_RL.DW(41, 0) = 1.75;
        m.m_RL.VarDW = 41;
        ASSERT_TRUE(ExportTessarynModel(m, d, path, kTwoTexts));
        const Bytes f = sibling_fixtures::ReadBytes(path);
        // Index 41 is written as if no test had been run, while 40, tried next on the same model,
        // is kept with its value. The entry is in the row of the last variable, 44, both times.
        EXPECT_EQ(ExportInt(f, 67432), -1);
        EXPECT_EQ(ExportDouble(f, 165040 + 800 * 44), -1.0);
        m.m_RL.VarDW = 40;
        m.m_RL.DW(40, 0) = 1.5;
        ASSERT_TRUE(ExportTessarynModel(m, d, path, kTwoTexts));
        const Bytes g = sibling_fixtures::ReadBytes(path);
        EXPECT_EQ(ExportInt(g, 67432), 40);
        EXPECT_EQ(ExportDouble(g, 165040 + 800 * 44), 1.5);
    }
    {
        SCOPED_TRACE("61 numeric variables");
        dadoModelo m;
        CDados_Ameldo d;
        // One more variable than the 60 slots of the header. Nothing is calculated, and still the
        // model is refused.
        FillWideModel(m, d, 61, 2, false);
        fs::remove(path);
        SiblingExportError error;
        EXPECT_FALSE(ExportTessarynModel(m, d, path, kTwoTexts, &error));
        EXPECT_EQ(error.kind, SiblingExportError::Kind::Refused);
        EXPECT_FALSE(fs::exists(path));
    }
}

// ---------------------------------------------------------------- failures

TEST_F(ExportDir, AFailedWriteLeavesNoFileAndKeepsThePreviousOne)
{
    // Two exporters, three stages and two targets make twelve failing exports. The stages lie
    // before the content is written, after the temporary file is complete and just before it takes
    // the target's name.
    for (const Product product : {Product::Velkor, Product::Tessaryn}) {
        for (const sheetio::WriteStage stage :
            {sheetio::WriteStage::BeforeEmit, sheetio::WriteStage::AfterTempComplete, sheetio::WriteStage::BeforeRename}) {
            SCOPED_TRACE((product == Product::Velkor ? "Velkor, stage " : "Tessaryn, stage ")
                + std::to_string(int(stage)));
            sheetio::WriteOptions failing;
            // Throws at the chosen stage and lets the others pass, so the export has really got
            // that far when it fails.
            failing.stageHook = [stage](sheetio::WriteStage s) {
                if (s == stage)
                    throw std::runtime_error("disco cheio");
            };
            const fs::path fresh = dir / "novo";
            const fs::path existing = dir / "antigo";
            const Bytes previous{std::byte{1}, std::byte{2}, std::byte{3}};
            // Written anew in each pass, because the end of the pass removes it.
            sibling_fixtures::WriteBytes(existing, previous);
            for (const fs::path& target : {fresh, existing}) {
                dadoModelo m;
                CDados_Ameldo d;
                FillHouseModel(m, d);
                // Keeps the Tessaryn export from refusing the model, which would end it before the
                // write stage under test.
                m.m_RL.NdConsid = 3;
                SiblingExportError error;
                EXPECT_FALSE(Export(product, m, d, target, kTwoTexts, &error, failing));
                EXPECT_EQ(error.kind, SiblingExportError::Kind::WriteFailed);
                EXPECT_FALSE(error.reason.empty());
            }
            EXPECT_FALSE(fs::exists(fresh));
            EXPECT_EQ(sibling_fixtures::ReadBytes(existing), previous);
            // Nothing else is left in the folder: no temporary file either.
            std::size_t entries = 0;
            for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
                ++entries;
            // The one entry is the earlier file; the failed target and any temporary file must be
            // gone.
            EXPECT_EQ(entries, 1u);
            // Leaves the folder empty for the next stage, so that the count above starts from
            // nothing.
            fs::remove(existing);
        }
    }
}

} // namespace
