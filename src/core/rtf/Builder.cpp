/*
 * Builds an RTF document by appending control words and text to a body string. A paragraph is
 * collected apart and reaches the body when it ends; a table row likewise holds back its
 * definition until its first cell text. Text needs a section opened by BeginSectText, and a row
 * runs through BeginTableRow, NextCellInfo for its cells, the cell texts in order and EndTableRow.
 * Calls out of order are recorded in Errors and then repaired or ignored. GetData closes what is
 * open, puts the header in front and ends the building.
 */
#include "core/rtf/Builder.h"

#include "core/rtf/DocumentHeader.h"
#include "core/rtf/Encoding.h"

#include <algorithm>
#include <array>

namespace rtf {

namespace {

// Defaults of a section no Margin has touched (those of RTF itself).
constexpr int kDefaultMargins[6] = {1800, 1800, 1440, 1440, 720, 720};
constexpr int kDefaultCellMargin = 60;
constexpr int kDefaultSize = 10;
constexpr std::string_view kDefaultFace = "Calibri";
// Pictures are shown at 96 dpi: 15 twips a pixel.
constexpr int kTwipsPerPixel = 15;
// That is 64 bytes a line; RTF readers skip the line breaks between the digits.
constexpr int kHexDigitsPerLine = 128;
// The eight bytes every PNG starts with. InsertPicture compares these and looks no further into
// the data.
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

int ClampTwips(int v)
{
    return std::clamp(v, -Builder::kMaxTwips, Builder::kMaxTwips);
}

void AppendWord(std::string& out, std::string_view word, long long value)
{
    out += word;
    out += std::to_string(value);
}

struct CharState {
    std::string face{kDefaultFace};
    int size = kDefaultSize;
    int style = 0;
    // EnsureRun compares the state last written with the current one to decide whether a new run
    // header is due.
    bool operator==(const CharState&) const = default;
};

// Carries over from paragraph to paragraph until it is changed or ResetParaProp restores it;
// ending a paragraph does not clear it.
struct ParaState {
    int flags = 0;
    int left = 0;
    int right = 0;
    int firstLine = 0;
    bool keepNext = false;
};

struct SectionSettings {
    std::array<int, 6> margins{kDefaultMargins[0], kDefaultMargins[1], kDefaultMargins[2],
                               kDefaultMargins[3], kDefaultMargins[4], kDefaultMargins[5]};
    int columns = 1;
    int gap = 0;
    bool newPage = true;
    int firstPageNumber = 0;
};

struct CellDef {
    std::string definition;
    bool written = false;
};

}  // namespace

// Everything the public calls share. The body holds finished text, while paraText and
// rowDefinition hold text still waiting, which EndParagraph and WriteRowDefinition move into it.
struct Builder::State {
    std::vector<std::string> errors;
    std::vector<std::string> fonts{std::string(kDefaultFace)};
    std::vector<std::uint32_t> colours;
    std::string body;
    // Filled by the first GetData and returned again by later calls.
    std::string data;
    bool finished = false;

    // Sections.
    SectionSettings section;
    // Collects the settings of the next section. They replace those in section when BeginSectText
    // runs, so the current section stays as it is meanwhile.
    SectionSettings pending;
    bool defining = false;
    bool inText = false;
    int sections = 0;
    // Taken from the first section and written by GetData as the margins of the whole document.
    std::array<int, 4> documentMargins{kDefaultMargins[0], kDefaultMargins[1], kDefaultMargins[2],
                                       kDefaultMargins[3]};
    bool pageBreakHeld = false;

    // Characters and paragraphs.
    CharState chars;
    ParaState para;
    bool paraOpen = false;
    std::string paraText;
    std::string paraMark;       // the mark of the open paragraph
    std::string pendingMark;    // a mark given while no paragraph was open
    bool paraPageBreak = false;
    // False from the opening of a paragraph to its first run header, so that each paragraph states
    // its character format anew.
    bool runWritten = false;
    CharState runChars;

    // Tables.
    bool rowOpen = false;
    bool rowDefinitionWritten = false;
    std::string rowDefinition;
    int rowLeft = 0;
    // Right edge of the last cell defined, kept as a running sum because \cellx takes a position,
    // not a width.
    int rowEdge = 0;
    std::vector<CellDef> cells;
    // The cell that the next text goes to, or the open one while inCell is set; closing a cell
    // moves it on.
    std::size_t nextCell = 0;
    bool inCell = false;
    // Set when BeginCellText finds no cell to open. Text up to EndCellText is then dropped without
    // a further error for each insertion.
    bool discardingCell = false;

