// The frequency distribution window: classes listed and drawn, the two
// spins, printing and preview, and the commands it takes over.
#include "FreqValidationFixture.h"
#include "kit/PdfTools.h"

#include "chart/CVexChart.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "views/fit/CDistFrequencia.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Opens the window on V, the first variable, as the active child of the main frame, so that
// commands sent through the router reach it.
class FrequencyView : public FreqValidationWindows
{
protected:
    void SetUp() override
    {
        FreqValidationWindows::SetUp();
        view = Open<CDistFrequencia>(&CDistFrequencia::Create);
    }

    // A row that does not exist gives an empty list, since the item is tested before each column;
    // the comparison then fails instead of the test crashing.
    QStringList ListRow(int row) const
    {
        QStringList texts;
        const QTreeWidgetItem* item = view->m_Lista.topLevelItem(row);
        for (int c = 0; item && c < 5; ++c)
            texts << item->text(c);
        return texts;
    }
    int Rows() const { return view->m_Lista.topLevelItemCount(); }
    // The state is refreshed before it is read, so the answer reflects the model as it is now and
    // not as it was at an earlier update.
    bool Enabled(quint16 id)
    {
        QAction* action = router->Action(id);
        router->UpdateAll();
        return action->isEnabled();
    }

    CDistFrequencia* view = nullptr;
};

