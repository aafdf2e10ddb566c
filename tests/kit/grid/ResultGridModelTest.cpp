/*
 * Follows records from the model through the sort proxy to the delegate. Added records become rows
 * when Populate is called, whereas removing one shows at once. The proxy orders rows by the items'
 * own comparison and maps its indexes back to the source, and the delegate turns a click on a
 * cell's button into the model's itemButtonClicked signal. Each test builds its own model, and a
 * proxy is declared after its model so that it is destroyed first.
 */
#include "../KitTestSupport.h"

#include "kit/grid/GridNumberItems.h"
#include "kit/grid/MessageRecordItems.h"
#include "kit/grid/MessageRecords.h"
#include "kit/grid/ResultGridDelegate.h"
#include "kit/grid/ResultGridModel.h"
#include "kit/grid/ResultGridSortProxy.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>
#include <QStyleOptionViewItem>

#include <cmath>
#include <limits>
#include <random>

namespace {

using ResultGridModelTest = PinnedSeparators;

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// A grid of one Double column (and a second column holding the row's
// original position, to see stability).
void FillValues(ResultGridModel& model, const std::vector<double>& values, bool compareAbs)
{
    model.AddColumn(new GridColumn(0, "Valor", 50));
    model.AddColumn(new GridColumn(1, "Ordem", 50));
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto* record = new CMessageRecord_Res;
        record->AddItemDouble(values[i], 1, false, compareAbs);
        record->AddItemInt(static_cast<int>(i));
        model.GetRecords().Add(record);
    }
    // The rows appear only now; without this call the proxy would have nothing to sort.
    model.Populate();
}

// Reads the numbers in the proxy's order. Each proxy index has to be mapped to the source before
// ItemAt can use it. The value comes from the item because the caption is rounded to one decimal
// and shows a NaN as text. Column 0 must hold Double items, as FillValues makes them, since the
// cast is not checked.
std::vector<double> SortedValues(ResultGridModel& model, ResultGridSortProxy& proxy)
{
    std::vector<double> out;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        auto* item = static_cast<CXTPGridRecordItemDouble*>(
            model.ItemAt(proxy.mapToSource(proxy.index(row, 0))));
        out.push_back(item->m_dValue);
    }
    return out;
}

void ExpectSame(const std::vector<double>& got, const std::vector<double>& expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // A NaN does not equal itself, so EXPECT_EQ would fail even where a NaN is expected.
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan(got[i])) << i;
        else
            EXPECT_EQ(got[i], expected[i]) << i;
    }
}

TEST_F(ResultGridModelTest, ProxySortsWithTheItemsOrder)
{
    for (bool abs : {false, true}) {
        ResultGridModel model;
        // By value −5 comes first; by magnitude it counts as 5 and follows 3. The NaNs end up last
        // either way.
        FillValues(model, {3, kNoValue, -5, 1, kNoValue}, abs);
        ResultGridSortProxy proxy;
        proxy.setSourceModel(&model);
        proxy.sort(0, Qt::AscendingOrder);
        if (abs)
            ExpectSame(SortedValues(model, proxy), {1, 3, -5, kNoValue, kNoValue});
        else
            ExpectSame(SortedValues(model, proxy), {-5, 1, 3, kNoValue, kNoValue});
        // The two NaNs keep their order (rows 1 and 4).
        EXPECT_EQ(proxy.data(proxy.index(3, 1)).toString(), "1");
        EXPECT_EQ(proxy.data(proxy.index(4, 1)).toString(), "4");
        // The NaNs come out on top: they rank above the numbers, and the direction reverses the
        // whole order.
        proxy.sort(0, Qt::DescendingOrder);
        if (!abs)
            ExpectSame(SortedValues(model, proxy), {kNoValue, kNoValue, 3, 1, -5});
    }
}

TEST_F(ResultGridModelTest, SortIsStableForEqualValues)
{
    ResultGridModel model;
    // Two values of magnitude 1 and four of magnitude 2, so nearly the whole result depends on how
    // ties are kept.
    FillValues(model, {2, 1, 2, 1, 2, -2}, true);
    ResultGridSortProxy proxy;
    proxy.setSourceModel(&model);
    proxy.sort(0, Qt::AscendingOrder);
    QStringList order;
    for (int row = 0; row < proxy.rowCount(); ++row)
        order << proxy.data(proxy.index(row, 1)).toString();
    // |−2| equals 2, so row 5 follows the other 2s.
    EXPECT_EQ(order.join(","), "1,3,0,2,4,5");
}

