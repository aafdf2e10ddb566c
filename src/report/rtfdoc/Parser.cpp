/*
 * Reads a report's bytes into paragraphs and tables, with its page set-up, a count of problems and
 * the kinds of content left out; bytes that do not begin as RTF are split into plain lines. Parser
 * takes tokens one by one and keeps a stack of group states: an opening brace copies the top, a
 * closing one drops it, and the top's destination decides what a token means. Text gathers in the
 * current paragraph, EndParagraph sends it to the open cell or the block list, and BuildRow joins
 * cells to their definitions. CountParagraphs scans the bytes without parsing.
 */
#include "report/rtfdoc/Parser.h"

#include "core/model/Cp1252.h"
#include "core/rtf/Tokenizer.h"

#include <QBuffer>
#include <QImageReader>
#include <QStringDecoder>
#include <QTextListFormat>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

namespace rtf::parsed {

namespace {

// BuildRow turns a row with more cells than this into a tabbed paragraph.
constexpr int kMaxCellsPerRow = 64;
// Compared with the size the picture's header states, before its pixels are decoded.
constexpr int kMaxImageSide = 16384;
constexpr int kImageAllocationLimitMb = 128;
// Cell edges and page measures are clamped to this, indents and tab stops to half of it, so that
// sums and differences of them stay far from overflow.
constexpr int kMaxEdgeTwips = 63360;
constexpr int kMaxIndentTwips = 31680;

// The names under which left-out content is listed in the result; Drop lists each of them once
// however often it occurs.
const QString kDroppedFootnotes = QStringLiteral("notas de rodapé");
const QString kDroppedHeaders = QStringLiteral("cabeçalhos e rodapés");
const QString kDroppedPictureKinds = QStringLiteral("imagens em formato não suportado");
const QString kDroppedBadPictures = QStringLiteral("imagens danificadas ou grandes demais");
const QString kDroppedObjects = QStringLiteral("objetos");
const QString kDroppedShapes = QStringLiteral("formas");

// What the tokens of a group are read as. A nested group starts with its parent's value, so
// skipping a group skips what is inside it unless a word there chooses another destination that is
// still looked for.
enum class Dest {
    Text,         // visible text
    Skip,         // ignored with everything inside
    FontTable,
    FontEntry,
    ColourTable,
    Picture,
    ListTable,
    ListOverrides,
    ListPrefix,   // \pntext, \listtext
    PageHeader,   // our own page header and footer format texts
    PageFooter,
    Dropped,      // skipped, but visible content inside is reported
    Object,       // skipped except its \result
    Shape,        // skipped except its \shprslt and its picture
    ShapeBody,    // \shpinst, \sp: only the picture property is read
    ShapeName,    // \sn
    ShapePicture, // the \sv of the "pib" property
    ParaNumbering,  // \pn
};

// An entry counts as symbol when its character set is 2; CharWord treats a font named Symbol the
// same way.
struct Font {
    QString name;
    bool symbol = false;
};

// The picture being read. It lives in the parser and not in the group state, so that its data can
// arrive in several tokens; \pict starts it afresh.
struct PictureState {
    QString kind;  // "png", "jpeg", or empty for kinds we do not keep
    bool known = false;
    int pixelWidth = 0, pixelHeight = 0, goalWidth = 0, goalHeight = 0;
    int scaleX = 100, scaleY = 100;
    QByteArray bytes;
    // The first hex digit of a byte whose second has not come yet, -1 for none; it carries over
    // from one text token to the next.
    int pendingNibble = -1;
    bool tooLarge = false;
};

// What a closing brace undoes. Since each group works on its own copy, bold set inside braces ends
// with them; settings kept in Parser itself outlive the group.
struct GroupState {
    Dest dest = Dest::Text;
    CharFormat chars;
    int fontIndex = -1;
    bool symbolFont = false;
    ParaFormat para;
    bool inTable = false;
    int nestLevel = 1;
    bool ignorable = false;  // after \*: an unknown destination is skipped
    bool fresh = true;       // no token yet in this group
    QString droppedAs;       // Dest::Dropped: the kind named when it shows something
    bool shows = false;      // Dropped/Object/Shape: visible content met
    bool hasResult = false;  // Object/Shape: its result met
};

// Symbol's letters are Greek ones.
char32_t FromSymbol(char32_t c)
{
    static const char16_t lower[26] = {0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3, 0x3B7, 0x3B9,
                                       0x3D5, 0x3BA, 0x3BB, 0x3BC, 0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1,
                                       0x3C3, 0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};
    static const char16_t upper[26] = {0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393, 0x397, 0x399,
                                       0x3D1, 0x39A, 0x39B, 0x39C, 0x39D, 0x39F, 0x3A0, 0x398, 0x3A1,
                                       0x3A3, 0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
    if (c >= 'a' && c <= 'z')
        return lower[c - 'a'];
    if (c >= 'A' && c <= 'Z')
        return upper[c - 'A'];
    return c;
}

QString ToQString(const std::u32string& text)
{
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// A font name as written back: control characters (C1 ones included) have
// no form in RTF and are never written, so they are not kept, and the name
// is trimmed of what they left around it.
QString FontName(const QString& raw)
{
    // Trimming comes again after the semicolon is cut, so that "Arial ;" gives "Arial".
    QString name;
    name.reserve(raw.size());
    for (const QChar c : raw)
        if (c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() >= 0xA0))
            name += c;
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(';'))) {
        name.chop(1);
        name = name.trimmed();
    }
    return name;
}

// Reads one document: Run moves the result out, so an instance is good for a single call.
class Parser {
public:
    explicit Parser(QByteArrayView data)
        : m_tokens(std::string_view(data.data(), static_cast<std::size_t>(data.size())))
    {
    }

    ParseOutput Run();

private:
    // There is a top at all times, since the stack starts with one state and OnGroupEnd refuses to
    // remove the last. The reference does not survive a push onto the stack.
    GroupState& Top() { return m_groups.back(); }
    void Problem() { ++m_out.result.problems; }
    void Drop(const QString& kind)
    {
        if (!m_out.result.dropped.contains(kind))
            m_out.result.dropped << kind;
    }
    void Page() { m_pageSeen = true; }

    void OnGroupStart();
    void OnGroupEnd();
    void OnWord(std::string_view word, bool hasParam, int param);
    void OnSymbol(char symbol);
    void OnText(const std::u32string& text);
    void OnBinary(std::span<const std::byte> data);

    bool Destination(std::string_view word);
    void CharWord(std::string_view word, bool hasParam, int param);
    void ParaWord(std::string_view word, bool hasParam, int param);
    void TableWord(std::string_view word, bool hasParam, int param);

    void AppendText(const QString& text);
    void AppendImage(std::shared_ptr<Image> image);
    Paragraph& Current();
    void EndParagraph();
    void EndCell();
    void EndRow();
    void BuildRow();
    void FlushRowIfOpen();
    void AddBlockParagraph(Paragraph p);
    void FinishPicture(PictureState& pict);
    std::optional<QColor> Colour(int index);
    void ShowSomething();

