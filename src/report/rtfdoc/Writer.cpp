/*
 * Serialises a QTextDocument, or a fragment first copied into a temporary document, to RTF.
 * DocumentWriter walks the frame tree once, handing paragraphs to Block and tables to Table, which
 * append to one body string. On the way the fonts, colours and list runs met are collected, and
 * the body refers to them by position. The walk therefore comes first in Run, although the header
 * and list tables built from those collections stand before the body in the output.
 */
#include "report/rtfdoc/Writer.h"

#include "core/rtf/DocumentHeader.h"
#include "core/rtf/Encoding.h"
#include "report/rtfdoc/FormatProperties.h"

#include <QBuffer>
#include <QImage>
#include <QSize>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace rtf {

namespace {

// In twips, for tables whose format sets no cell padding.
constexpr int kDefaultCellMargin = 60;
// An even number, so that a line break never falls between the two digits of a byte: 128 digits
// are 64 bytes.
constexpr int kHexDigitsPerLine = 128;

// Rounds to the nearest twip, halves away from zero. A very small length can become 0, and callers
// that test the result then leave the word out.
int Twips(double pixels)
{
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

// Adds no delimiter after the number, so what is appended next must not start with a digit, which
// would be read as part of the value.
void Word(std::string& out, const char* word, long long value)
{
    out += word;
    out += std::to_string(value);
}

// Red goes in the lowest byte: (255, 128, 0) gives 255 + 128 * 256 = 33023. Alpha is left out, so
// colours that differ only in transparency share one table entry.
std::uint32_t ColourValue(const QColor& c)
{
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

// Good for one Run per object, because the body and the tables accumulate and are not cleared.
class DocumentWriter {
public:
    DocumentWriter(const QTextDocument& document, const PageSetup* page) : m_doc(document), m_page(page)
    {
        // Entry 0 keeps the font table from being empty, and is the face RunHeader falls back on
        // when a family name has no usable character.
        m_fonts.push_back("Calibri");
    }

    QByteArray Run()
    {
        Frame(m_doc.rootFrame());
        std::string out = DocumentHeader(m_fonts, m_colours);
        ListTables(out);
        if (m_page) {
            const PageSetup& p = *m_page;
            Word(out, "\\paperw", p.paperWidth);
            Word(out, "\\paperh", p.paperHeight);
            Word(out, "\\margl", p.left);
            Word(out, "\\margr", p.right);
            Word(out, "\\margt", p.top);
            Word(out, "\\margb", p.bottom);
            if (p.landscape)
                out += "\\landscape";
            out += '\n';
            if (!p.headerText.isEmpty()) {
                // The \* makes the group ignorable: an RTF reader that does not know the word
                // after it skips the whole group instead of showing its text.
                out += "{\\*\\ameldopageheader ";
                Text(out, p.headerText);
                out += "}\n";
            }
            if (!p.footerText.isEmpty()) {
                out += "{\\*\\ameldopagefooter ";
                Text(out, p.footerText);
                out += "}\n";
            }
            // The paper and margins are stated again as properties of the first section. The
            // header and footer distances are section words in RTF, so they appear here and in
            // Section but not among the document words above.
            out += "\\sectd";
            if (p.landscape)
                out += "\\lndscpsxn";
            Word(out, "\\pgwsxn", p.paperWidth);
            Word(out, "\\pghsxn", p.paperHeight);
            Word(out, "\\marglsxn", p.left);
            Word(out, "\\margrsxn", p.right);
            Word(out, "\\margtsxn", p.top);
            Word(out, "\\margbsxn", p.bottom);
            Word(out, "\\headery", p.header);
            Word(out, "\\footery", p.footer);
            out += '\n';
        }
        out += m_body;
        out += "}\n";
        return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
    }

private:
    // Converts to whole code points first, so that a character stored as a surrogate pair reaches
    // the escaping as one value and not as two halves.
    static void Text(std::string& out, const QString& text)
    {
        const QList<uint> ucs4 = text.toUcs4();
        std::u32string s(ucs4.begin(), ucs4.end());
        Encoding::AppendEscaped(out, s);
    }

    int FontIndex(const std::string& face)
    {
        auto it = std::find(m_fonts.begin(), m_fonts.end(), face);
        if (it != m_fonts.end())
            return static_cast<int>(it - m_fonts.begin());
        m_fonts.push_back(face);
        return static_cast<int>(m_fonts.size()) - 1;
    }

    // Positions count from 1, unlike those of FontIndex, because index 0 is by convention RTF's
    // automatic colour. The first colour met gets 1; for a new one the size after the push is
    // already the right number.
    int ColourIndex(const QColor& colour)
    {
        const std::uint32_t v = ColourValue(colour);
        auto it = std::find(m_colours.begin(), m_colours.end(), v);
        if (it != m_colours.end())
            return static_cast<int>(it - m_colours.begin()) + 1;
        m_colours.push_back(v);
        return static_cast<int>(m_colours.size());
    }

    // Gives the complete character state of a run: \plain resets everything, then only what
    // differs from plain is added. Since no header depends on the one before it, Block can compare
    // two as strings and need not switch attributes off. Building one also registers its face and
    // colours in the tables. The closing space ends the last control word and is not text.
    std::string RunHeader(const QTextCharFormat& f)
    {
        std::string h;
        QString family = f.fontFamilies().toStringList().value(0);
        if (family.trimmed().isEmpty())
            family = m_doc.defaultFont().family();
        // A face is a name in the font table: nothing that could end its
        // entry, and no control character (a tab would be read as a word);
        // trimmed after those are gone, as the reader takes font table names.
        QString kept;
        for (QChar c : family) {
            if (c != QLatin1Char(';') && c != QLatin1Char('{') && c != QLatin1Char('}') && c != QLatin1Char('\\') &&
                c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() >= 0xA0))
                kept += c;
        }
        std::string face = kept.trimmed().toStdString();
        if (face.empty())
            face = "Calibri";
        // A default font sized in pixels reports -1 points, which is why a size that is not
        // positive becomes 12.
        double points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : m_doc.defaultFont().pointSizeF();
        if (points <= 0)
            points = 12;
        Word(h, "\\plain\\f", FontIndex(face));
        // \fs counts half points, so 10.5 points are written as \fs21. The limits correspond to 1
        // and 1638 points.
        Word(h, "\\fs", std::clamp(static_cast<long long>(std::lround(points * 2)), 2LL, 3276LL));
        if (f.fontWeight() > QFont::Normal)
            h += "\\b";
        if (f.fontItalic())
            h += "\\i";
        if (f.fontUnderline())
            h += "\\ul";
        if (f.fontStrikeOut())
            h += "\\strike";
        if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            h += "\\sub";
        else if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            h += "\\super";
        if (f.foreground().style() != Qt::NoBrush)
            Word(h, "\\cf", ColourIndex(f.foreground().color()));
        if (f.background().style() != Qt::NoBrush)
            Word(h, "\\chcbpat", ColourIndex(f.background().color()));
        h += ' ';
        return h;
    }

    // Writes the frame's content in document order. A child frame that is not a table is
    // flattened: its paragraphs are written as if they stood in the parent.
    void Frame(QTextFrame* frame)
    {
        // Qt keeps a block before and after every table; an empty one at the
        // very start or end of the document beside a table is that, not text.
        std::vector<QTextFrame::iterator> items;
        // Gathered before writing because the test for a placeholder looks at the item after a
        // block as well as the one before it.
        for (auto it = frame->begin(); !it.atEnd(); ++it)
            items.push_back(it);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& it = items[i];
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* table = qobject_cast<QTextTable*>(child))
                    Table(table);
                else
                    Frame(child);
                continue;
            }
            const QTextBlock block = it.currentBlock();
            // The length of a block counts its separator, so 1 means no text. For a document that
            // holds just a table the items are block, table, block, and those at 0 and 2 are
            // skipped. An empty block with a page break is still written, since leaving it out
            // would lose the break.
            const bool placeholder =
                frame == m_doc.rootFrame() && block.length() <= 1 &&
                block.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_Auto &&
                ((i == 0 && items.size() > 1 && items[1].currentFrame()) ||
                 (i + 1 == items.size() && i > 0 && items[i - 1].currentFrame()));
            // Between two pieces of one table: RTF's rows simply follow.
            if (placeholder || block.blockFormat().boolProperty(kTableJoint))
                continue;
            Block(block, false, "\\par\n");
        }
    }

    // RTF's number format of a list style (\levelnfc).
    static int NumberFormat(QTextListFormat::Style style)
    {
        // 23 is RTF's bullet, which ListTables tests for to choose the level text. Decimal is 0,
        // which also serves every style without a case here.
        switch (style) {
        case QTextListFormat::ListDisc:
        case QTextListFormat::ListCircle:
        case QTextListFormat::ListSquare: return 23;
        case QTextListFormat::ListLowerAlpha: return 4;
        case QTextListFormat::ListUpperAlpha: return 3;
        case QTextListFormat::ListLowerRoman: return 2;
        case QTextListFormat::ListUpperRoman: return 1;
        default: return 0;
        }
    }

    // One list and one override per run of paragraphs of one list, so that
    // two adjacent lists of one style stay two lists when read again: the
    // older \pn marks below cannot tell them apart. A list that other
    // paragraphs interrupt is read again as one list per run, so it is
    // written as one per run.
    void ListTables(std::string& out) const
    {
        if (m_listRuns.empty())
            return;
        // Run k uses k + 1 as template id, list id and override number. ListMark writes the size
        // of m_listRuns as \ls, so the paragraphs of the second run carry \ls2, which leads to
        // m_listRuns[1] here.
        out += "{\\*\\listtable";
        for (std::size_t k = 0; k < m_listRuns.size(); ++k) {
            const int nfc = m_listRuns[k];
            const std::string id = std::to_string(k + 1);
            out += "{\\list\\listtemplateid" + id + "\\listsimple{\\listlevel\\levelnfc" + std::to_string(nfc)
                   + "\\levelnfcn" + std::to_string(nfc) + "\\leveljc0\\levelstartat1";
            // The first byte of a level text is its length. A bullet is one character; a number is
            // two, the \'00 placeholder for the level's value and a full stop, and \levelnumbers
            // says that the placeholder is at position 1.
            out += nfc == 23 ? "{\\leveltext\\'01\\u8226\\'95;}{\\levelnumbers;}"
                             : "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}";
            out += "}\\listid" + id + "}";
        }
        out += "}\n{\\*\\listoverridetable";
        for (std::size_t k = 0; k < m_listRuns.size(); ++k) {
            const std::string id = std::to_string(k + 1);
            out += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}";
        }
        out += "}\n";
    }

    // Must see every paragraph once and in order, since a run is recognised by comparing with the
    // list of the paragraph before. A paragraph outside lists stores null and so ends the run: two
    // items of a list, a plain paragraph and a third item of that list give \ls1, \ls1, nothing,
    // \ls2.
    void ListMark(const QTextBlock& block, std::string& out)
    {
        QTextList* list = block.textList();
        const bool sameRun = list != nullptr && list == m_lastList;
        m_lastList = list;
        if (!list)
            return;
        if (!sameRun)
            m_listRuns.push_back(NumberFormat(list->format().style()));
        Word(out, "\\ls", static_cast<long long>(m_listRuns.size()));
        out += "\\ilvl0";
        const auto style = list->format().style();
        if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
            style == QTextListFormat::ListSquare) {
            // The marker is given twice: \pntext holds it as literal text for readers without
            // numbering, and the ignorable \pn group describes it for those that know the older
            // form.
            out += "{\\pntext\\u8226\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\u8226\\'95}}";
            return;
        }
        const char* kind = style == QTextListFormat::ListLowerAlpha   ? "\\pnlcltr"
                           : style == QTextListFormat::ListUpperAlpha ? "\\pnucltr"
                           : style == QTextListFormat::ListLowerRoman ? "\\pnlcrm"
                           : style == QTextListFormat::ListUpperRoman ? "\\pnucrm"
                                                                       : "\\pndec";
        out += "{\\pntext ";
        Text(out, list->itemText(block));
        out += "\\tab}{\\*\\pn\\pnlvlbody";
        out += kind;
        out += "\\pnstart1\\pnindent0{\\pntxta .}}";
    }

    // A new section on its own paper, with the report's margins.
    void Section(std::string& out, const QSize& paper, bool landscape) const
    {
        out += "\\sect\\sectd";
        if (landscape)
            out += "\\lndscpsxn";
        Word(out, "\\pgwsxn", paper.width());
        Word(out, "\\pghsxn", paper.height());
        // \sectd has just reset the section, so the margins and distances are repeated for each
        // one. Without a page setup only the paper is stated.
        if (m_page) {
            const PageSetup& p = *m_page;
            Word(out, "\\marglsxn", p.left);
            Word(out, "\\margrsxn", p.right);
            Word(out, "\\margtsxn", p.top);
            Word(out, "\\margbsxn", p.bottom);
            Word(out, "\\headery", p.header);
            Word(out, "\\footery", p.footer);
        }
        out += '\n';
    }

    // Writes one paragraph: properties, list mark, runs, then the terminator. The caller picks the
    // terminator because the last paragraph of a cell ends in \cell; a \par before it would add an
    // empty paragraph to the cell.
    void Block(const QTextBlock& block, bool inTable, const char* terminator)
    {
        std::string& out = m_body;
        const QTextBlockFormat f = block.blockFormat();
        // Sections are not started inside a table. A block without the property yields an invalid
        // size of -1 by -1, which fails the test below.
        const QSize section = inTable ? QSize() : f.property(kSectionPaperTwips).toSize();
        const bool sectionStart = section.width() > 0 && section.height() > 0;
        if (sectionStart)
            Section(out, section, f.boolProperty(kSectionLandscape));
        out += "\\pard";
        if (inTable)
            out += "\\intbl";
        // The section break already starts a new page, so the paragraph does not ask for another.
        if (!sectionStart && (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            out += "\\pagebb";
        if (f.boolProperty(kKeepWithNext))
            out += "\\keepn";
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        out += (a & Qt::AlignJustify) ? "\\qj" : (a & Qt::AlignHCenter) ? "\\qc" : (a & Qt::AlignRight) ? "\\qr" : "\\ql";
        const std::pair<const char*, double> lengths[] = {{"\\li", f.leftMargin()},  {"\\ri", f.rightMargin()},
                                                          {"\\fi", f.textIndent()},  {"\\sb", f.topMargin()},
                                                          {"\\sa", f.bottomMargin()}};
        // \pard has set these lengths to zero, so only the others are written. Negative ones are
        // kept, as a hanging first line needs.
        for (const auto& [word, px] : lengths) {
            if (const int t = Twips(px))
                Word(out, word, t);
        }
        // With \slmult1 the value is in 240ths of a single line, so 150 percent becomes 150 * 2.4
        // = 360, and 100 percent is left out as the default. With \slmult0 it is in twips, and the
        // sign carries the meaning: positive is a minimum height, negative an exact one.
        switch (f.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            if (std::lround(f.lineHeight()) != 100) {
                Word(out, "\\sl", std::lround(f.lineHeight() * 2.4));
                out += "\\slmult1";
            }
            break;
        case QTextBlockFormat::MinimumHeight:
            Word(out, "\\sl", Twips(f.lineHeight()));
            out += "\\slmult0";
            break;
        case QTextBlockFormat::FixedHeight:
            Word(out, "\\sl", -Twips(f.lineHeight()));
            out += "\\slmult0";
            break;
        default:
            break;
        }
        for (const QTextOption::Tab& tab : f.tabPositions())
            Word(out, "\\tx", Twips(tab.position));
        if (const int box = f.property(kBoxBorderTwips).toInt(); box > 0)
            Word(out, "\\box\\brdrs\\brdrw", box);
        ListMark(block, out);

        // The header in force within this paragraph. Neighbouring fragments with equal headers
        // share one, even if Qt split them over a property RTF is not given. A header always ends
        // in a space, so an empty string here means that no run has been written yet.
        std::string current;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat cf = fragment.charFormat();
            std::string content;
            // Adjacent images of the same format form one fragment with one placeholder character
            // each, so the length is the number of pictures to write.
            if (cf.isImageFormat()) {
                for (int n = 0; n < fragment.length(); ++n)
                    Image(content, cf.toImageFormat());
            } else {
                const QList<uint> ucs4 = fragment.text().toUcs4();
                std::u32string run;
                // Qt keeps a soft line break as a character inside the text. What was gathered
                // before it has to be flushed first, or \line would come out ahead of its own
                // line.
                for (uint c : ucs4) {
                    if (c == QChar::LineSeparator) {
                        Encoding::AppendEscaped(content, run);
                        run.clear();
                        content += "\\line ";
                    } else if (c != QChar::ObjectReplacementCharacter) {
                        run += static_cast<char32_t>(c);
                    }
                }
                Encoding::AppendEscaped(content, run);
            }
            // A run with nothing RTF can show (control characters only) is
            // not written, nor is its format.
            if (content.empty())
                continue;
            const std::string header = RunHeader(cf);
            if (header != current) {
                out += header;
                current = header;
            }
            out += content;
        }
        // An empty paragraph still states its character format, so that its font size, and with it
        // the height of the blank line, is kept.
        if (current.empty())
            out += RunHeader(block.charFormat());
        out += terminator;
    }

    // Prefers the encoded bytes stored on the format, which are written as they are without
    // compressing the picture again. Appends nothing when neither those nor an image resource can
    // be found; the run is then empty and Block leaves it out.
    void Image(std::string& out, const QTextImageFormat& f)
    {
        QByteArray bytes = f.property(kImageBytes).toByteArray();
        QString kind = f.property(kImageKind).toString();
        int pw = f.property(kImagePixelWidth).toInt();
        int ph = f.property(kImagePixelHeight).toInt();
        if (bytes.isEmpty() || (kind != QLatin1String("png") && kind != QLatin1String("jpeg"))) {
            // An image added by editing: written as PNG.
            const QVariant resource = m_doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
            QImage image = resource.value<QImage>();
            if (image.isNull())
                return;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            kind = QStringLiteral("png");
            pw = image.width();
            ph = image.height();
        }
        // The display size falls back on the pixel size, each dimension by itself. \picw and \pich
        // carry the pixels of the picture, the goal words the size to show it at, in twips.
        const double width = f.width() > 0 ? f.width() : pw;
        const double height = f.height() > 0 ? f.height() : ph;
        out += kind == QLatin1String("png") ? "{\\pict\\pngblip" : "{\\pict\\jpegblip";
        Word(out, "\\picw", pw);
        Word(out, "\\pich", ph);
        Word(out, "\\picwgoal", Twips(width));
        Word(out, "\\pichgoal", Twips(height));
        out += '\n';
        static constexpr char kHex[] = "0123456789abcdef";
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto v = static_cast<unsigned char>(bytes[i]);
            out += kHex[v >> 4];
            out += kHex[v & 0xF];
            if ((2 * (i + 1)) % kHexDigitsPerLine == 0)
                out += '\n';
        }
        out += '}';
    }

    // Returns the right edge of each column in twips, counted from the table's left side, because
    // \cellx takes positions and not widths. A column without a fixed or percentage width gets an
    // equal share: three such columns in 9922 twips end at 3307, 6614 and 9921. Each width is at
    // least 1, so the edges always increase.
    std::vector<int> ColumnEdges(const QTextTable* table)
    {
        const QTextTableFormat tf = table->format();
        const QList<QTextLength> constraints = tf.columnWidthConstraints();
        const int columns = table->columns();
        const int textWidth = m_page ? m_page->paperWidth - m_page->left - m_page->right : 9922;
        std::vector<int> edges;
        int edge = 0;
        for (int c = 0; c < columns; ++c) {
            int width = textWidth / std::max(columns, 1);
            if (c < constraints.size()) {
                const QTextLength& l = constraints[c];
                if (l.type() == QTextLength::FixedLength)
                    width = Twips(l.rawValue());
                else if (l.type() == QTextLength::PercentageLength)
                    width = static_cast<int>(std::lround(textWidth * l.rawValue() / 100.0));
            }
            edge += std::max(width, 1);
            edges.push_back(edge);
        }
        return edges;
    }

    void Table(QTextTable* table)
    {
        const QTextTableFormat tf = table->format();
        const std::vector<int> edges = ColumnEdges(table);
        const int left = tf.hasProperty(kRowLeftTwips) ? tf.property(kRowLeftTwips).toInt() : 0;
        // Asks whether the property is present, so that a padding explicitly set to 0 stays 0 and
        // does not turn into the default.
        const int gap = tf.hasProperty(QTextFormat::TableCellPadding) ? Twips(tf.cellPadding()) : kDefaultCellMargin;
        if (tf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
            // A row cannot carry "page break before": an empty paragraph does,
            // as the report builder writes it.
            m_lastList = nullptr;
            // This paragraph does not pass through Block, and so not through ListMark either,
            // which is why the list run is ended by hand just above.
            m_body += "\\pard\\pagebb\\ql";
            m_body += RunHeader(QTextCharFormat());
            m_body += "\\par\n";
        }
        // RTF has no table as such, only rows, so each one repeats the full definition of its
        // cells before their content.
        for (int r = 0; r < table->rows(); ++r) {
            std::vector<QTextTableCell> cells;
            std::string& out = m_body;
            out += "\\trowd";
            Word(out, "\\trgaph", gap);
            Word(out, "\\trleft", left);
            for (int c = 0; c < table->columns(); ++c) {
                // Qt returns the same cell for each column it spans. Only its first column defines
                // it, and its \cellx below covers the whole span.
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.column() != c)
                    continue;
                const QTextTableCellFormat f = cell.format().toTableCellFormat();
                // An absent cell ends the row: neither it nor what lies to its right is defined,
                // which leaves a shorter row.
                if (f.property(kAbsentCell).toBool())
                    break;
                cells.push_back(cell);
                const auto va = f.verticalAlignment();
                out += va == QTextCharFormat::AlignMiddle   ? "\\clvertalc"
                       : va == QTextCharFormat::AlignBottom ? "\\clvertalb"
                                                            : "\\clvertalt";
                // \clshdng is in hundredths of a percent, so 25 becomes 2500. That shading shows
                // as grey qRound(255 * 0.75) = 191, and a background of exactly (191, 191, 191)
                // adds nothing to it, so it is left out. Another colour, or a background without
                // the shading property, is written.
                const bool shaded = f.hasProperty(kShadingPercent);
                int shading = 0;
                if (shaded) {
                    shading = std::clamp(f.property(kShadingPercent).toInt(), 0, 100);
                    Word(out, "\\clshdng", 100 * shading);
                }
                if (f.background().style() != Qt::NoBrush) {
                    const QColor bg = f.background().color();
                    const int grey = qRound(255 * (1.0 - shading / 100.0));
                    if (!shaded || bg != QColor(grey, grey, grey))
                        Word(out, "\\clcbpat", ColourIndex(bg));
                }
                // For the top edge kJointTopBorder wins over the cell's own border whenever it is
                // present, even as 0.
                const std::pair<const char*, double> borders[] = {{"\\clbrdrl", f.leftBorder()},
                                                                  {"\\clbrdrr", f.rightBorder()},
                                                                  {"\\clbrdrt", f.hasProperty(kJointTopBorder)
                                                                                    ? f.doubleProperty(kJointTopBorder)
                                                                                    : f.topBorder()},
                                                                  {"\\clbrdrb", f.bottomBorder()}};
                for (const auto& [word, px] : borders) {
                    if (const int w = Twips(px); w > 0) {
                        out += word;
                        Word(out, "\\brdrs\\brdrw", w);
                    }
                }
                // A cell's right edge is that of the last column it covers: one starting at column
                // 1 and spanning 2 uses edges[2]. The minimum keeps the index inside the vector.
                // The row's left offset is added because \cellx is measured from the same origin
                // as \trleft.
                const int last = std::min(c + cell.columnSpan(), table->columns()) - 1;
                Word(out, "\\cellx", left + edges[last]);
            }
            // No cell text of this row is in the buffer yet, so the last \trowd is its own, and
            // cutting there also removes \trgaph and \trleft.
            if (cells.empty()) {
                // A row of absent cells only: nothing to write.
                out.resize(out.rfind("\\trowd"));
                continue;
            }
            out += '\n';
            // Goes over the collected cells and not the grid again, because the contents are
            // matched to the definitions by position: there must be one \cell for each \cellx, in
            // the same order.
            for (const QTextTableCell& cell : cells) {
                QTextBlock block = cell.firstCursorPosition().block();
                const QTextBlock last = cell.lastCursorPosition().block();
                // Runs at least once, so an empty cell still gets its \cell. An invalid block also
                // ends the loop.
                for (;;) {
                    const bool isLast = block == last || !block.isValid();
                    Block(block, true, isLast ? "\\cell" : "\\par\n");
                    if (isLast)
                        break;
                    block = block.next();
                }
            }
            m_body += "\\row\n";
        }
    }

    // Both are borrowed and must outlive the writer. m_page is null for a fragment, which then
    // gets no page words and a fixed text width for its tables.
    const QTextDocument& m_doc;
    const PageSetup* m_page;
    // Entries are only appended, never moved or removed, since m_body already contains their
    // positions. The same holds for the colours and list runs.
    std::vector<std::string> m_fonts;
    std::vector<std::uint32_t> m_colours;
    std::string m_body;
    // The number format of each run of paragraphs of one list, in order;
    // the list of the paragraph written last.
    std::vector<int> m_listRuns;
    const QTextList* m_lastList = nullptr;
};

}  // namespace

QByteArray Writer::Write(const QTextDocument& document, const PageSetup& page)
{
    return DocumentWriter(document, &page).Run();
}

// Only a document has frames and blocks to walk, so the fragment is put into a temporary one. Runs
// that name no family or size take that document's default font.
QByteArray Writer::WriteFragment(const QTextDocumentFragment& fragment)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertFragment(fragment);
    return DocumentWriter(document, nullptr).Run();
}

}  // namespace rtf
