/*
 * Checks markup entries by what ends up as pixels and sizes. Markup goes through
 * MarkupElement::Parse and is then either measured and drawn straight onto an image, or handed to
 * a list inside an item and painted by the view's delegate. The drawing helpers start from a known
 * fill colour, so counting one exact colour tells what was painted. Item lifetime is followed
 * through a static instance counter.
 */
#include "KitTestSupport.h"

#include "kit/CMarkupListCtrl.h"
#include "kit/CMarkupListItem.h"
#include "kit/MarkupElement.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <limits>

namespace {

using MarkupList = PinnedSeparators;

// The results dialog's template for one fitted model: its number, then two
// values in green and blue bordered cells.
const char* const kModelTemplate =
    "<Grid><Grid.ColumnDefinitions><ColumnDefinition MinWidth='20'/><ColumnDefinition "
    "MinWidth='80'/><ColumnDefinition MinWidth='80'/></Grid.ColumnDefinitions><Grid.RowDefinitions>"
    "<RowDefinition Height='Auto'/></Grid.RowDefinitions><Border Margin='1' BorderThickness='0' "
    "Grid.Column='0' Grid.Row='0' BorderBrush='Black'><TextBlock TextAlignment='Right'  "
    "Foreground='Black'>%i</TextBlock></Border><Border Margin='1' BorderThickness='1' "
    "Grid.Column='1' Grid.Row='0' BorderBrush='Green'><TextBlock TextAlignment='Center' "
    "Foreground='Green'>%5.4f</TextBlock></Border><Border Margin='1' BorderThickness='1' "
    "Grid.Column='2' Grid.Row='0' BorderBrush='Blue' ><TextBlock TextAlignment='Center' "
    "Foreground='Blue' >%5.4f</TextBlock></Border></Grid>";

// The arguments must match the template's placeholders in order and type: ModelMarkup(3, 0.9123,
// 0.8876) gives cells reading 3, 0.9123 and 0.8876.
QString ModelMarkup(int number, double a, double b)
{
    return QString::asprintf(kModelTemplate, number, a, b);
}

const QString kLongText = "<TextBlock>Modelo com muitas variáveis transformadas e um texto longo "
                          "que precisa quebrar em várias linhas quando a largura é pequena.</TextBlock>";

QImage Draw(const MarkupElement& element, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    element.Render(painter, QRectF(QPointF(0, 0), size));
    return image;
}

// Matches exactly, so blended edge pixels of smoothed text do not count. The mask drops alpha,
// which a grabbed image need not store the way qRgb sets it.
int CountColor(const QImage& image, QRgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
    return n;
}

TEST_F(MarkupList, ModelTemplateParsesAndDrawsItsBordersAndRightAlignedNumber)
{
    const auto element = MarkupElement::Parse(ModelMarkup(3, 0.9123, 0.8876));
    ASSERT_NE(element, nullptr);
    // Unlimited height asks for the natural height at 300 px of width, which then sizes the image.
    const QSizeF desired = element->Measure(QSizeF(300, std::numeric_limits<qreal>::infinity()));
    EXPECT_GT(desired.height(), 10);
    const QImage image = Draw(*element, QSize(300, static_cast<int>(desired.height())));
    // The named Green is 0x008000. With cells about 100 px wide, the 1 px top and bottom edges
    // alone give far more than 50 pixels.
    EXPECT_GT(CountColor(image, qRgb(0x00, 0x80, 0x00)), 50);
    EXPECT_GT(CountColor(image, qRgb(0x00, 0x00, 0xFF)), 50);

    // Three star columns of 100 px: the "3" is dark ink in the right half of
    // the first one, and nowhere in its left half.
    int right = 0, left = 0;
    // The scan stops at x = 100 because the next cell's green border would also pass as dark:
    // qGray of (0, 128, 0) is 64, below the limit of 100.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 100; ++x)
            if (qGray(image.pixel(x, y)) < 100)
                (x >= 50 ? right : left)++;
    EXPECT_GT(right, 5);
    EXPECT_EQ(left, 0);
}

TEST_F(MarkupList, ColoursByNameAndHexAndInlineRuns)
{
    const auto element = MarkupElement::Parse(
        "<Border Background='#FF0000' BorderBrush='#80000000' BorderThickness='2' Padding='1,2'>"
        "<TextBlock FontSize='14'>Dica: <Bold>negrito</Bold> <Run Foreground='Gray'>cinza</Run>"
        "<LineBreak/><Italic><Underline>fim</Underline></Italic></TextBlock></Border>");
    ASSERT_NE(element, nullptr);
    const QSizeF one = element->Measure(QSizeF(1000, 1000));
    const QImage image = Draw(*element, QSize(300, 60));
    EXPECT_GT(CountColor(image, qRgb(255, 0, 0)), 100);
    // Two lines, whatever the width.
    const auto single = MarkupElement::Parse("<TextBlock FontSize='14'>Dica</TextBlock>");
    // The LineBreak forces two lines, and border and padding add to them, so the sum exceeds twice
    // the bare line even when all lines are equally high.
    EXPECT_GT(one.height(), 2 * single->Measure(QSizeF(1000, 1000)).height());
}

TEST_F(MarkupList, LongTextWrapsToMoreHeightInANarrowerList)
{
    const auto element = MarkupElement::Parse(kLongText);
    ASSERT_NE(element, nullptr);
    const qreal inf = std::numeric_limits<qreal>::infinity();
    EXPECT_GT(element->Measure(QSizeF(100, inf)).height(), element->Measure(QSizeF(400, inf)).height());

    CMarkupListCtrl list;
    auto item = std::make_unique<CMarkupListItem>();
    item->SetMarkup(kLongText);
    list.AddItem(std::move(item));
    // Qt holds back resize events while a widget is hidden, so the list is shown first and each
    // resize below reaches it at once.
    list.show();
    list.resize(400, 24);
    const int wide = list.itemData(0, Qt::SizeHintRole).toSize().height();
    list.resize(100, 24);
    const int narrow = list.itemData(0, Qt::SizeHintRole).toSize().height();
    EXPECT_GT(narrow, wide);
    // A missing hint would convert to a QSize of height -1, so this also proves that a hint was
    // given.
    EXPECT_GT(wide, 0);
}

// Calls the view's delegate directly, so a row can be painted in either state without opening the
// popup. No view fills the option here, hence rectangle, palette and state are set by hand.
QImage PaintEntry(CMarkupListCtrl& list, int row, bool selected)
{
    QImage image(200, 30, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3)); // neither colour the entry may paint
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.palette = list.palette();
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    list.view()->itemDelegate()->paint(&painter, option, list.model()->index(row, 0));
    return image;
}