    rtf::Tokenizer m_tokens;
    ParseOutput m_out;
    std::vector<GroupState> m_groups{GroupState{}};
    std::vector<Font> m_fonts;
    // A number defined again points to the newer entry; the older one stays in m_fonts unused.
    std::map<int, int> m_fontIndex;  // \fN to m_fonts
    int m_defaultFont = 0;
    // By \cf index; an entry without a value stands for the automatic colour.
    std::vector<std::optional<QColor>> m_colours;
    int m_red = 0, m_green = 0, m_blue = 0;
    // Tells an empty colour entry from black: ";" alone sets nothing, "\red0\green0\blue0;" does.
    bool m_colourSet = false;
    QString m_fontName;
    int m_entryFont = -1;
    bool m_entrySymbol = false;
    PictureState m_picture;
    // Counts the bytes of all pictures together, against the document's limit.
    std::size_t m_pictureBytesTotal = 0;
    QString m_pageHeader, m_pageFooter;
    QString m_shapeName;
    bool m_pageSeen = false;
    // First-section values go to m_page and document values to m_documentPage; Run lays the second
    // over the first, for the fields named in m_documentFields.
    PageSetup m_page;
    PageSetup m_documentPage;
    // The paper of the section being read, past the first.
    PageSetup m_sectionPage;
    std::vector<int PageSetup::*> m_documentFields;
    // Number of \sect words met so far; 0 while the first section is read.
    int m_section = 0;
    // A break is held here until the next body paragraph or row takes it, since it belongs to what
    // follows.
    bool m_pendingPageBreak = false;
    bool m_pendingSectionBreak = false;

    // Lists: \listtable level formats by list id, \ls overrides to list ids.
    std::map<int, std::vector<int>> m_listLevels;
    std::map<int, int> m_overrides;
    int m_listId = 0;
    std::vector<int> m_levels;
    // List id and \ls number of the override being read; they are stored as a pair when its group
    // ends.
    int m_overrideList = 0, m_overrideLs = 0;
    // List number and level of the current paragraph. They are not part of the group state and
    // hold until \pard.
    int m_ls = 0, m_ilvl = 0;
    int m_pnStyle = 0;

    // The paragraph being read, with the list prefix kept apart.
    Paragraph m_para;
    // Set by Current when a paragraph begins, cleared by EndParagraph; while unset, m_para holds
    // nothing of use.
    bool m_paraStarted = false;
    std::vector<Inline> m_prefix;

