/*
 * Reads a small XML markup of Grid, Border and TextBlock elements into a tree, then measures and
 * paints that tree. Parse is strict: an unknown element or attribute or a bad value rejects the
 * whole markup. Measure and Render both recompute the layout through LayoutText, ColumnWidths and
 * RowHeights and store nothing, so one tree can be drawn at different sizes. The base font, handed
 * down the tree after parsing, decides every text size that the markup leaves open.
 */
#include "kit/MarkupElement.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Passed as available space to ask for an element's natural size. Subtracting from it leaves it
// infinite, so it survives the way down through borders, and ColumnWidths recognises it with
// isfinite.
constexpr qreal kUnbounded = std::numeric_limits<qreal>::infinity();

bool ReadNumber(const QString& text, qreal& out)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0 || v > 100000)
        return false;
    out = v;
    return true;
}

// One value serves all four sides, two values are repeated as a pair and four are taken in order:
// "4,2" becomes 4, 2, 4, 2. Three values, or none, are refused. Empty parts are skipped, so "4,,2"
// reads like "4,2".
bool ReadThickness(const QString& text, MarkupElement::Thickness& out)
{
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    std::vector<qreal> v;
    for (const QString& part : parts) {
        qreal n = 0;
        if (!ReadNumber(part, n))
            return false;
        v.push_back(n);
    }
    if (v.size() == 1)
        out = {v[0], v[0], v[0], v[0]};
    else if (v.size() == 2)
        out = {v[0], v[1], v[0], v[1]};
    else if (v.size() == 4)
        out = {v[0], v[1], v[2], v[3]};
    else
        return false;
    return true;
}

bool ReadColor(const QString& text, QColor& out)
{
    const QString t = text.trimmed();
    // The patterns allow less than QColor does: a short form such as #RGB is refused. A word that
    // is no colour name passes them and is caught by isValid.
    static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]+$"));
    if (!hex.match(t).hasMatch() && !name.match(t).hasMatch())
        return false;
    // Qt reads #AARRGGBB with the alpha first, as the markup means it.
    const QColor color = QColor::fromString(t);
    if (!color.isValid())
        return false;
    out = color;
    return true;
}

// Reads "Auto" in any letter case, "*" as a weight of 1, "2*" as a weight of 2 and "120" as 120
// pixels.
bool ReadLength(const QString& text, MarkupElement::Length& out, bool starAllowed)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("Auto"), Qt::CaseInsensitive) == 0) {
        out = {MarkupElement::Length::Unit::Auto, 0};
        return true;
    }
    if (t.endsWith(QLatin1Char('*'))) {
        if (!starAllowed)
            return false;
        qreal weight = 1;
        if (t.size() > 1 && !ReadNumber(t.chopped(1), weight))
            return false;
        out = {MarkupElement::Length::Unit::Star, weight};
        return true;
    }
    qreal v = 0;
    if (!ReadNumber(t, v))
        return false;
    out = {MarkupElement::Length::Unit::Pixel, v};
    return true;
}

// Skips comments and blank text; false at anything else that is not an
// element start or the end of the current element.
bool NextElementOrEnd(QXmlStreamReader& xml)
{
    // Malformed markup also ends in false, because the reader counts as at its end once it has met
    // an error.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() || xml.isEndElement())
            return true;
        if (xml.isCharacters() && !xml.isWhitespace())
            return false;
    }
    return false;
}

} // namespace

// One word or one stretch of blanks, already measured. The style pointer refers into the element's
// m_inlines, so tokens must not outlive that list or a change to it.
struct MarkupElement::Token
{
    QString text;
    const Inline* style;
    qreal width;
    bool space;
};

// A height of 0 marks a line that has received no text yet; LayoutText then gives it the height of
// the base font. The ascent is the distance from the line's top to the baseline its tokens share.
struct MarkupElement::Line
{
    std::vector<Token> tokens;
    qreal width = 0;
    qreal height = 0;
    qreal ascent = 0;
};

// Returns the finished tree or null, never a partial one: a failure at any depth clears ok, and
// the unique_ptrs release what was built so far.
std::unique_ptr<MarkupElement> MarkupElement::Parse(const QString& markup)
{
    QXmlStreamReader xml(markup);
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (!xml.isStartElement())
        return nullptr;
    bool ok = true;
    std::unique_ptr<MarkupElement> root = ParseElement(xml, ok);
    if (!ok || !root)
        return nullptr;
    // Nothing but blanks may follow, and the whole text must be well-formed.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() || (xml.isCharacters() && !xml.isWhitespace()))
            return nullptr;
    }
    // Errors behind the root element show up only after the loop has read to the end.
    if (xml.hasError())
        return nullptr;
    // Done once the tree is complete, since SetBaseFont reaches only the children that exist when
    // it is called.
    root->SetBaseFont(QApplication::font());
    return root;
}

