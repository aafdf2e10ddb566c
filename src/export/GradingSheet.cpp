/*
 * Fills the grading sheet: six items with their requirements for degrees III, II and I, the points
 * the model earns, the minimum points and the compulsory items. WriteGradingSheet picks one of two
 * sets of texts, takes the degrees from GradeModel, makes the sheet's styles and sends the cells
 * row by row through Writer. The texts and percentages are only printed, so changing them does not
 * change the points. The cells, the sum formula and the merges share fixed row numbers and must
 * move together.
 */
#include "export/GradingSheet.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "core/stats/NbrGrading.h"
#include "export/ReportSheetWriters.h"
#include "core/model/dadoModelo.h"

namespace exporting {

namespace {
namespace grading_sheet {

using sheetio::Border;
using sheetio::HAlign;
using sheetio::Style;
using sheetio::VAlign;

// Colours are 0xRRGGBB. The fills carry meaning across the table: olive for degree III, yellow for
// degree II, light blue for the points obtained, orange for their sum.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGrey = 0xA5A5A5;
constexpr std::uint32_t kLightBlue = 0xC5D8F0;
constexpr std::uint32_t kOlive = 0xC2D59A;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kOrange = 0xFFC000;

// What every style of the palette shares: Calibri without a size of its own
// (the default 11 points), an explicit colour, centred vertically, wrapped.
struct Look {
    Style s;

