// The page header and footer of a job whose first pages are a table.
#include "kit/print/PrintJob.h"
#include "kit/print/RecordingDevice.h"
#include "kit/print/TablePrinter.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Has to agree with kPaper: 210 mm / 25.4 × 300 is about 2480 pixels.
constexpr int kDpi = 300;
const QSizeF kPaper(2480, 3508);  // A4 at 300 dpi

// Gives each text a place of its own for ExpectPageTexts to look at. Each &b moves on to the next
// third of the line, so the date after two of them stands at the right and the page number after
// one in the centre. The header's trailing newline adds no third line, while the footer's leading
// one counts as an empty first line.
TablePrintOptions ModelPageTexts()
{
    TablePrintOptions options;
    options.header = QString::fromUtf8("Ameldo Desk - Modelagem de Dados&b&b&d\n&w\n");
    options.footer = "\n&b&p/&P";
    options.title = QString::fromUtf8("Modelo1 - Resíduos");
    options.date = QDate(2024, 3, 7);
    options.marginsMm = QMarginsF(20, 10, 15, 10);
    return options;
}

// A model of exactly three pages on the device.
std::unique_ptr<QStandardItemModel> ThreePages(const TablePrintOptions& options, const QPaintDevice& device)
{
    // Far more rows than a page can hold, so that RowsOnPage reports a full page and not the end
    // of the data.
    auto model = std::make_unique<QStandardItemModel>(10000, 2);
    const int perPage = TablePrinter(*model, options).RowsOnPage(device, kPaper, 0).second;
    // Two full pages and a single row on the third: with 50 rows a page that would be 101.
    model->setRowCount(2 * perPage + 1);
    for (int r = 0; r < model->rowCount(); ++r)
        model->setItem(r, 0, new QStandardItem(QString("L%1").arg(r + 1)));
    return model;
}

// Returns the first exact match, or nullptr. The pointer leads into the vector, so it must not be
// used after the texts are cleared or added to.
const DrawnText* Find(const std::vector<DrawnText>& texts, const QString& text)
{
    for (const DrawnText& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// Lines 1 and 2 of the header and the footer's second line, where they
// should be on a page.
void ExpectPageTexts(const std::vector<DrawnText>& texts, const QString& pageText)
{
    const DrawnText* program = Find(texts, QString::fromUtf8("Ameldo Desk - Modelagem de Dados"));
    const DrawnText* date = Find(texts, "07/03/2024");
    const DrawnText* title = Find(texts, QString::fromUtf8("Modelo1 - Resíduos"));
    const DrawnText* page = Find(texts, pageText);
    // Leaves this function when a text is missing, before the pointers are used below.
    ASSERT_TRUE(program && date && title && page) << pageText.toStdString();
    const double width = kPaper.width();
    EXPECT_LT(program->position.x(), width / 3);
    EXPECT_GT(date->position.x(), 2 * width / 3);
    EXPECT_DOUBLE_EQ(program->position.y(), date->position.y());
    EXPECT_LT(title->position.x(), width / 3);
    EXPECT_GT(title->position.y(), program->position.y());
    EXPECT_GT(page->position.x(), width / 3);
    EXPECT_LT(page->position.x(), 2 * width / 3);
    EXPECT_GT(page->position.y(), kPaper.height() * 0.9);
}

TEST(PrintJobPages, TextsCountTheWholeJob)
{
    RecordingDevice device(int(kPaper.width()), int(kPaper.height()), kDpi);
    const TablePrintOptions options = ModelPageTexts();
    const auto model = ThreePages(options, device);
    TablePrinter table(*model, options);
    ASSERT_EQ(table.PageCount(device, kPaper), 3);
    // The job is longer than the table's own 3 pages, so the total printed has to be 5.
    table.SetJobPageCount(5);

    {
        // The painter ends with this block. A device takes one painter at a time, and the next
        // block opens another on it.
        QPainter painter(&device);
        table.PaintPage(painter, kPaper, 1);
    }
    ExpectPageTexts(device.Texts(), "2/5");

    device.Texts().clear();
    QMarginsF used;
    {
        QPainter painter(&device);
        // Unlike PaintPage, which takes an index from 0, this takes the page number as it is
        // printed, then the total.
        used = table.PaintPageTexts(painter, kPaper, 5, 5);
    }
    ExpectPageTexts(device.Texts(), "5/5");
    EXPECT_EQ(device.Texts().size(), 4u);  // the texts alone, no table
    const DrawnText* program = Find(device.Texts(), QString::fromUtf8("Ameldo Desk - Modelagem de Dados"));
    const DrawnText* title = Find(device.Texts(), QString::fromUtf8("Modelo1 - Resíduos"));
    const double line = title->position.y() - program->position.y();
    EXPECT_GT(line, 0);
    // Both margins are two text lines high, even though the footer's first line is empty and draws
    // nothing.
    EXPECT_DOUBLE_EQ(used.top(), 2 * line);
    EXPECT_DOUBLE_EQ(used.bottom(), 2 * line);
}

TEST(PrintJobPages, TableAloneCountsItsOwnPages)
{
    RecordingDevice device(int(kPaper.width()), int(kPaper.height()), kDpi);
    const TablePrintOptions options = ModelPageTexts();
    const auto model = ThreePages(options, device);
    TablePrinter table(*model, options);
    QPainter painter(&device);
    table.PaintPage(painter, kPaper, 1);
    painter.end();
    // SetJobPageCount was not called here, so the total is the table's own 3.
    ExpectPageTexts(device.Texts(), "2/3");
}

// Pages drawn by a job, with the device each was drawn on.
class CountingJob : public PrintJob
{
public:
    int PageCount() const override { return 3; }
    void PrintPage(QPainter& painter, int page) override
    {
        pages.push_back(page);
        // Each page overwrites the last one's origin, so the test sees that of the final page.
        origin = painter.transform().map(QPointF(0, 0));
    }
    std::vector<int> pages;
    // Starts away from (0, 0), so that finding (0, 0) later shows PrintPage has set it.
    QPointF origin{-1, -1};
};

TEST(PrintJobPages, RunPrintJobDrawsEveryPageOnce)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QTemporaryDir dir;
    printer.setOutputFileName(dir.filePath("job.pdf"));
    CountingJob job;
    ASSERT_TRUE(RunPrintJob(job, printer));
    EXPECT_EQ(job.pages, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(job.origin, QPointF(0, 0));
    // With full page on, coordinates start at the paper's corner and not at the printer's margins.
    EXPECT_TRUE(printer.fullPage());

    // A regular file stands where the path needs a directory, so the output cannot be opened. The
    // job has to report that before it draws a page.
    QFile blocker(dir.filePath("arquivo"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    printer.setOutputFileName(dir.filePath("arquivo/job.pdf"));  // below a regular file
    CountingJob failed;
    EXPECT_FALSE(RunPrintJob(failed, printer));
    EXPECT_TRUE(failed.pages.empty());
}

}  // namespace