    // Tables.
    Row m_rowDef;
    // Gathers the cell words in front of \cellx, which stores it in m_rowDef and starts the next
    // one empty.
    CellDef m_cellDef;
    int m_borderTarget = -1;  // 0..3 cell sides, 4..7 paragraph sides, 8 box
    // In the order top, left, bottom, right, unlike the cell borders.
    std::array<int, 4> m_paraSides{0, 0, 0, 0};
    // Finished cells of the open row, without definitions until BuildRow adds them;
    // m_cellParagraphs holds what the cell still open has so far.
    std::vector<Cell> m_cells;
    std::vector<Paragraph> m_cellParagraphs;
    bool m_tableOpen = false;  // the last block is a table rows may join
};

// Feeds each token to its handler, then closes whatever the input left open and completes the page
// set-up.
ParseOutput Parser::Run()
{
    // Entry 0 is a nameless fallback, so that choosing a font works before the font table or
    // without one.
    m_fonts.push_back({});
    m_fontIndex[0] = 0;
    for (;;) {
        const auto& t = m_tokens.Next();
        using K = rtf::Tokenizer::Kind;
        if (t.kind == K::End)
            break;
        switch (t.kind) {
        case K::GroupStart:
            OnGroupStart();
            break;
        case K::GroupEnd:
            OnGroupEnd();
            break;
        case K::Word:
            OnWord(t.word, t.hasParam, t.param);
            break;
        case K::Symbol:
            OnSymbol(t.word.empty() ? ' ' : t.word[0]);
            break;
        case K::Text:
            OnText(t.text);
            break;
        case K::Binary:
            OnBinary(t.binary);
            break;
        case K::End:
            break;
        }
        // A destination word counts at the start of a group or right after \*, so the flag is
        // renewed after each token, not before it.
        if (!m_groups.empty())
            Top().fresh = t.kind == K::GroupStart || (t.kind == K::Symbol && t.word == "*");
    }
    // Missing closing braces are made up through OnGroupEnd, so that an open picture or font entry
    // is still finished.
    while (m_groups.size() > 1)
        OnGroupEnd();
    // An unterminated last paragraph or row is kept.
    if (m_paraStarted || !m_para.inlines.empty())
        EndParagraph();
    FlushRowIfOpen();
    m_out.result.problems += m_tokens.Problems();
    // A page is reported only when the input said something about it. Document values are copied
    // last and so win: with \margt1134 and \margtsxn567 the top margin is 1134.
    if (m_pageSeen) {
        for (auto field : m_documentFields)
            m_page.*field = m_documentPage.*field;
        m_page.headerText = m_pageHeader;
        m_page.footerText = m_pageFooter;
        m_out.result.page = m_page;
    } else if (!m_pageHeader.isEmpty() || !m_pageFooter.isEmpty()) {
        // Header or footer text alone is enough for a page, which then has default measures.
        PageSetup p;
        p.headerText = m_pageHeader;
        p.footerText = m_pageFooter;
        m_out.result.page = p;
    }
    return std::move(m_out);
}

// The copy carries formats and destination into the group, while the flags that describe the group
// itself start anew. Inside a font table each group is one font entry.
void Parser::OnGroupStart()
{
    GroupState s = Top();
    s.ignorable = false;
    s.fresh = true;
    s.shows = false;
    s.hasResult = false;
    if (s.dest == Dest::FontTable) {
        s.dest = Dest::FontEntry;
        m_fontName.clear();
        m_entryFont = -1;
        m_entrySymbol = false;
    }
    m_groups.push_back(std::move(s));
}

void Parser::OnGroupEnd()
{
    // A closing brace too many is counted and ignored, which keeps the bottom state in place.
    if (m_groups.size() <= 1) {
        Problem();
        return;
    }
    // The state is taken off first: from here on Top is the parent, and FinishPicture relies on
    // that to see where the picture belongs.
    GroupState ended = std::move(m_groups.back());
    m_groups.pop_back();
    GroupState& parent = Top();
    switch (ended.dest) {
    case Dest::FontEntry:
        // Groups nested in an entry are entries too, but only the outermost, whose parent is the
        // table, stores the font. An entry without \f is left out.
        if (parent.dest == Dest::FontTable && m_entryFont >= 0) {
            const QString name = FontName(m_fontName);
            m_fontIndex[m_entryFont] = static_cast<int>(m_fonts.size());
            m_fonts.push_back({name, m_entrySymbol});
            m_entryFont = -1;
        }
        break;
    case Dest::Picture:
        // Groups inside \pict share its destination; the picture is finished once, when the
        // outermost closes.
        if (parent.dest != Dest::Picture)
            FinishPicture(m_picture);
        break;
    case Dest::Dropped:
        // Something shown in a nested group is passed up, so the kind is reported at the outermost
        // dropped group; an empty header is not reported at all.
        if (ended.shows && parent.dest != Dest::Dropped)
            Drop(ended.droppedAs);
        else if (ended.shows)
            parent.shows = true;
        break;
    case Dest::Object:
        // An object with a result has been read as that result, so only one without it is
        // reported. Shapes follow the same rule.
        if (parent.dest != Dest::Object && !ended.hasResult)
            Drop(kDroppedObjects);
        break;
    case Dest::Shape:
        if (parent.dest != Dest::Shape && !ended.hasResult)
            Drop(kDroppedShapes);
        break;
    case Dest::ListTable:
        if (parent.dest == Dest::ListTable && !m_levels.empty()) {
            // The end of a \list group: its levels under its id.
        }
        break;
    default:
        break;
    }
    // With \listid behind the levels of its \list, the id is still 0 while the level groups close,
    // and the levels are stored when the list's own group ends.
    if (ended.dest == Dest::ListTable && parent.dest == Dest::ListTable && m_listId != 0) {
        m_listLevels[m_listId] = m_levels;
        m_listId = 0;
    }
    if (ended.dest == Dest::ListTable && parent.dest != Dest::ListTable) {
        m_listId = 0;
    }
    // An entry such as {\listoverride\listid7\ls1} makes 1 lead to list 7. Both values are cleared
    // so the next entry starts empty.
    if (ended.dest == Dest::ListOverrides && parent.dest == Dest::ListOverrides && m_overrideLs != 0) {
        m_overrides[m_overrideLs] = m_overrideList;
        m_overrideLs = 0;
        m_overrideList = 0;
    }
    // A \result inside an object or a \shprslt inside a shape: its parent
    // had something to show.
    if ((parent.dest == Dest::Object || parent.dest == Dest::Shape) && ended.dest == Dest::Text)
        parent.hasResult = true;
}

// Has an effect only in a dropped group; it is what makes OnGroupEnd report the content as lost.
void Parser::ShowSomething()
{
    GroupState& g = Top();
    if (g.dest == Dest::Dropped)
        g.shows = true;
}

// Index 0 and below mean no colour of their own. An index past the table is counted as a problem
// and gives none either.
std::optional<QColor> Parser::Colour(int index)
{
    if (index <= 0)
        return std::nullopt;
    if (index >= static_cast<int>(m_colours.size())) {
        Problem();
        return std::nullopt;
    }
    return m_colours[index];
}

// Tries the word as a destination and returns true when it was used up as one. False sends it back
// to OnWord to be read as an ordinary word, so the formatting words must all end there.
bool Parser::Destination(std::string_view w)
{
    GroupState& g = Top();
    auto set = [&](Dest d) {
        g.dest = d;
        return true;
    };
    // Outside a group marked by \*, only the first word can name a destination; later words in a
    // marked group are still tried.
    if (!g.fresh && !(g.ignorable && g.dest != Dest::Skip))
        return false;
    if (w == "fonttbl")
        return set(Dest::FontTable);
    // A new table replaces the one before it, and the colour being built starts empty.
    if (w == "colortbl") {
        m_colours.clear();
        m_colourSet = false;
        m_red = m_green = m_blue = 0;
        return set(Dest::ColourTable);
    }
    // Inside dropped content the picture is not read; its data then counts as something shown,
    // which gets the dropped content reported.
    if (w == "pict") {
        if (g.dest == Dest::Skip || g.dest == Dest::Dropped)
            return false;
        m_picture = PictureState{};
        return set(Dest::Picture);
    }
    // Word processors write a picture here and an older form of it under \nonshppict. This one is
    // read as text and the other is skipped, so the picture appears once.
    if (w == "shppict")
        return set(Dest::Text);
    if (w == "listtable")
        return set(Dest::ListTable);
    if (w == "list" && g.dest == Dest::ListTable) {
        m_levels.clear();
        m_listId = 0;
        return true;
    }
    // Each level adds an entry of 0, decimal numbers, which \levelnfc then overwrites.
    if (w == "listlevel" && g.dest == Dest::ListTable) {
        m_levels.push_back(0);
        return true;
    }
    if (w == "listoverridetable")
        return set(Dest::ListOverrides);
    if (w == "listoverride" && g.dest == Dest::ListOverrides)
        return true;
    if (w == "pntext" || w == "listtext")
        return set(Dest::ListPrefix);
    // Decimal until a word inside the group says otherwise. The style stays after the group ends
    // and is applied by EndParagraph until \pard clears it.
    if (w == "pn") {
        m_pnStyle = QTextListFormat::ListDecimal;
        return set(Dest::ParaNumbering);
    }
    if (w == "ameldopageheader") {
        m_pageHeader.clear();
        return set(Dest::PageHeader);
    }
    if (w == "ameldopagefooter") {
        m_pageFooter.clear();
        return set(Dest::PageFooter);
    }
    if (w == "header" || w == "headerl" || w == "headerr" || w == "headerf" || w == "footer" ||
        w == "footerl" || w == "footerr" || w == "footerf") {
        g.droppedAs = kDroppedHeaders;
        return set(Dest::Dropped);
    }
    if (w == "footnote") {
        g.droppedAs = kDroppedFootnotes;
        return set(Dest::Dropped);
    }
    if (w == "object")
        return set(Dest::Object);
    if (w == "shp")
        return set(Dest::Shape);
    if (w == "result" || w == "shprslt") {
        if (g.dest == Dest::Object || g.dest == Dest::Shape) {
            m_groups[m_groups.size() - 2].hasResult = true;
            return set(Dest::Text);
        }
        return false;
    }
    if (w == "shpinst" && g.dest == Dest::Shape)
        return set(Dest::ShapeBody);
    if (w == "sp" && g.dest == Dest::ShapeBody)
        return true;
    if (w == "sn" && g.dest == Dest::ShapeBody) {
        m_shapeName.clear();
        return set(Dest::ShapeName);
    }
    // The property's name must come first: the value is read as a picture when the last \sn was
    // "pib" and is skipped for other properties.
    if (w == "sv" && g.dest == Dest::ShapeBody)
        return set(m_shapeName == QLatin1String("pib") ? Dest::ShapePicture : Dest::Skip);
    if (w == "fldrslt" || w == "field" || w == "upr")
        return false;
    if (w == "ud")
        return set(Dest::Text);
    // Groups whose text would otherwise run into the report's body.
    static const std::set<std::string_view> skipped = {
        "info", "stylesheet", "revtbl", "pntxta", "pntxtb", "fldinst", "nonshppict", "objdata",
        "objclass", "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "filetbl",
        "rsidtbl", "generator", "picprop", "blipuid", "pgdsctbl", "bkmkstart", "bkmkend", "xe", "tc",
        "txe", "annotation", "atnid", "atnauthor", "private", "userprops", "docvar", "fchars", "lchars",
        "pgptbl", "template", "mmathPr", "listpicture", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc",
        "falt", "panose", "fname", "passwordhash", "wgrffmtfilter", "hl"};
    if (skipped.count(w))
        return set(Dest::Skip);
    return false;
}

// Takes a word through the tests in a fixed order: skipped group, destination, unknown \* group,
// words of the current table or picture, page words, and last the character, paragraph and table
// words.
void Parser::OnWord(std::string_view w, bool hasParam, int param)
{
    GroupState& g = Top();
    if (g.dest == Dest::Skip)
        return;
    if (Destination(w))
        return;
    if (g.ignorable && g.fresh) {
        // An ignorable destination we do not know.
        g.dest = Dest::Skip;
        return;
    }
    switch (g.dest) {
    case Dest::FontTable:
    case Dest::FontEntry:
        if (w == "f" && hasParam) {
            m_entryFont = param;
            // A table without a group per font, such as "\f0 Arial;\f1 Symbol;", starts a new
            // entry at each \f, so the last name has to go.
            if (g.dest == Dest::FontTable) {
                // Entries without their own group.
                m_fontName.clear();
                m_entrySymbol = false;
            }
        } else if (w == "fcharset" && hasParam) {
            m_entrySymbol = param == 2;
        }
        return;
    case Dest::ColourTable:
        if (w == "red" && hasParam) {
            m_red = std::clamp(param, 0, 255);
            m_colourSet = true;
        } else if (w == "green" && hasParam) {
            m_green = std::clamp(param, 0, 255);
            m_colourSet = true;
        } else if (w == "blue" && hasParam) {
            m_blue = std::clamp(param, 0, 255);
            m_colourSet = true;
        }
        return;
    case Dest::ListTable:
        // Both forms write the last level added, so the later of the two holds.
        if (w == "levelnfc" || w == "levelnfcn") {
            if (!m_levels.empty())
                m_levels.back() = param;
        } else if (w == "listid" && hasParam) {
            m_listId = param;
        }
        return;
    case Dest::ListOverrides:
        if (w == "listid" && hasParam)
            m_overrideList = param;
        else if (w == "ls" && hasParam)
            m_overrideLs = param;
        return;
    case Dest::ParaNumbering:
        if (w == "pnlvlblt")
            m_pnStyle = QTextListFormat::ListDisc;
        else if (w == "pndec")
            m_pnStyle = QTextListFormat::ListDecimal;
        else if (w == "pnlcltr")
            m_pnStyle = QTextListFormat::ListLowerAlpha;
        else if (w == "pnucltr")
            m_pnStyle = QTextListFormat::ListUpperAlpha;
        else if (w == "pnlcrm")
            m_pnStyle = QTextListFormat::ListLowerRoman;
        else if (w == "pnucrm")
            m_pnStyle = QTextListFormat::ListUpperRoman;
        return;
    case Dest::Picture: {
        PictureState& p = m_picture;
        if (w == "pngblip") {
            p.kind = QStringLiteral("png");
            p.known = true;
        } else if (w == "jpegblip") {
            p.kind = QStringLiteral("jpeg");
            p.known = true;
        } else if (w == "wmetafile" || w == "emfblip" || w == "macpict" || w == "dibitmap" || w == "wbitmap" ||
                   w == "pmmetafile") {
            // Known formats that are not kept: the empty kind makes FinishPicture list the picture
            // as unsupported.
            p.kind.clear();
            p.known = true;
        } else if (w == "picw" && hasParam) {
            p.pixelWidth = param;
        } else if (w == "pich" && hasParam) {
            p.pixelHeight = param;
        } else if (w == "picwgoal" && hasParam) {
            p.goalWidth = param;
        } else if (w == "pichgoal" && hasParam) {
            p.goalHeight = param;
        } else if (w == "picscalex" && hasParam) {
            p.scaleX = param;
        } else if (w == "picscaley" && hasParam) {
            p.scaleY = param;
        }
        return;
    }
    case Dest::Text:
    case Dest::ListPrefix:
    case Dest::Dropped:
        break;
    // The remaining destinations take text but no formatting words, so the words end here.
    default:
        return;
    }

    // Page set-up: document level, and the first section.
    // Document values win over the first section's: LibreOffice writes the
    // page's top margin there and a section top that includes its header.
    struct PageWord {
        std::string_view word;
        int PageSetup::*field;
        bool document;
    };
    static const PageWord pageWords[] = {
        {"paperw", &PageSetup::paperWidth, true}, {"paperh", &PageSetup::paperHeight, true},
        {"margl", &PageSetup::left, true},        {"margr", &PageSetup::right, true},
        {"margt", &PageSetup::top, true},         {"margb", &PageSetup::bottom, true},
        {"pgwsxn", &PageSetup::paperWidth, false},  {"pghsxn", &PageSetup::paperHeight, false},
        {"marglsxn", &PageSetup::left, false},      {"margrsxn", &PageSetup::right, false},
        {"margtsxn", &PageSetup::top, false},       {"margbsxn", &PageSetup::bottom, false},
        {"headery", &PageSetup::header, false},     {"footery", &PageSetup::footer, false},
    };
    // A page word ends here whether it is used or not. In later sections the section words go to
    // that section's paper and the document words are ignored; those in dropped content have no
    // effect.
    for (const auto& pw : pageWords) {
        if (w == pw.word) {
            if (hasParam && m_section > 0 && !pw.document && g.dest != Dest::Dropped) {
                m_sectionPage.*pw.field = std::clamp(param, 0, kMaxEdgeTwips);
            } else if (hasParam && m_section == 0 && g.dest != Dest::Dropped) {
                const int value = std::clamp(param, 0, kMaxEdgeTwips);
                (pw.document ? m_documentPage : m_page).*pw.field = value;
                // Records which fields the document set itself; just these win over the section's
                // values, and each is listed once.
                if (pw.document && std::find(m_documentFields.begin(), m_documentFields.end(), pw.field) ==
                                       m_documentFields.end())
                    m_documentFields.push_back(pw.field);
                Page();
            }
            return;
        }
    }
    // Either word turns the first section; in a later one \landscape is ignored, since it speaks
    // for the document.
    if (w == "landscape" || w == "lndscpsxn") {
        if (m_section == 0) {
            m_page.landscape = true;
            Page();
        } else if (w == "lndscpsxn") {
            m_sectionPage.landscape = true;
        }
        return;
    }
    if (w == "sectd") {
        // A later section starts from the document's paper, upright.
        if (m_section > 0) {
            // Starts from the default page and copies in only the fields the document gave.
            m_sectionPage = PageSetup{};
            for (int PageSetup::*field : m_documentFields)
                m_sectionPage.*field = m_documentPage.*field;
        }
        return;
    }
    // Formatting in dropped content does not matter; these words stand for something visible and
    // so cause a report.
    if (g.dest == Dest::Dropped) {
        if (w == "tab" || w == "chftn" || w == "line")
            ShowSomething();
        return;
    }
    // The three functions test their own words and pass over the rest, so an unknown word falls
    // through all of them without effect.
    CharWord(w, hasParam, param);
    ParaWord(w, hasParam, param);
    TableWord(w, hasParam, param);
}

// Changes the format of the current group, and writes the words that stand for a character.
void Parser::CharWord(std::string_view w, bool hasParam, int param)
{
    GroupState& g = Top();
    CharFormat& c = g.chars;
    // A switch without a number turns on: \b and \b1 set bold, \b0 clears it.
    const bool on = !hasParam || param != 0;
    // An unknown number is counted as a problem and gives the default font. If that is not defined
    // either, the nameless first entry serves, so a font is found in each case.
    auto setFont = [&](int index) {
        auto it = m_fontIndex.find(index);
        if (it == m_fontIndex.end()) {
            if (index != m_defaultFont)
                Problem();
            it = m_fontIndex.find(m_defaultFont);
        }
        const Font& f = it != m_fontIndex.end() ? m_fonts[it->second] : m_fonts.front();
        c.family = f.name;
        g.symbolFont = f.symbol || f.name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
    };
    // Resets to 12 pt without attributes; the default font must be looked up again because the
    // reset empties the family.
    if (w == "plain") {
        c = CharFormat{};
        setFont(m_defaultFont);
    } else if (w == "f" && hasParam) {
        setFont(param);
    } else if (w == "deff" && hasParam) {
        // Only the number is noted, as the word comes before the font table that defines it.
        m_defaultFont = param;
    } else if (w == "fs" && hasParam) {
        // In half points: \fs20 is 10 pt. A size out of range is counted and the former size
        // stays.
        if (param <= 0 || param > 3276)
            Problem();
        else
            c.halfPoints = param;
    } else if (w == "b") {
        c.bold = on;
    } else if (w == "i") {
        c.italic = on;
    } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash") {
        c.underline = on;
    } else if (w == "ulnone") {
        c.underline = false;
    } else if (w == "strike") {
        c.strike = on;
    } else if (w == "sub") {
        c.vertical = 1;
    } else if (w == "super") {
        c.vertical = 2;
    } else if (w == "nosupersub") {
        c.vertical = 0;
    } else if (w == "cf" && hasParam) {
        c.foreground = Colour(param);
    } else if ((w == "cb" || w == "highlight" || w == "chcbpat") && hasParam) {
        c.background = Colour(param);
    } else if (w == "tab") {
        AppendText(QStringLiteral("\t"));
    } else if (w == "line") {
        // U+2028 breaks the line without ending the paragraph, so that alignment, indents and list
        // membership go on.
        AppendText(QString(QChar::LineSeparator));
    } else if (w == "emdash") {
        AppendText(QString(QChar(0x2014)));
    } else if (w == "endash") {
        AppendText(QString(QChar(0x2013)));
    } else if (w == "bullet") {
        AppendText(QString(QChar(0x2022)));
    } else if (w == "lquote") {
        AppendText(QString(QChar(0x2018)));
    } else if (w == "rquote") {
        AppendText(QString(QChar(0x2019)));
    } else if (w == "ldblquote") {
        AppendText(QString(QChar(0x201C)));
    } else if (w == "rdblquote") {
        AppendText(QString(QChar(0x201D)));
    } else if (w == "chftn") {
        // A footnote's reference mark: the footnote itself is reported.
    }
}