    void Error(std::string message) { errors.push_back(std::move(message)); }

    bool Usable(const char* operation)
    {
        // GetData has cleared the body by then, so text added later could not reach the document.
        if (finished) {
            Error(std::string(operation) + ": documento já entregue por GetData");
            return false;
        }
        return true;
    }

    bool InText(const char* operation)
    {
        if (!Usable(operation))
            return false;
        if (!inText) {
            Error(std::string(operation) + " antes de BeginSectText");
            return false;
        }
        return true;
    }

    // A new face goes at the end of the list, because its index is already written into the body
    // as the \f number; reordering would change the font of earlier text.
    int FontIndex(const std::string& face)
    {
        auto it = std::find(fonts.begin(), fonts.end(), face);
        if (it == fonts.end()) {
            fonts.push_back(face);
            return static_cast<int>(fonts.size()) - 1;
        }
        return static_cast<int>(it - fonts.begin());
    }

    int ColourIndex(std::uint32_t colour)
    {
        auto it = std::find(colours.begin(), colours.end(), colour);
        if (it == colours.end()) {
            colours.push_back(colour);
            return static_cast<int>(colours.size());
        }
        // One above the index, since colour 0 is RTF's automatic colour: the first colour stored
        // has number 1.
        return static_cast<int>(it - colours.begin()) + 1;
    }

    void AppendRunHeader(std::string& out, const CharState& c)
    {
        // \plain clears the previous character format, so a style that is off needs no word of its
        // own.
        AppendWord(out, "\\plain\\f", FontIndex(c.face));
        // \fs counts half points: 10 points are written as \fs20.
        AppendWord(out, "\\fs", 2 * c.size);
        if (c.style & kBold)
            out += "\\b";
        if (c.style & kItalic)
            out += "\\i";
        if (c.style & kUnderline)
            out += "\\ul";
        if (c.style & kStrike)
            out += "\\strike";
        // The blank ends the last control word; without it, text that begins with a digit would be
        // read as that word's number.
        out += ' ';
    }

    // The runs of a paragraph start with the full character state, written
    // again whenever it changes.
    void EnsureRun()
    {
        if (!runWritten || !(runChars == chars)) {
            AppendRunHeader(paraText, chars);
            runChars = chars;
            runWritten = true;
        }
    }

    void OpenParagraph()
    {
        // Callers ask for an open paragraph freely; one that is already open keeps its text, mark
        // and page break.
        if (paraOpen)
            return;
        paraOpen = true;
        paraText.clear();
        runWritten = false;
        // The waiting mark moves into this paragraph and is cleared, so that one ParaBullet marks
        // one paragraph.
        paraMark = std::move(pendingMark);
        pendingMark.clear();
        // Inside a cell the held break stays held, for the first paragraph opened outside one.
        paraPageBreak = pageBreakHeld && !inCell;
        if (paraPageBreak)
            pageBreakHeld = false;
    }

    void AppendParagraphProperties(std::string& out) const
    {
        // \pard restores the default paragraph format, so nothing carries over from the paragraph
        // before and the zero values below can be left out.
        out += "\\pard";
        if (inCell)
            out += "\\intbl";
        if (paraPageBreak)
            out += "\\pagebb";
        const int f = para.flags;
        // The first flag that matches wins, in the order justify, centre, right; with none set the
        // text is left aligned.
        if (f & kJustify)
            out += "\\qj";
        else if (f & kCentre)
            out += "\\qc";
        else if (f & kRight)
            out += "\\qr";
        else
            out += "\\ql";
        if (para.keepNext)
            out += "\\keepn";
        if (para.left != 0)
            AppendWord(out, "\\li", para.left);
        if (para.right != 0)
            AppendWord(out, "\\ri", para.right);
        if (para.firstLine != 0)
            AppendWord(out, "\\fi", para.firstLine);
        // The mark ends in a tab, and this stop at the left indent is where the text after it
        // begins. A negative indent puts the stop at 0.
        if (!paraMark.empty())
            AppendWord(out, "\\tx", std::max(para.left, 0));
        // \brdrw is in twips, 20 to the point: 30 is a line of 1.5 points and 20 a line of 1
        // point.
        const std::string line = std::string(f & kBorderDouble ? "\\brdrdb" : "\\brdrs") + "\\brdrw" +
                                 std::to_string(f & kBorderWide ? 30 : 20);
        const int sides = f & (kBorderTop | kBorderBottom | kBorderLeft | kBorderRight);
        if (sides == (kBorderTop | kBorderBottom | kBorderLeft | kBorderRight)) {
            out += "\\box" + line;
        } else {
            if (sides & kBorderTop)
                out += "\\brdrt" + line;
            if (sides & kBorderBottom)
                out += "\\brdrb" + line;
            if (sides & kBorderLeft)
                out += "\\brdrl" + line;
            if (sides & kBorderRight)
                out += "\\brdrr" + line;
        }
    }

