// The network result pages on the model of NetworkModel.h, with the
// document's network evaluation replaced by the networks' formula
// (compute/NetworkReference.h). References from R on that formula:
//   estimates of the six rows 397.1392836139943, 257.828331867687,
//   507.6693951027398, 376.08436506553574, 431.2776649253849,
//   638.7587684305645; SSE 207014.33205446778; dp = sqrt(SSE / (6 - 3)).
#include "NetworkModel.h"

#include "chart/VexFunctionEvent.h"
#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "kit/PdfTools.h"
#include "kit/PropertyGridDoubleItem.h"
#include "kit/grid/MessageRecordItems.h"
#include "kit/grid/ResultGrid.h"
#include "core/model/NewmatEigen.h"
#include "core/model/NumberText.h"
#include "shell/CommandIds.h"
#include "support/FakeShell.h"
#include "support/document/DocumentTestHarness.h"
#include "views/fit/CAderenciaViewRNA.h"
#include "views/fit/CEquacaoViewRNA.h"
#include "views/fit/CEquacaoViewRNABag.h"
#include "views/fit/CResiduosViewRNA.h"
#include "views/fit/NetworkPages.h"

#include <QFile>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>

namespace {

using namespace network_reference;

// Kept in row order, so kEstimates[k] goes with m_Estimado(k) wherever the dependent stands in the
// variable table.
const double kEstimates[6] = {397.1392836139943, 257.828331867687,   507.6693951027398,
                              376.08436506553574, 431.2776649253849, 638.7587684305645};

// Counts the chart's function requests, as the chart library sends them.
template <class Base>
class Requests : public Base
{
public:
    using Base::Base;
    // Includes the requests made while the page opens, so the tests take a starting count and
    // compare the difference. Drawing one curve adds 41.
    int requests = 0;

protected:
    // The base class still answers the request, so counting does not change what the chart shows.
    void OnFunctionCalculate(dadoFuncao* data) override
    {
        ++requests;
        Base::OnFunctionCalculate(data);
    }
};
using EquacaoRNA = Requests<CEquacaoViewRNA>;
using EquacaoRNABag = Requests<CEquacaoViewRNABag>;

// Each test starts with a filled model, a comma as decimal mark and both evaluators of the
// document replaced by lambdas. The lambdas add to calls and obey fail, so a test can prove that a
// page evaluated nothing or make an evaluation fail. Pages are opened through Open, which records
// their frames for TearDown.
class NetworkPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Taken before the first ASSERT, since TearDown runs and restores this format even when
        // SetUp stops early.
        m_savedFormat = CurrentNumberFormat();
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        SetNumberFormat(format);
        FillNetworkModel(h.doc->m_Modelo, h.doc->m_Dados);
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("rede.ald"));
        QFile file(path);
        // Opening for writing creates an empty file, so the path given to the document exists.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        h.doc->SetPathName(path);
        h.doc->SetTitle(QStringLiteral("rede.ald"));
        // A reference, so the assignments below replace the evaluators in the document itself.
        NetworkEvaluator& e = h.doc->Services().networkEvaluator;
        e.evaluate = [this](const dadoModelo&, const NEWMAT::Matrix& X, NEWMAT::Matrix& Y) {
            // Counted before fail is looked at: calls holds the attempts, including those that
            // fail.
            ++calls;
            if (fail)
                return false;
            // X has one column per point to evaluate, and the rows are the inputs A and D.
            Y = ToNewmat(Evaluate(W1(), W2(), ToEigen(X)));
            return true;
        };
        // The packed weights are the unnamed second argument and are ignored here: the figures
        // come from the reference matrices, while the weights text comes from the model's own
        // packed matrix.
        e.evaluateBagged = [this](const dadoModelo&, const NEWMAT::Matrix&, const NEWMAT::Matrix& X,
                                  NEWMAT::Matrix& Y) {
            ++calls;
            if (fail)
                return false;
            const Eigen::MatrixXd x = ToEigen(X);
            // One row per network and one column per point. The page takes the mean over the rows
            // itself.
            Eigen::MatrixXd y(2, x.cols());
            y.row(0) = Evaluate(W1(), W2(), x);
            y.row(1) = Evaluate(W1b(), W2b(), x);
            Y = ToNewmat(y);
            return true;
        };
    }
    void TearDown() override
    {
        // The frames go while the document their views use is still alive. A frame that a test has
        // already closed left a null QPointer, and deleting null does nothing.
        for (QPointer<FakeChildFrame>& f : frames)
            delete f.data();
        // Runs what the deletions left in the event queue before the number format changes back.
        DocumentTestHarness::RunPosted();
        SetNumberFormat(m_savedFormat);
    }

    // The page in a frame deleted on close that the document keeps in slot.
    template <class View>
    View* Open(QPointer<QWidget>& slot)
    {
        auto* frame = new FakeChildFrame("rede", &h.log);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->resize(900, 600);
        frames.push_back(frame);
        // The document finds the page's frame through this slot. It is a QPointer and turns null
        // when the frame is deleted.
        slot = frame;
        // The view is a child of the frame and dies with it, so the returned pointer is valid only
        // while the frame lives.
        auto* view = new View(h.doc.get(), frame);
        view->resize(900, 600);
        // The first refresh happens here: when Open returns, the grid and charts are already
        // filled or, for a refused record, empty.
        view->OnInitialUpdate();
        return view;
    }
    EquacaoRNA* Equacao() { return Open<EquacaoRNA>(h.doc->m_pFrameEquacao); }
    // Uses the same slot as Equacao. Opening both leaves the slot on the later frame, while the
    // earlier one stays open and is still held in frames.
    EquacaoRNABag* EquacaoBag() { return Open<EquacaoRNABag>(h.doc->m_pFrameEquacao); }
    CResiduosViewRNA* Residuos() { return Open<CResiduosViewRNA>(h.doc->m_pFrameResiduos); }
    CAderenciaViewRNA* Aderencia() { return Open<CAderenciaViewRNA>(h.doc->m_pFrameAderencia); }

    NumberFormat m_savedFormat;
    DocumentTestHarness h;
    QTemporaryDir dir;
    std::vector<QPointer<FakeChildFrame>> frames;
    int calls = 0;
    bool fail = false;
};

