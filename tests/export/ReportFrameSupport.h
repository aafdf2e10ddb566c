#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "ReportModelFixture.h"
#include "export/ReportContext.h"
#include "export/ReportExport.h"
#include "export/ReportStyles.h"
#include "sheetioTestSupport.h"

namespace exporting::test {

// (row, column) of an A1 reference such as "B17".
std::pair<std::uint32_t, std::uint32_t> Cell(const std::string& a1);

// The look of a palette style by its name; fails the test for an unknown one.
const sheetio::Style& Look(const std::string& name);

// A model, a catalogue in a temporary folder and the report built from
// them in memory.
class ReportFrameTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Checks and builds the whole report in memory.
    ReportContext& Build();
    const sheetio::Sheet& Sheet(ReportWorkbook::SheetRef sheet) const;
    // The cell at a reference, or null.
    const sheetio::Cell* At(ReportWorkbook::SheetRef sheet, const std::string& a1) const;
    const sheetio::Style& StyleAt(ReportWorkbook::SheetRef sheet, const std::string& a1) const;
    std::string Text(ReportWorkbook::SheetRef sheet, const std::string& a1) const;
    double Number(ReportWorkbook::SheetRef sheet, const std::string& a1) const;

    sheetio::test::TempDir dir;
    std::filesystem::path catalogue;
    dadoModelo modelo;
    CDados_Ameldo dados;
    std::unique_ptr<ReportContext> ctx;
};

}  // namespace exporting::test
