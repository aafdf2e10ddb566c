/*
 * Writes parsed paragraphs and tables into a QTextDocument through one cursor, which the caller
 * lends and finds moved on afterwards. Blocks hands each block in document order to Para or Table.
 * Table gathers the cell edges of all its rows into one column grid, inserts the rows in pieces,
 * merges grid columns to get each row's own cells back and fills them through Para again. What
 * Qt's formats cannot hold is stored as FormatProperty values. The list being continued is
 * remembered from one paragraph to the next.
 */
#include "report/rtfdoc/Emit.h"

#include "report/rtfdoc/FormatProperties.h"

#include <QAtomicInt>
#include <QSize>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <set>

namespace rtf::parsed {

namespace {

// Rows with differing edges can need far more grid columns than one row has cells; past this many
// the table is written as tabbed paragraphs.
constexpr int kMaxUnionColumns = 200;

// Sizes come in half points, so 21 becomes 10.5 pt. Family and colours are set when the run has
// them and otherwise stay out of the format, which leaves them to the document's defaults.
QTextCharFormat ToQt(const CharFormat& c)
{
    QTextCharFormat f;
    if (!c.family.isEmpty())
        f.setFontFamilies(QStringList{c.family});
    f.setFontPointSize(c.halfPoints / 2.0);
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    f.setVerticalAlignment(c.vertical == 1   ? QTextCharFormat::AlignSubScript
                           : c.vertical == 2 ? QTextCharFormat::AlignSuperScript
                                             : QTextCharFormat::AlignNormal);
    if (c.foreground)
        f.setForeground(*c.foreground);
    if (c.background)
        f.setBackground(*c.background);
    return f;
}

// Twips are divided by kTwipsPerPixel, so a left indent of 720 gives a margin of 48 pixels. The
// properties Qt has no setter for are stored only when they apply; their absence means the
// paragraph has no such setting.
QTextBlockFormat ToQt(const ParaFormat& p)
{
    QTextBlockFormat f;
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    // The clamp keeps the index inside the four-entry table whatever the paragraph holds.
    f.setAlignment(aligns[std::clamp(p.align, 0, 3)]);
    f.setLeftMargin(p.left / kTwipsPerPixel);
    f.setRightMargin(p.right / kTwipsPerPixel);
    f.setTextIndent(p.firstLine / kTwipsPerPixel);
    f.setTopMargin(p.before / kTwipsPerPixel);
    f.setBottomMargin(p.after / kTwipsPerPixel);
    // Zero leaves Qt's single spacing. A multiple counts 240 to the line, so 360 / 2.4 gives 150
    // per cent. Otherwise the sign decides: 300 means at least 20 pixels, -300 exactly 20.
    if (p.lineSpacing != 0) {
        if (p.lineMultiple)
            f.setLineHeight(std::abs(p.lineSpacing) / 2.4, QTextBlockFormat::ProportionalHeight);
        else if (p.lineSpacing > 0)
            f.setLineHeight(p.lineSpacing / kTwipsPerPixel, QTextBlockFormat::MinimumHeight);
        else
            f.setLineHeight(-p.lineSpacing / kTwipsPerPixel, QTextBlockFormat::FixedHeight);
    }
    if (!p.tabs.empty()) {
        QList<QTextOption::Tab> tabs;
        for (int t : p.tabs)
            tabs.append(QTextOption::Tab(t / kTwipsPerPixel, QTextOption::LeftTab));
        f.setTabPositions(tabs);
    }
    if (p.pageBreakBefore)
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (p.keepNext)
        f.setProperty(kKeepWithNext, true);
    // A section is marked only when both paper sides are known, and the orientation goes with
    // them.
    if (p.sectionWidth > 0 && p.sectionHeight > 0) {
        f.setProperty(kSectionPaperTwips, QSize(p.sectionWidth, p.sectionHeight));
        f.setProperty(kSectionLandscape, p.sectionLandscape);
    }
    if (p.box > 0)
        f.setProperty(kBoxBorderTwips, p.box);
    return f;
}

// Text the editor would take for structure: line and paragraph ends become
// spaces, the object mark (reserved for images) a replacement character;
// C1 controls, which nothing shows or writes, are left out.
QString Clean(QString text)
{
    // U+2028 passes through both steps on purpose: the parser makes it from \line, and it breaks a
    // line inside the block, where U+2029 or a newline would make insertText start a new block.
    text.removeIf([](QChar c) { return c.unicode() >= 0x7F && c.unicode() < 0xA0; });
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == '\n' || u == '\r' || u == 0x0B || u == 0x0C || u == 0x2029)
            c = QLatin1Char(' ');
        else if (u == 0xFFFC)
            c = QChar(0xFFFD);
        else if (u < 0x20 && u != '\t')
            c = QLatin1Char(' ');
    }
    return text;
}

