// The grid-and-chart view base: printing a toy view into PDF files,
// preview and page set-up through the scripted prompt, chart pages drawn
// into images, and the frame helpers.
#include "kit/KitTestSupport.h"
#include "kit/PdfTools.h"

#include "chart/CVexChart.h"
#include "document/CAmeldoDoc.h"
#include "kit/grid/GridNumberItems.h"
#include "kit/grid/MessageRecords.h"
#include "kit/grid/ResultGrid.h"
#include "kit/grid/ResultGridSortProxy.h"
#include "shell/CommandIds.h"
#include "support/FakeShell.h"
#include "support/ScriptedPrompt.h"
#include "views/fit/base/CXTPGridViewChart.h"
#include "views/fit/base/ChartPageLayout.h"
#include "views/fit/base/ResultViewFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QChart>
#include <QFile>
#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

namespace {

// The toy charts draw their points in this colour, and the pixel count looks for exactly this
// value. Both must change together.
const QColor kMarker(255, 0, 255);

// A result view with a 100-row grid and two charts.
class ToyView : public CXTPGridViewChart
{
public:
    // Builds everything in the constructor, so the grid and both charts are ready before the
    // initial update.
    ToyView(CAmeldoDoc* doc, QWidget* parent) : CXTPGridViewChart(doc, parent)
    {
        ResultGrid* grid = GetGridCtrl();
        grid->AddColumn(new GridColumn(0, "Linha", 40));
        grid->AddColumn(new GridColumn(1, "Valor", 60));
        // The numbers are padded to three digits, so L001 to L100 sort as text in the same order
        // as by number and one pattern finds them in the printed pages. Row 2 shows 2 * 1.5 with
        // two decimals.
        for (int i = 1; i <= 100; ++i) {
            auto* record = new CMessageRecord_Res;
            record->AddItem(new GridRecordItemText(QString("L%1").arg(i, 3, 10, QChar('0'))));
            record->AddItemDouble(i * 1.5, 2, false, false);
            grid->GetRecords().Add(record);
        }
        grid->Populate();
        const char* headers[] = {"Gráfico A", "Gráfico B"};
        for (int k = 0; k < 2; ++k) {
            charts[k] = std::make_unique<CVexChart>();
            charts[k]->Create(this, QRect(0, 0, 300, 200), 100 + k);
            // Automatic repainting is off while the points go in; the single repaint at the end
            // brings the chart up to date.
            charts[k]->SetAutoRepaint(false);
            charts[k]->AddSeries(4);
            for (int p = 0; p < 5; ++p)
                charts[k]->Series_AddXY(0, p, p * p, QString(), VexRgb(255, 0, 255));
            charts[k]->Title_Header(QString::fromUtf8(headers[k]), true, 10, true);
            charts[k]->Repaint();
        }
    }
    // The number of chart pages is set after the base's own initial update, so the base cannot
    // overwrite it.
    void OnInitialUpdate() override
    {
        CXTPGridViewChart::OnInitialUpdate();
        m_nChartPages = 2;
    }
    void OnUpdate(ViewBase*, int hint) override { updates.push_back(hint); }
    // Chart pages count from 1, hence the shift into the array. Each request is recorded together
    // with the preview flag at that moment, which lets the tests see the order of the pages and
    // the kind of job.
    void GetChartPage(int chartPage, CVexChart** chart, QString* title, QString* subtitle) override
    {
        asked.push_back(chartPage);
        previewWhenAsked.push_back(m_bPreview);
        *chart = charts[chartPage - 1].get();
        *title = QString::fromUtf8("Gráfico de teste");
        *subtitle = "sub";
    }
    void OnEndPrintPreview() override
    {
        // Counted before the base ends the preview, so the tests can tell that it ended exactly
        // once.
        ++endedPreviews;
        CXTPGridViewChart::OnEndPrintPreview();
    }