// Expects the reader on a start tag and on success leaves it on the matching end tag, which lets
// the caller's loop go on with the next sibling. The comma expressions clear ok and return null in
// one statement.
std::unique_ptr<MarkupElement> MarkupElement::ParseElement(QXmlStreamReader& xml, bool& ok)
{
    const QString name = xml.name().toString();
    std::unique_ptr<MarkupElement> e;
    if (name == QLatin1String("Grid"))
        e.reset(new MarkupElement(Kind::Grid));
    else if (name == QLatin1String("Border"))
        e.reset(new MarkupElement(Kind::Border));
    else if (name == QLatin1String("TextBlock"))
        e.reset(new MarkupElement(Kind::TextBlock));
    else
        return ok = false, nullptr;

    for (const QXmlStreamAttribute& a : xml.attributes()) {
        const QString key = a.qualifiedName().toString();
        const QString value = a.value().toString();
        bool good = true;
        if (key == QLatin1String("Grid.Column") || key == QLatin1String("Grid.Row")) {
            bool num = false;
            const int n = value.trimmed().toInt(&num);
            // Negative values are refused, while one beyond the grid's last column or row is
            // accepted here and moved to the last one during layout. The attribute is allowed on
            // all three kinds, whatever the parent is.
            good = num && n >= 0 && n < 1000;
            (key == QLatin1String("Grid.Column") ? e->m_gridColumn : e->m_gridRow) = n;
        } else if (e->m_kind == Kind::Border && key == QLatin1String("Margin")) {
            good = ReadThickness(value, e->m_margin);
        } else if (e->m_kind == Kind::Border && key == QLatin1String("Padding")) {
            good = ReadThickness(value, e->m_padding);
        } else if (e->m_kind == Kind::Border && key == QLatin1String("BorderThickness")) {
            good = ReadThickness(value, e->m_borderThickness);
        } else if (e->m_kind == Kind::Border && key == QLatin1String("BorderBrush")) {
            good = ReadColor(value, e->m_borderBrush);
        } else if (e->m_kind == Kind::Border && key == QLatin1String("Background")) {
            good = ReadColor(value, e->m_background);
        } else if (e->m_kind == Kind::TextBlock && key == QLatin1String("TextAlignment")) {
            if (value == QLatin1String("Left"))
                e->m_textAlignment = Qt::AlignLeft;
            else if (value == QLatin1String("Center"))
                e->m_textAlignment = Qt::AlignHCenter;
            else if (value == QLatin1String("Right"))
                e->m_textAlignment = Qt::AlignRight;
            else
                good = false;
        } else if (e->m_kind == Kind::TextBlock && key == QLatin1String("VerticalAlignment")) {
            if (value == QLatin1String("Top"))
                e->m_verticalAlignment = VerticalAlignment::Top;
            else if (value == QLatin1String("Center"))
                e->m_verticalAlignment = VerticalAlignment::Center;
            else if (value == QLatin1String("Bottom"))
                e->m_verticalAlignment = VerticalAlignment::Bottom;
            else if (value == QLatin1String("Stretch"))
                e->m_verticalAlignment = VerticalAlignment::Stretch;
            else
                good = false;
        } else if (e->m_kind == Kind::TextBlock && key == QLatin1String("Foreground")) {
            good = ReadColor(value, e->m_foreground);
        } else if (e->m_kind == Kind::TextBlock && key == QLatin1String("FontWeight")) {
            // "SemiBold" and "ExtraBold" count as bold through the substring. Other words mean
            // normal weight and are not refused.
            e->m_bold = value.contains(QLatin1String("Bold")) || value == QLatin1String("Black");
        } else if (e->m_kind == Kind::TextBlock && key == QLatin1String("FontSize")) {
            // The markup cannot set 0, since FontFor takes a size that is not above 0 as a sign to
            // keep the base font's own.
            good = ReadNumber(value, e->m_fontSize) && e->m_fontSize > 0 && e->m_fontSize <= 400;
        } else if (e->m_kind == Kind::TextBlock && key == QLatin1String("TextWrapping")) {
            e->m_wrap = value != QLatin1String("NoWrap");
        } else {
            good = false;
        }
        if (!good)
            return ok = false, nullptr;
    }

    if (e->m_kind == Kind::TextBlock) {
        // The block's weight and colour become the starting style of its text, so the attributes
        // must be read before the content.
        Inline style;
        style.bold = e->m_bold;
        style.color = e->m_foreground;
        if (!e->ParseInlines(xml, style))
            return ok = false, nullptr;
        return e;
    }

    while (NextElementOrEnd(xml)) {
        if (xml.isEndElement())
            return e;
        const QString child = xml.name().toString();
        if (e->m_kind == Kind::Grid && (child == QLatin1String("Grid.ColumnDefinitions") ||
                                        child == QLatin1String("Grid.RowDefinitions"))) {
            const bool columns = child == QLatin1String("Grid.ColumnDefinitions");
            if (!xml.attributes().isEmpty())
                return ok = false, nullptr;
            // Leaves the loop with the reader on the end tag of the definitions, from where the
            // outer loop reads on.
            while (NextElementOrEnd(xml)) {
                if (xml.isEndElement())
                    break;
                const QString def = xml.name().toString();
                if (columns && def == QLatin1String("ColumnDefinition")) {
                    ColumnDefinition cd;
                    for (const QXmlStreamAttribute& a : xml.attributes()) {
                        bool good = false;
                        if (a.name() == QLatin1String("Width"))
                            good = ReadLength(a.value().toString(), cd.width, true);
                        else if (a.name() == QLatin1String("MinWidth"))
                            good = ReadNumber(a.value().toString(), cd.minWidth);
                        if (!good)
                            return ok = false, nullptr;
                    }
                    e->m_columns.push_back(cd);
                } else if (!columns && def == QLatin1String("RowDefinition")) {
                    // A row without a Height gets one star, which RowHeights sizes to its content
                    // just like Auto.
                    Length height{Length::Unit::Star, 1};
                    for (const QXmlStreamAttribute& a : xml.attributes())
                        if (a.name() != QLatin1String("Height") ||
                            !ReadLength(a.value().toString(), height, true))
                            return ok = false, nullptr;
                    e->m_rows.push_back(height);
                } else {
                    return ok = false, nullptr;
                }
                // A definition has to be empty: the next thing after its start tag must be its own
                // end tag.
                if (!NextElementOrEnd(xml) || !xml.isEndElement())
                    return ok = false, nullptr;
            }
            continue;
        }
        std::unique_ptr<MarkupElement> c = ParseElement(xml, ok);
        if (!ok)
            return nullptr;
        if (e->m_kind == Kind::Border && !e->m_children.empty())
            return ok = false, nullptr; // one child only
        e->m_children.push_back(std::move(c));
    }
    // Reached when the content holds loose text or the markup stops before the end tag.
    return ok = false, nullptr;
}

