#pragma once

#include "report/rtfdoc/ReadResult.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <memory>
#include <string>
#include <vector>

class QTextTable;

// A model report read back as the editor shows it: its numbered headings,
// its tables as rows of cell texts, and the formats of the cells.
namespace reporttest {

struct ReadBack {
    std::unique_ptr<QTextDocument> document = std::make_unique<QTextDocument>();
    rtf::ReadResult result;
};
ReadBack Read(const std::string& rtf);

// "n|title" for every numbered heading ("n ) " and a tab before the title).
QStringList Headings(const QTextDocument& document);
// The top-level tables in document order.
std::vector<QTextTable*> Tables(const QTextDocument& document);
QStringList Row(QTextTable* table, int row);
QColor Background(QTextTable* table, int row, int column);
// Left, right, top, bottom borders of a cell drawn or not.
QString Borders(QTextTable* table, int row, int column);

}  // namespace reporttest