    // The view owns its charts. Members are destroyed before the base widget, so the charts go
    // while their parent still exists.
    std::unique_ptr<CVexChart> charts[2];
    std::vector<int> updates;
    std::vector<int> asked;
    std::vector<bool> previewWhenAsked;
    int endedPreviews = 0;
};

// Resolution, paper and orientation are fixed here, so the page counts do not depend on the
// printer defaults of the machine.
std::unique_ptr<QPrinter> PdfPrinter(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setResolution(300);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    return printer;
}

class GridViewChart : public PinnedSeparators
{
protected:
    void SetUp() override
    {
        PinnedSeparators::SetUp();
        // Has to run before the margins are set, as it would put the defaults back over them.
        doc.m_Modelo.Initialize(0, 0, 0, 0, 0);  // the page set-up's defaults
        doc.m_Modelo.m_Pagina.m_Esq = 20;
        doc.m_Modelo.m_Pagina.m_Dir = 15;
        doc.m_Modelo.m_Pagina.m_Sup = 10;
        doc.m_Modelo.m_Pagina.m_Inf = 10;
        frame = std::make_unique<FakeChildFrame>("frame", &log);
        frame->setWindowTitle(QString::fromUtf8("Modelo1 - Resíduos"));
        // The frame becomes the parent and deletes the view, so the fixture keeps a plain pointer.
        view = new ToyView(&doc, frame.get());
        frame->resize(600, 400);
        view->resize(600, 400);
        // The print options are read from the model at this point, so the margins must be in place
        // by now.
        view->OnInitialUpdate();
        pdf = dir.filePath("vista.pdf");
        // The factory looks at the path when it is called, not when it is set, so a test may still
        // change the file name afterwards.
        view->SetPrinterFactory([this] { return PdfPrinter(pdf); });
    }