    explicit Look(std::uint32_t colour)
    {
        s.fontName = "Calibri";
        s.fontColour = colour;
        s.vAlign = VAlign::Centre;
        s.wrap = true;
    }
    Look& Bold() { s.bold = true; return *this; }
    // Edges 1 to 4: top, bottom, left, right; thin and black.
    Look& Edges(bool top, bool bottom, bool left, bool right)
    {
        // A false flag leaves an edge as it was and does not clear it, so a second call can only
        // add lines.
        const Border line{true, kBlack};
        if (top) s.top = line;
        if (bottom) s.bottom = line;
        if (left) s.left = line;
        if (right) s.right = line;
        return *this;
    }
    Look& AllEdges() { return Edges(true, true, true, true); }
    Look& Centred() { s.hAlign = HAlign::Centre; return *this; }
    Look& Fill(std::uint32_t colour) { s.fill = colour; return *this; }
    Look& Percent() { s.numberFormat = "0%"; return *this; }
    // Lets a finished chain stand where a Style is expected. It hands out a copy, which matters
    // because the chain works on a temporary that ends with the expression.
    operator Style() const { return s; }
};

// The base of headers, item numbers and merged labels, still without edges. It returns by value
// because the chain yields a reference to a temporary, which would dangle.
Look WhiteOnGrey()
{
    return Look(kWhite).Bold().Centred().Fill(kGrey);
}

// Each entry ties a look to the member of GradingStyles that receives its handle.
// MakeGradingPalette fills the handles from this list alone, so a member without an entry here
// stays 0.
std::vector<GradingStyleEntry> BuildPalette()
{
    using G = GradingStyles;
    return {
        {"gradeHeader", &G::gradeHeader, WhiteOnGrey().AllEdges()},
        {"gradeItemNumber", &G::gradeItemNumber, WhiteOnGrey().AllEdges()},
        // No top edge: G4 above draws the line.
        {"gradeFirstPoints", &G::gradeFirstPoints,
         Look(kBlack).Edges(false, true, true, true).Centred().Fill(kLightBlue)},
        // No left edge: the item numbers' right edge is the line.
        {"gradeItemText", &G::gradeItemText, Look(kBlack).Edges(true, true, false, true)},
        {"gradeIIText", &G::gradeIIText, Look(kBlack).AllEdges().Fill(kYellow)},
        {"gradeText", &G::gradeText, Look(kBlack).AllEdges()},
        {"gradePoints", &G::gradePoints, Look(kBlack).AllEdges().Centred().Fill(kLightBlue)},
        {"gradeBlank", &G::gradeBlank, Look(kBlack)},
        // The two halves of a merged label: no line between them.
        {"gradeLabelLeft", &G::gradeLabelLeft, WhiteOnGrey().Edges(true, true, true, false)},
        {"gradeLabelRight", &G::gradeLabelRight, WhiteOnGrey().Edges(true, true, false, true)},
        {"gradeIIIPercent", &G::gradeIIIPercent, Look(kBlack).AllEdges().Centred().Fill(kOlive).Percent()},
        {"gradeMinimumPoints", &G::gradeMinimumPoints, Look(kBlack).AllEdges().Centred()},
        {"gradeSum", &G::gradeSum, Look(kBlack).AllEdges().Centred().Fill(kOrange)},
        // "0%" leaves the texts it carries as they are.
        {"gradeIIIText", &G::gradeIIIText, Look(kBlack).AllEdges().Fill(kOlive).Percent()},
        {"gradeResultLabel", &G::gradeResultLabel, Look(kBlack).AllEdges().Centred()},
        {"gradeIPercent", &G::gradeIPercent, Look(kBlack).AllEdges().Centred().Percent()},
        {"gradeIIPercent", &G::gradeIIPercent, Look(kBlack).AllEdges().Centred().Fill(kYellow).Percent()},
    };
}

// The texts that differ between the two parts of the standard, as the
// workbook has always written them (spacing and line breaks included).
struct VariantTexts {
    // Fields are named by the cell they fill. D8 and F15 have no field because both parts share
    // their wording, given in WriteGradingSheet. The constants below are filled by position, and
    // as all fields are string views, two swapped texts still compile and land in the wrong cells.
    std::string_view c5, d5, e5, f5;
    std::string_view c6, d6, e6, f6;
    std::string_view c7, d7, e7, f7;
    std::string_view e8, f8;
    std::string_view d15, e15;
};

// For k = 3 the texts of item 2 ask for 16, 12 and 8 data, against 24, 16 and 12 in kPart2.
constexpr VariantTexts kPart3{
    "Caracterização do bem avaliando",  // C5
    "Completa quanto às variáveis consideradas influenciantes a priori",  // D5
    "Completa quanto às variáveis utilizadas no modelo",  // E5
    "Adoção de situação paradigma",  // F5
    "Quantidade mínima de dados efetivamente utilizados",  // C6
    "4 (k+1), onde k é o número de variáveis independentes",  // D6
    "3 (k+1), onde k é o número de variáveis independentes",  // E6
    "2 (k+1), onde k é o número de variáveis independentes",  // F6
    "Apresentação dos dados",  // C7
    "Todos os dados e variáveis analisados na modelagem, com foto",  // D7
    "Todos os dados e variáveis analisados na modelagem",  // E7
    "Atributos relativos aos dados e variáveis efetivamente utilizados no modelo",  // F7
    "Admitida para apenas uma variável, desde que: \n"
    "a) as medidas das características do imóvel avaliando não sejam superiores ao dobro do limite "
    "amostral superior, nem inferiores à metade do limite amostral inferior, \n"
    "b) o valor estimado não ultrapasse 20% do valor calculado no limite da fronteira amostral, "
    "para a referida variável",  // E8
    "Admitida, desde que: \n"
    "a)  as medidas das características do imóvel avaliando não sejam superiores ao dobro do "
    "limite amostral superior, nem inferiores à metade do limite amostral inferior \n"
    " b)  o valor estimado não ultrapasse 30 % do valor calculado no limite da fronteira amostral, "
    "para as referidas variáveis, de per si e simultaneamente, e em módulo ",  // F8
    "2, 5 e 6 no grau III e os demais no mínimo no grau II",  // D15
    "2, 5 e 6 no mínimo no grau II e os demais no mínimo no grau I",  // E15
};

// Item 4 is tighter than in kPart3: the estimate may pass the value at the sample limit by 15% and
// 20%, not 20% and 30%. D15 and E15 also name item 4, which the other set leaves out.
constexpr VariantTexts kPart2{
    "Caracterização do imóvel avaliando",  // C5
    "Completa quanto a todas as variáveis analisadas",  // D5
    "Completa quanto às variáveis utilizadas no modelo",  // E5
    "Adoção de situação paradigma",  // F5
    "Quantidade mínima de dados de mercado, efetivamente utilizados",  // C6
    "6 (k+1), onde k é o número de variáveis independentes",  // D6
    "4 (k+1), onde k é o número de variáveis independentes",  // E6
    "3 (k+1), onde k é o número de variáveis independentes",  // F6
    "Identificação dos dados de mercado",  // C7
    "Apresentação de informações relativas a todos os dados e variáveis analisados na modelagem, "
    "com foto e características observadas pelo autor do laudo",  // D7
    "Apresentação de informações relativas a todos os dados e variáveis analisados na modelagem",  // E7
    "Apresentação de informações relativas aos dados e variáveis efetivamente utilizados no modelo",  // F7
    "Admitida para apenas uma variável, desde que: a) as medidas das características do imóvel "
    "avaliando não sejam superiores a 100% do limite amostral superior, nem inferiores à metade "
    "do limite amostral inferior, b) o valor estimado não ultrapasse 15% do valor calculado no "
    "limite da fronteira amostral, para a referida variável",  // E8
    "Admitida, desde que:\n"
    "a)  as medidas das características do imóvel avaliando não sejam superiores a \n"
    "100 % do limite amostral superior, nem inferiores à metade do limite amostral inferior\n"
    "b)  o valor estimado não ultrapasse 20 % do valor calculado no limite da fronteira amostral, "
    "para as referidas variáveis, de per si e simultaneamente, e em módulo ",  // F8
    "2, 4, 5 e 6 no grau III e os demais no mínimo no grau II",  // D15
    "2, 4, 5 e 6 no mínimo no grau II e os demais no mínimo no grau I",  // E15
};

// The texts of items 5 and 6 serve both parts, so they stay outside VariantTexts.
constexpr std::string_view kSignificanceItem =
    "Nível de significância (somatório do valor das duas caudas) máximo para a rejeição da hipótese "
    "nula de cada regressor (teste bicaudal)";
constexpr std::string_view kFTestItem =
    "Nível de significância máximo admitido para a rejeição da hipótese nula do modelo através do "
    "teste F de Snedecor";

// Writes one row after another, each cell in the style named with it.
class Writer {
public:
    // Keeps a reference to the workbook and must not outlive it. Row has to come before the first
    // cell, since the row starts at 0 and the sheet counts from 1.
    Writer(ReportWorkbook& book, ReportWorkbook::SheetRef sheet) : m_book(book), m_sheet(sheet) {}