// Sets the paragraph format of the current group. It reaches a paragraph when EndParagraph copies
// it, so words anywhere before \par apply to the whole paragraph.
void Parser::ParaWord(std::string_view w, bool hasParam, int param)
{
    GroupState& g = Top();
    ParaFormat& p = g.para;
    const int twips = std::clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
    // Also resets what the parser keeps outside the group: list number, level, old-style numbering
    // and border sides. Without that a list would run on into plain paragraphs.
    if (w == "pard") {
        p = ParaFormat{};
        g.inTable = false;
        g.nestLevel = 1;
        m_paraSides = {0, 0, 0, 0};
        m_ls = 0;
        m_ilvl = 0;
        m_pnStyle = 0;
    } else if (w == "par") {
        EndParagraph();
    } else if (w == "ql") {
        p.align = 0;
    } else if (w == "qc") {
        p.align = 1;
    } else if (w == "qr") {
        p.align = 2;
    } else if (w == "qj") {
        p.align = 3;
    } else if (w == "li" && hasParam) {
        p.left = twips;
    } else if (w == "ri" && hasParam) {
        p.right = twips;
    } else if (w == "fi" && hasParam) {
        p.firstLine = twips;
    } else if (w == "sb" && hasParam) {
        p.before = std::max(twips, 0);
    } else if (w == "sa" && hasParam) {
        p.after = std::max(twips, 0);
    } else if (w == "sl" && hasParam) {
        p.lineSpacing = twips;
    } else if (w == "slmult") {
        p.lineMultiple = hasParam && param != 0;
    } else if (w == "tx" && hasParam) {
        // Stops past the 64th are ignored.
        if (p.tabs.size() < 64)
            p.tabs.push_back(std::clamp(param, 0, kMaxIndentTwips));
    } else if (w == "pagebb") {
        p.pageBreakBefore = true;
    } else if (w == "keepn") {
        p.keepNext = true;
    } else if (w == "page") {
        if (m_paraStarted || !m_para.inlines.empty())
            EndParagraph();
        m_pendingPageBreak = true;
    } else if (w == "sect") {
        if (m_paraStarted || !m_para.inlines.empty())
            EndParagraph();
        // At the first \sect the paper of the first section is complete and becomes the starting
        // point of the next: its section values with the document's laid over them.
        if (m_section == 0) {
            // Sections keep the page of the one before unless they reset it.
            m_sectionPage = m_page;
            for (int PageSetup::*field : m_documentFields)
                m_sectionPage.*field = m_documentPage.*field;
        }
        ++m_section;
        m_pendingSectionBreak = true;
    } else if (w == "sbknone") {
        m_pendingSectionBreak = false;
    } else if (w == "box") {
        m_borderTarget = 8;
    } else if (w == "brdrt" || w == "brdrl" || w == "brdrb" || w == "brdrr") {
        m_borderTarget = 4 + (w == "brdrt" ? 0 : w == "brdrl" ? 1 : w == "brdrb" ? 2 : 3);
    } else if (w == "brdrw" && hasParam) {
        // The target chosen by the word before decides where the width goes; with -1 it goes
        // nowhere.
        const int width = std::clamp(param, 0, 255);
        if (m_borderTarget >= 0 && m_borderTarget < 4)
            m_cellDef.borders[m_borderTarget] = width;
        else if (m_borderTarget >= 4 && m_borderTarget < 8)
            m_paraSides[m_borderTarget - 4] = width;
        else if (m_borderTarget == 8)
            m_paraSides = {width, width, width, width};
        // A paragraph is boxed once all four sides have a width, and takes the top one's. After
        // three sides of 15 the box is still 0; the fourth makes it 15.
        if (m_borderTarget >= 4) {
            const bool all = std::all_of(m_paraSides.begin(), m_paraSides.end(), [](int s) { return s > 0; });
            p.box = all ? m_paraSides[0] : 0;
        }
    } else if (w == "brdrnone") {
        if (m_borderTarget >= 0 && m_borderTarget < 4)
            m_cellDef.borders[m_borderTarget] = 0;
    } else if (w == "ls" && hasParam) {
        m_ls = param;
    } else if (w.starts_with("trbrdr") || w.starts_with("chbrdr") || w.starts_with("pgbrdr")) {
        m_borderTarget = -1;
    } else if (w == "ilvl" && hasParam) {
        m_ilvl = std::clamp(param, 0, 8);
    }
}