    // Prints to a new file; the view's printer is made anew for it.
    int PrintToFile(const QString& name)
    {
        pdf = dir.filePath(name);
        view->SetPrinterFactory([this] { return PdfPrinter(pdf); });
        // The job goes to this printer directly, without a dialog and without the view's factory.
        auto fresh = PdfPrinter(pdf);
        EXPECT_TRUE(view->PrintTo(*fresh, false));
        // The printer is destroyed before the pages are counted, so that the file is complete when
        // it is read.
        fresh.reset();
        return PdfPageCount(pdf);
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // frame and its view go before the document and the log they use, and the folder goes after
    // everything that may write into it.
    QTemporaryDir dir;
    CallLog log;
    CAmeldoDoc doc;
    std::unique_ptr<FakeChildFrame> frame;
    ToyView* view = nullptr;  // owned by the frame
    QString pdf;
};

TEST_F(GridViewChart, InitialUpdateReadsThePageSetUp)
{
    // The initial update reaches the view as one notification with hint 0.
    EXPECT_EQ(view->updates, std::vector<int>{0});
    // The margins run left, top, right, bottom, so the model's right margin of 15 comes third.
    EXPECT_EQ(view->GetPrintOptions().marginsMm, QMarginsF(20, 10, 15, 10));
    EXPECT_EQ(view->GetPrintOptions().header, QString::fromUtf8("Ameldo Desk - Modelagem de Dados&b&b&d\n&w\n"));
    EXPECT_EQ(view->GetPrintOptions().footer, "\n&b&p/&P");
    EXPECT_EQ(view->GetGridCtrl()->View()->selectionMode(), QAbstractItemView::ExtendedSelection);
    // A view that has not had its initial update starts with no pages and no chart.
    CXTPGridViewChart fresh(&doc, nullptr);
    EXPECT_EQ(fresh.m_nChartPages, 0);
    EXPECT_EQ(fresh.m_pChart, nullptr);
    EXPECT_EQ(fresh.m_nGridPages, 0);
}

TEST_F(GridViewChart, PrintsGridPagesThenOnePagePerChart)
{
    view->OnCommand(ID_FILE_PRINT_DIRECT);
    const int pages = PdfPageCount(pdf);
    const int g = view->m_nGridPages;
    // With fewer than two grid pages the test would say nothing about rows carried over a page
    // break.
    ASSERT_GE(g, 2);
    ASSERT_EQ(pages, g + 2);
    // Each chart is asked for once and in order, which also shows that counting the pages does not
    // call for the charts.
    EXPECT_EQ(view->asked, (std::vector<int>{1, 2}));
    EXPECT_EQ(view->previewWhenAsked, (std::vector<bool>{false, false}));
    EXPECT_EQ(view->m_strTitle, QString::fromUtf8("Gráfico de teste"));
    // The members keep the values of the last page printed, here the second chart.
    EXPECT_EQ(view->m_pChart, view->charts[1].get());
    EXPECT_EQ(view->m_strFrameTitle, QString::fromUtf8("Modelo1 - Resíduos"));

    // Carried across the pages rather than reset, so a row lost or repeated at a page break shows
    // up as a wrong number.
    int next = 1;  // the L number expected next
    for (int page = 1; page <= pages; ++page) {
        const QString text = PdfPageText(pdf, page);
        EXPECT_TRUE(text.contains(QString::fromUtf8("Modelo1 - Resíduos"))) << page;
        // The footer's page number and total include the chart pages, so the total must be known
        // before the first page is printed.
        EXPECT_TRUE(text.contains(QString("%1/%2").arg(page).arg(pages))) << page;
        EXPECT_EQ(text.contains(QString::fromUtf8("Gráfico A")), page == g + 1) << page;
        EXPECT_EQ(text.contains(QString::fromUtf8("Gráfico B")), page == g + 2) << page;
        EXPECT_EQ(text.contains(QString::fromUtf8("Gráfico de teste")), page > g) << page;
        // Chart pages have no rows; the column headings and row numbers are checked on grid pages
        // only.
        if (page > g)
            continue;
        EXPECT_TRUE(text.contains("Linha") && text.contains("Valor")) << page;
        int from = 0;
        for (;;) {
            const int at = text.indexOf(QRegularExpression(R"(L\d{3})"), from);
            if (at < 0)
                break;
            EXPECT_EQ(text.mid(at, 4), QString("L%1").arg(next, 3, 10, QChar('0'))) << page;
            ++next;
            // A match is four characters long, so the search goes on right behind it.
            from = at + 4;
        }
    }
    EXPECT_EQ(next, 101);  // every row once, in order
}

TEST_F(GridViewChart, PageCountFollowsChartPagesMarginsAndSort)
{
    // With no chart pages the job is the grid alone, and its length serves as the measure for the
    // next step.
    view->m_nChartPages = 0;
    const int plain = PrintToFile("sem_graficos.pdf");
    EXPECT_EQ(plain, view->m_nGridPages);
    EXPECT_TRUE(view->asked.empty());

    // Top and bottom margins of 60 mm instead of 10 leave less height for rows, so the same grid
    // needs more pages.
    view->GetPrintOptions().marginsMm = QMarginsF(20, 60, 15, 60);
    EXPECT_GT(PrintToFile("margens.pdf"), plain);
    view->GetPrintOptions().marginsMm = QMarginsF(20, 10, 15, 10);

    // Sorting is done on the table on screen; the printed rows must follow that order and not the
    // order in which the records were added.
    view->GetGridCtrl()->View()->sortByColumn(0, Qt::DescendingOrder);
    PrintToFile("decrescente.pdf");
    const QString first = PdfPageText(pdf, 1);
    const int l100 = first.indexOf("L100");
    ASSERT_GE(l100, 0);
    // The first row number found on the page has to be L100 itself, not merely one somewhere on
    // it.
    EXPECT_EQ(first.indexOf(QRegularExpression(R"(L\d{3})")), l100);
}

TEST_F(GridViewChart, APrinterThatCannotStartIsReported)
{
    // A plain file stands where the path needs a folder, so the output cannot be created and the
    // job fails to start on any platform.
    QFile blocker(dir.filePath("arquivo"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    pdf = dir.filePath("arquivo/vista.pdf");
    ScopedPrompt prompt;
    prompt->ExpectMessage("Falha ao executar o comando.", UserPrompt::Answer::Ok);
    view->OnCommand(ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(prompt->Records().size(), 1u);
    EXPECT_EQ(prompt->Records()[0].icon, UserPrompt::Icon::Error);
    EXPECT_EQ(prompt->Records()[0].buttons, UserPrompt::Buttons::Ok);
}

TEST_F(GridViewChart, PrintAsksThePrintDialogFirst)
{
    ScopedPrompt prompt;
    // The dialog is refused, and with that no output file may appear.
    prompt->ExpectDialog([](QDialog&) { return QDialog::Rejected; });
    view->OnCommand(ID_FILE_PRINT);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(GridViewChart, PreviewShowsTheWholeJob)
{
    ScopedPrompt prompt;
    // Starts at a value no page count can have, so a dialog that never opened is not taken for an
    // empty preview.
    int previewPages = -1;
    prompt->ExpectDialog([&](QDialog& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        EXPECT_NE(preview, nullptr);
        if (preview) {
            // The preview is drawn at once, so that the page count is there to be read while the
            // dialog is open.
            preview->updatePreview();
            previewPages = preview->pageCount();
        }
        // The preview must not end while its dialog is still showing; the count is checked again
        // after the command returns.
        EXPECT_EQ(view->endedPreviews, 0);
        return QDialog::Rejected;
    });
    view->OnCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(previewPages, view->m_nGridPages + 2);
    EXPECT_GE(view->m_nGridPages, 2);
    ASSERT_FALSE(view->previewWhenAsked.empty());
    // Each chart request of this job has to see the preview flag set, and the flag is cleared
    // again once the dialog is closed.
    for (bool preview : view->previewWhenAsked)
        EXPECT_TRUE(preview);
    EXPECT_EQ(view->endedPreviews, 1);
    EXPECT_FALSE(view->m_bPreview);
    // No dialog may be left among the top-level windows after the preview.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QDialog*>(top), nullptr);
}

TEST_F(GridViewChart, PreviewWithoutAPrinterIsReported)
{
    // The factory hands back no printer at all, so the preview has to stop with a message before
    // any dialog is shown.
    view->SetPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    ScopedPrompt prompt;
    prompt->ExpectMessage("Falha ao executar o comando.", UserPrompt::Answer::Ok);
    view->OnCommand(ID_FILE_PRINT_PREVIEW);
    ASSERT_EQ(prompt->Records().size(), 1u);
    EXPECT_EQ(prompt->Records()[0].kind, ScriptedPrompt::Kind::Message);
    EXPECT_EQ(prompt->Records()[0].icon, UserPrompt::Icon::Error);
    // A preview that never began is not ended either.
    EXPECT_EQ(view->endedPreviews, 0);
}

TEST_F(GridViewChart, PageSetUpChangesLaterJobsNotTheModel)
{
    // A copy and not a reference, since it has to keep the values from before the dialog.
    const dadoPagina before = doc.m_Modelo.m_Pagina;
    ScopedPrompt prompt;
    prompt->ExpectDialog([](QDialog& dialog) {
        auto* landscape = dialog.findChild<QRadioButton*>("landscape");
        EXPECT_NE(landscape, nullptr);
        // The page set-up dialog applies its choices when its own event loop
        // ends with OK, as the program's prompt runs it.
        QTimer::singleShot(0, &dialog, [&dialog, landscape] {
            if (landscape)
                landscape->click();
            dialog.accept();
        });
        // The timer fires inside this loop, chooses landscape and accepts; the dialog's own result
        // is passed back to the prompt.
        return dialog.exec();
    });
    view->OnCommand(ID_FILE_PAGE_SETUP);
    // The landscape choice has to last beyond its own command, so a separate print job is used to
    // see it.
    view->OnCommand(ID_FILE_PRINT_DIRECT);
    const QStringList size = PdfPageSize(pdf).split(" x ");
    ASSERT_EQ(size.size(), 2);
    EXPECT_GT(size[0].toDouble(), size[1].toDouble());  // landscape
    const dadoPagina& after = doc.m_Modelo.m_Pagina;
    EXPECT_EQ(after.m_Cabecalho, before.m_Cabecalho);
    EXPECT_EQ(after.m_Rodape, before.m_Rodape);
    // The four margins are compared together, so a change in one of them is enough to fail.
    EXPECT_EQ(std::tie(after.m_Esq, after.m_Dir, after.m_Sup, after.m_Inf),
              std::tie(before.m_Esq, before.m_Dir, before.m_Sup, before.m_Inf));
}

// Pixels of the marker colour inside and outside a rectangle.
std::pair<int, int> MarkerPixels(const QImage& image, const QRect& inside)
{
    // Only exact matches count, so edge pixels blended with the white paper are left out of both
    // numbers.
    int in = 0, out = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == kMarker)
                ++(inside.contains(x, y) ? in : out);
    return {in, out};
}

// The chart rectangle of a chart page, worked from the page's layout.
PageRect ChartRect(const QMarginsF& mm, QSize paper96, int headerHeight, int footerHeight,
                   int titleHeight)
{
    // Millimetres become whole units of 1/96 inch: 20 mm gives 75.59 and so 76.
    auto units = [](double v) { return int(std::lround(v * 96 / 25.4)); };
    // The header and footer each take their height plus a gap of 2 units. On the 400 x 500 paper
    // with neither, the area is (76, 40, 343, 460), and the chart rectangle comes out as (120,
    // 110, 296, 250).
    const PageRect area{units(mm.left()), units(mm.top()) + headerHeight + 2,
                        paper96.width() - units(mm.right()),
                        paper96.height() - units(mm.bottom()) - footerHeight - 2};
    return ChartPageLayout(area, titleHeight).chart;
}

TEST_F(GridViewChart, ChartPageDrawsTheChartOnlyInsideItsRectangle)
{
    // No header, footer or title: the chart rectangle follows from the
    // margins alone.
    view->GetPrintOptions().header.clear();
    view->GetPrintOptions().footer.clear();
    // Kept for comparison, because printing fits the chart to the page and must give the one on
    // screen its old plot area back.
    const QRectF plotBefore = view->charts[0]->QtChart()->plotArea();
    // At 96 per inch page units and pixels are the same; 600 brings in the scale of 6.25.
    for (const int dpi : {96, 600}) {
        const QSize paper96(400, 500);
        const double scale = dpi / 96.0;
        QImage page(int(paper96.width() * scale), int(paper96.height() * scale), QImage::Format_RGB32);
        // The image stores its resolution per metre, so it is converted to agree with the value
        // passed in the page data: 600 / 0.0254 gives 23622.
        page.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        page.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        page.fill(Qt::white);
        PrintPageInfo info;
        info.page = 3;
        info.pages = 4;
        info.preview = dpi == 96;
        info.paper = page.size();
        info.dpi = dpi;
        {
            // The painter lives in its own block, so it has finished with the image before the
            // pixels are read.
            QPainter painter(&page);
            view->PrintChartPage(painter, info, view->charts[0].get(), QString());
        }
        const PageRect r = DeviceRect(ChartRect(view->GetPrintOptions().marginsMm, paper96, 0, 0, 0), dpi);
        // A rectangle made from two points includes the second one, so pixels on the right and
        // bottom edges count as inside.
        const auto [in, out] = MarkerPixels(page, QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
        // Without this check a page on which nothing was drawn would pass the next one.
        EXPECT_GT(in, 0) << dpi;
        EXPECT_EQ(out, 0) << dpi;
        // The preview flag follows the page data of each call, not the job before it.
        EXPECT_EQ(view->m_bPreview, dpi == 96);
    }
    EXPECT_EQ(view->charts[0]->QtChart()->plotArea(), plotBefore);

    // A chart page without a chart keeps its title and draws no chart.
    QImage page(400, 500, QImage::Format_RGB32);
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    page.fill(Qt::white);
    PrintPageInfo info;
    info.preview = true;
    info.paper = page.size();
    {
        QPainter painter(&page);
        view->PrintChartPage(painter, info, nullptr, "Sem gráfico");
    }
    // An empty rectangle contains no pixel, so the second number covers the whole page.
    EXPECT_EQ(MarkerPixels(page, QRect()).second, 0);
}

TEST_F(GridViewChart, CopyAndCommandsAreTheViews)
{
    for (quint16 id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_FILE_PAGE_SETUP, ID_EDIT_COPY})
        EXPECT_TRUE(view->HasCommandHandler(id)) << id;
    EXPECT_FALSE(view->HasCommandHandler(ID_EDIT_PASTE));
    QTableView* table = view->GetGridCtrl()->View();
    // The index counts from 0, so the second record is selected. The copy holds its cells with a
    // tab between them and a line break at the end.
    table->selectRow(1);
    view->OnCommand(ID_EDIT_COPY);
    EXPECT_EQ(QApplication::clipboard()->text(), "L002\t3,00\n");
}

TEST(ResultViewFrame, FindsTheFrameAndClosesItOnce)
{
    CallLog log;
    // Created with new and never deleted here, because the frame deletes itself on closing; the
    // guarded pointer turns null when that happens.
    auto* frame = new FakeChildFrame("frame", &log);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> alive(frame);
    // A widget in between makes sure that the search climbs through several parents and does not
    // stop at the first.
    auto* middle = new QWidget(frame);
    auto* view = new QWidget(middle);
    EXPECT_EQ(ParentFrame(view), static_cast<FrameBase*>(frame));
    QWidget orphan;
    EXPECT_EQ(ParentFrame(&orphan), nullptr);
    PostCloseFrame(&orphan);  // nothing to close

    frame->show();
    int closes = 0;
    // Watches the frame from outside and counts its close events. It returns false so that each
    // event still reaches the frame and the close really takes place.
    struct CloseCounter : QObject
    {
        int* count;
        explicit CloseCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Close)
                ++*count;
            return false;
        }
    } counter(&closes);
    frame->installEventFilter(&counter);
    PostCloseFrame(view);
    // A second request before the first has been handled must not lead to a second close.
    PostCloseFrame(view);
    EXPECT_TRUE(alive);  // not before the event loop
    QCoreApplication::processEvents();
    // Processing events does not by itself deliver the deferred deletion here, so it is sent
    // explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(alive);
}

}  // namespace
