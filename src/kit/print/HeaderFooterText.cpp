/*
 * Turns a header or footer format into lines of left, centre and right text. Expand cuts the
 * format into lines and each line into parts, and only then does ExpandCodes fill in the values,
 * so inserted text can't alter the layout.
 */
#include "kit/print/HeaderFooterText.h"

#include <QStringList>

namespace {

// One pass over the format, never over what was inserted: a title "A&p" comes out as written.
QString ExpandCodes(const QString& text, int page, int pages, const QString& date,
                    const QString& title)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('&') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar code = text[i + 1];
        if (code == QLatin1Char('d'))
            out += date;
        else if (code == QLatin1Char('w'))
            out += title;
        else if (code == QLatin1Char('p'))
            out += QString::number(page);
        else if (code == QLatin1Char('P'))
            out += QString::number(pages);
        else if (code == QLatin1Char('&'))
            out += QLatin1Char('&');
        else {
            // Only the "&" is copied; the character after it gets its own turn in the loop.
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}

}  // namespace

std::vector<HeaderFooterText::Line> HeaderFooterText::Expand(const QString& text, int page,
                                                             int pages, const QDate& date,
                                                             const QString& title)
{
    std::vector<Line> lines;
    if (text.isEmpty())
        return lines;
    QStringList rawLines = text.split(QLatin1Char('\n'));
    // "a\n" splits into "a" and an empty string, which is dropped here; "\n" alone still gives one
    // empty line.
    if (text.endsWith(QLatin1Char('\n')))
        rawLines.removeLast();
    const QString dateText = date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    for (const QString& raw : rawLines) {
        // Split on "&b" before expanding, so that a title holding "&b" stays whole.
        QStringList parts;
        QString current;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] == QLatin1Char('&') && i + 1 < raw.size()) {
                if (raw[i + 1] == QLatin1Char('b')) {
                    parts << current;
                    current.clear();
                    ++i;
                    continue;
                }
                // Both characters are copied together, so in "&&b" the second "&" can't start a
                // separator; the part later expands to "&b".
                current += raw[i];
                current += raw[i + 1];
                ++i;
                continue;
            }
            current += raw[i];
        }
        parts << current;
        Line line;
        // value() gives an empty string for a part the line doesn't have.
        line.left = ExpandCodes(parts.value(0), page, pages, dateText, title);
        line.centre = ExpandCodes(parts.value(1), page, pages, dateText, title);
        // Parts beyond the third join the right part.
        QStringList rest = parts.mid(2);
        // "a&bb&bc&bd" gives left "a", centre "b" and right "cd".
        line.right = ExpandCodes(rest.join(QString()), page, pages, dateText, title);
        lines.push_back(line);
    }
    return lines;
}
