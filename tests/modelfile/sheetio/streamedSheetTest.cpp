// Where users wait: worksheets are walked without building their tree. The
// walk must read what the full parser reads, cell for cell, or refuse with
// the same message; whatever it does not take goes to the parser. The
// program's own files must take the walk.
#include <zip.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "modelfile/sheetio/sheetXmlScanner.h"
#include "sheetioTestSupport.h"

namespace sheetio {
namespace {

using test::fixtureDir;
using test::TempDir;

// Options for the reference reading: with streamSheets off, the full parser reads the sheets. The
// other reading in ExpectSameReading uses the default options.
ReadOptions TreeOnly()
{
    ReadOptions options;
    options.streamSheets = false;
    return options;
}

// Both readings of one file: the same cells, or the same refusal.
void ExpectSameReading(const std::filesystem::path& file)
{
    SCOPED_TRACE(file.string());
    // Each reading ends with either its workbook or its Error set, never both. An exception of
    // another type is not caught here and fails the test.
    std::optional<Workbook> streamed, tree;
    std::optional<Error> streamedError, treeError;
    try {
        streamed = ReadWorkbook(file);
    } catch (const Error& e) {
        streamedError = e;
    }
    try {
        tree = ReadWorkbook(file, TreeOnly());
    } catch (const Error& e) {
        treeError = e;
    }
    // Must come before the branch below: once both readings are known to have ended alike, testing
    // streamed alone is enough to dereference both workbooks or both errors.
    ASSERT_EQ(streamed.has_value(), tree.has_value())
        << (streamedError ? streamedError->what() : "") << (treeError ? treeError->what() : "");
    if (streamed) {
        test::expectSameCells(*streamed, *tree);
    } else {
        EXPECT_EQ(streamedError->kind(), treeError->kind());
        EXPECT_STREQ(streamedError->what(), treeError->what());
    }
}

constexpr const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A one-sheet workbook whose sheet part is `sheetXml`, with the shared
// strings "a" and "bb".
void WriteWorkbook(const std::filesystem::path& file, const std::string& sheetXml)
{
    const std::string rel(kRel);
    // The smallest package the reader needs to find a sheet: the root relationships lead to the
    // workbook, its r:id leads through the workbook's relationships to sheet1.xml, and rId2 leads
    // to the shared strings. Only the sheet part changes from case to case.
    const std::vector<std::pair<std::string, std::string>> parts{
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             rel +
             "/officeDocument\" Target=\"xl/workbook.xml\"/>"
             "</Relationships>"},
        {"xl/workbook.xml",
         "<workbook xmlns=\"" + std::string(kMain) + "\" xmlns:r=\"" + rel +
             "\">"
             "<sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" +
             rel +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"" +
             rel +
             "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
             "</Relationships>"},
        {"xl/worksheets/sheet1.xml", sheetXml},
        {"xl/sharedStrings.xml",
         "<sst xmlns=\"" + std::string(kMain) + "\"><si><t>a</t></si><si><t>bb</t></si></sst>"},
    };
    int code = 0;
    // ZIP_TRUNCATE drops what the file held before, since the test writes every case under the
    // same name.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, text] : parts) {
        // The final 0 leaves the buffer in the caller's hands: libzip neither copies nor frees it
        // and reads it only in zip_close. So parts must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Wraps rows in a worksheet with an element before and one after sheetData, so the walk also has
// to pass those. The dimension says A1:C3 whatever the rows hold; some cases put a cell in D1,
// outside it.
std::string SheetXml(const std::string& sheetData)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"" +
           std::string(kMain) + "\"><dimension ref=\"A1:C3\"/><sheetData>" + sheetData +
           "</sheetData><pageMargins left=\"0.7\"/></worksheet>";
}

struct SheetCase {
    const char* label;
    std::string xml;
    bool walked;  // the walk takes it (else the parser reads it)
};

// Three groups. The first holds sheets the walk takes, odd but legal forms included. The second
// holds what it must hand over to the parser, such as entities, comments, CDATA and broken markup.
// The last holds sheets whose markup the walk takes but whose contents are refused, hence walked
// is true there although no workbook results.
std::vector<SheetCase> Cases()
{
    // Some cases sit on an exact edge. Shared strings count from 0, so with "a" and "bb" index 1
    // is the last and 2 is refused. Column XFD is number 16,384, the last one of the format, so
    // XFE1 lies one past it. The first 150 bytes of the cut sheet end inside the dimension's ref,
    // before sheetData opens. The NUL is joined on as a std::string of length 1, because a literal
    // would end at it.
    return {
        {"numbers, shared strings, whole and real",
         SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                  "<c r=\"C1\"><v>-2.5e-300</v></c></row>"),
         true},
        {"rows and cells without r",
         SheetXml(
             "<row><c><v>1</v></c><c t=\"s\"><v>0</v></c></row><row><c/><c><v>7</v></c></row>"),
         true},
        {"prefixed names",
         "<x:worksheet xmlns:x=\"" + std::string(kMain) +
             "\"><x:sheetData><x:row r=\"2\">"
             "<x:c r=\"B2\"><x:v>3</x:v></x:c></x:row></x:sheetData></x:worksheet>",
         true},
        {"booleans, errors, str and dates",
         SheetXml("<row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c><c r=\"B1\" t=\"e\"><v>#N/A</v></c>"
                  "<c r=\"C1\" t=\"str\"><f>A1</f><v>x_x000D_y</v></c><c r=\"D1\" "
                  "t=\"d\"><v>2026-01-02</v></c></row>"),
         true},
        {"blanks, empty values, self-closing v, whitespace",
         SheetXml("<row r=\"1\" spans=\"1:3\"><c r=\"A1\" s=\"1\"/><c r=\"B1\"><v/></c>"
                  "<c r=\"C1\" t=\"str\"><v>   </v></c><c r=\"D1\"><v> 4 </v></c></row>"),
         true},
        {"single quotes and spaced attributes",
         SheetXml("<row r = '1' ><c r='A1'  t = 's' ><v>1</v></c ></row>"), true},
        {"a second v and a second sheetData ignored",
         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v><v>2</v></c></row>"
         "</sheetData><sheetData><row r=\"2\"><c "
         "r=\"A2\"><v>9</v></c></row></sheetData></worksheet>",
         true},
        {"rows and cells out of order, one address twice",
         SheetXml("<row r=\"3\"><c r=\"C3\"><v>1</v></c><c r=\"A3\"><v>2</v></c></row>"
                  "<row r=\"1\"><c r=\"A1\"><v>3</v></c></row><row r=\"3\"><c "
                  "r=\"C3\"><v>4</v></c></row>"),
         true},
        {"cells outside rows and elements beside them",
         SheetXml("<c r=\"A1\"><v>1</v></c><row r=\"1\"><foo><c r=\"B1\"><v>2</v></c></foo>"
                  "<c r=\"C1\"><bar/><v>3</v></c></row>"),
         true},
        {"inline strings",
         SheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c></row>"), false},
        {"an entity in a value",
         SheetXml("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>a&amp;b</v></c></row>"), false},
        {"an entity in a reference", SheetXml("<row r=\"1\"><c r=\"&#65;1\"><v>1</v></c></row>"),
         false},
        {"a line break in a reference", SheetXml("<row r=\"1\"><c r=\"A1\n\"><v>1</v></c></row>"),
         false},
        {"a comment", SheetXml("<row r=\"1\"><!-- c --><c r=\"A1\"><v>1</v></c></row>"), false},
        {"CDATA", SheetXml("<row r=\"1\"><c r=\"A1\" t=\"str\"><v><![CDATA[<x>]]></v></c></row>"),
         false},
        {"a value in pieces", SheetXml("<row r=\"1\"><c r=\"A1\"><v>1<b/>2</v></c></row>"), false},
        {"a carriage return in a value",
         SheetXml("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>a\r\nb</v></c></row>"), false},
        {"a byte-order mark",
         "\xEF\xBB\xBF" + SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"), false},
        {"a root other than worksheet",
         "<chartsheet><sheetData><row><c><v>1</v></c></row></sheetData></chartsheet>", false},
        {"mismatched end tags", SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></row></c>"), false},
        {"cut short", SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>").substr(0, 150),
         false},
        {"an unquoted attribute", SheetXml("<row r=1><c r=\"A1\"><v>1</v></c></row>"), false},
        {"attributes run together", SheetXml("<row r=\"1\"><c r=\"A1\"t=\"s\"><v>1</v></c></row>"),
         false},
        {"a second root", SheetXml("") + "<worksheet/>", false},
        {"a NUL byte",
         SheetXml("<row r=\"1\"><c r=\"A1\"><v>1" + std::string(1, '\0') + "</v></c></row>"),
         false},
        // Refused alike whichever way they are read.
        {"a number cell holding abc", SheetXml("<row r=\"1\"><c r=\"A1\"><v>abc</v></c></row>"),
         true},
        {"shared string 2 of 2", SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>2</v></c></row>"),
         true},
        {"an unknown type", SheetXml("<row r=\"1\"><c r=\"A1\" t=\"q\"><v>1</v></c></row>"), true},
        {"row 0", SheetXml("<row r=\"0\"><c><v>1</v></c></row>"), true},
        {"reference XFE1", SheetXml("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"), true},
        {"a boolean 2", SheetXml("<row r=\"1\"><c r=\"A1\" t=\"b\"><v>2</v></c></row>"), true},
    };
}

TEST(StreamedSheet, ReadsWhatTheFullParserReads)
{
    TempDir dir;
    for (const SheetCase& c : Cases()) {
        SCOPED_TRACE(c.label);
        // One name serves all cases; each WriteWorkbook replaces the file of the case before.
        const auto file = dir / "caso.xlsx";
        WriteWorkbook(file, c.xml);
        const SheetXmlScanner scanner(c.xml);
        // Pins down which path is taken. ExpectSameReading alone would still pass if the walk
        // declined every sheet, since the parser would then do both readings. The callbacks drop
        // what they get because only the returned verdict counts here.
        EXPECT_EQ(scanner.scan([](auto) {}, [](const ScannedCell&) {}), c.walked);
        ExpectSameReading(file);
    }
}

TEST(StreamedSheet, CommittedFixturesReadAlike)
{
    // Either outcome passes for a fixture, as long as both readings agree on it: the same cells,
    // or an Error of the same kind and message. A file added to one of these folders is picked up
    // without a change here.
    for (const char* folder : {"foreign", "bad"})
        for (const auto& entry : std::filesystem::directory_iterator(fixtureDir() / folder))
            ExpectSameReading(entry.path());
    ExpectSameReading(std::filesystem::path(SHEETIO_TEST_DIR) / ".." / "fixtures" / "fixture.ald");
}

// Every sheet the writer produces takes the walk, numbers, texts and the
// non-finite values written as texts alike.
TEST(StreamedSheet, TheWritersSheetsAreWalked)
{
    TempDir dir;
    Workbook book;
    Sheet& a = book.addSheet("Dados");
    for (std::uint32_t r = 1; r <= 50; ++r) {
        a.setInt(r, 1, static_cast<std::int32_t>(r));
        // Most of these products are not exact in binary: 3 * 0.1 gives 0.30000000000000004. Both
        // readings must turn the written digits into the same bits.
        a.setReal(r, 2, r * 0.1);
        // Odd rows hold & and <, which XML text can carry only escaped or in CDATA, and the walk
        // declines both inside a value. A sheet that is walked therefore keeps such texts out of
        // its own values. Even rows hold nothing but two spaces, which must not be lost in only
        // one of the readings.
        a.setText(r, 3, r % 2 ? "ímpar & <par>" : "  ");
    }
    a.setReal(51, 1, std::numeric_limits<double>::quiet_NaN());
    a.setFormula(52, 1, "A1*2", 2.0);
    // A sheet without a single cell, which becomes sheet2.xml: the walk must take an empty sheet
    // as well.
    book.addSheet("Vazia");
    const auto file = dir / "escrito.xlsx";
    WriteXlsx(book, file);
    for (const char* part : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"}) {
        SCOPED_TRACE(part);
        const auto xml = test::zipPart(file, part);
        // Stops the test before *xml is dereferenced if the writer did not produce the part.
        ASSERT_TRUE(xml.has_value());
        std::size_t cells = 0;
        EXPECT_TRUE(SheetXmlScanner(*xml).scan([](auto) {}, [&](const ScannedCell&) { ++cells; }));
    }
    ExpectSameReading(file);
    // Agreement between the two readings would not show a value that both got wrong, so a few
    // cells are also checked against what was put in.
    const Workbook read = ReadWorkbook(file);
    EXPECT_EQ(read.sheet(1).readText(1, 3), "ímpar & <par>");
    // The NaN was written as a text, yet readReal must give a NaN back for it.
    EXPECT_TRUE(std::isnan(read.sheet(1).readReal(51, 1)));
    // The result stored with the formula: A1 holds 1, so A1*2 is 2.0.
    EXPECT_EQ(read.sheet(1).readReal(52, 1), 2.0);
}

}  // namespace
}  // namespace sheetio