// Builds the row definition and ends cells and rows. The definition stays after \row, so rows
// without a \trowd of their own use the last one.
void Parser::TableWord(std::string_view w, bool hasParam, int param)
{
    GroupState& g = Top();
    if (w == "intbl") {
        g.inTable = true;
    } else if (w == "itap" && hasParam) {
        g.nestLevel = std::max(param, 1);
        g.inTable = param > 0;
    } else if (w == "trowd") {
        m_rowDef = Row{};
        m_cellDef = CellDef{};
        m_borderTarget = -1;
    } else if (w == "trleft" && hasParam) {
        m_rowDef.left = std::clamp(param, -kMaxIndentTwips, kMaxIndentTwips);
    } else if (w == "trgaph" && hasParam) {
        m_rowDef.gap = std::clamp(param, 0, kMaxIndentTwips);
    } else if (w == "clvertalt") {
        m_cellDef.vertical = 0;
    } else if (w == "clvertalc") {
        m_cellDef.vertical = 1;
    } else if (w == "clvertalb") {
        m_cellDef.vertical = 2;
    } else if (w == "clshdng" && hasParam) {
        // Given in hundredths of a per cent: 2500 becomes 25.
        m_cellDef.shading = std::clamp(param, 0, 10000) / 100;
    } else if (w == "clcbpat" && hasParam) {
        m_cellDef.background = Colour(param);
    } else if (w == "clbrdrl" || w == "clbrdrr" || w == "clbrdrt" || w == "clbrdrb") {
        m_borderTarget = w == "clbrdrl" ? 0 : w == "clbrdrr" ? 1 : w == "clbrdrt" ? 2 : 3;
    } else if (w == "clmgf") {
        m_cellDef.merge = 1;
    } else if (w == "clmrg") {
        m_cellDef.merge = 2;
    } else if (w == "cellx" && hasParam) {
        if (m_rowDef.cells.size() < 100000) {
            Cell cell;
            cell.def = m_cellDef;
            cell.def.edge = std::clamp(param - m_rowDef.left, -kMaxEdgeTwips, kMaxEdgeTwips);
            m_rowDef.cells.push_back(std::move(cell));
        }
        m_cellDef = CellDef{};
        m_borderTarget = -1;
    } else if (w == "cell") {
        // Cells of a nested table become tabs, and the end of a nested row ends a paragraph, all
        // inside the outer cell.
        if (g.nestLevel > 1)
            AppendText(QStringLiteral("\t"));
        else
            EndCell();
    } else if (w == "nestcell") {
        AppendText(QStringLiteral("\t"));
    } else if (w == "nestrow") {
        EndParagraph();
    } else if (w == "row") {
        if (g.nestLevel <= 1)
            EndRow();
    }
}