TEST_F(ResultGridModelTest, ManyValuesWithNaNSortIntoOrder)
{
    // The fixed seed makes runs repeatable, but the distributions may give other numbers with
    // another standard library. The checks below therefore look at the order and not at particular
    // values.
    std::mt19937 random(20240510);
    std::uniform_real_distribution<double> value(-1000, 1000);
    std::uniform_int_distribution<int> percent(0, 99);
    // About 500 of these become NaN, since 5 of the 100 possible percent values select one.
    std::vector<double> values(10000);
    for (double& v : values)
        v = percent(random) < 5 ? kNoValue : value(random);
    for (bool abs : {false, true}) {
        ResultGridModel model;
        FillValues(model, values, abs);
        ResultGridSortProxy proxy;
        proxy.setSourceModel(&model);
        proxy.sort(0, Qt::AscendingOrder);
        const std::vector<double> sorted = SortedValues(model, proxy);
        ASSERT_EQ(sorted.size(), values.size());
        // Set at the first NaN and not cleared again, so a number found after a NaN fails the
        // test.
        bool inNaN = false;
        for (std::size_t i = 1; i < sorted.size(); ++i) {
            if (std::isnan(sorted[i])) {
                inNaN = true;
                continue;
            }
            ASSERT_FALSE(inNaN) << "a number after a NaN at " << i;
            // Has to use the same rule as the items: by magnitude 3, −5 is in order, by value it
            // is not.
            const double a = abs ? std::fabs(sorted[i - 1]) : sorted[i - 1];
            const double b = abs ? std::fabs(sorted[i]) : sorted[i];
            ASSERT_LE(a, b) << i;
        }
        // Confirms that NaNs were among the values; without them the check above would prove
        // nothing.
        EXPECT_TRUE(inNaN);
    }
}

TEST_F(ResultGridModelTest, ModelStaysConsistentThroughFillSortAndReset)
{
    ResultGridModel model;
    // The testers examine the model and the proxy on the changes these signal and abort at the
    // first contradiction, so they also cover the steps below that have no EXPECT. They are
    // attached before the first column is added to see the filling from its start.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ResultGridSortProxy proxy;
    proxy.setSourceModel(&model);
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (int c = 0; c < 6; ++c)
        model.AddColumn(new GridColumn(c, QString("C%1").arg(c), 40));
    for (int r = 0; r < 200; ++r) {
        auto* record = new CMessageRecord_Res;
        record->AddItemInt(r);
        // Column 5 shows percent signs and column 3 compares magnitudes, so the sorts below run
        // through both kinds of order.
        for (int c = 1; c < 6; ++c)
            record->AddItemDouble(std::sin(r * c) * 100, 2, c == 5, c == 3);
        model.GetRecords().Add(record);
        // Populating halfway makes the later call add to rows that are already there.
        if (r == 99)
            model.Populate();
    }
    EXPECT_EQ(model.rowCount(), 100);  // added but not yet populated
    model.Populate();
    EXPECT_EQ(model.rowCount(), 200);
    for (int c = 0; c < 6; ++c) {
        proxy.sort(c, Qt::AscendingOrder);
        proxy.sort(c, Qt::DescendingOrder);
    }
    // Removing records after a sort leaves the proxy's mapping sound.
    model.GetRecords().RemoveAt(0);
    // The index counts after the first removal, so 50 is the record made with r = 51. No Populate
    // follows: the proxy has to drop to 198 rows by itself.
    model.GetRecords().RemoveAt(50);
    EXPECT_EQ(proxy.rowCount(), 198);
    proxy.sort(2, Qt::AscendingOrder);
    model.ResetContent();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(proxy.rowCount(), 0);
    EXPECT_EQ(model.GetRecords().GetCount(), 0);
}