// Appends to m_inlines in reading order and returns at the end tag of the element it was called
// for. The style is passed by value, so formatting ends with its element:
// a<Bold>b<Italic>c</Italic></Bold>d gives four runs, with b bold, c bold and italic, and d plain
// again.
bool MarkupElement::ParseInlines(QXmlStreamReader& xml, Inline style)
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement())
            return true;
        if (xml.isCharacters()) {
            QString text = xml.text().toString();
            // Line breaks and indentation in the markup become one blank. Blanks at the ends of
            // the text are kept, because they may separate this run from its neighbour.
            text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
            Inline run = style;
            run.text = text;
            m_inlines.push_back(run);
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QString name = xml.name().toString();
        Inline inner = style;
        if (name == QLatin1String("LineBreak")) {
            if (!xml.attributes().isEmpty())
                return false;
            // The break carries no text and is recognised by its flag alone, in LayoutText as in
            // PlainText.
            Inline br = style;
            br.lineBreak = true;
            m_inlines.push_back(br);
            if (!NextElementOrEnd(xml) || !xml.isEndElement())
                return false;
            continue;
        }
        if (name == QLatin1String("Bold"))
            inner.bold = true;
        else if (name == QLatin1String("Italic"))
            inner.italic = true;
        else if (name == QLatin1String("Underline"))
            inner.underline = true;
        else if (name != QLatin1String("Run"))
            return false;
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            if (name == QLatin1String("Run") && a.name() == QLatin1String("Foreground")) {
                if (!ReadColor(a.value().toString(), inner.color))
                    return false;
            } else if (name == QLatin1String("Run") && a.name() == QLatin1String("FontWeight")) {
                // This assigns instead of adding, so a Run with FontWeight "Normal" inside a Bold
                // turns bold off.
                inner.bold = a.value().contains(QLatin1String("Bold")) || a.value() == QLatin1String("Black");
            } else {
                // Of the inline elements only Run may have attributes, and only these two.
                return false;
            }
        }
        // The nested call consumes everything up to the inner end tag, so the next end tag seen in
        // this loop is our own.
        if (!ParseInlines(xml, inner))
            return false;
    }
    return false;
}