// The texts as the grid displays them, top to bottom, so comparisons also cover rounding, decimal
// mark and percent sign.
QStringList Column(CXTPGridViewChart& view, int c)
{
    ResultGridModel& model = view.GetGridCtrl()->Model();
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.data(model.index(r, c), Qt::DisplayRole).toString();
    return out;
}

QStringList Row(CXTPGridViewChart& view, int r)
{
    ResultGridModel& model = view.GetGridCtrl()->Model();
    QStringList out;
    for (int c = 0; c < model.columnCount(); ++c)
        out << model.data(model.index(r, c), Qt::DisplayRole).toString();
    return out;
}

// Every cell that shows a digit, over the whole grid.
bool ShowsNumbers(CXTPGridViewChart& view)
{
    ResultGridModel& model = view.GetGridCtrl()->Model();
    // Columns 0 and 1 are passed over. On the fit page they hold the row number and the observed
    // value, which come from the data and would show digits even without an evaluation.
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 2; c < model.columnCount(); ++c)
            if (model.data(model.index(r, c), Qt::DisplayRole).toString().contains(QRegularExpression("[0-9]")))
                return true;
    return false;
}

// Relative tolerance, so estimates in the hundreds and sums of squares in the hundred thousands
// are held to the same twelve digits.
void ExpectRel(double actual, double expected)
{
    EXPECT_NEAR(actual, expected, 1e-12 * std::abs(expected)) << "expected " << expected;
}

// Decodes the accented literals explicitly as UTF-8, whatever the process locale is.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