// Works on the caller's cursor by reference, so each insertion also moves the caller's. An
// instance serves one run, since the images and the running list build up in it.
class Emitter {
public:
    Emitter(QTextDocument& document, QTextCursor& cursor) : m_doc(document), m_cursor(cursor) {}

    void Blocks(std::vector<Block>& blocks)
    {
        // True while the next block is to go into the block the cursor stands in; after a
        // paragraph it is false, and the next one opens a block of its own.
        bool fillCurrent = true;
        for (Block& block : blocks) {
            if (auto* p = std::get_if<Paragraph>(&block)) {
                Para(*p, fillCurrent, true);
                fillCurrent = false;
            } else {
                // A table ends the running list: an item after it starts a new list even when it
                // has the same key.
                m_list = nullptr;
                Table(std::get<parsed::Table>(block), fillCurrent);
                fillCurrent = true;
            }
        }
    }

    std::vector<std::pair<QUrl, QImage>> images;

private:
    // Writes one paragraph, into the cursor's block when fillCurrent is set and otherwise into a
    // new one. Without lists, as for cells and tabbed rows, the paragraph joins no list and the
    // running list stays as it was.
    void Para(Paragraph& p, bool fillCurrent, bool lists)
    {
        const QTextBlockFormat bf = ToQt(p.format);
        const QTextCharFormat cf = ToQt(p.end);
        if (fillCurrent) {
            m_cursor.setBlockFormat(bf);
            // Merged, not set: a cell's first block carries the cell's own
            // format (spans included) in its character format.
            m_cursor.mergeBlockCharFormat(cf);
        } else {
            m_cursor.insertBlock(bf, cf);
        }
        for (Inline& in : p.inlines) {
            QTextCharFormat f = ToQt(in.format);
            if (in.image) {
                // Shared by all documents of the process and atomic, so no two pictures get the
                // same name; a repeated name would replace the earlier picture's resource in a
                // document.
                static QAtomicInt counter;
                const QUrl url(QStringLiteral("ameldo-image:%1").arg(counter.fetchAndAddRelaxed(1) + 1));
                m_doc.addResource(QTextDocument::ImageResource, url, in.image->image);
                images.emplace_back(url, in.image->image);
                QTextImageFormat img;
                // The run's character format goes in first, and the picture's own properties are
                // laid over it.
                img.merge(f);
                img.setName(url.toString());
                // The size shown, in logical pixels; scaling can make it differ from the pixel
                // size stored below.
                img.setWidth(in.image->width);
                img.setHeight(in.image->height);
                img.setProperty(kImageBytes, in.image->bytes);
                img.setProperty(kImageKind, in.image->kind);
                img.setProperty(kImagePixelWidth, in.image->image.width());
                img.setProperty(kImagePixelHeight, in.image->image.height());
                m_cursor.insertImage(img);
            } else {
                m_cursor.insertText(Clean(in.text), f);
            }
        }
        if (!lists)
            return;
        // A paragraph outside a list closes the running one, so that items after it begin a new
        // list.
        if (p.format.listStyle == 0) {
            m_list = nullptr;
            return;
        }
        // Key and style must both match: one \ls covers several levels whose styles may differ,
        // while a QTextList has a single style.
        if (m_list && m_listKey == p.format.listKey && m_list->format().style() == p.format.listStyle) {
            m_list->add(m_cursor.block());
            return;
        }
        QTextListFormat lf;
        lf.setStyle(static_cast<QTextListFormat::Style>(p.format.listStyle));
        m_list = m_cursor.createList(lf);
        m_listKey = p.format.listKey;
    }