    // Writes the open paragraph (an empty one when none is open) ending with
    // terminator: \par, or \cell for the last paragraph of a cell.
    void EndParagraph(std::string_view terminator)
    {
        // An empty paragraph goes through the same two steps, so it too can carry a held page
        // break and a mark, and has the current character size.
        OpenParagraph();
        EnsureRun();
        // The properties are written at the end, so ParaFlags or ParaIndent called in the middle
        // of a paragraph applies to all of it.
        AppendParagraphProperties(body);
        // The mark stands after the properties, whose tab stop it uses, and before the text it
        // introduces.
        body += paraMark;
        body += paraText;
        body += terminator;
        // The line break also ends the control word. After \cell the next thing written is another
        // control word, which does the same.
        if (terminator == "\\par")
            body += '\n';
        paraOpen = false;
        paraMark.clear();
        paraText.clear();
    }

    void AppendText(std::u32string_view text)
    {
        // Empty text opens no paragraph, so text that ends in a line break leaves none open behind
        // it.
        if (text.empty())
            return;
        OpenParagraph();
        EnsureRun();
        Encoding::AppendEscaped(paraText, text);
    }

    // Text may go into a cell between BeginCellText and EndCellText, or
    // outside a row; anywhere else inside a row it has no place.
    bool TextAllowed(const char* operation)
    {
        if (!InText(operation))
            return false;
        if (discardingCell)
            return false;
        if (rowOpen && !inCell) {
            Error(std::string(operation) + " dentro de uma linha de tabela e fora de uma célula");
            return false;
        }
        return true;
    }

    void Insert(const std::u32string& text)
    {
        std::size_t start = 0;
        // "a\nb" ends the paragraph with a and leaves the one with b open, so a later insertion
        // continues it. Within a cell the ended paragraphs stay in that cell.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != U'\n')
                continue;
            AppendText(std::u32string_view(text).substr(start, i - start));
            EndParagraph("\\par");
            start = i + 1;
        }
        AppendText(std::u32string_view(text).substr(start));
    }

    // Runs before the first cell text, as RTF needs the definition ahead of the cells. Once it is
    // in the body it cannot grow, which is why NextCellInfo then refuses further cells.
    void WriteRowDefinition()
    {
        if (rowDefinitionWritten)
            return;
        body += rowDefinition;
        for (auto& cell : cells)
            body += cell.definition;
        body += '\n';
        rowDefinitionWritten = true;
    }

    void CloseRow()
    {
        if (inCell)
            EndCell();
        if (cells.empty()) {
            // A row without cells is not RTF: nothing was written for it.
            rowOpen = false;
            return;
        }
        if (nextCell < cells.size()) {
            Error("EndTableRow com células sem texto (escritas vazias)");
            // When no cell of the row had text, the definition is not in the body yet and must
            // precede the empty cells.
            WriteRowDefinition();
            while (nextCell < cells.size()) {
                // Set for the moment of writing, so that the empty paragraph gets \intbl and
                // belongs to the row.
                inCell = true;
                EndParagraph("\\cell");
                inCell = false;
                ++nextCell;
            }
        }
        WriteRowDefinition();
        body += "\\row\n";
        rowOpen = false;
        cells.clear();
        nextCell = 0;
    }

    void EndCell()
    {
        EndParagraph("\\cell");
        inCell = false;
        ++nextCell;
    }

    // Closes what is open before the document or a section ends.
    void CloseOpenBlocks()
    {
        discardingCell = false;
        // The row comes first because closing it also ends the paragraph of an open cell with
        // \cell; what is still open afterwards stands outside a table and takes \par.
        if (rowOpen)
            CloseRow();
        if (paraOpen)
            EndParagraph("\\par");
    }