TEST_F(NetworkPages, EquationPageGridChartAndWeights)
{
    EquacaoRNA* view = Equacao();
    // Reference, raised points, one evaluation per input's curve.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(Column(*view, 1), (QStringList{"A", "D", "Y"}));
    EXPECT_EQ(Column(*view, 2), (QStringList{"29,50", "0,50", "536,06"}));
    EXPECT_EQ(Column(*view, 3), (QStringList{"", "", ""}));
    // D's figure is the relative change from D = 0 to D = 1: (350.13 - 536.06) / 536.06 = -34.68%.
    // The dependent has no elasticity and shows a blank.
    EXPECT_EQ(Column(*view, 4), (QStringList{"4,36%", "-34,68%", " "}));
    ResultGrid& grid = *view->GetGridCtrl();
    auto icon = [&](int r) { return dynamic_cast<CMessageRecordItemIcon*>(grid.GetRecords().GetAt(r)->GetItem(0)); };
    // A has Classificacao 1 and shows icon 0; D has Classificacao 2 and shows icon 3.
    EXPECT_EQ(icon(0)->GetIconIndex(), 0);
    EXPECT_EQ(icon(1)->GetIconIndex(), 3);
    // D's estimate falls as it grows and its Crescimento is 0: red and bold.
    GridRecordItem* d = grid.GetRecords().GetAt(1)->GetItem(1);
    EXPECT_TRUE(d->IsBold());
    EXPECT_EQ(d->GetTextColor(), QColor(255, 0, 0));
    EXPECT_FALSE(grid.GetRecords().GetAt(0)->GetItem(1)->IsBold());

    // Each matrix is written row by row with five decimals, and a tab follows every value, the
    // last one of a line included. W1 has a line per hidden unit.
    EXPECT_EQ(view->m_Equacao.toPlainText(),
              Utf8("W1 - Neurônios da camada intermediária\n\n1,20000\t-0,40000\t0,30000\t\n-0,70000\t0,90000\t"
                   "-0,20000\t\n\nW2 - Neurônios da camada de saída\n\n0,80000\t-0,50000\t0,35000\t\n\n"));

    const int requests = view->requests;
    view->OnDeltaposSpin(1);
    ASSERT_EQ(view->m_nVariavel, 1);
    const ChartState& s = view->m_Chart.State();
    // D takes only the values 0 and 1, so its marked points are these two. The first is the
    // estimate shown in the grid, 536,06: the reference point has D at 0 although the grid shows
    // its mean, 0,50.
    ASSERT_EQ(s.series[0].points.size(), 2u);
    EXPECT_EQ(s.series[0].points[0].x, 0.0);
    ExpectRel(s.series[0].points[0].y, 536.0575735130948);
    EXPECT_EQ(s.series[0].points[1].x, 1.0);
    ExpectRel(s.series[0].points[1].y, 350.13231351747214);
    EXPECT_EQ(s.series[0].points[0].colour, VexRgb(255, 255, 0));
    EXPECT_EQ(s.series[0].points[1].colour, VexRgb(255, 255, 0));
    // Changing the variable asks for one whole curve, 41 points, and no more.
    EXPECT_EQ(view->requests, requests + 41);
    const auto& f = s.series[1].points;
    ASSERT_EQ(f.size(), 41u);
    for (std::size_t j = 0; j < f.size(); ++j) {
        // 41 points make 40 steps over D's range from 0 to 1, so each step is 1 / 40 = 0.025 and
        // point 20 lies at 0.5.
        EXPECT_NEAR(f[j].x, 0.025 * static_cast<double>(j), 1e-15);
        // Compared exactly, since the chart must show the stored curve value and not a new
        // calculation.
        EXPECT_EQ(f[j].y, view->m_Curvas[1][j][0]);
    }
    ExpectRel(f[20].y, 446.7975991189502);
    EXPECT_EQ(s.header.text, QStringLiteral("Estimativa p/D"));
    // Repainting asks nothing more.
    view->m_Chart.repaint();
    EXPECT_EQ(view->requests, requests + 41);
}

TEST_F(NetworkPages, ADependentBeforeItsInputsChangesNoFigure)
{
    // Replaces the model filled by SetUp. It must come before the page opens, as the page reads
    // the model in its initial update.
    FillNetworkModel(h.doc->m_Modelo, h.doc->m_Dados, true);
    EquacaoRNA* view = Equacao();
    // The grid follows the table order, so Y comes first, and each figure has to move with its
    // variable.
    EXPECT_EQ(Column(*view, 1), (QStringList{"Y", "A", "D"}));
    EXPECT_EQ(Column(*view, 2), (QStringList{"536,06", "29,50", "0,50"}));
    EXPECT_EQ(Column(*view, 4), (QStringList{" ", "4,36%", "-34,68%"}));
    EXPECT_EQ(view->GetGridCtrl()->GetRecords().GetAt(2)->GetItem(0)->GetIconIndex(), 3);
    // The spin steps through the inputs, not the table rows: one step from A reaches D, although D
    // is now table row 2.
    view->OnDeltaposSpin(1);
    EXPECT_EQ(view->m_Chart.State().header.text, QStringLiteral("Estimativa p/D"));
    CResiduosViewRNA* residuos = Residuos();
    for (int k = 0; k < 6; ++k)
        ExpectRel(residuos->m_Estimado(k), kEstimates[k]);
}

