// The export's frame: sheets and their order, the palette, refusals of
// models the sheets cannot read, the atomic write, the opener, and the
// workbook read back by an independent reader.
#include "ReportFrameSupport.h"
#include "ReportLayerSupport.h"

#include <functional>
#include <set>
#include <vector>

#include "core/model/RecordFields.h"

namespace exporting::test {
namespace {

// The export's first seven sheets in workbook order. The eighth is named after the model's area
// and typology, so it is appended where the list is used. Names are compared exactly: "Residuos"
// carries no accent in the workbook and has to stay so here.
const std::vector<std::string> kSheetNames{"Modelo", "Resultados", "Variáveis", "Dados",
                                           "Residuos", "Aderência", "Estimativas"};

std::vector<std::string> SheetNames(const sheetio::Workbook& wb)
{
    std::vector<std::string> names;
    for (std::size_t i = 1; i <= wb.sheetCount(); ++i)
        names.push_back(wb.sheet(i).name());
    return names;
}

using ReportExport = ReportFrameTest;

TEST_F(ReportExport, EightSheetsInOrderTheLastNamedByThePartOfTheStandard)
{
    // Part 3 needs both area 1 and typology 10: changing only the typology to 9, or only the area
    // to 2, gives part 2.
    struct Case {
        int area, typology;
        const char* last;
    };
    for (const Case& c : {Case{1, 10, "NBR 14653-3"}, Case{1, 9, "NBR 14653-2"}, Case{2, 10, "NBR 14653-2"}}) {
        SCOPED_TRACE(c.last);
        modelo.m_RL.Calculado = 0;
        modelo.m_Ident.m_AreaConcentracao = c.area;
        modelo.m_Ident.m_Tipologia = c.typology;
        const auto file = dir / "rel.xlsx";
        EXPECT_EQ(ExportToExcel(dados, file, {catalogue, {}, {}}), 1);
        std::vector<std::string> expected = kSheetNames;
        expected.push_back(c.last);
        EXPECT_EQ(SheetNames(sheetio::ReadWorkbook(file)), expected);
    }
}

TEST_F(ReportExport, WorkingValuesOfANotCalculatedModel)
{
    modelo.m_RL.Calculado = 0;
    Build();
    // Without a calculation there is no equation and no dependent variable, hence 0 for the
    // equations and -1 for both positions. The numbers of rows and of items to evaluate do not
    // depend on the fit and stay at 30 and 1.
    EXPECT_EQ(ctx->Ne, 0);
    EXPECT_EQ(ctx->NeSelec, 0);
    EXPECT_EQ(ctx->VarDep, -1);
    EXPECT_EQ(ctx->PosVarDep, -1);
    EXPECT_EQ(ctx->Nd, 30);
    EXPECT_EQ(ctx->NdProj, 1);

    modelo.m_RL.Calculado = 1;
    Build();
    EXPECT_EQ(ctx->Ne, 2);
    EXPECT_EQ(ctx->NeSelec, 1);
    // VarDep is a place among all the variables, PosVarDep one among those in the regression: with
    // V0, V2 and V4 in use, V4 has place 4 in the first and 2 in the second, both counted from 0.
    EXPECT_EQ(ctx->VarDep, 4);
    EXPECT_EQ(ctx->PosVarDep, 2);
}

TEST_F(ReportExport, PaletteHasTwentyThreeDistinctStylesInTableOrder)
{
    // The full list is compared in order, so a style added to or removed from the palette has to
    // be changed here and in the two counts of 23 below.
    const std::vector<std::string> order{
        "reportPlain",         "reportParagraph",    "reportTitle",      "reportSectionLabel",
        "reportInfoValue",     "reportTableText",    "reportCriterionText", "reportRowMark",
        "reportDataCell",      "reportOutputName",   "reportHeader",     "reportHeaderCentred",
        "reportBlockHeader",   "reportNormalityLabel", "reportValue",    "reportColumnHeader",
        "reportAnovaRow",      "reportTableTitle",   "reportLabel",      "reportOutputNumber",
        "reportNumber",        "reportPercent",      "reportInteger"};
    std::vector<std::string> names;
    for (const ReportStyleEntry& e : MainPalette())
        names.push_back(e.name);
    EXPECT_EQ(names, order);

    Build();
    std::set<ReportWorkbook::StyleRef> handles;
    std::set<sheetio::StyleId> ids;
    for (const ReportStyleEntry& e : MainPalette()) {
        // Each entry holds a pointer to the member of ctx->styles that keeps its handle. Two
        // entries that lead to the same handle make the set smaller than 23.
        const auto handle = ctx->styles.*e.handle;
        handles.insert(handle);
        // The applied style is the one the next SetCellText uses, so this has to come before the
        // write. The same cell is overwritten for each style, and its style id is read back before
        // the next one.
        ctx->book.ApplyStyle(handle);
        // Every look is its own: the workbook keeps equal looks once.
        const sheetio::Sheet& probe = ctx->book.Workbook().sheet(ctx->sheets.grading);
        ctx->book.SetCellText(ctx->sheets.grading, 1, 1, "x");
        ids.insert(probe.find(1, 1)->style);
        EXPECT_EQ(ctx->book.Workbook().style(probe.find(1, 1)->style), e.look) << e.name;
    }
    EXPECT_EQ(handles.size(), 23u);
    // Two palette entries with equal looks would share one id and leave fewer than 23.
    EXPECT_EQ(ids.size(), 23u);

    // Edges 1 top, 2 bottom, 3 left, 4 right; the criterion text sets no size.
    const sheetio::Style& criterion = Look("reportCriterionText");
    EXPECT_FALSE(criterion.top.thin);
    EXPECT_TRUE(criterion.bottom.thin && criterion.left.thin && criterion.right.thin);
    EXPECT_EQ(criterion.fontSize, 11.0);
    const sheetio::Style& normality = Look("reportNormalityLabel");
    EXPECT_TRUE(normality.top.thin && normality.bottom.thin && normality.left.thin);
    EXPECT_FALSE(normality.right.thin);
}

// Each case breaks one thing the sheets would read unchecked.
struct Refusal {
    const char* what;
    // Damages a freshly filled model or its rows in place; the rest is left as filled, so the
    // refusal can be put down to this one change.
    std::function<void(dadoModelo&, CDados_Ameldo&)> breakIt;
    // A part of the message, not all of it: the test looks for it anywhere in the text.
    const char* reason;
};

TEST_F(ReportExport, ModelsThatCannotBeReportedAreRefusedBeforeAnythingIsWritten)
{
    // Messages count from 1 where the code counts from 0: m_Linhas[3] is reported as "dado 4", and
    // NeSelec 2 as equation 3, one past the two equations of the fixture. Among the "incompletos"
    // cases, stdt and Normalidade cut to one column and CorrEst cut to one entry still cover
    // equation 0, but not the selected equation 1.
    const std::vector<Refusal> cases{
        {"a row missing", [](dadoModelo&, CDados_Ameldo& d) { d.m_Linhas.pop_back(); }, "menos linhas de dados"},
        {"no item to evaluate", [](dadoModelo&, CDados_Ameldo& d) { d.m_LinhasProj.clear(); },
         "menos itens a avaliar"},
        {"short row values", [](dadoModelo&, CDados_Ameldo& d) { d.m_Linhas[3]->m_Valores.conservativeResize(3); },
         "o dado 4 tem menos valores"},
        {"short row texts", [](dadoModelo&, CDados_Ameldo& d) { d.m_Linhas[29]->m_Textos.clear(); },
         "o dado 30 tem menos valores"},
        {"short item", [](dadoModelo&, CDados_Ameldo& d) { d.m_LinhasProj[0]->m_Textos.clear(); },
         "o item a avaliar 1"},
        {"short variable table", [](dadoModelo& m, CDados_Ameldo&) { m.m_Variaveis.Nome.pop_back(); },
         "tabela de variáveis"},
        {"NdConsid", [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.NdConsid = 29; },
         "dados utilizados (29) difere do número de dados considerados (30)"},
        {"text dependent", [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.VarDep = 1; }, "variável dependente"},
        {"disabled dependent", [](dadoModelo& m, CDados_Ameldo&) { m.m_Variaveis.Habilitada(4) = 0; },
         "variável dependente"},
        {"no dependent", [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.VarDep = -1; }, "variável dependente"},
        {"NeSelec beyond", [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.NeSelec = 2; }, "equação selecionada (3)"},
        {"NeSelec negative", [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.NeSelec = -1; }, "equação selecionada"},
        {"b short", [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.b.conservativeResize(2, 2); }, "incompletos"},
        {"stdt one column", [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.stdt.conservativeResize(4, 1); },
         "incompletos"},
        {"CorrEst one entry", [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.CorrEst.conservativeResize(1, 1); },
         "incompletos"},
        {"Normalidade one column",
         [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.Normalidade.conservativeResize(3, 1); }, "incompletos"},
        {"NvConsid wrong", [](dadoModelo& m, CDados_Ameldo&) { m.m_RL.NvConsid = 2; },
         "não correspondem às variáveis"},
        {"no considered row",
         [](dadoModelo&, CDados_Ameldo& d) {
             // The rows stay in place and only stop being considered, so this differs from a
             // missing row: 30 rows exist and none may be used.
             for (unsigned r = 0; r < 30; ++r)
                 d.DisableRow(r);
         },
         "nenhum dado é considerado"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model and new rows for each case; damage from an earlier one would otherwise
        // decide the refusal of the next.
        dadoModelo m;
        CDados_Ameldo d;
        FillReportModel(m, d);
        c.breakIt(m, d);
        const auto file = dir / "recusado.xlsx";
        int opened = 0;
        // Only ReportExportError counts as a refusal. A normal return reaches ADD_FAILURE, and an
        // exception of an unrelated type is not caught here and fails the test.
        try {
            ExportToExcel(d, file, {catalogue, [&opened](const std::filesystem::path&) { ++opened; }, {}});
            ADD_FAILURE() << "exportado";
        } catch (const ReportExportError& e) {
            const std::string message = e.what();
            // rfind with start 0 can match only at the beginning, so this asks that the message
            // start with these words.
            EXPECT_EQ(message.rfind("O modelo não pode ser exportado: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            EXPECT_NE(message.find("Recalcule a regressão ou corrija o modelo."), std::string::npos);
        }
        // Looked up after each case, since all share one path: a file written by a refused export
        // shows at the case that wrote it.
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(opened, 0);
    }
}

TEST_F(ReportExport, OpensTheFileOnceAfterItIsWrittenAndChangesNoRecordOrRow)
{
    const dadoModelo before = modelo;
    // The rows are reached through pointers, so copying the pointers would not preserve their old
    // contents; the four values compared at the end are copied out instead.
    struct RowCopy {
        Eigen::VectorXd values;
        std::vector<std::wstring> texts;
        bool out, marked;
    };
    std::vector<RowCopy> rows;
    for (const auto& l : dados.m_Linhas)
        rows.push_back({l->m_Valores, l->m_Textos, l->m_bNaoConsiderado, l->m_bMarcado});

    const auto file = dir / "relatorio.xlsx";
    std::vector<std::filesystem::path> opened;
    // Set inside the opener, because a check after the export could not tell whether the file was
    // already there when it was opened.
    bool existedWhenOpened = false;
    const int result = ExportToExcel(dados, file,
                                     {catalogue,
                                      [&](const std::filesystem::path& p) {
                                          opened.push_back(p);
                                          existedWhenOpened = std::filesystem::exists(p);
                                      },
                                      {}});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(opened, std::vector<std::filesystem::path>{file});
    EXPECT_TRUE(existedWhenOpened);

    dadoModelo copy = modelo;
    dadoModelo original = before;
    EXPECT_TRUE(recordfields::RecordsEqual(original, copy));
    // The loop below indexes rows by the size of m_Linhas, so a changed count has to stop the test
    // here.
    ASSERT_EQ(dados.m_Linhas.size(), rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const dadoLinha& l = *dados.m_Linhas[r];
        EXPECT_EQ(l.m_Valores, rows[r].values) << r;
        EXPECT_EQ(l.m_Textos, rows[r].texts) << r;
        EXPECT_EQ(l.m_bNaoConsiderado, rows[r].out) << r;
        EXPECT_EQ(l.m_bMarcado, rows[r].marked) << r;
    }
}

TEST_F(ReportExport, AFailedWriteLeavesNoFileAndOpensNothing)
{
    int opened = 0;
    auto opener = [&opened](const std::filesystem::path&) { ++opened; };

    const auto file = dir / "falha.xlsx";
    ReportWriteOptions failing;
    // The hook stops the write at the BeforeRename stage, before the file takes its final name.
    // The target path must be untouched at that point: it stays absent after the first attempt and
    // keeps its old bytes, "anterior", after the second.
    failing.write.stageHook = [](sheetio::WriteStage stage) {
        if (stage == sheetio::WriteStage::BeforeRename)
            throw sheetio::Error(sheetio::Error::Kind::WriteFailed, "falha simulada");
    };
    EXPECT_THROW(ExportToExcel(dados, file, {catalogue, opener, failing}), sheetio::Error);
    EXPECT_FALSE(std::filesystem::exists(file));

    // The previous file at the path stays as it was.
    sheetio::test::writeFileBytes(file, "anterior");
    EXPECT_THROW(ExportToExcel(dados, file, {catalogue, opener, failing}), sheetio::Error);
    EXPECT_EQ(sheetio::test::readFileBytes(file), "anterior");

    // Only the current workbook format is written.
    const auto xls = dir / "rel.xls";
    // The failing options are not passed here, so it is the .xls path and not the hook that makes
    // the export throw.
    EXPECT_THROW(ExportToExcel(dados, xls, {catalogue, opener, {}}), sheetio::Error);
    EXPECT_FALSE(std::filesystem::exists(xls));
    EXPECT_EQ(opened, 0);
    // Looks for leftovers of the three failed attempts: besides the earlier falha.xlsx and the
    // fixture's catalogue, any other file in the folder, such as a temporary one, fails here.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_TRUE(entry.path().filename() == "falha.xlsx" || entry.path().filename() == "ListaVar.dat")
            << entry.path();
}

// A width of n characters is stored as n + 0.7109375 (the five pixels of
// padding of a 7-pixel digit), as every spreadsheet program writes it.
TEST_F(ReportExport, IndependentReaderSeesTheCellsAndStyles)
{
    const auto file = dir / "relatorio.xlsx";
    ExportToExcel(dados, file, {catalogue, {}, {}});
    // All eight sheet names are checked, but contents for the first four only. The figures hang
    // together: in the variance table 73 over 2 gives 36.5, and 29 - 2 leaves 27. In Dados the 30
    // rows start at row 5, so the last is 5 + 30 - 1 = 34. NBR 14653-2 ends the list because the
    // fixture's area 2 and typology 3 are not the pair that selects part 3. A null expects nothing
    // there, as in A19 or the right edge of A25.
    const auto run = RunXlsxChecker(file, R"json({
      "sheets": ["Modelo", "Resultados", "Variáveis", "Dados", "Residuos", "Aderência", "Estimativas", "NBR 14653-2"],
      "per_sheet": {
        "Modelo": {
          "cells": {"A1": "Modelo do Ameldo", "B6": "Rural", "B7": "Gleba", "B15": 30, "B17": 3, "B18": 3,
                    "B20": "Regressão ", "D20": "Estimativa", "B21": 0.9, "B22": 0.81, "B23": 0.5,
                    "D21": 0.85, "D23": 12.5, "B25": "[ 67, 90, 95]", "A19": null},
          "attrs": {
            "A1": {"font.name": "Calibri", "font.sz": 14.0, "font.b": true, "alignment.horizontal": "center"},
            "A9": {"font.i": true, "font.sz": 11.0},
            "A15": {"font.color.rgb": "FFFFFFFF", "fill.patternType": "solid", "fill.fgColor.rgb": "FF4F81BD",
                    "alignment.horizontal": "center", "alignment.vertical": "center", "alignment.wrap_text": true,
                    "border.top.style": "thin", "border.bottom.style": "thin",
                    "border.left.style": "thin", "border.right.style": "thin",
                    "border.top.color.auto": true, "border.bottom.color.auto": true,
                    "border.left.color.auto": true, "border.right.color.auto": true},
            "A25": {"font.color.rgb": "FF3F3F76", "fill.fgColor.rgb": "FFFFCC99",
                    "border.top.style": "thin", "border.top.color.rgb": "FF7F7F7F",
                    "border.bottom.style": "thin", "border.bottom.color.rgb": "FF7F7F7F",
                    "border.left.style": "thin", "border.left.color.rgb": "FF7F7F7F",
                    "border.right.style": null},
            "B25": {"fill.fgColor.rgb": "FFB7B7B7"}
          },
          "merges": ["A1:G1", "A10:G13", "B15:C15", "B16:C16", "B17:C17", "B18:C18", "B20:C20", "D20:E20",
                     "B21:C21", "D21:E21", "B22:C22", "D22:E22", "B23:C23", "D23:E23", "B25:E25"],
          "columnAttrs": {"A": {"width": 25.7109375}, "B": {"width": 14.7109375}, "D": {"width": 10.7109375},
                          "E": {"width": 10.7109375}, "F": {"width": 5.7109375}, "G": {"width": 4.7109375},
                          "H": {"width": 5.7109375}},
          "heights": {"1": 18},
          "defaultRowHeight": 15
        },
        "Resultados": {
          "cells": {"B4": "V0", "B5": "V2", "B6": "V4", "I4": "ln(x)", "I5": "x^0,50", "I6": "ln(y)",
                    "G5": 2.2, "H5": 2.5, "B8": "Análise da Variância", "B10": "Explicada", "C10": 73,
                    "D10": 2, "E10": 36.5, "D11": 27, "E11": 1, "D12": 29},
          "attrs": {
            "C4": {"font.color.rgb": "FF3F3F3F", "font.b": false, "fill.fgColor.rgb": "FFF2F2F2",
                   "border.top.style": "thin", "border.top.color.rgb": "FF3F3F3F",
                   "border.bottom.style": "thin", "border.bottom.color.rgb": "FF3F3F3F",
                   "border.left.style": "thin", "border.left.color.rgb": "FF3F3F3F",
                   "border.right.style": "thin", "border.right.color.rgb": "FF3F3F3F",
                   "number_format": "###,###,###0.00"},
            "B4": {"font.b": true}
          },
          "merges": ["B8:F8"]
        },
        "Variáveis": {
          "cells": {"B2": "Nome", "E2": "Descrição da variável", "B4": "V0", "C4": "Numérica",
                    "D5": "Texto", "F7": "não", "F8": "sim"},
          "attrs": {
            "B4": {"border.top.color.rgb": "FF4F81BD", "border.bottom.color.rgb": "FF4F81BD",
                   "border.left.color.rgb": "FF4F81BD", "border.right.color.rgb": "FF4F81BD",
                   "alignment.vertical": "top", "alignment.wrap_text": true}
          },
          "columnAttrs": {"B": {"width": 17.7109375}, "C": {"width": 11.7109375}, "D": {"width": 14.7109375},
                          "E": {"width": 45.7109375}, "F": {"width": 16.7109375}}
        },
        "Dados": {
          "cells": {"B2": "V0", "C2": "V1", "F2": "V4", "A5": " ", "B5": 1, "C5": "Bairro 1", "F34": 300},
          "attrs": {
            "A5": {"alignment.horizontal": "center", "alignment.vertical": "center", "alignment.wrap_text": null}
          }
        }
      }})json");
    // Without openpyxl the test is skipped rather than failed; the export above has run, but its
    // contents are unchecked.
    if (!run)
        GTEST_SKIP() << "python3-openpyxl não instalado (scripts/setup o instala)";
    EXPECT_EQ(run->status, 0) << run->output;
}

}  // namespace
}  // namespace exporting::test
