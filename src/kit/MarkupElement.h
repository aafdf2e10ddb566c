#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QXmlStreamReader;

// A small markup engine for formatted list entries and tips: Grid (with
// column and row definitions), Border and TextBlock (with Run, Bold,
// Italic, Underline and LineBreak inlines), colours by name or #RRGGBB /
// #AARRGGBB, and VerticalAlignment (Top, Center, Bottom, Stretch) of a
// TextBlock within the height it is given. Anything else, or text that is
// not well-formed, does not parse.
class MarkupElement
{
public:
    enum class Kind { Grid, Border, TextBlock };
    enum class VerticalAlignment { Top, Center, Bottom, Stretch };

    struct Thickness
    {
        qreal left = 0, top = 0, right = 0, bottom = 0;
        qreal Horizontal() const { return left + right; }
        qreal Vertical() const { return top + bottom; }
    };
    struct Length
    {
        enum class Unit { Auto, Pixel, Star } unit = Unit::Star;
        qreal value = 1;
    };
    struct ColumnDefinition
    {
        Length width;
        qreal minWidth = 0;
    };
    struct Inline
    {
        QString text;
        bool lineBreak = false;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        QColor color;
    };

    // Null when the text is not well-formed or leaves the subset.
    static std::unique_ptr<MarkupElement> Parse(const QString& markup);

    Kind GetKind() const { return m_kind; }
    // Size wanted within the available size (an infinite width: no limit).
    QSizeF Measure(const QSizeF& available) const;
    void Render(QPainter& painter, const QRectF& rect) const;

    // Font the texts start from (the application's by default).
    void SetBaseFont(const QFont& font);
    // The texts of every TextBlock in document order, a line break as "\n"
    // and blocks joined without a separator: what a reader sees.
    QString PlainText() const;

private:
    struct Token;
    struct Line;

    explicit MarkupElement(Kind kind) : m_kind(kind) {}
    static std::unique_ptr<MarkupElement> ParseElement(QXmlStreamReader& xml, bool& ok);
    bool ParseInlines(QXmlStreamReader& xml, Inline style);
    std::vector<Line> LayoutText(qreal width) const;
    std::vector<qreal> ColumnWidths(qreal width) const;
    std::vector<qreal> RowHeights(const std::vector<qreal>& widths) const;
    QFont FontFor(const Inline& style) const;

    Kind m_kind;
    int m_gridColumn = 0;
    int m_gridRow = 0;
    std::vector<std::unique_ptr<MarkupElement>> m_children;

    // Grid
    std::vector<ColumnDefinition> m_columns;
    std::vector<Length> m_rows;

    // Border
    Thickness m_margin, m_padding, m_borderThickness;
    QColor m_borderBrush, m_background;

    // TextBlock
    Qt::Alignment m_textAlignment = Qt::AlignLeft;
    VerticalAlignment m_verticalAlignment = VerticalAlignment::Stretch; // Stretch: from the top
    QColor m_foreground = Qt::black;
    bool m_bold = false;
    qreal m_fontSize = 0; // 0: the base font's
    bool m_wrap = true;
    std::vector<Inline> m_inlines;
    QFont m_baseFont;
};
