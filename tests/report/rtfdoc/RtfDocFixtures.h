#pragma once

// Documents the reader and writer tests share: the builder's sample, a
// report-shaped document, and a document as a user edits it.

#include "../../core/rtf/SampleDocument.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>

#include <vector>

namespace rtfdoctest {

QByteArray ReadTestFile(const QString& relative);
std::vector<std::byte> Bytes(const QByteArray& data);
QByteArray RedBluePng();
QByteArray PngOf(const QImage& image);

// Two 500 x 300 PNG pictures differing in colour.
QByteArray ChartPng(int which);

QByteArray SampleRtf();
// 18 numbered headings across three sections, an 8-column correlation
// table, a residual table, the grading table, a page break, a new-page
// section, two 500 x 300 pictures and the normality text with "σ".
QByteArray ReportRtf();

// Bold and italic runs, a bulleted and a numbered list, a 2 x 3 table, a
// pasted 40 x 40 picture, tab stops at 283 and 3968 twips, a page break.
void FillEditedDocument(QTextDocument& document);

std::vector<QTextTable*> Tables(const QTextDocument& doc);
std::vector<QTextImageFormat> Images(const QTextDocument& doc);
QString CellText(QTextTable* t, int row, int column);

// What two readings of the same document share whoever wrote the RTF: the
// words, the lists, the tables' shapes and texts, the pictures.
struct Summary {
    QString words;
    std::vector<std::pair<int, int>> lists;  // style, items
    std::vector<QString> tables;             // rows x columns, spans and texts
    std::vector<QSize> images;               // logical size, rounded
    bool operator==(const Summary&) const = default;
};
Summary Summarise(const QTextDocument& doc);

// A file of tests/report/rtfdoc/fixtures.
QByteArray Fixture(const char* name);

}  // namespace rtfdoctest