TEST_F(ResultGridModelTest, RolesShowTheItems)
{
    ResultGridModel model;
    QPixmap red(8, 8);
    red.fill(Qt::red);
    QPixmap blue(8, 8);
    blue.fill(Qt::blue);
    model.SetImageList({QIcon(red), QIcon(blue)});
    model.AddColumn(new GridColumn(0, "Habilitar", 30));
    model.AddColumn(new GridColumn(1, "Tipo", 30));
    // The first argument is the item's position in the record, not the model's column: item 6 is
    // shown in model column 2.
    GridColumn* sig = model.AddColumn(new GridColumn(6, "Sig.(%)", 30));
    sig->SetAlignment(Qt::AlignRight);
    model.GetRecords().Add(new CMessageRecord(true, 1, "X", "a prévia", "x", "", "", "45,00", 0, "", "",
                                              "", "", "", 45.0));
    model.GetFooterRecords().Add(new CMessageRecord_Res);
    model.Populate();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.GetFooterRecords().GetCount(), 1);

    const QModelIndex check = model.index(0, 0);
    const QModelIndex icon = model.index(0, 1);
    const QModelIndex significance = model.index(0, 2);
    EXPECT_EQ(model.data(significance, Qt::DisplayRole).toString(), "45,00");
    // The record made this item red and bold because 45 is above 30; the model only passes that
    // on.
    EXPECT_EQ(qvariant_cast<QBrush>(model.data(significance, Qt::ForegroundRole)).color(), QColor(255, 0, 0));
    EXPECT_TRUE(qvariant_cast<QFont>(model.data(significance, Qt::FontRole)).bold());
    // A plain cell returns no font at all, which leaves the view's own font in force.
    EXPECT_FALSE(model.data(icon, Qt::FontRole).isValid());
    // The role may hold a vertical flag as well, so the mask keeps just the horizontal part.
    EXPECT_EQ(model.data(significance, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              int(Qt::AlignRight));
    EXPECT_EQ(model.data(check, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_FALSE(model.data(icon, Qt::CheckStateRole).isValid());
    EXPECT_TRUE(model.flags(check) & Qt::ItemIsUserCheckable);
    const QIcon shown = qvariant_cast<QIcon>(model.data(icon, Qt::DecorationRole));
    ASSERT_FALSE(shown.isNull());
    // The record's icon index is 1, which picks the second entry of the image list, the blue one.
    EXPECT_EQ(shown.pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::blue));
    // The preview belongs to the record, so a cell of the row that does not hold it can be asked
    // for it.
    EXPECT_EQ(model.data(icon, ResultGridModel::PreviewRole).toString(), QString::fromUtf8("a prévia"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Sig.(%)");

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Writes through to the item itself and signals the change once.
    EXPECT_TRUE(model.setData(check, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(model.GetRecords().GetAt(0)->GetItem(0)->IsChecked());
    EXPECT_EQ(model.data(check, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(changed.count(), 1);
    // A cell without a check box refuses the change.
    EXPECT_FALSE(model.setData(icon, Qt::Checked, Qt::CheckStateRole));
}

TEST_F(ResultGridModelTest, HiddenColumnsAreLeftOutAndUnsortableColumnsStayPut)
{
    ResultGridModel model;
    FillValues(model, {3, 1, 2}, false);
    model.GetColumn(1)->SetVisible(false);
    ResultGridSortProxy proxy;
    proxy.setSourceModel(&model);
    EXPECT_EQ(proxy.columnCount(), 1);
    // Changed after the proxy has its source, so the flag has to be looked up when sort is called.
    model.GetColumn(0)->SetSortable(false);
    proxy.sort(0, Qt::AscendingOrder);
    ExpectSame(SortedValues(model, proxy), {3, 1, 2});
}

TEST_F(ResultGridModelTest, ButtonClickInTheCellNotifiesOnce)
{
    ResultGridModel model;
    for (int c = 0; c < 4; ++c)
        model.AddColumn(new GridColumn(c, QString::number(c), 50));
    model.GetRecords().Add(new CMessageRecordMicroNum(true, 1, "Alfa", "Ok"));
    model.GetRecords().Add(new CMessageRecordMicroNum(false, 1, "Idade", "Não"));
    model.Populate();
    ResultGridSortProxy proxy;
    proxy.setSourceModel(&model);
    proxy.sort(2, Qt::DescendingOrder);  // "Idade" first: rows swapped in the proxy

    ResultGridDelegate delegate;
    QSignalSpy clicked(&model, &ResultGridModel::itemButtonClicked);
    QStyleOptionViewItem option;
    // The cell covers x from 100 to 219, so a 22-pixel button at its right starts at 198: x = 210
    // hits it and 150 does not.
    option.rect = QRect(100, 40, 120, 20);
    auto click = [&](const QModelIndex& index, QPoint at) {
        // Press and release go straight to the delegate, without a view, and the pair has to count
        // as one click. On release the left button is no longer among those held, as Qt reports
        // it.
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        delegate.editorEvent(&press, &proxy, option, index);
        delegate.editorEvent(&release, &proxy, option, index);
    };
    click(proxy.index(0, 3), QPoint(210, 50));  // inside the 22-pixel button at the right
    ASSERT_EQ(clicked.count(), 1);
    // The click was on proxy row 0. The signal carries the source row, which is the one that fits
    // the model's record list.
    EXPECT_EQ(clicked[0][0].toInt(), 1);  // the source row of "Idade"
    EXPECT_EQ(clicked[0][1].toInt(), 3);
    click(proxy.index(0, 3), QPoint(150, 50));  // the text part of the cell
    click(proxy.index(0, 2), QPoint(210, 50));  // a cell without controls
    EXPECT_EQ(clicked.count(), 1);
}

}  // namespace