    // Starts a row at column 2, which is B. Each cell call then moves one column to the right, so
    // the order of calls in a chain decides where a text lands, and a cell left out shifts the
    // rest of the row.
    Writer& Row(std::uint32_t row)
    {
        m_row = row;
        m_col = 2;
        return *this;
    }
    Writer& Text(ReportWorkbook::StyleRef style, std::string_view text)
    {
        m_book.ApplyStyle(style);
        m_book.SetCellText(m_sheet, m_row, m_col++, text);
        return *this;
    }
    Writer& Integer(ReportWorkbook::StyleRef style, int value)
    {
        m_book.ApplyStyle(style);
        m_book.SetCellInteger(m_sheet, m_row, m_col++, value);
        return *this;
    }
    Writer& Number(ReportWorkbook::StyleRef style, double value)
    {
        m_book.ApplyStyle(style);
        m_book.SetCellNumber(m_sheet, m_row, m_col++, value);
        return *this;
    }
    // The cached value is what a program can show before it recalculates, so it has to equal the
    // formula's result.
    Writer& Formula(ReportWorkbook::StyleRef style, std::string_view a1, double cached)
    {
        m_book.ApplyStyle(style);
        m_book.SetCellFormula(m_sheet, m_row, m_col++, a1, cached);
        return *this;
    }
    // Writes empty texts instead of skipping columns, so the cells still get their style and the
    // column advances.
    Writer& Blanks(ReportWorkbook::StyleRef style, int count)
    {
        for (int i = 0; i < count; ++i)
            Text(style, "");
        return *this;
    }
    void Height(double points) { m_book.SetRowHeight(m_sheet, m_row, points); }

private:
    ReportWorkbook& m_book;
    ReportWorkbook::SheetRef m_sheet;
    std::uint32_t m_row = 0;
    std::uint32_t m_col = 2;
};

}  // namespace grading_sheet
}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. The
// entries hold looks and no handles, and can therefore serve one workbook after another.
const std::vector<GradingStyleEntry>& GradingPalette()
{
    static const std::vector<GradingStyleEntry> palette = grading_sheet::BuildPalette();
    return palette;
}

// The handles come from the workbook in ctx, so each workbook needs its own call, made before the
// cells that use them are written.
GradingStyles MakeGradingPalette(ReportContext& ctx)
{
    GradingStyles styles;
    // The entry's handle is a pointer to member: it selects the field of styles that this new
    // style goes into.
    for (const GradingStyleEntry& entry : GradingPalette())
        styles.*entry.handle = ctx.book.NewStyle(entry.look);
    const auto sheet = ctx.sheets.grading;
    ctx.book.SetColumnWidth(sheet, 1, 1, 9);
    ctx.book.SetColumnWidth(sheet, 2, 2, 9);
    ctx.book.SetColumnWidth(sheet, 3, 3, 22);
    ctx.book.SetColumnWidth(sheet, 4, 6, 20);
    ctx.book.SetColumnWidth(sheet, 7, 7, 9);
    return styles;
}

void WriteGradingSheet(ReportContext& ctx)
{
    using namespace grading_sheet;
    const dadoIdent& ident = ctx.modelo.m_Ident;
    // Any result other than 3 falls to the part 2 texts. The flag also decides the styles of item
    // 4 and the minimum points below.
    const bool part3 = NbrStandardPart(ident.m_AreaConcentracao, ident.m_Tipologia) == 3;
    const VariantTexts& t = part3 ? kPart3 : kPart2;

    // The one grading of the program: items 1, 3 and 4 are never judged
    // from the model and get no points.
    const std::array<Grau, 6> grades = GradeModel(ctx.modelo);
    // points[i] belongs to item i + 1 and lands in row i + 5 of column G, so points[1], for item
    // 2, goes to G6. The sum is taken here as well, to serve as the cached value of the formula in
    // G14.
    std::array<int, 6> points{};
    int sum = 0;
    for (std::size_t i = 0; i < grades.size(); ++i) {
        points[i] = NbrPoints(grades[i]);
        sum += points[i];
    }

    const GradingStyles g = MakeGradingPalette(ctx);
    const auto criterion = ctx.styles.reportCriterionText;
    const auto sheet = ctx.sheets.grading;
    Writer w(ctx.book, sheet);

    // Every row written here has to yield six cells, B to G. In this one the two blanks are E3 and
    // F3, which are later merged with "Grau" in D3.
    w.Row(3).Text(g.gradeHeader, "Item").Text(g.gradeHeader, "Descrição").Text(g.gradeHeader, "Grau")
        .Blanks(g.gradeHeader, 2).Text(g.gradeHeader, "Pontos obtidos").Height(30);
    w.Row(4).Blanks(g.gradeHeader, 2).Text(g.gradeHeader, "III").Text(g.gradeHeader, "II")
        .Text(g.gradeHeader, "I").Text(g.gradeHeader, "");
    w.Row(5).Integer(g.gradeHeader, 1).Text(criterion, t.c5).Text(criterion, t.d5).Text(criterion, t.e5)
        .Text(criterion, t.f5).Integer(g.gradeFirstPoints, points[0]).Height(38);
    w.Row(6).Integer(g.gradeItemNumber, 2).Text(g.gradeItemText, t.c6).Text(g.gradeIIIText, t.d6)
        .Text(g.gradeIIText, t.e6).Text(criterion, t.f6).Integer(g.gradePoints, points[1]).Height(38);
    w.Row(7).Integer(g.gradeItemNumber, 3).Text(g.gradeItemText, t.c7).Text(g.gradeText, t.d7)
        .Text(g.gradeText, t.e7).Text(g.gradeText, t.f7).Integer(g.gradePoints, points[2]).Height(102);
    // Under part 3 the degree cells of item 4 take the plain item style. Under part 2 they take
    // the degree styles, olive for III and yellow for II, in line with D15 and E15, which name
    // item 4 only there.
    w.Row(8).Integer(g.gradeItemNumber, 4).Text(g.gradeItemText, "Extrapolação")
        .Text(part3 ? g.gradeItemText : g.gradeIIIText, "Não admitida")
        .Text(part3 ? g.gradeItemText : g.gradeIIText, t.e8)
        .Text(part3 ? g.gradeItemText : g.gradeText, t.f8).Integer(g.gradePoints, points[3]).Height(229);
    // The limits are fractions shown through the "0%" format, so 0.1 reads 10%.
    w.Row(9).Integer(g.gradeItemNumber, 5).Text(g.gradeItemText, kSignificanceItem)
        .Number(g.gradeIIIPercent, 0.1).Number(g.gradeIIPercent, 0.2).Number(g.gradeIPercent, 0.3)
        .Integer(g.gradePoints, points[4]).Height(76);
    w.Row(10).Integer(g.gradeItemNumber, 6).Text(g.gradeItemText, kFTestItem)
        .Number(g.gradeIIIPercent, 0.01).Number(g.gradeIIPercent, 0.02).Number(g.gradeIPercent, 0.05)
        .Integer(g.gradePoints, points[5]).Height(63);
    w.Row(11).Blanks(g.gradeBlank, 6);
    w.Row(12).Blanks(g.gradeBlank, 6);
    w.Row(13).Text(g.gradeHeader, "Graus").Text(g.gradeHeader, "").Text(g.gradeHeader, "III")
        .Text(g.gradeHeader, "II").Text(g.gradeHeader, "I").Text(g.gradeHeader, "Soma");
    // The file keeps English function names, which every spreadsheet
    // program translates; the sum is live, its cached value ours.
    w.Row(14).Text(g.gradeLabelLeft, "Pontos Mínimos").Text(g.gradeLabelRight, "")
        .Integer(g.gradeMinimumPoints, part3 ? 15 : 16).Integer(g.gradeMinimumPoints, part3 ? 9 : 10)
        .Integer(g.gradeMinimumPoints, 6).Formula(g.gradeSum, "=SUM(G5:G10)", sum).Height(30);
    w.Row(15).Text(g.gradeLabelLeft, "Itens obrigatórios").Text(g.gradeLabelRight, "")
        .Text(g.gradeIIIText, t.d15).Text(g.gradeIIText, t.e15)
        .Text(g.gradeText, "Todos, no mínimo no grau I").Text(g.gradeBlank, "").Height(38);
    // No final degree is decided here: G16 stays empty for the appraiser.
    w.Row(16).Text(g.gradeResultLabel, "Grau de Fundamentação do Laudo").Blanks(g.gradeResultLabel, 4)
        .Text(g.gradeText, "").Height(60);

    // Arguments are the first row and column, then the last: 3, 4, 3, 6 is D3:F3. In each area
    // only the first cell holds a text and the others were written empty, so merging hides
    // nothing.
    ReportWorkbook& book = ctx.book;
    book.MergeCells(sheet, 15, 2, 15, 3);
    book.MergeCells(sheet, 16, 2, 16, 6);
    book.MergeCells(sheet, 3, 7, 4, 7);
    book.MergeCells(sheet, 3, 2, 4, 2);
    book.MergeCells(sheet, 3, 3, 4, 3);
    book.MergeCells(sheet, 3, 4, 3, 6);
    book.MergeCells(sheet, 13, 2, 13, 3);
    book.MergeCells(sheet, 14, 2, 14, 3);

    w.Row(17).Blanks(g.gradeBlank, 6);
    // These are printed reminders; neither point is tested in this function.
    w.Row(18).Text(g.gradeText, "Verificar:").Text(g.gradeText, "micronumerosidade")
        .Text(g.gradeText, "extrapolação").Blanks(g.gradeBlank, 3);
}

}  // namespace exporting
