/*
 * Loads RTF into a QTextDocument and answers with plain strings, colours and table pointers that a
 * test can compare. Read comes first and its ReadBack owns the document; the other functions walk
 * that document or a table that Tables found in it. Those table pointers are borrowed, so the
 * ReadBack has to outlive them.
 */
#include "ReportReadBack.h"

#include "report/rtfdoc/Reader.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>

namespace reporttest {

ReadBack Read(const std::string& rtf)
{
    ReadBack back;
    back.result = rtf::Reader::Replace(*back.document, QByteArray::fromStdString(rtf));
    return back;
}

QStringList Headings(const QTextDocument& document)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+) \\) \\t(.*)$"));
    QStringList found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRegularExpressionMatch m = numbered.match(block.text());
        if (m.hasMatch())
            found << m.captured(1) + QLatin1Char('|') + m.captured(2);
    }
    return found;
}

std::vector<QTextTable*> Tables(const QTextDocument& document)
{
    std::vector<QTextTable*> tables;
    // childFrames() holds direct children only, so a table nested in a cell is not listed.
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.push_back(table);
    return tables;
}

QStringList Row(QTextTable* table, int row)
{
    QStringList cells;
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(row, c);
        QTextCursor from = cell.firstCursorPosition();
        from.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        // selectedText() separates the paragraphs of a cell with U+2029, not a newline. A merged
        // cell repeats its text for each column it spans.
        cells << from.selectedText();
    }
    return cells;
}

QColor Background(QTextTable* table, int row, int column)
{
    const QTextCharFormat format = table->cellAt(row, column).format();
    // An unset background would read as the default brush's black, so an invalid colour is
    // returned instead.
    return format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color() : QColor();
}

QString Borders(QTextTable* table, int row, int column)
{
    const QTextTableCellFormat f = table->cellAt(row, column).format().toTableCellFormat();
    QString out;
    out += f.leftBorder() > 0 ? QLatin1Char('L') : QLatin1Char('-');
    out += f.rightBorder() > 0 ? QLatin1Char('R') : QLatin1Char('-');
    out += f.topBorder() > 0 ? QLatin1Char('T') : QLatin1Char('-');
    out += f.bottomBorder() > 0 ? QLatin1Char('B') : QLatin1Char('-');
    return out;
}

}  // namespace reporttest