TEST_F(NetworkPages, HintOneRebuildsTheRowsOtherHintsRewriteThem)
{
    EquacaoRNA* view = Equacao();
    GridRecords& records = view->GetGridCtrl()->GetRecords();
    // Kept only to compare addresses: the same record object after a refresh means that the row
    // was rewritten in place. It is not used after the second update.
    GridRecord* first = records.GetAt(0);
    // With Crescimento at 1 the falling estimate no longer earns D the mark, so a row made from
    // now on must be plain.
    h.doc->m_Modelo.m_Variaveis.Crescimento(1) = 1;
    view->OnUpdate(nullptr, ATUALIZA_MODELO);
    EXPECT_EQ(records.GetAt(0), first);
    // The name's mark is only set when the rows are made.
    EXPECT_TRUE(records.GetAt(1)->GetItem(1)->IsBold());
    // This hint makes the rows anew, so the name is judged again and the bold is gone, while the
    // figures stay the same.
    view->OnUpdate(nullptr, ATUALIZA_SALVO);
    EXPECT_FALSE(records.GetAt(1)->GetItem(1)->IsBold());
    EXPECT_EQ(Column(*view, 2), (QStringList{"29,50", "0,50", "536,06"}));
}

TEST_F(NetworkPages, BaggedPageShowsMeansAndEveryNetworksWeights)
{
    EquacaoRNABag* view = EquacaoBag();
    // The estimate is the mean of the two networks' outputs. The inputs' own means do not depend
    // on the networks and match the single page.
    EXPECT_EQ(Column(*view, 2), (QStringList{"29,50", "0,50", "534,21"}));
    EXPECT_EQ(Column(*view, 4), (QStringList{"3,19%", "-28,89%", " "}));
    ExpectRel(view->m_Curvas[0][40][0], 606.7134472815519);
    const QString text = view->m_Equacao.toPlainText();
    // A packed column holds the three W2 values first and then W1 row by row. In column 0 that is
    // 0.8, -0.5, 0.35 and then 1.2, -0.4, 0.3, so the W1 text starts with the fourth value.
    EXPECT_TRUE(text.startsWith(Utf8("W1 - Neurônios da camada intermediária (Rede 0)\n\n1,20000\t")));
    EXPECT_TRUE(text.contains(Utf8("W1 - Neurônios da camada intermediária (Rede 1)\n\n0,50000\t0,20000\t-0,10000\t\n")));
    EXPECT_TRUE(text.contains(Utf8("W2 - Neurônios da camada de saída (Rede 1)\n\n-0,30000\t0,90000\t0,50000\t\n\n")));
    // One W2 heading per network, so two headings mean that no network is missing or repeated.
    EXPECT_EQ(text.count(QStringLiteral("W2 - ")), 2);
}

