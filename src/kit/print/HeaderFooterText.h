#pragma once

#include <QDate>
#include <QString>

#include <vector>

// Page header and footer formats of printed tables. A format holds lines
// separated by "\n"; within a line "&b" separates the left, centre and right
// parts, "&d" is the date (dd/MM/yyyy), "&w" the document title, "&p" the
// page number, "&P" the page count and "&&" one "&". Other "&" sequences
// stay as written.
class HeaderFooterText
{
public:
    struct Line
    {
        QString left;
        QString centre;
        QString right;

        bool IsEmpty() const { return left.isEmpty() && centre.isEmpty() && right.isEmpty(); }
    };

    // One entry per line of text; a final "\n" ends the last line rather
    // than starting an empty one. An empty format has no lines.
    static std::vector<Line> Expand(const QString& text, int page, int pages, const QDate& date,
                                    const QString& title);
};