    // Lays the rows on one grid and inserts them in pieces of kTablePieceRows. Columns must be
    // known for the whole table before the first piece goes in, or the pieces would not line up.
    void Table(parsed::Table& t, bool fillCurrent)
    {
        // The set sorts the edges and drops duplicates. Rows with edges 1500, 4500 and 3000, 4500
        // give the grid 1500, 3000, 4500: three columns of 100 pixels, of which each row merges
        // two.
        std::set<int> edgeSet;
        for (const Row& r : t.rows)
            for (const Cell& c : r.cells)
                edgeSet.insert(c.def.edge);
        const std::vector<int> edges(edgeSet.begin(), edgeSet.end());
        const int columns = static_cast<int>(edges.size());
        if (columns > kMaxUnionColumns || columns == 0) {
            TabSeparated(t, fillCurrent);
            return;
        }
        QTextTableFormat tf;
        tf.setBorder(0);
        tf.setBorderCollapse(true);
        tf.setCellSpacing(0);
        // Qt has one padding, indent and page break for a whole table, so the first row's values
        // stand for all rows.
        tf.setCellPadding(t.rows.front().gap / kTwipsPerPixel);
        tf.setAlignment(Qt::AlignLeft);
        tf.setProperty(kRowLeftTwips, t.rows.front().left);
        QList<QTextLength> widths;
        // Edges are measured from the row's left indent, so the first column's width starts at 0.
        int previous = 0;
        for (int e : edges) {
            widths.append(QTextLength(QTextLength::FixedLength, (e - previous) / kTwipsPerPixel));
            previous = e;
        }
        tf.setColumnWidthConstraints(widths);
        if (t.rows.front().pageBreakBefore)
            tf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        if (!fillCurrent)
            m_cursor.movePosition(QTextCursor::EndOfBlock);
        const int rows = static_cast<int>(t.rows.size());
        QTextTable* before = nullptr;
        // Seventy rows give pieces starting at 0, 32 and 64, the last with 6 rows. Only the first
        // piece keeps a page break, or the table would break again at each joint.
        for (int first = 0; first < rows; first += kTablePieceRows) {
            if (before)
                tf.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            QTextTable* piece = TablePiece(t, edges, tf, first, std::min(rows, first + kTablePieceRows));
            if (before) {
                // The joint block is the one right after the earlier piece; the new piece was
                // inserted behind it, so the position still holds.
                Join(before->lastPosition() + 1);
                ShareJointBorders(*before, *piece);
            }
            before = piece;
        }
    }

    // The block Qt keeps between two pieces of one table: it takes no
    // height, so that the pieces meet as the rows of one table do.
    void Join(int position)
    {
        QTextCursor at(&m_doc);
        at.setPosition(position);
        QTextBlockFormat joint;
        joint.setLineHeight(0, QTextBlockFormat::FixedHeight);
        joint.setTopMargin(0);
        joint.setBottomMargin(0);
        joint.setProperty(kTableJoint, true);
        at.setBlockFormat(joint);
    }

    // One table draws the rule two rows share once, and gives it half of
    // each row's border; two pieces would give each outer row its whole
    // border: a double rule and rows pushed apart at every joint. The next
    // row's top border is kept for saving and left to the row above where
    // that draws one at least as wide.
    static void ShareJointBorders(QTextTable& above, QTextTable& below)
    {
        // A merged cell answers for each column it covers; only its first column is handled, so
        // that its border is moved once.
        for (int c = 0; c < below.columns(); ++c) {
            QTextTableCell cell = below.cellAt(0, c);
            if (cell.column() != c)
                continue;
            QTextTableCellFormat f = cell.format().toTableCellFormat();
            const QTextTableCellFormat over = above.cellAt(above.rows() - 1, c).format().toTableCellFormat();
            // Nothing to share without a top border or in an absent place; a top border wider than
            // the one above stays, since the row above would draw it too thin.
            if (f.topBorder() <= 0 || f.boolProperty(kAbsentCell) || f.topBorder() > over.bottomBorder())
                continue;
            f.setProperty(kJointTopBorder, f.topBorder());
            f.setTopBorder(0);
            f.setTopBorderStyle(QTextFrameFormat::BorderStyle_None);
            cell.setFormat(f);
        }
    }

    // Inserts rows firstRow up to but not including endRow as one table and leaves the cursor in
    // the block after it. The steps go in order: merge, take cell handles, fill, mark absent
    // places.
    QTextTable* TablePiece(parsed::Table& t, const std::vector<int>& edges, const QTextTableFormat& tf, int firstRow,
                    int endRow)
    {
        const int columns = static_cast<int>(edges.size());
        QTextTable* table = m_cursor.insertTable(endRow - firstRow, columns, tf);

        // Merges first; then every cell's handle is taken once, since asking
        // a table for a cell after an edit rebuilds its whole grid.
        struct Span {
            Cell* cell;
            int row;
            int first;
            int last;
        };
        std::vector<Span> spans;
        std::vector<std::pair<int, int>> absent;
        for (int r = 0; r < endRow - firstRow; ++r) {
            // Columns of each cell in the union of edges; \clmrg joins the
            // cell before it.
            const std::size_t rowStart = spans.size();
            int column = 0;
            for (Cell& c : t.rows[firstRow + r].cells) {
                // The grid column where the cell ends. In the grid 1500, 3000, 4500 a row with
                // edges 3000, 4500 gets last = 1 for its first cell, which so covers columns 0 and
                // 1; the next cell starts at 2.
                const int last = static_cast<int>(std::lower_bound(edges.begin(), edges.end(), c.def.edge) - edges.begin());
                // A joined cell only widens the span before it; its own paragraphs are not
                // written. At the start of a row there is nothing to join, so it stands as a cell
                // of its own.
                if (c.def.merge == 2 && spans.size() > rowStart)
                    spans.back().last = last;
                else
                    spans.push_back({&c, r, column, last});
                column = last + 1;
            }
            for (std::size_t i = rowStart; i < spans.size(); ++i) {
                if (spans[i].last > spans[i].first)
                    table->mergeCells(r, spans[i].first, 1, spans[i].last - spans[i].first + 1);
            }
            // Grid columns right of the row's last edge are noted, to be marked as absent below.
            for (int c = column; c < columns; ++c)
                absent.emplace_back(r, c);
        }
        std::vector<QTextTableCell> cells;
        cells.reserve(spans.size());
        for (const Span& s : spans)
            cells.push_back(table->cellAt(s.row, s.first));
        std::vector<QTextTableCell> absentCells;
        absentCells.reserve(absent.size());
        for (const auto& [r, c] : absent)
            absentCells.push_back(table->cellAt(r, c));
        for (std::size_t i = 0; i < spans.size(); ++i)
            FillCell(cells[i], *spans[i].cell);
        for (QTextTableCell& cell : absentCells) {
            QTextTableCellFormat f = cell.format().toTableCellFormat();
            f.setProperty(kAbsentCell, true);
            cell.setFormat(f);
        }
        // Filling left the cursor inside a cell; it must leave the table before the next piece or
        // paragraph is inserted, or that would land in the last cell.
        m_cursor = table->lastCursorPosition();
        m_cursor.movePosition(QTextCursor::NextBlock);
        return table;
    }