TEST_F(NetworkPages, WeightsTextUnderThePortugueseProcessLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // The locale goes by either spelling, depending on the system. A failed setlocale changes
    // nothing, so the skip leaves no locale to restore.
    if (!std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") && !std::setlocale(LC_NUMERIC, "pt_BR.utf8"))
        GTEST_SKIP() << "pt_BR.UTF-8 is not generated on this machine (scripts/setup does)";
    // The two settings now disagree: the process locale writes a comma and the number format a
    // point. The weights text must follow the number format.
    NumberFormat dot = CurrentNumberFormat();
    dot.decimal = L".";
    SetNumberFormat(dot);
    EquacaoRNA* view = Equacao();
    const QString text = view->m_Equacao.toPlainText();
    // Restored before the check, so a failing expectation cannot leave the locale changed for
    // later tests. TearDown puts the number format back.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_TRUE(text.contains(QStringLiteral("\n1.20000\t-0.40000\t0.30000\t\n-0.70000\t0.90000\t-0.20000\t\n")));
}

TEST_F(NetworkPages, ResidualPageRowsStatisticsAndChart)
{
    CResiduosViewRNA* view = Residuos();
    ASSERT_TRUE(view->Ok());
    for (int k = 0; k < 6; ++k)
        ExpectRel(view->m_Estimado(k), kEstimates[k]);
    ExpectRel(view->m_VarResidualEstimativa, 207014.33205446778);
    // Three degrees of freedom remain from six rows and three variables: sqrt(207014.33 / 3) =
    // 262.69.
    ExpectRel(view->m_DPEstimativa, 262.6876041070253);
    const QStringList first = Row(*view, 0);
    // Row 1 traced: 120 - 397.14 = -277.14; over 120 it is -230.95%, over the deviation 262.69 it
    // is -1.06. Its squared distance from the mean is 26677.8 of 65383.3, or 40.80%, and its
    // squared residual 76806 of 207014.3, or 37.10%. The last figure divides the differences:
    // (26677.8 - 76806) / (65383.3 - 207014.3) = 35.39%.
    EXPECT_EQ(first, (QStringList{"1", "120,00", "397,14", "-277,14", "-230,95%", "-1,06", "40,80%", "37,10%",
                                  "35,39%"}));
    const QStringList captions = [&] {
        QStringList out;
        for (int c = 0; c < view->GetGridCtrl()->GetColumns().GetCount(); ++c)
            out << view->GetGridCtrl()->GetColumns().GetAt(c)->GetCaption();
        return out;
    }();
    EXPECT_EQ(captions, (QStringList{"Dados", "Observado", "Estimado", Utf8("Resíduo"), Utf8("Resíduo Relativo"),
                                     "Residuo/DP Estimativa", Utf8("Variação Inicial"), Utf8("Variação Residual"),
                                     Utf8("Variação Explicada")}));
    EXPECT_EQ(view->m_pItemDPEstimativa->GetValue(), QStringLiteral("262,687604"));
    // The property items show six decimals and no thousands mark, although the format set by SetUp
    // has one.
    EXPECT_EQ(view->m_pItemVarTotalEstimativa->GetValue(), QStringLiteral("207014,332054"));
    // The mean of the observed values, 1700 / 6, not of the estimates.
    EXPECT_EQ(view->m_pItemMediaEstimativa->GetValue(), QStringLiteral("283,333333"));
    // The item for the regression's deviation stays null on this page, so code shared with other
    // pages has to check it before use.
    EXPECT_EQ(view->m_pItemDPRegressao, nullptr);
    const ChartState& s = view->m_Chart.State();
    // Passed hidden: the chart keeps no text for it.
    EXPECT_FALSE(s.header.visible);
    // A copy, because s refers to the live chart state and would follow the commands below.
    const TitleState header = s.header;
    EXPECT_EQ(s.series[3].pointer.width, 3);
    ASSERT_EQ(s.series[3].points.size(), 6u);
    // z = -1.055 and -0.201 ...: all below 2 in magnitude, yellow.
    for (const ChartPoint& p : s.series[3].points)
        EXPECT_EQ(p.colour, VexRgb(255, 255, 0));

    QStringList rows;
    for (int r = 0; r < 6; ++r)
        rows << Row(*view, r).join('|');
    // Sent twice, so whatever the command switches has to come back: rows, header and deviation
    // must all equal those taken before.
    view->OnCommand(ID_REGRESSAO_ESTIMATIVA);
    view->OnCommand(ID_REGRESSAO_ESTIMATIVA);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(Row(*view, r).join('|'), rows[r]);
    EXPECT_EQ(view->m_Chart.State().header, header);
    EXPECT_EQ(view->m_pItemDPEstimativa->GetValue(), QStringLiteral("262,687604"));
}

TEST_F(NetworkPages, RowsLeftOutKeepTheirNumbersOnTheResidualPageAndCountOnTheFitPage)
{
    // Rows 2 and 5 hold neither a minimum nor a maximum: the limits stay.
    h.doc->m_Dados.DisableRow(1);
    // DisableRow counts from 0, so 1 and 4 are the rows numbered 2 and 5 on the pages.
    h.doc->m_Dados.DisableRow(4);
    CResiduosViewRNA* residuos = Residuos();
    EXPECT_EQ(Column(*residuos, 0), (QStringList{"1", "3", "4", "6"}));
    // Four rows and three variables leave one degree of freedom, so the deviation is the root of
    // the whole sum of squares, about 202907.
    ExpectRel(residuos->m_DPEstimativa, 450.45247300254306);
    QStringList labels;
    for (const ChartPoint& p : residuos->m_Chart.State().series[3].points)
        labels << p.label;
    EXPECT_EQ(labels, (QStringList{"1", "3", "4", "6"}));

    CAderenciaViewRNA* aderencia = Aderencia();
    // The fit page's grid counts the considered rows from 1 without gaps, while its chart labels
    // below keep the original row numbers.
    EXPECT_EQ(Column(*aderencia, 0), (QStringList{"1", "2", "3", "4"}));
    labels.clear();
    for (const ChartPoint& p : aderencia->m_ChartEstimado.State().series[1].points)
        labels << p.label;
    EXPECT_EQ(labels, (QStringList{"1", "3", "4", "6"}));
}

TEST_F(NetworkPages, GoodnessOfFitPageClassesOfTheNetworksResiduals)
{
    CAderenciaViewRNA* view = Aderencia();
    EXPECT_EQ(view->m_nClasses, 3);
    EXPECT_TRUE(view->m_Spin.isHidden());
    EXPECT_EQ(view->GetGridCtrl()->GetColumns().GetCount(), 6);
    // The same six figures as the first columns of the residual page, so the two pages must agree
    // on the deviation.
    EXPECT_EQ(Row(*view, 0), (QStringList{"1", "120,00", "397,14", "-277,14", "-230,95%", "-1,06"}));
    // z from -1.0550 to -0.1381: width 0.45846, centres on both ends.
    const auto& bars = view->m_ChartFrequencia.State().series[0].points;
    ASSERT_EQ(bars.size(), 3u);
    const double centres[3] = {-1.055014699137006, -0.5965583142090051, -0.1381019292810043};
    // The class borders lie halfway between the centres, at -0.826 and -0.367. Rows 1, 3 and 6
    // (-1.055, -1.019, -0.871) fall in the first class and rows 2, 4 and 5 in the last. Each bar
    // is the share of the six rows, so 3 gives 0.5.
    const int counts[3] = {3, 0, 3};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(bars[static_cast<std::size_t>(k)].x, centres[k], 1e-12);
        EXPECT_NEAR(bars[static_cast<std::size_t>(k)].y, counts[k] / 6.0, 1e-12);
    }
}