TEST_F(MarkupList, SelectedEntryIsPaintedInTheSelectionColourOthersInBase)
{
    CMarkupListCtrl list;
    QPalette palette = list.palette();
    palette.setColor(QPalette::Base, QColor(250, 240, 230));
    list.setPalette(palette);
    auto item = std::make_unique<CMarkupListItem>();
    item->SetMarkup(ModelMarkup(1, 0.5, 0.25));
    list.AddItem(std::move(item));

    // The template's margins keep the borders off the corner, so pixel (0, 0) shows the row
    // background. The selected colour is expected as a fixed value, while the other follows the
    // Base set above.
    EXPECT_EQ(PaintEntry(list, 0, true).pixel(0, 0) & 0xFFFFFF, qRgb(166, 175, 201) & 0xFFFFFF);
    EXPECT_EQ(PaintEntry(list, 0, false).pixel(0, 0) & 0xFFFFFF, qRgb(250, 240, 230) & 0xFFFFFF);
}

TEST_F(MarkupList, ClosedControlShowsTheCurrentEntry)
{
    CMarkupListCtrl list;
    list.resize(300, 28);
    for (int i = 1; i <= 2; ++i) {
        auto item = std::make_unique<CMarkupListItem>();
        item->SetMarkup(ModelMarkup(i, 0.9, 0.8));
        list.AddItem(std::move(item));
    }
    list.setCurrentIndex(1);
    const QImage face = list.grab().toImage();
    EXPECT_GT(CountColor(face, qRgb(0x00, 0x80, 0x00)), 20);
    EXPECT_GT(CountColor(face, qRgb(0x00, 0x00, 0xFF)), 20);

    // No entry: the plain control, none of the entries' colours.
    list.setCurrentIndex(-1);
    EXPECT_EQ(CountColor(list.grab().toImage(), qRgb(0x00, 0x80, 0x00)), 0);
}

TEST_F(MarkupList, MarkupThatDoesNotParseLeavesTheEntryBlank)
{
    // Each text breaks one rule: crossed tags, an unknown element, an unknown attribute, an
    // unknown colour name, text without an element, two root elements. The item keeps the source
    // text in each case but has no element.
    for (const char* bad : {"<Grid><Border></Grid>", "<Foo/>", "<TextBlock Color='Red'>x</TextBlock>",
                            "<Border BorderBrush='NoSuchColour'/>", "texto solto",
                            "<TextBlock>a</TextBlock><TextBlock>b</TextBlock>"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(MarkupElement::Parse(bad), nullptr);
        CMarkupListCtrl list;
        auto item = std::make_unique<CMarkupListItem>();
        item->SetMarkup(bad);
        EXPECT_EQ(item->GetElement(), nullptr);
        EXPECT_EQ(item->GetMarkup(), bad);
        list.AddItem(std::move(item));
        list.resize(300, 24);
        EXPECT_FALSE(list.itemData(0, Qt::SizeHintRole).isValid());
        const QImage painted = PaintEntry(list, 0, true);
        // All 200 x 30 = 6000 pixels must keep the fill colour: even the selection background is
        // left out for an entry without an element.
        EXPECT_EQ(CountColor(painted, qRgb(1, 2, 3)), painted.width() * painted.height());
    }
}

TEST_F(MarkupList, EntriesFreeTheirItemsOnRemovalClearAndDestruction)
{
    // Counted relative to the start, so items alive elsewhere do not disturb the sums.
    const int before = CMarkupListItem::InstanceCount();
    {
        CMarkupListCtrl list;
        for (int i = 0; i < 5; ++i) {
            auto item = std::make_unique<CMarkupListItem>();
            item->SetMarkup(ModelMarkup(i, 0.1, 0.2));
            list.AddItem(std::move(item));
        }
        EXPECT_EQ(CMarkupListItem::InstanceCount(), before + 5);
        list.removeItem(1);
        EXPECT_EQ(CMarkupListItem::InstanceCount(), before + 4);
        // Removing row 1 moves the later rows up, and the row now in its place must still have its
        // item.
        EXPECT_NE(list.ItemAt(1), nullptr);
        list.clear();
        EXPECT_EQ(CMarkupListItem::InstanceCount(), before);

        // An entry without an item: nothing to free, nothing drawn.
        list.addItem(QString());
        EXPECT_EQ(list.ItemAt(0), nullptr);
        const QImage painted = PaintEntry(list, 0, true);
        EXPECT_EQ(CountColor(painted, qRgb(1, 2, 3)), painted.width() * painted.height());
        list.clear();

        // These three stay in the list, so only its destructor at the end of the scope can bring
        // the count back to the start value.
        for (int i = 0; i < 3; ++i)
            list.AddItem(std::make_unique<CMarkupListItem>());
    }
    EXPECT_EQ(CMarkupListItem::InstanceCount(), before);
}

} // namespace