void MarkupElement::SetBaseFont(const QFont& font)
{
    m_baseFont = font;
    for (auto& child : m_children)
        child->SetBaseFont(font);
}

QFont MarkupElement::FontFor(const Inline& style) const
{
    QFont font = m_baseFont;
    // The size belongs to the whole block, not to a run, and is rounded to whole pixels: 12.5
    // becomes 13. Bold, italic and underline are then set outright and override those of the base
    // font.
    if (m_fontSize > 0)
        font.setPixelSize(static_cast<int>(std::lround(m_fontSize)));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
}

// Words of all runs, laid out in lines no wider than width when wrapping.
std::vector<MarkupElement::Line> MarkupElement::LayoutText(qreal width) const
{
    // Starting with one line means that the result is never empty: a block without text still
    // measures one line of the base font.
    std::vector<Line> lines(1);
    const QFontMetricsF base(FontFor(Inline{}));
    // Two line breaks in a row close a line without tokens, which gets the base font's height and
    // shows as a blank line. Adding a line can move the others in memory, so a Line pointer taken
    // before the call is no longer valid.
    auto closeLine = [&] {
        Line& l = lines.back();
        if (l.height == 0) {
            l.height = base.height();
            l.ascent = base.ascent();
        }
        lines.emplace_back();
    };
    // Splits a run into words and the blanks between them. Text is never broken inside a piece, so
    // a word wider than the space keeps its full width on a line.
    static const QRegularExpression words(QStringLiteral("\\S+|\\s+"));
    for (const Inline& run : m_inlines) {
        if (run.lineBreak) {
            closeLine();
            continue;
        }
        const QFontMetricsF metrics(FontFor(run));
        for (auto it = words.globalMatch(run.text); it.hasNext();) {
            const QString piece = it.next().captured();
            const bool space = piece.at(0).isSpace();
            Line* line = &lines.back();
            if (space && line->tokens.empty())
                continue; // no blank at a line's start
            const qreal w = metrics.horizontalAdvance(piece);
            // With a width of 100, a word of 40, a blank of 10 and a word of 60 come to 110. The
            // blank is dropped, the first line closes at 40 and the second word starts the next
            // one.
            if (!space && m_wrap && !line->tokens.empty() && line->width + w > width) {
                // Drop the blank the line ended with.
                if (line->tokens.back().space) {
                    line->width -= line->tokens.back().width;
                    line->tokens.pop_back();
                }
                closeLine();
                line = &lines.back();
            }
            line->tokens.push_back(Token{piece, &run, w, space});
            line->width += w;
            // Runs in different styles can share a line, so the largest height and ascent among
            // them count.
            line->height = std::max(line->height, metrics.height());
            line->ascent = std::max(line->ascent, metrics.ascent());
        }
    }
    Line& last = lines.back();
    if (last.height == 0) {
        last.height = base.height();
        last.ascent = base.ascent();
    }
    // Blanks at the end would push centred and right-aligned text to the left, and would count in
    // the measured width.
    for (Line& l : lines)
        while (!l.tokens.empty() && l.tokens.back().space) {
            l.width -= l.tokens.back().width;
            l.tokens.pop_back();
        }
    return lines;
}