// Each record the pages must refuse: empty values and no evaluation.
struct Refusal {
    const char* name;
    // Receives a freshly filled model and damages one thing in it, so a refusal can be put down to
    // that change.
    std::function<void(dadoModelo&, CDados_Ameldo&)> spoil;
    bool single, bagged, residual;  // the pages that refuse it (residual: both row pages)
};

TEST_F(NetworkPages, RecordsThatDoNotFitAreNeverEvaluated)
{
    // A false flag means that the page is not opened for that case. A packed column needs nine
    // values here, three for W2 and 2 x 3 for W1, so eight rows cannot hold a network.
    const Refusal cases[] = {
        {"W1 2 x 2", [](dadoModelo& m, CDados_Ameldo&) { m.m_RNA.W1.conservativeResize(2, 2); }, true, false, true},
        {"W2 1 x 2", [](dadoModelo& m, CDados_Ameldo&) { m.m_RNA.W2.conservativeResize(1, 2); }, true, false, true},
        {"no hidden unit", [](dadoModelo& m, CDados_Ameldo&) { m.m_RNA.NEUROh = 0; }, true, true, true},
        // The row pages rewrite the limits from the rows first.
        {"two limits", [](dadoModelo& m, CDados_Ameldo&) { m.m_RNA.lInf.conservativeResize(2); }, true, true, false},
        {"packed 8 rows", [](dadoModelo&, CDados_Ameldo& d) { d.m_PesosBagging = d.m_PesosBagging.Rows(1, 8); },
         false, true, false},
        {"three networks in two columns", [](dadoModelo& m, CDados_Ameldo&) { m.m_RNA.nRNAS = 3; }, false, true,
         false},
        {"no bagging", [](dadoModelo& m, CDados_Ameldo&) { m.m_RNA.bagging = 0; }, false, true, false},
        {"network not calculated", [](dadoModelo& m, CDados_Ameldo&) { m.m_RNA.Calculado = 0; }, true, true, true},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the damage of the previous case, which would otherwise add to this one.
        FillNetworkModel(h.doc->m_Modelo, h.doc->m_Dados);
        c.spoil(h.doc->m_Modelo, h.doc->m_Dados);
        calls = 0;
        if (c.single) {
            EquacaoRNA* view = Equacao();
            // The variable names stay even when the record is refused; only the figures, the
            // weights and the curve are missing.
            EXPECT_EQ(Column(*view, 1), (QStringList{"A", "D", "Y"}));
            EXPECT_FALSE(ShowsNumbers(*view));
            EXPECT_TRUE(view->m_Equacao.toPlainText().isEmpty());
            EXPECT_TRUE(view->m_Chart.State().series[1].points.empty());
        }
        if (c.bagged) {
            EquacaoRNABag* view = EquacaoBag();
            EXPECT_FALSE(ShowsNumbers(*view));
            EXPECT_TRUE(view->m_Equacao.toPlainText().isEmpty());
        }
        if (c.residual) {
            CResiduosViewRNA* residuos = Residuos();
            EXPECT_EQ(residuos->GetGridCtrl()->GetRecords().GetCount(), 0);
            EXPECT_TRUE(residuos->m_Chart.State().series[3].points.empty());
            EXPECT_EQ(residuos->m_pItemDPEstimativa->GetValue(), QString());
            CAderenciaViewRNA* aderencia = Aderencia();
            // The page's first refresh comes from its initial update.
            EXPECT_EQ(aderencia->GetGridCtrl()->GetRecords().GetCount(), 0);
            EXPECT_TRUE(aderencia->m_ChartEstimado.State().series[1].points.empty());
            EXPECT_TRUE(aderencia->m_ChartFrequencia.State().series[0].points.empty());
        }
        // Covers each page opened in this round, as calls was reset before the first of them.
        EXPECT_EQ(calls, 0);
        // Closes this case's pages, so none of them is still attached to the document when the
        // next case refills the model.
        for (QPointer<FakeChildFrame>& f : frames)
            delete f.data();
        frames.clear();
    }
}

