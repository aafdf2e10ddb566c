#pragma once

#include <QTextFormat>

namespace rtf {

// What the editor's document keeps of RTF beyond Qt's own formats, so that
// saving writes it back unchanged.
enum FormatProperty : int {
    // Table cell: a place right of a row's last cell in a table whose rows
    // differ in length; drawn without borders and never written.
    kAbsentCell = QTextFormat::UserProperty + 0x5200,
    // Table cell: the shading per cent its grey background came from.
    kShadingPercent,
    // Image: the picture's original bytes, their kind ("png" or "jpeg") and
    // pixel size.
    kImageBytes,
    kImageKind,
    kImagePixelWidth,
    kImagePixelHeight,
    // Table: the rows' left indent in twips (may be negative).
    kRowLeftTwips,
    // Block: drawn inside a box of this border width in twips.
    kBoxBorderTwips,
    // Block: the empty block Qt keeps between two pieces of one long table;
    // it takes no room and is never written (see kTablePieceRows).
    kTableJoint,
    // Table cell, first row of a piece after a joint: its top border, which
    // the row above draws (as one table draws the rule two rows share).
    kJointTopBorder,
    // Block: kept on one page with the next block (RTF \keepn). The editor
    // lays its pages out without it; it is read and written back so that a
    // word processor keeps a heading with its table.
    kKeepWithNext,
    // Block: starts a section with its own paper (QSize in twips, as the
    // section gives it) and orientation; printed on that paper.
    kSectionPaperTwips,
    kSectionLandscape,
};

// A table longer than this is held as consecutive tables of at most this
// many rows, joined so that they look, print and save as one: Qt lays a
// table out whole, and a long one would hold the editor for a second.
inline constexpr int kTablePieceRows = 32;

// Lengths of the editor's document are pixels at 96 dpi: 15 twips each.
inline constexpr double kTwipsPerPixel = 15.0;

}  // namespace rtf