// Works in two steps: pixel and Auto columns take their width first, then the star columns share
// what is left by weight. For a width of 400 with columns 100, * and 3*, the remaining 300 is
// split into 75 and 225.
std::vector<qreal> MarkupElement::ColumnWidths(qreal width) const
{
    std::vector<ColumnDefinition> defs = m_columns;
    if (defs.empty())
        defs.push_back(ColumnDefinition{});
    std::vector<qreal> widths(defs.size(), 0);
    qreal fixed = 0, stars = 0;
    for (std::size_t c = 0; c < defs.size(); ++c) {
        const Length& l = defs[c].width;
        // Unbounded space cannot be shared out, so star columns are then sized to their content.
        // They add nothing to stars, which also skips the second step.
        const bool asAuto = l.unit == Length::Unit::Auto ||
                            (l.unit == Length::Unit::Star && !std::isfinite(width));
        if (l.unit == Length::Unit::Pixel) {
            widths[c] = l.value;
        } else if (asAuto) {
            // A child placed beyond the last column counts for the last one: column 5 of a
            // two-column grid is treated as index 1. RowHeights and Render clamp in the same way,
            // and the three must agree.
            for (const auto& child : m_children)
                if (static_cast<std::size_t>(std::min<int>(child->m_gridColumn, int(defs.size()) - 1)) == c)
                    widths[c] = std::max(widths[c], child->Measure(QSizeF(kUnbounded, kUnbounded)).width());
        } else {
            stars += l.value;
            continue;
        }
        widths[c] = std::max(widths[c], defs[c].minWidth);
        fixed += widths[c];
    }
    // Also keeps the division below from a zero sum when the only star columns have the weight 0.
    if (stars > 0) {
        const qreal rest = std::max<qreal>(0, width - fixed);
        for (std::size_t c = 0; c < defs.size(); ++c)
            if (defs[c].width.unit == Length::Unit::Star)
                widths[c] = std::max(defs[c].minWidth, rest * defs[c].width.value / stars);
    }
    return widths;
}

// Needs the final column widths, because the height of wrapped text depends on them. Pixel rows
// keep their value whatever they hold; Auto and star rows alike take the height of their tallest
// child.
std::vector<qreal> MarkupElement::RowHeights(const std::vector<qreal>& widths) const
{
    std::vector<Length> defs = m_rows;
    if (defs.empty())
        defs.push_back(Length{Length::Unit::Auto, 0});
    std::vector<qreal> heights(defs.size(), 0);
    for (std::size_t r = 0; r < defs.size(); ++r) {
        if (defs[r].unit == Length::Unit::Pixel) {
            heights[r] = defs[r].value;
            continue;
        }
        for (const auto& child : m_children) {
            const std::size_t row = std::min<std::size_t>(child->m_gridRow, defs.size() - 1);
            const std::size_t col = std::min<std::size_t>(child->m_gridColumn, widths.size() - 1);
            if (row == r)
                heights[r] = std::max(heights[r], child->Measure(QSizeF(widths[col], kUnbounded)).height());
        }
    }
    return heights;
}

// Returns the size the element wants for the given space, which can be larger than that space.
// Text uses only the available width, since its height follows from the wrapping.
QSizeF MarkupElement::Measure(const QSizeF& available) const
{
    switch (m_kind) {
    case Kind::TextBlock: {
        qreal w = 0, h = 0;
        for (const Line& l : LayoutText(available.width())) {
            w = std::max(w, l.width);
            h += l.height;
        }
        // Rounded up so that a column sized from this result is not a fraction too narrow, which
        // would wrap the text when it is drawn.
        return QSizeF(std::ceil(w), std::ceil(h));
    }
    case Kind::Border: {
        const qreal dw = m_margin.Horizontal() + m_borderThickness.Horizontal() + m_padding.Horizontal();
        const qreal dh = m_margin.Vertical() + m_borderThickness.Vertical() + m_padding.Vertical();
        QSizeF inner;
        // The child is offered what remains inside margin, border and padding, but never a
        // negative size, and the same amounts are added back to its answer.
        if (!m_children.empty())
            inner = m_children.front()->Measure(
                QSizeF(std::max<qreal>(0, available.width() - dw), std::max<qreal>(0, available.height() - dh)));
        return QSizeF(inner.width() + dw, inner.height() + dh);
    }
    case Kind::Grid: {
        const std::vector<qreal> widths = ColumnWidths(available.width());
        const std::vector<qreal> heights = RowHeights(widths);
        qreal w = 0, h = 0;
        for (qreal x : widths)
            w += x;
        for (qreal y : heights)
            h += y;
        return QSizeF(w, h);
    }
    }
    return {};
}

