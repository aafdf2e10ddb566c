#pragma once

#include "report/rtfdoc/PageSetup.h"

#include <QDate>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QPainter;
class QPrinter;
class QTextDocument;

// Lays a report out on a printer's paper with the report's margins and
// draws it page by page under its page header and footer. The layout is
// made once, on a copy of the text, so the page count asked before
// printing is the count that prints.
class ReportPagePrinter
{
public:
    // The printer's paper and resolution are read here; the printer is
    // switched to full-page coordinates so the margins are the report's.
    ReportPagePrinter(const QTextDocument& document, const rtf::PageSetup& page, const QString& title,
                      QPrinter& printer);
    // The same over a copy already made, laid out in place.
    ReportPagePrinter(std::unique_ptr<QTextDocument> copy, const rtf::PageSetup& page, const QString& title,
                      QPrinter& printer);
    ~ReportPagePrinter();

    int PageCount() const;
    // Pages fromPage ... toPage (1-based, clamped; toPage < 1: the last).
    // False when the printer could not be started.
    bool Print(int fromPage = 1, int toPage = -1);

    // The copy laid out on the paper, for laying it out a step at a time.
    QTextDocument& LayoutDocument() { return *m_layout; }

    // Where the text of each page goes, in device pixels.
    QRectF BodyRect() const { return m_body; }

    // Header and footer lines are drawn in this font.
    static constexpr const char* kFontFamily = "Calibri";
    static constexpr int kFontPoints = 9;

private:
    // A run of pages on one paper: the whole report, or one of its sections
    // when a section has a paper of its own.
    struct Piece {
        QTextDocument* text = nullptr;
        std::unique_ptr<QTextDocument> own;  // a section's copy; none for the whole
        QRectF paper;
        QRectF body;
        QSizeF points;  // the paper's short and long side, 0: the printer's
        bool landscape = false;
    };

    void DrawPage(QPainter& painter, const Piece& piece, int localPage, int page) const;
    void DrawBand(QPainter& painter, const Piece& piece, const QString& format, int page, bool header) const;
    double Device(int twips) const;
    QRectF Body(const QRectF& paper) const;
    void SplitSections();
    // The piece of a printed page, and the page within it.
    std::pair<const Piece*, int> PieceOf(int page) const;

    std::unique_ptr<QTextDocument> m_layout;
    rtf::PageSetup m_page;
    QString m_title;
    QPrinter& m_printer;
    QDate m_date;
    QRectF m_paper;
    QRectF m_body;
    double m_lineHeight = 0;
    std::vector<Piece> m_pieces;
};