std::unique_ptr<QPrinter> FreqPdfPrinter(const QString& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    // A fixed resolution and page size keep the page count independent of the machine's default
    // printer.
    printer->setResolution(300);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

// The classes worked out by hand in the core test (width 10 from 5).
TEST_F(FrequencyView, ListsAndDrawsTheFirstVariable)
{
    EXPECT_EQ(viewFrame->windowTitle(), QString::fromUtf8("%1 - Distribuição Frequência").arg(doc->GetTitle()));
    ASSERT_EQ(Rows(), 5);
    // A class includes its lower limit and excludes its upper one. V's value 15 therefore counts
    // in the second class: 10, 11 and 14 make 3, then 15 and 22 make 2. The last column
    // accumulates: 30%, 50%, 60%, 70%, 100%.
    const QStringList expected[5] = {
        {"1", "5,00 - 15,00", "3", "30%", "30%"},   {"2", "15,00 - 25,00", "2", "20%", "50%"},
        {"3", "25,00 - 35,00", "1", "10%", "60%"},  {"4", "35,00 - 45,00", "1", "10%", "70%"},
        {"5", "45,00 - 55,00", "3", "30%", "100%"},
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ListRow(i), expected[i]) << i;
    EXPECT_EQ(view->m_Lista.headerItem()->text(1), QStringLiteral("Intervalo de Classe"));

    const ChartState& state = view->m_Chart.State();
    ASSERT_EQ(state.series.size(), 1u);
    EXPECT_EQ(state.series[0].kind, kVexKindHistogram);
    // Each bar stands at the middle of its class, (5 + 15) / 2 = 10 for the first, and its height
    // is the share of the ten rows, 3 / 10 = 0.3.
    const double x[5] = {10, 20, 30, 40, 50};
    const double y[5] = {0.3, 0.2, 0.1, 0.1, 0.3};
    ASSERT_EQ(state.series[0].points.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(state.series[0].points[i].x, x[i]);
        EXPECT_DOUBLE_EQ(state.series[0].points[i].y, y[i]);
        EXPECT_EQ(state.series[0].points[i].colour, VexRgb(0, 255, 0));
    }
    // The vertical axis is fixed from 0 to the tallest bar, so bar heights are always measured
    // from zero.
    EXPECT_FALSE(state.left.automatic);
    EXPECT_EQ(state.left.min, 0.0);
    EXPECT_DOUBLE_EQ(state.left.max, 0.3);
    EXPECT_TRUE(state.bottom.automatic);
    EXPECT_FALSE(state.series[0].marks.visible);
    EXPECT_EQ(state.header.text, QString::fromUtf8("Dist. Freqüências - V"));
    EXPECT_TRUE(state.header.visible && state.header.bold);
    // Opening the window sets a count for all three variables, though only V is shown.
    EXPECT_EQ(doc->m_Modelo.m_RL.nClasses, Eigen::VectorXi::Constant(3, 5));

    // Lay-out of a 900 x 600 view: the list takes a third (300), or what its
    // columns grown to their headings need, up to half (450).
    view->OnSize(900, 600);
    int columns = 0;
    for (int c = 0; c < view->m_Lista.columnCount(); ++c)
        columns += view->m_Lista.columnWidth(c);
    // The exact width depends on the font, so only its limits are checked and the other rectangles
    // are derived from it.
    const int a = view->m_Lista.geometry().width();
    EXPECT_GE(a, std::min(450, columns));
    EXPECT_GE(a, 300);
    EXPECT_LE(a, 450);
    EXPECT_EQ(view->m_Lista.geometry(), QRect(0, 0, a, 600));
    EXPECT_EQ(view->m_Chart.geometry(), QRect(a, 0, 900 - a, 600));
    // Both spins lie over the chart's upper corners, 2 pixels in from the edges; the right one
    // starts at 900 - 28 - 2 = 870.
    EXPECT_EQ(view->m_SpinVariavel.geometry(), QRect(a + 2, 2, 28, 20));
    EXPECT_EQ(view->m_SpinClasses.geometry(), QRect(900 - 28 - 2, 2, 28, 20));
    EXPECT_EQ(view->m_SpinVariavel.toolTip(), QString::fromUtf8("Altera a Variável"));
    EXPECT_EQ(view->m_SpinClasses.toolTip(), QStringLiteral("Quant. de Classes"));
}

TEST_F(FrequencyView, SpinsStepClassesAndVariables)
{
    // Counts recomputations: a click that lists six classes raises it by only one, because the
    // rows are inserted together.
    QSignalSpy inserted(view->m_Lista.model(), &QAbstractItemModel::rowsInserted);
    view->m_SpinClasses.RightButton()->click();
    EXPECT_EQ(Rows(), 6);
    EXPECT_EQ(doc->m_Modelo.m_RL.nClasses[0], 6);
    EXPECT_EQ(inserted.count(), 1);

    // At the ends of 2 .. 64 nothing is recomputed.
    view->m_nClasses = 64;
    view->OnDeltaposClasses(+1);
    view->m_nClasses = 2;
    view->OnDeltaposClasses(-1);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(doc->m_Modelo.m_RL.nClasses[0], 6);

    // Left is a negative step: the next variable.
    view->m_SpinVariavel.LeftButton()->click();
    EXPECT_EQ(view->m_nVariavel, 1);
    EXPECT_EQ(view->m_strTitulo, QString::fromUtf8("Dist. Freqüências - W"));
    EXPECT_EQ(Rows(), 5);
    view->m_SpinVariavel.RightButton()->click();
    EXPECT_EQ(view->m_nVariavel, 0);
    EXPECT_EQ(Rows(), 6);  // V keeps its 6

    // D is two-valued: 3 classes, the classes spin hidden; the record keeps 5.
    view->m_SpinVariavel.LeftButton()->click();
    view->m_SpinVariavel.LeftButton()->click();
    EXPECT_EQ(view->m_nVariavel, 2);
    EXPECT_TRUE(view->m_SpinClasses.isHidden());
    ASSERT_EQ(Rows(), 3);
    // The classes of D are 0.5 wide and centred on 0, 0.5 and 1, so the six zeros and four ones
    // fall in the outer classes and the middle one stays empty.
    EXPECT_EQ(ListRow(0), QStringList({"1", "-0,25 - 0,25", "6", "60%", "60%"}));
    EXPECT_EQ(ListRow(1).at(2), QStringLiteral("0"));
    EXPECT_EQ(ListRow(2).at(2), QStringLiteral("4"));
    // The 3 classes are for display only; were they stored, they would replace the variable's own
    // count.
    EXPECT_EQ(doc->m_Modelo.m_RL.nClasses[2], 5);

    // On the last variable a further step stays there but recomputes.
    const int before = inserted.count();
    view->m_SpinVariavel.LeftButton()->click();
    EXPECT_EQ(view->m_nVariavel, 2);
    EXPECT_EQ(inserted.count(), before + 1);

    // Going back to W, which is not two-valued, has to bring the classes spin back.
    view->m_SpinVariavel.RightButton()->click();
    EXPECT_FALSE(view->m_SpinClasses.isHidden());

    // A notification brings back the first variable, 5 classes everywhere.
    doc->UpdateAllViews(nullptr, 2);
    EXPECT_EQ(view->m_nVariavel, 0);
    EXPECT_EQ(Rows(), 5);
    EXPECT_EQ(doc->m_Modelo.m_RL.nClasses, Eigen::VectorXi::Constant(3, 5));
    // Class counts are written into the model, but changing them does not count as an edit of the
    // document.
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(FrequencyView, StoredCountsOutsideTheRangeTakeTheDefault)
{
    // sqrt(10) = 3.16: 3 classes.
    doc->m_Modelo.m_RL.nClasses << 0, 65, 64;
    view->ComputeClasses();
    EXPECT_EQ(doc->m_Modelo.m_RL.nClasses, Eigen::Vector3i(3, 3, 64));
    // The count in use follows the corrected record of the variable shown, not the 0 that was
    // stored.
    EXPECT_EQ(view->m_nClasses, 3);
}

TEST_F(FrequencyView, NonFiniteValueCountsNothing)
{
    // Replaces V's fourth value, 15. One such value makes the limits of all classes undefined, so
    // they read "Erro" and no row is counted, not even the nine finite ones.
    doc->m_Dados.m_Linhas[3]->m_Valores[0] = std::numeric_limits<double>::quiet_NaN();
    doc->UpdateAllViews(nullptr, 2);
    ASSERT_EQ(Rows(), 5);
    EXPECT_EQ(ListRow(0), QStringList({"1", "Erro - Erro", "0", "0%", "0%"}));
    // The heights must be plain zeros; a share computed from undefined limits would put NaN into
    // the chart.
    for (const ChartPoint& p : view->m_Chart.State().series[0].points)
        EXPECT_EQ(p.y, 0.0);
}

TEST_F(FrequencyView, PrintsTheListThenTheHistogram)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("distribuicao.pdf");
    auto printer = FreqPdfPrinter(pdf);
    ASSERT_TRUE(view->PrintTo(*printer, false));
    // Destroying the printer finishes the PDF, which has to be complete before its pages are read.
    printer.reset();
    const int pages = PdfPageCount(pdf);
    ASSERT_EQ(pages, 2);
    const QString table = PdfPageText(pdf, 1);
    EXPECT_TRUE(table.contains("Intervalo de Classe")) << table.toStdString();
    EXPECT_TRUE(table.contains("45,00 - 55,00"));
    EXPECT_TRUE(table.contains("1/2"));
    const QString chartPage = PdfPageText(pdf, 2);
    EXPECT_TRUE(chartPage.contains(QString::fromUtf8("Dist. Freqüências - V"))) << chartPage.toStdString();
    EXPECT_TRUE(chartPage.contains("2/2"));

    // -1 is no possible page count, so a handler that never ran cannot be mistaken for an empty
    // preview.
    int previewPages = -1;
    view->SetPrinterFactory([&] { return FreqPdfPrinter(dir.filePath("previa.pdf")); });
    prompt->ExpectDialog([&](QDialog& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        EXPECT_NE(preview, nullptr);
        if (preview) {
            preview->updatePreview();
            previewPages = preview->pageCount();
        }
        // Empties the chart while the dialog is open. The five points found afterwards can then
        // only come from a new drawing, not from the one made before the preview.
        view->m_Chart.Series_Clear(0);
        return QDialog::Rejected;
    });
    router->Execute(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(previewPages, pages);
    // The histogram is drawn again once the preview has closed.
    EXPECT_EQ(view->m_Chart.State().series[0].points.size(), 5u);
}

TEST_F(FrequencyView, CommandsWhileActive)
{
    // The router's commands below depend on this window being the active child.
    ASSERT_EQ(main->GetActiveChildFrame(), viewFrame);
    QApplication::clipboard()->clear();
    ASSERT_TRUE(router->Execute(ID_EDIT_COPY));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));

    // Re-posted to the model's frame, run once after the event loop.
    ASSERT_TRUE(router->Execute(ID_RL_CALCULAR));
    EXPECT_TRUE(runs.empty());
    DocumentTestHarness::RunPosted();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], doc.get());

    // The fixture's regression is not calculated, so residuals and numbering are off, while
    // editing the data does not depend on it.
    EXPECT_FALSE(Enabled(ID_RESIDUOS));
    EXPECT_FALSE(Enabled(ID_GRAFICO_NUMERAR));
    EXPECT_FALSE(Enabled(ID_DADOS_CLASSIFICAR));
    EXPECT_TRUE(Enabled(ID_DADOS_EDITAR));
    // Calculating switches on residuals, models and numbering; sorting the data stays off in this
    // window in both states.
    doc->m_Modelo.m_RL.Calculado = 1;
    EXPECT_TRUE(Enabled(ID_RESIDUOS));
    EXPECT_TRUE(Enabled(ID_MODELOS));
    EXPECT_FALSE(Enabled(ID_DADOS_CLASSIFICAR));
    ASSERT_TRUE(Enabled(ID_GRAFICO_NUMERAR));
    router->Execute(ID_GRAFICO_NUMERAR);
    EXPECT_TRUE(view->m_Chart.State().series[0].marks.visible);
    // The check mark belongs to the action and follows the chart only when the states are updated.
    router->UpdateAll();
    EXPECT_TRUE(router->Action(ID_GRAFICO_NUMERAR)->isChecked());

    // "Modelos" and the page set-up are taken and do nothing.
    const dadoModelo before(doc->m_Modelo);
    ASSERT_TRUE(router->Execute(ID_MODELOS));
    view->OnCommand(ID_FILE_PAGE_SETUP);
    DocumentTestHarness::RunPosted();
    EXPECT_EQ(doc->m_Modelo.m_RL.NeSelec, before.m_RL.NeSelec);
    // Still the one run from above: neither command posted anything to the model's frame.
    EXPECT_EQ(runs.size(), 1u);
}

}  // namespace