// Handles the control symbols. A star marks the group so that OnWord skips it when the next word
// is unknown.
void Parser::OnSymbol(char s)
{
    GroupState& g = Top();
    if (s == '*') {
        g.ignorable = true;
        return;
    }
    if (g.dest == Dest::Skip)
        return;
    if (g.dest != Dest::Text && g.dest != Dest::ListPrefix && g.dest != Dest::Dropped)
        return;
    if (g.dest == Dest::Dropped) {
        ShowSomething();
        return;
    }
    switch (s) {
    case '~':
        // U+00A0, the space that does not break.
        AppendText(QString(QChar(0x00A0)));
        break;
    case '_':
        // U+2011, the hyphen that does not break.
        AppendText(QString(QChar(0x2011)));
        break;
    case '-':
        break;  // optional hyphen
    default:
        break;
    }
}

// Sends a run of text to whatever the current group collects; destinations not named here discard
// it.
void Parser::OnText(const std::u32string& text)
{
    GroupState& g = Top();
    switch (g.dest) {
    case Dest::Text:
    case Dest::ListPrefix: {
        if (g.symbolFont) {
            std::u32string mapped = text;
            for (char32_t& c : mapped)
                c = FromSymbol(c);
            AppendText(ToQString(mapped));
        } else {
            AppendText(ToQString(text));
        }
        return;
    }
    case Dest::FontEntry:
    case Dest::FontTable: {
        QString t = ToQString(text);
        // The name ends at the semicolon. At table level that also stores the font; in an entry
        // group the semicolon is kept for FontName to cut, and OnGroupEnd stores the font.
        const int semicolon = static_cast<int>(t.indexOf(QLatin1Char(';')));
        if (semicolon >= 0) {
            m_fontName += t.left(semicolon);
            if (g.dest == Dest::FontTable && m_entryFont >= 0) {
                m_fontIndex[m_entryFont] = static_cast<int>(m_fonts.size());
                m_fonts.push_back({FontName(m_fontName), m_entrySymbol});
                m_entryFont = -1;
                m_fontName.clear();
            } else {
                m_fontName += QLatin1Char(';');
            }
        } else {
            m_fontName += t;
        }
        return;
    }
    case Dest::ColourTable:
        // Each semicolon ends an entry, an empty one included, so that indexes stay in step:
        // ";\red255\green0\blue0;" gives entry 0 without a colour and entry 1 red.
        for (char32_t c : text) {
            if (c != ';')
                continue;
            if (m_colours.size() < 100000) {
                if (m_colourSet)
                    m_colours.push_back(QColor(m_red, m_green, m_blue));
                else
                    m_colours.push_back(std::nullopt);
            }
            m_red = m_green = m_blue = 0;
            m_colourSet = false;
        }
        return;
    case Dest::Picture: {
        PictureState& p = m_picture;
        // Two hex digits make a byte: "F8" is 15 * 16 + 8 = 248. Other characters, such as line
        // breaks in the data, are passed over.
        for (char32_t c : text) {
            int v = -1;
            if (c >= '0' && c <= '9')
                v = static_cast<int>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v = static_cast<int>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v = static_cast<int>(c - 'A' + 10);
            if (v < 0 || p.tooLarge)
                continue;
            if (p.pendingNibble < 0) {
                p.pendingNibble = v;
                continue;
            }
            // Past either limit the picture is marked too large and takes no more data;
            // FinishPicture then reports it.
            if (static_cast<std::size_t>(p.bytes.size()) >= rtf::Tokenizer::kMaxPictureBytes ||
                m_pictureBytesTotal >= rtf::Tokenizer::kMaxDocumentPictureBytes) {
                p.tooLarge = true;
                continue;
            }
            p.bytes.append(static_cast<char>(p.pendingNibble * 16 + v));
            ++m_pictureBytesTotal;
            p.pendingNibble = -1;
        }
        return;
    }
    case Dest::ShapeName:
        m_shapeName += ToQString(text).trimmed();
        return;
    case Dest::PageHeader:
        m_pageHeader += ToQString(text);
        return;
    case Dest::PageFooter:
        m_pageFooter += ToQString(text);
        return;
    case Dest::Dropped:
        ShowSomething();
        return;
    default:
        return;
    }
}