    void WriteSectionStart()
    {
        const SectionSettings& s = section;
        // \sect separates sections, so the first one has none before it and gives its margins to
        // the document instead.
        if (sections > 0) {
            body += "\\sect";
        } else {
            std::copy_n(s.margins.begin(), 4, documentMargins.begin());
        }
        // \sectd returns the section format to its defaults, so the margins and columns are
        // written again even when they have not changed.
        body += "\\sectd";
        if (sections > 0)
            body += s.newPage ? "\\sbkpage" : "\\sbknone";
        AppendWord(body, "\\marglsxn", s.margins[0]);
        AppendWord(body, "\\margrsxn", s.margins[1]);
        AppendWord(body, "\\margtsxn", s.margins[2]);
        AppendWord(body, "\\margbsxn", s.margins[3]);
        AppendWord(body, "\\headery", s.margins[4]);
        AppendWord(body, "\\footery", s.margins[5]);
        AppendWord(body, "\\cols", s.columns);
        if (s.columns > 1)
            AppendWord(body, "\\colsx", s.gap);
        if (s.firstPageNumber >= 1) {
            AppendWord(body, "\\pgnstarts", s.firstPageNumber);
            body += "\\pgnrestart";
        }
        body += '\n';
        ++sections;
    }

    // The new settings must already be in section, since both the page break test and
    // WriteSectionStart read them. Open blocks are closed first, so that their text stays ahead of
    // \sect and in the old section.
    void StartSection()
    {
        CloseOpenBlocks();
        // The page break asked for just before a section that starts on a
        // new page is that section's own break, not a blank page.
        if (sections > 0 && section.newPage)
            pageBreakHeld = false;
        WriteSectionStart();
        inText = true;
        defining = false;
    }
};

Builder::Builder() : m_state(std::make_unique<State>()) {}

Builder::~Builder() = default;

void Builder::InitSect()
{
    State& s = *m_state;
    if (!s.Usable("InitSect"))
        return;
    // Margins, columns and gap carry over from the current section; the page start and page number
    // go back to their defaults.
    s.pending = s.section;
    s.pending.newPage = true;
    s.pending.firstPageNumber = 0;
    s.defining = true;
}

void Builder::Margin(int left, int right, int top, int bottom, int header, int footer)
{
    State& s = *m_state;
    if (!s.Usable("Margin"))
        return;
    if (!s.defining)
        InitSect();
    const int values[6] = {left, right, top, bottom, header, footer};
    for (int i = 0; i < 6; ++i) {
        // A negative value leaves that margin as it was, so one margin can be changed without
        // knowing the others.
        if (values[i] >= 0)
            s.pending.margins[i] = std::min(values[i], kMaxTwips);
    }
}

void Builder::SectInfo(int columns, int gap, int newPage, int firstPageNumber)
{
    State& s = *m_state;
    if (!s.Usable("SectInfo"))
        return;
    if (!s.defining)
        InitSect();
    s.pending.columns = std::clamp(columns, 1, 63);
    s.pending.gap = std::clamp(gap, 0, kMaxTwips);
    s.pending.newPage = newPage != 0;
    // Both -1 and 0 let the page numbers run on; WriteSectionStart restarts them from 1 upwards.
    s.pending.firstPageNumber = std::clamp(firstPageNumber, -1, 32767);
}

void Builder::BeginSectText()
{
    State& s = *m_state;
    if (!s.Usable("BeginSectText"))
        return;
    if (!s.defining)
        InitSect();
    // This records the error; StartSection then closes the row through CloseOpenBlocks.
    if (s.inCell || s.rowOpen)
        s.Error("BeginSectText dentro de uma tabela (linha fechada)");
    s.section = s.pending;
    s.StartSection();
}

void Builder::InsertText(std::string_view utf8)
{
    State& s = *m_state;
    if (s.TextAllowed("InsertText"))
        s.Insert(Encoding::FromUtf8(utf8));
}

void Builder::InsertUText(std::wstring_view text)
{
    State& s = *m_state;
    if (s.TextAllowed("InsertUText"))
        s.Insert(Encoding::FromWide(text));
}