TEST_F(NetworkPages, AFailedEvaluationShowsNoEarlierFigure)
{
    EquacaoRNA* equacao = Equacao();
    CResiduosViewRNA* residuos = Residuos();
    CAderenciaViewRNA* aderencia = Aderencia();
    // Shows that there are figures to lose; without this the empty grids below would prove
    // nothing.
    ASSERT_TRUE(ShowsNumbers(*equacao));
    ASSERT_TRUE(ShowsNumbers(*aderencia));
    fail = true;
    // With no sender given, no view is left out of the update. Both evaluators now return false
    // and leave their output matrix untouched, so the pages have to clear themselves.
    h.doc->UpdateAllViews(nullptr, ATUALIZA_MODELO);
    EXPECT_FALSE(ShowsNumbers(*equacao));
    EXPECT_TRUE(equacao->m_Equacao.toPlainText().isEmpty());
    EXPECT_TRUE(equacao->m_Chart.State().series[1].points.empty());
    EXPECT_EQ(residuos->GetGridCtrl()->GetRecords().GetCount(), 0);
    EXPECT_EQ(residuos->m_pItemVarTotalEstimativa->GetValue(), QString());
    EXPECT_EQ(aderencia->GetGridCtrl()->GetRecords().GetCount(), 0);
    EXPECT_TRUE(aderencia->m_ChartFrequencia.State().series[0].points.empty());
    // Back to a working evaluation, the figures return.
    fail = false;
    // A failure must not be lasting: the same open pages fill again from the next update.
    h.doc->UpdateAllViews(nullptr, ATUALIZA_MODELO);
    EXPECT_EQ(Column(*equacao, 2), (QStringList{"29,50", "0,50", "536,06"}));
    EXPECT_EQ(residuos->GetGridCtrl()->GetRecords().GetCount(), 6);
}

TEST_F(NetworkPages, ThreeRowsForThreeVariablesLeaveNoDeviation)
{
    // Rows 1, 3 and 6 keep every minimum and maximum.
    for (unsigned r : {1u, 3u, 4u})
        h.doc->m_Dados.DisableRow(r);
    CResiduosViewRNA* view = Residuos();
    // Three rows less three variables leave 0 degrees of freedom and no deviation to divide by.
    // Column 5, the residual over the deviation, shows the error text, and the charts drawn from
    // it stay empty.
    EXPECT_EQ(Column(*view, 5), (QStringList{"Erro", "Erro", "Erro"}));
    EXPECT_TRUE(view->m_Chart.State().series[3].points.empty());
    CAderenciaViewRNA* aderencia = Aderencia();
    EXPECT_EQ(Column(*aderencia, 5), (QStringList{"Erro", "Erro", "Erro"}));
    EXPECT_TRUE(aderencia->m_ChartFrequencia.State().series[0].points.empty());
}

