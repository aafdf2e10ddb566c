#pragma once

// The document as read from RTF, before it becomes a QTextDocument: tables
// need all their rows before their columns are known.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace rtf::parsed {

struct CharFormat {
    QString family;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0;  // 1 subscript, 2 superscript
    std::optional<QColor> foreground;
    std::optional<QColor> background;
    bool operator==(const CharFormat&) const = default;
};

struct Image {
    QByteArray bytes;
    QString kind;  // "png" or "jpeg"
    QImage image;
    double width = 0;   // logical pixels (96 dpi)
    double height = 0;
};

struct Inline {
    CharFormat format;
    QString text;
    std::shared_ptr<Image> image;  // an image instead of text
};

struct ParaFormat {
    int align = 0;  // 0 left, 1 centre, 2 right, 3 justified
    int left = 0, right = 0, firstLine = 0, before = 0, after = 0;
    int lineSpacing = 0;  // \sl; 0 single
    bool lineMultiple = false;
    std::vector<int> tabs;
    bool pageBreakBefore = false;
    bool keepNext = false;  // \keepn: on one page with the next paragraph
    // The first paragraph of a section after the first: that section's
    // paper in twips (0: no new section) and its orientation.
    int sectionWidth = 0, sectionHeight = 0;
    bool sectionLandscape = false;
    int box = 0;        // border width of a full box, 0 none
    int listStyle = 0;  // QTextListFormat::Style, 0 not a list item
    int listKey = 0;    // items of one list share it
};

struct Paragraph {
    ParaFormat format;
    CharFormat end;  // the paragraph mark's format
    std::vector<Inline> inlines;
};

struct CellDef {
    int edge = 0;  // right edge, twips from the row's left indent
    int vertical = 0;
    int shading = -1;  // per cent, -1 none
    std::optional<QColor> background;
    std::array<int, 4> borders{0, 0, 0, 0};  // left, right, top, bottom
    int merge = 0;                           // 1 first of a merge, 2 merged
};

struct Cell {
    CellDef def;
    std::vector<Paragraph> paragraphs;
};

struct Row {
    int left = 0;
    int gap = 60;
    bool pageBreakBefore = false;
    std::vector<Cell> cells;
};

struct Table {
    std::vector<Row> rows;
};

using Block = std::variant<Paragraph, Table>;

// A row too wide for a table: its cells' texts as one paragraph, separated
// by tabs (the texts are moved out of the row).
inline Paragraph TabSeparated(Row& row)
{
    Paragraph p;
    p.format.pageBreakBefore = row.pageBreakBefore;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        if (i > 0)
            p.inlines.push_back({CharFormat{}, QStringLiteral("\t"), nullptr});
        for (auto& para : row.cells[i].paragraphs)
            for (auto& in : para.inlines)
                p.inlines.push_back(std::move(in));
    }
    return p;
}

}  // namespace rtf::parsed