void Builder::TextFont(std::string_view face, int sizePt, int styleBits, int on)
{
    State& s = *m_state;
    if (!s.Usable("TextFont"))
        return;
    // A face is a name in the font table: nothing that could end its entry.
    std::string name;
    for (char c : face) {
        // The cast keeps the bytes of accented UTF-8 letters: where char is signed they are
        // negative and would fail the comparison with 0x20.
        if (c != ';' && c != '{' && c != '}' && c != '\\' && static_cast<unsigned char>(c) >= 0x20)
            name += c;
    }
    // When nothing is left of the name the current face stays, while size and style are still
    // applied.
    if (!name.empty())
        s.chars.face = name;
    s.chars.size = std::clamp(sizePt, 1, kMaxPoints);
    const int bits = styleBits & (kUnderline | kBold | kItalic | kStrike);
    // The bits are added to or taken from the current style: bold on and then italic on gives
    // both, and bold off leaves the italic. Bits outside the four styles are ignored.
    s.chars.style = on ? (s.chars.style | bits) : (s.chars.style & ~bits);
}

void Builder::ResetTextProp()
{
    State& s = *m_state;
    if (s.Usable("ResetTextProp"))
        s.chars = CharState{};
}

void Builder::ParaFlags(int flags)
{
    State& s = *m_state;
    if (s.InText("ParaFlags"))
        s.para.flags = flags;
}

void Builder::ParaKeepWithNext(bool on)
{
    State& s = *m_state;
    if (s.InText("ParaKeepWithNext"))
        s.para.keepNext = on;
}

void Builder::ParaIndent(int left, int right, int firstLine)
{
    State& s = *m_state;
    if (!s.InText("ParaIndent"))
        return;
    s.para.left = ClampTwips(left);
    s.para.right = ClampTwips(right);
    s.para.firstLine = ClampTwips(firstLine);
}

void Builder::ParaBullet(int bullet, int numberingStyle, int level, int startNumber,
                         std::string_view textBefore, std::string_view textAfter, int flags)
{
    (void)numberingStyle;
    (void)level;
    State& s = *m_state;
    if (!s.InText("ParaBullet"))
        return;
    std::string mark;
    // With bit 0 of flags set the mark stays empty, and this empty mark still replaces one given
    // before.
    if (!(flags & 1)) {
        std::u32string text;
        if (bullet != 0) {
            text = U"\u2022";
        } else {
            // textBefore "(", startNumber 3 and textAfter ")" give the mark (3). Nothing is
            // counted here: the caller passes the number for each item.
            text = Encoding::FromUtf8(textBefore);
            for (char c : std::to_string(startNumber))
                text += static_cast<char32_t>(c);
            text += Encoding::FromUtf8(textAfter);
        }
        // The mark has a run header of its own because it is written ahead of paraText, whose
        // first header comes later.
        s.AppendRunHeader(mark, s.chars);
        Encoding::AppendEscaped(mark, text);
        mark += "\\tab ";
    }
    // The mark belongs to the open paragraph, or else to the next one.
    if (s.paraOpen)
        s.paraMark = std::move(mark);
    else
        s.pendingMark = std::move(mark);
}

void Builder::ResetParaProp()
{
    State& s = *m_state;
    if (!s.InText("ResetParaProp"))
        return;
    // A paragraph still open takes these defaults too, as its properties are written at its end.
    // It keeps its own mark; one still waiting is dropped.
    s.para = ParaState{};
    s.pendingMark.clear();
}

void Builder::BeginTableRow(int leftIndent, int rowHeight, int rowFlags, int headerRow, int cellMargin)
{
    State& s = *m_state;
    if (!s.InText("BeginTableRow"))
        return;
    if (s.rowOpen) {
        s.Error("BeginTableRow com a linha anterior aberta (fechada)");
        s.CloseRow();
    }
    if (s.paraOpen)
        s.EndParagraph("\\par");
    if (s.pageBreakHeld) {
        // A row cannot carry "page break before": an empty paragraph does.
        s.EndParagraph("\\par");
    }
    s.discardingCell = false;
    s.rowOpen = true;
    s.rowDefinitionWritten = false;
    s.cells.clear();
    s.nextCell = 0;
    s.rowLeft = ClampTwips(leftIndent);
    // The cell widths add up from here: a left edge of 100 with widths 1000 and 500 gives
    // \cellx1100 and \cellx1600.
    s.rowEdge = s.rowLeft;
    std::string& d = s.rowDefinition;
    d = "\\trowd";
    AppendWord(d, "\\trgaph", cellMargin > 0 ? std::min(cellMargin, kMaxTwips) : kDefaultCellMargin);
    AppendWord(d, "\\trleft", s.rowLeft);
    if (rowFlags & 1)
        d += "\\trqc";
    else if (rowFlags & 2)
        d += "\\trqr";
    // The sign is kept because RTF reads a positive height as a minimum and a negative one as
    // exact; 0 leaves the height to the content.
    if (rowHeight != 0)
        AppendWord(d, "\\trrh", ClampTwips(rowHeight));
    if (headerRow)
        d += "\\trhdr";
}

