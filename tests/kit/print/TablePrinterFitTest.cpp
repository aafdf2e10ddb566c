// A result grid with more columns than an A4 page holds at the options'
// font: printed smaller rather than with captions broken inside their words
// ("Dado s", "Efici ência", "Variaçã o") or cells cut short.

#include "RecordingDevice.h"

#include "kit/print/TablePrinter.h"

#include <QPainter>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <set>

namespace {

// Paints each page on a recording device and gathers the words drawn. A caption may wrap between
// its words, so captions are compared word by word; a word broken in two leaves pieces that match
// nothing.
TEST(TablePrinterFit, WideGridsKeepCaptionWordsAndCellsWhole)
{
    const QStringList captions = {QStringLiteral("Dados"),           QString::fromUtf8("% V (Eficiência)"),
                                  QString::fromUtf8("% C (Eficiência)"), QString::fromUtf8("Variação"),
                                  QStringLiteral("Observado"),       QStringLiteral("Estimado"),
                                  QString::fromUtf8("Resíduo"),      QString::fromUtf8("Resíduo Padronizado"),
                                  QStringLiteral("Alavanca"),        QStringLiteral("Dist. Cook"),
                                  QStringLiteral("Valor Unitário"),  QString::fromUtf8("Área Privativa")};
    const int rows = 30;
    QStandardItemModel model(rows, static_cast<int>(captions.size()));
    model.setHorizontalHeaderLabels(captions);
    // Column 0 counts from 1 and the others hold amounts without spaces, so splitting at spaces
    // keeps a cell whole. Amounts repeat: row 0 column 8 and row 1 column 1 both give
    // 1.220.108,00.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < captions.size(); ++c)
            model.setItem(r, c, new QStandardItem(c == 0 ? QString::number(r + 1)
                                                         : QStringLiteral("1.220.%1,00").arg(100 + r * 7 + c)));
    TablePrintOptions options;
    options.marginsMm = QMarginsF(20, 10, 15, 10);
    options.font = QFont(QStringLiteral("DejaVu Sans"), 9);
    const TablePrinter printer(model, options);

    // An A4 page at 300 dpi.
    RecordingDevice device(2480, 3508, 300);
    const QSizeF paper(2480, 3508);
    // Collected over all pages, as the thirty rows may spread over several. A set tells that a
    // text was drawn whole somewhere, not where or how often.
    std::set<QString> drawn;
    for (int page = 0; page < printer.PageCount(device, paper); ++page) {
        device.Texts().clear();
        QPainter painter(&device);
        printer.PaintPage(painter, paper, page);
        painter.end();
        for (const DrawnText& text : device.Texts())
            for (const QString& word : text.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                drawn.insert(word);
    }
    for (const QString& caption : captions)
        for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_TRUE(drawn.count(word)) << word.toStdString();
    // A cell that was clipped, shortened or wrapped is recorded as a different text and is not
    // found here.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < captions.size(); ++c)
            EXPECT_TRUE(drawn.count(model.item(r, c)->text())) << model.item(r, c)->text().toStdString();
}

}  // namespace