    // Fills the cell through Para and then lays the cell's own format over what the text left
    // there. The cursor ends inside the cell, and TablePiece takes it out.
    void FillCell(QTextTableCell cell, Cell& c)
    {
        QTextTableCellFormat f;
        f.setVerticalAlignment(c.def.vertical == 1   ? QTextCharFormat::AlignMiddle
                               : c.def.vertical == 2 ? QTextCharFormat::AlignBottom
                                                     : QTextCharFormat::AlignTop);
        // Order is left, right, top, bottom. A width of 15 twips gives 1 pixel, and a width of 0
        // also needs the style None.
        const auto& b = c.def.borders;
        f.setLeftBorder(b[0] / kTwipsPerPixel);
        f.setRightBorder(b[1] / kTwipsPerPixel);
        f.setTopBorder(b[2] / kTwipsPerPixel);
        f.setBottomBorder(b[3] / kTwipsPerPixel);
        f.setLeftBorderStyle(b[0] > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
        f.setRightBorderStyle(b[1] > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
        f.setTopBorderStyle(b[2] > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
        f.setBottomBorderStyle(b[3] > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
        f.setBorderBrush(QBrush(Qt::black));
        // A shading of 25 per cent gives qRound(191.25) = 191 for each channel. The per cent is
        // stored too, since the rounded grey would not give it back exactly. An explicit
        // background then replaces the grey.
        if (c.def.shading >= 0) {
            f.setProperty(kShadingPercent, c.def.shading);
            const int grey = qRound(255 * (1.0 - c.def.shading / 100.0));
            f.setBackground(QColor(grey, grey, grey));
        }
        if (c.def.background)
            f.setBackground(*c.def.background);
        m_cursor = cell.firstCursorPosition();
        bool first = true;
        // An empty cell still gets one default paragraph, so that its block is formatted like the
        // others.
        if (c.paragraphs.empty())
            c.paragraphs.emplace_back();
        for (Paragraph& p : c.paragraphs) {
            Para(p, first, false);
            first = false;
        }
        // Set after the text, over the first paragraph mark's format.
        QTextCharFormat merged = cell.format();
        // A character background of the paragraph mark is not the cell's.
        merged.clearBackground();
        merged.merge(f);
        cell.setFormat(merged);
    }

    // One paragraph per row. The texts are moved out of the rows, so the table cannot be written a
    // second time.
    void TabSeparated(parsed::Table& t, bool fillCurrent)
    {
        for (Row& row : t.rows) {
            Paragraph p = parsed::TabSeparated(row);
            Para(p, fillCurrent, false);
            fillCurrent = false;
        }
    }

    QTextDocument& m_doc;
    QTextCursor& m_cursor;
    // The list the next item may continue, with the key it was made for; null when the next item
    // must start a new one.
    QTextList* m_list = nullptr;
    int m_listKey = 0;
};

}  // namespace

std::vector<std::pair<QUrl, QImage>> Emit(QTextDocument& document, QTextCursor& cursor, std::vector<Block>& blocks)
{
    Emitter e(document, cursor);
    e.Blocks(blocks);
    // The local emitter is done with, so its images are moved out instead of copied.
    return std::move(e.images);
}

}  // namespace rtf::parsed