void Builder::NextCellInfo(int width, int vAlign, int shading, std::uint32_t background,
                           int left, int right, int top, int bottom, int merge)
{
    State& s = *m_state;
    if (!s.InText("NextCellInfo"))
        return;
    if (!s.rowOpen) {
        s.Error("NextCellInfo sem BeginTableRow");
        return;
    }
    if (s.rowDefinitionWritten) {
        s.Error("NextCellInfo depois do texto da linha");
        return;
    }
    if (width <= 0) {
        s.Error("NextCellInfo com largura " + std::to_string(width) + " (1 twip)");
        // The cell is kept at 1 twip rather than dropped, so that the following texts still reach
        // the cells meant for them.
        width = 1;
    }
    std::string d;
    // 1 begins a merged group and 2 joins the cell to the one before; other values leave it on its
    // own.
    if (merge == 1)
        d += "\\clmgf";
    else if (merge == 2)
        d += "\\clmrg";
    d += vAlign == 1 ? "\\clvertalc" : vAlign == 2 ? "\\clvertalb" : "\\clvertalt";
    shading = std::clamp(shading, 0, 100);
    // \clshdng counts hundredths of a per cent: a shading of 25 is written as 2500.
    if (shading > 0)
        AppendWord(d, "\\clshdng", 100 * shading);
    // Masked to 24 bits, so that values differing in the top byte share one entry of the colour
    // table.
    if ((background & 0xFFFFFF) != kNoColour)
        AppendWord(d, "\\clcbpat", s.ColourIndex(background & 0xFFFFFF));
    const std::pair<const char*, int> borders[] = {
        {"\\clbrdrl", left}, {"\\clbrdrr", right}, {"\\clbrdrt", top}, {"\\clbrdrb", bottom}};
    for (const auto& [word, w] : borders) {
        if (w > 0) {
            d += word;
            AppendWord(d, "\\brdrs\\brdrw", std::min(w, 255));
        }
    }
    s.rowEdge = ClampTwips(s.rowEdge + std::min(width, kMaxTwips));
    AppendWord(d, "\\cellx", s.rowEdge);
    s.cells.push_back({std::move(d)});
}

void Builder::BeginCellText()
{
    State& s = *m_state;
    if (!s.InText("BeginCellText"))
        return;
    if (s.inCell) {
        s.Error("BeginCellText dentro de uma célula (a anterior foi fechada)");
        // Closing the cell moves nextCell on, so the new text goes into the following cell and the
        // earlier text is kept.
        s.EndCell();
    }
    if (!s.rowOpen || s.nextCell >= s.cells.size()) {
        s.Error("BeginCellText sem célula definida");
        s.discardingCell = true;
        return;
    }
    if (s.paraOpen)
        s.EndParagraph("\\par");
    s.WriteRowDefinition();
    s.inCell = true;
}

void Builder::EndCellText()
{
    State& s = *m_state;
    if (!s.InText("EndCellText"))
        return;
    if (s.discardingCell) {
        // Ends the dropped text. nextCell stays where it is, as no cell was opened.
        s.discardingCell = false;
        return;
    }
    if (!s.inCell) {
        s.Error("EndCellText sem BeginCellText");
        return;
    }
    s.EndCell();
}

void Builder::EndTableRow()
{
    State& s = *m_state;
    if (!s.InText("EndTableRow"))
        return;
    s.discardingCell = false;
    if (!s.rowOpen) {
        s.Error("EndTableRow sem BeginTableRow");
        return;
    }
    if (s.inCell) {
        s.Error("EndTableRow sem EndCellText");
        s.EndCell();
    }
    if (s.cells.empty())
        s.Error("EndTableRow sem células (linha omitida)");
    s.CloseRow();
}

