// Close writes xlsx only, keeps no non-finite number in the file, and a
// failed write leaves no new file and an existing one unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "ReportLayerSupport.h"
#include "sheetioTestSupport.h"

namespace exporting {
namespace {

// Only the last ending counts, so "rel.xlsx.bak" is refused although it contains .xlsx. A name
// with no ending is refused as well, and none of them may leave a file behind.
TEST(Close, RefusesEveryExtensionButXlsxBeforeWriting)
{
    sheetio::test::TempDir dir;
    for (const char* name : {"rel.xls", "rel.csv", "rel", "rel.xlsx.bak"}) {
        ReportWorkbook book;
        book.AddWorksheet("Resumo");
        try {
            book.Close(dir / name);
            // Records the failure and goes on, so the remaining names are still tried.
            ADD_FAILURE() << name << " written";
        } catch (const sheetio::Error& e) {
            EXPECT_EQ(e.kind(), sheetio::Error::Kind::InvalidArgument) << name;
            EXPECT_NE(std::string(e.what()).find("somente no formato .xlsx"), std::string::npos)
                << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    }
    // The ending is compared without regard to case, so .XLSX is accepted.
    ReportWorkbook upper;
    upper.AddWorksheet("Resumo");
    upper.Close(dir / "REL.XLSX");
    EXPECT_TRUE(std::filesystem::exists(dir / "REL.XLSX"));
}

// Makes the write fail at three points, each time for a new target and for an existing file. Both
// must come out as if Close had never been called.
TEST(Close, FailureAtEachStageKeepsThePreviousFile)
{
    using sheetio::WriteStage;
    for (WriteStage failing :
         {WriteStage::BeforeEmit, WriteStage::AfterTempComplete, WriteStage::BeforeRename}) {
        sheetio::test::TempDir dir;
        const auto fresh = dir / "novo.xlsx";
        const auto existing = dir / "antigo.xlsx";
        // Plain text rather than a workbook, so any change shows up in a simple comparison of
        // bytes.
        sheetio::test::writeFileBytes(existing, "conteúdo anterior");
        ReportWriteOptions options;
        // Throws at the chosen stage only. The exception is a plain runtime_error, yet Close must
        // report it as a sheetio::Error of kind WriteFailed.
        options.write.stageHook = [failing](WriteStage stage) {
            if (stage == failing)
                throw std::runtime_error("falha simulada");
        };
        for (const auto& target : {fresh, existing}) {
            // Built anew for each target, so the second attempt doesn't start from a book whose
            // Close has already failed.
            ReportWorkbook book = test::FeatureWorkbook();
            try {
                book.Close(target, options);
                ADD_FAILURE() << "written at stage " << static_cast<int>(failing);
            } catch (const sheetio::Error& e) {
                EXPECT_EQ(e.kind(), sheetio::Error::Kind::WriteFailed);
            }
        }
        EXPECT_FALSE(std::filesystem::exists(fresh)) << static_cast<int>(failing);
        EXPECT_EQ(sheetio::test::readFileBytes(existing), "conteúdo anterior")
            << static_cast<int>(failing);
        // Nothing but the previous file is left in the folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

// A NaN or infinity set as a cell's number is written as the formula NA(), so the file stays valid
// and the cell visibly has no value.
TEST(Close, NonFiniteNumbersNeverReachAValue)
{
    ReportWorkbook book;
    const auto s = book.AddWorksheet("Resumo");
    const auto t = book.AddWorksheet("Grau");
    book.SetCellNumber(s, 1, 1, std::nan(""));
    book.SetCellNumber(s, 1, 2, HUGE_VAL);
    book.SetCellNumber(t, 1, 1, -HUGE_VAL);
    // Here the NaN is the stored result of a formula, not a number of its own, so it reaches the
    // writer by another path.
    book.SetCellFormula(t, 1, 2, "=1/0", std::nan(""));
    sheetio::test::TempDir dir;
    const auto file = dir / "naofinitos.xlsx";
    book.Close(file);

    // The parts are numbered in the order the sheets were added: sheet1 is Resumo, sheet2 is Grau.
    for (int n = 1; n <= 2; ++n) {
        const std::string xml =
            sheetio::test::zipPart(file, "xl/worksheets/sheet" + std::to_string(n) + ".xml")
                .value();
        // Looks inside value elements only and ignores case, so "nan", "inf" and "-INF" would all
        // be caught, while the formula text NA() is not affected.
        EXPECT_FALSE(
            std::regex_search(xml, std::regex("<v>[^<]*(NAN|INF)[^<]*</v>", std::regex::icase)))
            << xml;
        EXPECT_NE(xml.find("<f>NA()</f>"), std::string::npos) << xml;
    }
    const auto run = test::RunXlsxChecker(file, R"json({
      "sheets": ["Resumo", "Grau"],
      "per_sheet": {
        "Resumo": {"cells": {"A1": "=NA()", "B1": "=NA()"}},
        "Grau": {"cells": {"A1": "=NA()"}}
      }})json");
    if (!run)
        GTEST_SKIP() << "python3-openpyxl não instalado (scripts/setup o instala)";
    EXPECT_EQ(run->status, 0) << run->output;
}

}  // namespace
}  // namespace exporting