// Binary data is taken whole or not at all, since part of a picture could not be shown.
void Parser::OnBinary(std::span<const std::byte> data)
{
    if (Top().dest != Dest::Picture)
        return;
    PictureState& p = m_picture;
    // Neither difference can wrap: the hex path stops at both limits, and this one refuses data
    // beyond the smaller remainder.
    const std::size_t room = std::min(rtf::Tokenizer::kMaxPictureBytes - static_cast<std::size_t>(p.bytes.size()),
                                      rtf::Tokenizer::kMaxDocumentPictureBytes - m_pictureBytesTotal);
    if (data.size() > room) {
        p.tooLarge = true;
        return;
    }
    p.bytes.append(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    m_pictureBytesTotal += data.size();
}

// Decodes the collected data and adds the picture to the text, or lists it as dropped. It runs
// after the picture's group is off the stack, so Top is the group that holds the picture.
void Parser::FinishPicture(PictureState& p)
{
    if (Top().dest == Dest::Dropped) {
        ShowSomething();
        return;
    }
    const bool inShape = Top().dest == Dest::ShapePicture;
    if (Top().dest != Dest::Text && Top().dest != Dest::ListPrefix && !inShape)
        return;
    if (inShape) {
        // A shape holding a picture (LibreOffice's as-character pictures):
        // the picture is the shape's content.
        for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it) {
            if (it->dest == Dest::Shape) {
                it->hasResult = true;
                break;
            }
        }
    }
    // An odd number of hex digits leaves half a byte, which is counted as a problem; the bytes
    // before it are still tried.
    if (p.pendingNibble >= 0)
        Problem();
    if (p.kind.isEmpty()) {
        Drop(kDroppedPictureKinds);
        return;
    }
    if (p.tooLarge) {
        Drop(kDroppedBadPictures);
        return;
    }
    QBuffer buffer(&p.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, p.kind.toLatin1());
    reader.setAllocationLimit(kImageAllocationLimitMb);
    // The stated size is checked before read, so an oversized picture is turned down without its
    // pixels being decoded. A header that gives no size is turned down too.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxImageSide || size.height() > kMaxImageSide) {
        Drop(kDroppedBadPictures);
        return;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        Drop(kDroppedBadPictures);
        return;
    }
    auto img = std::make_shared<Image>();
    // The bytes as read are kept beside the decoded picture, for writing it back unchanged.
    img->bytes = p.bytes;
    img->kind = p.kind;
    img->image = std::move(image);
    const double scaleX = std::clamp(p.scaleX, 1, 10000) / 100.0;
    const double scaleY = std::clamp(p.scaleY, 1, 10000) / 100.0;
    // The goal size in twips wins over the pixel size: \picwgoal3000 at 50 per cent gives 3000 /
    // 15 * 0.5 = 100 pixels.
    img->width = (p.goalWidth > 0 ? p.goalWidth / 15.0 : img->image.width()) * scaleX;
    img->height = (p.goalHeight > 0 ? p.goalHeight / 15.0 : img->image.height()) * scaleY;
    // Between 1 and 4224 pixels, so that no scale makes the picture vanish or grow without bound.
    img->width = std::clamp(img->width, 1.0, 31680.0 / 15.0 * 2);
    img->height = std::clamp(img->height, 1.0, 31680.0 / 15.0 * 2);
    AppendImage(std::move(img));
}

// Starts a paragraph on first use. m_para has been moved from by then, so it is replaced before
// anything is added.
Paragraph& Parser::Current()
{
    if (!m_paraStarted) {
        m_paraStarted = true;
        m_para = Paragraph{};
    }
    return m_para;
}

void Parser::AppendText(const QString& text)
{
    GroupState& g = Top();
    if (text.isEmpty())
        return;
    // The bullet or number text of a list item is kept apart, for EndParagraph to decide whether
    // it is needed.
    std::vector<Inline>& target = g.dest == Dest::ListPrefix ? m_prefix : Current().inlines;
    if (g.dest != Dest::ListPrefix)
        Current();
    // Text with the format of the run before it extends that run, so a sentence split over several
    // tokens stays one inline; a picture in between starts a new run.
    if (!target.empty() && !target.back().image && target.back().format == g.chars) {
        target.back().text += text;
        return;
    }
    target.push_back({g.chars, text, nullptr});
}

void Parser::AppendImage(std::shared_ptr<Image> image)
{
    GroupState& g = Top();
    // Inside a shape the picture goes straight into the paragraph around the shape.
    if (g.dest == Dest::ShapePicture) {
        Current().inlines.push_back({g.chars, QString(), std::move(image)});
        return;
    }
    std::vector<Inline>& target = g.dest == Dest::ListPrefix ? m_prefix : Current().inlines;
    target.push_back({g.chars, QString(), std::move(image)});
}

// Ends the paragraph with the formats in force at this point. Current makes an empty one when
// nothing was read, so that a bare \par still gives a blank line.
void Parser::EndParagraph()
{
    GroupState& g = Top();
    Paragraph p = std::move(Current());
    m_paraStarted = false;
    p.format = g.para;
    p.end = g.chars;
    // The way to a style is \ls number, override, list, level. With overrides[1] = 7 and list 7
    // holding 23 at level 0, \ls1\ilvl0 gives a disc; a missing link leaves 0, decimal. Format 255
    // means no marker.
    if (m_ls != 0) {
        auto it = m_overrides.find(m_ls);
        int nfc = 0;
        if (it != m_overrides.end()) {
            auto levels = m_listLevels.find(it->second);
            if (levels != m_listLevels.end() && m_ilvl < static_cast<int>(levels->second.size()))
                nfc = levels->second[m_ilvl];
        }
        p.format.listStyle = nfc == 255 ? 0
                             : nfc == 23 ? QTextListFormat::ListDisc
                             : nfc == 4 ? QTextListFormat::ListLowerAlpha
                             : nfc == 3 ? QTextListFormat::ListUpperAlpha
                             : nfc == 2 ? QTextListFormat::ListLowerRoman
                             : nfc == 1 ? QTextListFormat::ListUpperRoman
                                        : QTextListFormat::ListDecimal;
        // Keys start at 1000, apart from those of old-style lists below, which are style values.
        p.format.listKey = 1000 + std::clamp(m_ls, 0, 1000000);
    }
    // Old-style numbering counts only when \ls gave no list. Its key is the style itself, so
    // neighbours with the same style form one list.
    if (p.format.listStyle == 0 && m_pnStyle != 0) {
        p.format.listStyle = m_pnStyle;
        p.format.listKey = m_pnStyle;
    }
    // A list item gets its marker from Qt, and keeping the prefix as well would show it twice.
    // Outside a list the prefix is put back as ordinary text.
    if (p.format.listStyle == 0 && !m_prefix.empty())
        p.inlines.insert(p.inlines.begin(), m_prefix.begin(), m_prefix.end());
    m_prefix.clear();
    if (g.inTable) {
        m_cellParagraphs.push_back(std::move(p));
        return;
    }
    AddBlockParagraph(std::move(p));
}