void Builder::InsertBreak(int kind)
{
    State& s = *m_state;
    if (!s.InText("InsertBreak"))
        return;
    if (s.rowOpen) {
        s.Error("InsertBreak dentro de uma linha de tabela");
        return;
    }
    switch (kind) {
    case 0:
        // Goes on with the margins and columns of the current section, on a new page and with
        // running page numbers; pending is not read.
        s.section.newPage = true;
        s.section.firstPageNumber = 0;
        s.StartSection();
        break;
    case 1:
        // The column break is part of the paragraph's text, so the paragraph continues in the next
        // column with the same properties.
        s.OpenParagraph();
        s.paraText += "\\column ";
        break;
    case 2:
        if (s.paraOpen)
            s.EndParagraph("\\par");
        // Held until something can carry it: the next paragraph outside a cell, the empty
        // paragraph put before a table row, or a section that starts on a new page.
        s.pageBreakHeld = true;
        break;
    default:
        s.Error("InsertBreak de tipo " + std::to_string(kind));
        break;
    }
}

void Builder::InsertPicture(std::span<const std::byte> png, int widthPx, int heightPx)
{
    State& s = *m_state;
    if (!s.TextAllowed("InsertPicture"))
        return;
    const bool isPng = png.size() >= sizeof kPngSignature &&
                       std::equal(std::begin(kPngSignature), std::end(kPngSignature), png.begin(),
                                  [](unsigned char a, std::byte b) { return a == std::to_integer<unsigned char>(b); });
    if (!isPng) {
        s.Error("InsertPicture: os bytes não são PNG");
        return;
    }
    // Limits the pixels so that the size in twips below stays within kMaxTwips.
    const int maxPx = kMaxTwips / kTwipsPerPixel;
    if (widthPx <= 0 || heightPx <= 0 || widthPx > maxPx || heightPx > maxPx) {
        s.Error("InsertPicture: tamanho " + std::to_string(widthPx) + " x " + std::to_string(heightPx));
        return;
    }
    s.OpenParagraph();
    s.EnsureRun();
    std::string& out = s.paraText;
    out += "{\\pict\\pngblip";
    AppendWord(out, "\\picw", widthPx);
    AppendWord(out, "\\pich", heightPx);
    // The goal words give the displayed size in twips: 200 pixels become 3000.
    AppendWord(out, "\\picwgoal", kTwipsPerPixel * widthPx);
    AppendWord(out, "\\pichgoal", kTwipsPerPixel * heightPx);
    out += '\n';
    static constexpr char kHex[] = "0123456789abcdef";
    // Room for two digits a byte, a line break after each 64 bytes and the closing brace, so that
    // a large picture does not make the string grow step by step.
    out.reserve(out.size() + 2 * png.size() + png.size() / (kHexDigitsPerLine / 2) + 4);
    std::size_t digits = 0;
    for (std::byte b : png) {
        const auto v = std::to_integer<unsigned>(b);
        // The high half comes first: 0x1A is written as 1a.
        out += kHex[v >> 4];
        out += kHex[v & 0xF];
        digits += 2;
        if (digits % kHexDigitsPerLine == 0)
            out += '\n';
    }
    out += "}";
}

std::string Builder::GetData()
{
    State& s = *m_state;
    if (s.finished)
        return s.data;
    // Ending the last paragraph can still register a font, so this must precede the header built
    // below.
    s.CloseOpenBlocks();
    s.finished = true;

    std::string& out = s.data;
    out.reserve(s.body.size() + 512);
    // Built last because the font and colour lists are complete only now; the numbers in the body
    // refer to their order.
    out += DocumentHeader(s.fonts, s.colours);
    // A4 upright in twips, 1440 to the inch.
    out += "\\paperw11906\\paperh16838";
    AppendWord(out, "\\margl", s.documentMargins[0]);
    AppendWord(out, "\\margr", s.documentMargins[1]);
    AppendWord(out, "\\margt", s.documentMargins[2]);
    AppendWord(out, "\\margb", s.documentMargins[3]);
    out += '\n';
    out += s.body;
    // Closes the group that holds the whole document.
    out += "}\n";
    // The text now lives in data, so the memory of the body is given back.
    s.body.clear();
    s.body.shrink_to_fit();
    return out;
}

const std::vector<std::string>& Builder::Errors() const
{
    return m_state->errors;
}

}  // namespace rtf