// Draws into rect by repeating the layout for its actual size, so the result fits whether or not
// Measure was called before.
void MarkupElement::Render(QPainter& painter, const QRectF& rect) const
{
    switch (m_kind) {
    case Kind::TextBlock: {
        painter.save();
        // Intersecting keeps a clip set by the caller. It also cuts off words or lines that are
        // larger than the block's place.
        painter.setClipRect(rect, Qt::IntersectClip);
        const std::vector<Line> lines = LayoutText(rect.width());
        qreal textHeight = 0;
        for (const Line& line : lines)
            textHeight += line.height;
        qreal y = rect.top();
        // A text taller than its place starts at the top, as Stretch does.
        const qreal spare = std::max<qreal>(0, rect.height() - textHeight);
        // Top and Stretch leave y at the top edge. With a place 40 high and text of 16 the spare
        // height is 24, so Center moves the text down by 12 and Bottom by 24.
        if (m_verticalAlignment == VerticalAlignment::Center)
            y += spare / 2;
        else if (m_verticalAlignment == VerticalAlignment::Bottom)
            y += spare;
        for (const Line& line : lines) {
            // In a place 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre and right.
            // The width is taken per line, so each one is aligned by itself.
            qreal x = rect.left();
            if (m_textAlignment & Qt::AlignRight)
                x = rect.right() - line.width;
            else if (m_textAlignment & Qt::AlignHCenter)
                x = rect.left() + (rect.width() - line.width) / 2;
            for (const Token& t : line.tokens) {
                painter.setFont(FontFor(*t.style));
                painter.setPen(t.style->color);
                // drawText with a point expects the baseline, not the top edge. Adding the line's
                // ascent sets runs of different fonts on one baseline.
                painter.drawText(QPointF(x, y + line.ascent), t.text);
                x += t.width;
            }
            y += line.height;
        }
        painter.restore();
        break;
    }
    case Kind::Border: {
        // The margin stays unpainted; background and border fill only what lies inside it.
        const QRectF outer = rect.adjusted(m_margin.left, m_margin.top, -m_margin.right, -m_margin.bottom);
        if (m_background.isValid())
            painter.fillRect(outer, m_background);
        // Without a valid brush no border is drawn, but its thickness still takes up room in the
        // inner rectangle below.
        if (m_borderBrush.isValid()) {
            const Thickness& b = m_borderThickness;
            painter.fillRect(QRectF(outer.left(), outer.top(), outer.width(), b.top), m_borderBrush);
            painter.fillRect(QRectF(outer.left(), outer.bottom() - b.bottom, outer.width(), b.bottom), m_borderBrush);
            painter.fillRect(QRectF(outer.left(), outer.top(), b.left, outer.height()), m_borderBrush);
            painter.fillRect(QRectF(outer.right() - b.right, outer.top(), b.right, outer.height()), m_borderBrush);
        }
        const QRectF inner = outer.adjusted(m_borderThickness.left + m_padding.left,
                                            m_borderThickness.top + m_padding.top,
                                            -m_borderThickness.right - m_padding.right,
                                            -m_borderThickness.bottom - m_padding.bottom);
        if (!m_children.empty())
            m_children.front()->Render(painter, inner);
        break;
    }
    case Kind::Grid: {
        const std::vector<qreal> widths = ColumnWidths(rect.width());
        const std::vector<qreal> heights = RowHeights(widths);
        // Children are drawn in the order of the markup, so in a shared cell a later one paints
        // over an earlier one.
        for (const auto& child : m_children) {
            const std::size_t col = std::min<std::size_t>(child->m_gridColumn, widths.size() - 1);
            const std::size_t row = std::min<std::size_t>(child->m_gridRow, heights.size() - 1);
            qreal x = rect.left(), y = rect.top();
            // A cell starts after the sum of the columns before it: with widths 50, 70 and 30,
            // column 2 begins at 120.
            for (std::size_t c = 0; c < col; ++c)
                x += widths[c];
            for (std::size_t r = 0; r < row; ++r)
                y += heights[r];
            child->Render(painter, QRectF(x, y, widths[col], heights[row]));
        }
        break;
    }
    }
}

// Collects the text in the order of the markup, not by grid position, and puts nothing between the
// texts of neighbouring elements. Blanks were already reduced while parsing, and a line break
// comes out as a newline.
QString MarkupElement::PlainText() const
{
    QString text;
    if (m_kind == Kind::TextBlock) {
        for (const Inline& run : m_inlines)
            text += run.lineBreak ? QStringLiteral("\n") : run.text;
        return text;
    }
    for (const auto& child : m_children)
        text += child->PlainText();
    return text;
}