// Adds a paragraph to the body. An unfinished row goes in before it, which keeps the order of the
// input, and rows after it start a new table.
void Parser::AddBlockParagraph(Paragraph p)
{
    FlushRowIfOpen();
    if (m_pendingPageBreak || m_pendingSectionBreak)
        p.format.pageBreakBefore = true;
    // The first paragraph of a new section carries the section's paper; a paper wider than high
    // counts as landscape even without the word.
    if (m_pendingSectionBreak) {
        p.format.sectionWidth = m_sectionPage.paperWidth;
        p.format.sectionHeight = m_sectionPage.paperHeight;
        p.format.sectionLandscape = m_sectionPage.landscape || m_sectionPage.paperWidth > m_sectionPage.paperHeight;
    }
    m_pendingPageBreak = m_pendingSectionBreak = false;
    m_tableOpen = false;
    m_out.blocks.emplace_back(std::move(p));
}

void Parser::EndCell()
{
    // \cell ends the cell's last paragraph.
    GroupState& g = Top();
    // The flag is raised for this call so that EndParagraph puts the text into the cell even where
    // \intbl is missing, and is then restored for the text that follows.
    const bool wasInTable = g.inTable;
    g.inTable = true;
    EndParagraph();
    g.inTable = wasInTable;
    Cell cell;
    cell.paragraphs = std::move(m_cellParagraphs);
    m_cellParagraphs.clear();
    m_cells.push_back(std::move(cell));
}

void Parser::FlushRowIfOpen()
{
    // Table paragraphs without their \cell or \row: the row ends here.
    if (!m_cellParagraphs.empty()) {
        Cell cell;
        cell.paragraphs = std::move(m_cellParagraphs);
        m_cellParagraphs.clear();
        m_cells.push_back(std::move(cell));
    }
    // Such a row is counted as a problem but its text is kept.
    if (!m_cells.empty()) {
        Problem();
        BuildRow();
    }
}

void Parser::EndRow()
{
    // Text after the last \cell gets a cell of its own, so that it is not lost.
    if (!m_cellParagraphs.empty() || m_paraStarted)
        EndCell();
    BuildRow();
}

// Pairs the collected cells with the definitions by position and adds the row to the open table or
// a new one. Definitions without a cell are left unused.
void Parser::BuildRow()
{
    if (m_cells.empty()) {
        Problem();
        return;
    }
    Row row;
    row.left = m_rowDef.left;
    row.gap = m_rowDef.gap;
    const auto& defs = m_rowDef.cells;
    int edge = 0;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        Cell cell = std::move(m_cells[i]);
        // A cell beyond the definitions is made 1440 twips wide, one inch, to the right of the one
        // before.
        if (i < defs.size()) {
            cell.def = defs[i].def;
        } else {
            cell.def = CellDef{};
            cell.def.edge = edge + 1440;
        }
        // Edges grow from left to right.
        if (cell.def.edge <= edge) {
            Problem();
            cell.def.edge = edge + 1;
        }
        edge = cell.def.edge;
        row.cells.push_back(std::move(cell));
    }
    // ...and stay within the range, so that reading what is written back
    // gives the same edges.
    int limit = kMaxEdgeTwips;
    // Goes from right to left and pushes edges down where needed: 63360, 63361 becomes 63359,
    // 63360.
    for (auto it = row.cells.rbegin(); it != row.cells.rend(); ++it) {
        it->def.edge = std::min(it->def.edge, limit);
        limit = it->def.edge - 1;
    }
    m_cells.clear();

    // The row starts a new table, because a page break can stand only before a table's first row.
    if (m_pendingPageBreak || m_pendingSectionBreak) {
        row.pageBreakBefore = true;
        m_pendingPageBreak = m_pendingSectionBreak = false;
        m_tableOpen = false;
    }
    if (static_cast<int>(row.cells.size()) > kMaxCellsPerRow) {
        // Too many cells for a table.
        m_tableOpen = false;
        m_out.blocks.emplace_back(TabSeparated(row));
        return;
    }
    // Rows join the table at the end of the list as long as nothing has closed it; a paragraph, a
    // page break or an overlong row does.
    if (!m_tableOpen || m_out.blocks.empty() || !std::holds_alternative<Table>(m_out.blocks.back())) {
        m_out.blocks.emplace_back(Table{});
        m_tableOpen = true;
    }
    std::get<Table>(m_out.blocks.back()).rows.push_back(std::move(row));
}

// Makes one paragraph per line. Text that is not valid UTF-8 is read again from the start as code
// page 1252.
ParseOutput PlainText(QByteArrayView data)
{
    ParseOutput out;
    QString text;
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(data);
    if (decoder.hasError()) {
        const std::wstring w = DecodeCp1252(std::span(reinterpret_cast<const std::byte*>(data.data()),
                                                      static_cast<std::size_t>(data.size())));
        text = QString::fromStdWString(w);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.isEmpty())
        return out;
    // CR LF must be replaced first; otherwise the lone CR step would turn it into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        Paragraph p;
        // An empty line stays as a paragraph without text, so blank lines and a final line break
        // are kept.
        if (!line.isEmpty())
            p.inlines.push_back({CharFormat{}, line, nullptr});
        out.blocks.emplace_back(std::move(p));
    }
    return out;
}

}  // namespace

namespace {

// Where RTF starts: it is RTF only when it says so, after white space or a
// UTF-8 byte-order mark; -1 for plain text.
qsizetype RtfStart(QByteArrayView data)
{
    // Returns the offset of the brace: with a byte-order mark and one space in front, it is 4.
    qsizetype i = 0;
    if (data.size() >= 3 && static_cast<unsigned char>(data[0]) == 0xEF &&
        static_cast<unsigned char>(data[1]) == 0xBB && static_cast<unsigned char>(data[2]) == 0xBF)
        i = 3;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    // The length is checked first, so that the comparison does not read past the end.
    if (data.size() - i < 5 || std::string_view(data.data() + i, 5) != "{\\rtf")
        return -1;
    return i;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

// What stands before the opening brace is cut off, so the parser's first token is that group.
ParseOutput Parse(QByteArrayView data)
{
    const qsizetype start = RtfStart(data);
    if (start < 0)
        return PlainText(data);
    return Parser(data.sliced(start)).Run();
}

// Estimates the paragraphs without building them: for RTF it counts \par and \row words wherever
// they stand, so those in groups the parser skips count too.
qsizetype CountParagraphs(QByteArrayView data)
{
    const char* p = data.data();
    const char* const end = p + data.size();
    qsizetype count = 0;
    if (RtfStart(data) < 0) {
        // Each line break ends a line: CR LF, CR or LF.
        for (; p < end; ++p) {
            // A CR directly before an LF is passed over and the LF counted, so "a\r\nb" has one
            // break and gives 2.
            if (*p == '\n' || (*p == '\r' && (p + 1 == end || p[1] != '\n')))
                ++count;
        }
        return count + 1;
    }
    while (p < end) {
        p = static_cast<const char*>(std::memchr(p, '\\', static_cast<std::size_t>(end - p)));
        if (!p)
            break;
        const char* word = ++p;
        // The whole word is taken before it is compared, so that \pard does not count as \par.
        while (p < end && IsLetter(*p))
            ++p;
        const std::string_view w(word, static_cast<std::size_t>(p - word));
        if (w == "par" || w == "row")
            ++count;
        else if (w.empty() && p < end)
            ++p; // an escaped symbol, "\\" among them
    }
    return count;
}

}  // namespace rtf::parsed