TEST_F(NetworkPages, AFourthConsideredRowReachesEveryPage)
{
    for (unsigned r : {1u, 3u, 4u})
        h.doc->m_Dados.DisableRow(r);
    EquacaoRNA* equacao = Equacao();
    // Takes over the document's equation slot, but the first equation page stays a view of the
    // document and must get the update as well.
    EquacaoRNABag* bag = EquacaoBag();
    CResiduosViewRNA* residuos = Residuos();
    CAderenciaViewRNA* aderencia = Aderencia();
    ASSERT_EQ(residuos->GetGridCtrl()->GetRecords().GetCount(), 3);
    // A = 10, 25, 50 -> mean 28.33; with 41 (row 5) it is 31.50.
    EXPECT_EQ(Column(*equacao, 2)[0], QStringLiteral("28,33"));
    // Index 4 is row 5, with A = 41: (10 + 25 + 41 + 50) / 4 = 31.50. The open pages learn of it
    // only through the update that follows.
    h.doc->m_Dados.EnableRow(4);
    h.doc->UpdateAllViews(nullptr, ATUALIZA_MODELO);
    // The four classes differ, so the list names their common base explicitly, as the compiler
    // could not deduce one type from them.
    for (CDataModel* page : std::initializer_list<CDataModel*>{equacao, bag, residuos, aderencia})
        EXPECT_EQ(page->m_nNdConsid, 4);
    EXPECT_EQ(Column(*equacao, 2)[0], QStringLiteral("31,50"));
    EXPECT_EQ(Column(*bag, 2)[0], QStringLiteral("31,50"));
    EXPECT_EQ(Column(*residuos, 0), (QStringList{"1", "3", "5", "6"}));
    EXPECT_EQ(Column(*aderencia, 0), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(NetworkPages, EachPageClosesOnItsOwnFlag)
{
    Equacao();
    // A copy of the QPointer, needed because EquacaoBag puts its own frame into the same slot
    // further down.
    QPointer<QWidget> equacao = h.doc->m_pFrameEquacao;
    Residuos();
    QPointer<QWidget> residuos = h.doc->m_pFrameResiduos;
    EquacaoBag();
    QPointer<QWidget> bag = h.doc->m_pFrameEquacao;
    Aderencia();
    QPointer<QWidget> aderencia = h.doc->m_pFrameAderencia;

    // Clearing the regression's flag closes the single equation page and the residual page. The
    // bagged and the fit page stay until the network's own flag is cleared below.
    h.doc->m_Modelo.m_RL.Calculado = 0;
    h.doc->UpdateAllViews(nullptr, ATUALIZA_MODELO);
    EXPECT_TRUE(equacao);  // closed from the event loop
    DocumentTestHarness::RunPosted();
    EXPECT_FALSE(equacao);
    EXPECT_FALSE(residuos);
    EXPECT_TRUE(bag);
    EXPECT_TRUE(aderencia);

    h.doc->m_Modelo.m_RNA.Calculado = 0;
    h.doc->UpdateAllViews(nullptr, ATUALIZA_MODELO);
    DocumentTestHarness::RunPosted();
    EXPECT_FALSE(bag);
    EXPECT_FALSE(aderencia);
}

// Gives back the path when printing succeeds and an empty string otherwise. Resolution and paper
// size are fixed, so the layout does not depend on the machine's default printer.
QString Print(CXTPGridViewChart& view, const QString& pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return view.PrintTo(printer, false) ? pdf : QString();
}

TEST_F(NetworkPages, PrintsGridPagesThenTheirCharts)
{
    EquacaoRNA* equacao = Equacao();
    // Taken after the page has opened, so only the requests caused by printing are counted below.
    const int requests = equacao->requests;
    const QString pdf = Print(*equacao, dir.filePath(QStringLiteral("equacao.pdf")));
    ASSERT_FALSE(pdf.isEmpty());
    const int g = equacao->m_nGridPages;
    ASSERT_GE(g, 1);
    // The grid's pages come first, followed by one chart page for each of the two inputs. PDF
    // pages count from 1, so the first chart is on page g + 1.
    ASSERT_EQ(PdfPageCount(pdf), g + 2);
    EXPECT_TRUE(PdfPageText(pdf, g + 1).contains(QStringLiteral("Estimativa p/A")));
    EXPECT_TRUE(PdfPageText(pdf, g + 2).contains(QStringLiteral("Estimativa p/D")));
    // Input 0 was on the chart: only input 1 was drawn anew.
    EXPECT_EQ(equacao->requests, requests + 41);

    CResiduosViewRNA* residuos = Residuos();
    const QString r = Print(*residuos, dir.filePath(QStringLiteral("residuos.pdf")));
    // The residual page has one chart to add after its grid; the fit page below has two, the
    // estimates and the frequencies.
    EXPECT_EQ(PdfPageCount(r), residuos->m_nGridPages + 1);
    CAderenciaViewRNA* aderencia = Aderencia();
    const QString a = Print(*aderencia, dir.filePath(QStringLiteral("aderencia.pdf")));
    EXPECT_EQ(PdfPageCount(a), aderencia->m_nGridPages + 2);
}

}  // namespace
