/*
 * Tests the grid cell items of the kit from stored value to screen, editor and clipboard. Values
 * are set on an item, formatted as text with a decimal comma and points between thousands, and
 * painted into an image whose dark pixels are then measured. Typed text goes the other way,
 * directly or through the item delegate's editor, and the payload tests carry cells from one item
 * to another. The check cell is driven by real clicks and keys in a one-cell table. Its notices to
 * the owner are posted, so those tests run the event loop before they count them.
 */
#include "KitTestSupport.h"

#include "kit/CBCGPGridItemEx.h"
#include "kit/CExtGridCellCheckBoxEx.h"
#include "kit/CheckCellDelegate.h"
#include "kit/CheckCellListener.h"
#include "kit/GridCellsMime.h"
#include "kit/GridItemDelegate.h"
#include "kit/GridItemSource.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using GridCells = PinnedSeparators;

// One row of the format test: the first four fields are set on an item, the last three are the
// text and the placement expected from them.
struct FormatCase
{
    int decimals;
    int alignment;
    quint32 flags;
    CBCGPGridItemEx::Value value;
    const char* text;
    Qt::Alignment horizontal;
    Qt::Alignment vertical;
};

// Bounding box of the dark pixels of an image drawn black on white.
QRect InkBox(const QImage& image)
{
    // A default QRect is null, and uniting it with a pixel gives just that pixel. An image without
    // ink therefore returns an invalid box, which callers can test with isValid().
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// Paints one item alone, black on white, through the delegate's static DrawValue. The rect must
// start at (0, 0), because the image has its size and the painter is not shifted. The font is
// fixed at 14 pixels so that the pixel limits in the tests do not hang on the default font size.
QImage Render(CBCGPGridItemEx& item, const QRect& rect)
{
    QImage image(rect.size() + QSize(0, 0), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, which InkBox could take for ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(Qt::black);
    GridItemDelegate::DrawValue(painter, rect, item);
    return image;
}

TEST_F(GridCells, FormatAndAlignmentFollowDecimalsAlignmentAndFlags)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In these rows alignment 0 is left, 1 right, 2 and 3 centred, while the vertical place
    // follows the flags: 0x00 top, 0x40 bottom, 0x20 and 0x60 middle. Decimals touch only the
    // floating-point values: the integer 7 with two decimals stays "7", and a NaN becomes "Erro".
    const FormatCase cases[] = {
        {2, 0, 0x00, 3.14159, "3,14", Qt::AlignLeft, Qt::AlignTop},
        {0, 0, 0x00, 3.14159, "3", Qt::AlignLeft, Qt::AlignTop},
        {2, 1, 0x20, 1.0, "1,00", Qt::AlignRight, Qt::AlignVCenter},
        {2, 2, 0x40, 1.0, "1,00", Qt::AlignHCenter, Qt::AlignBottom},
        {2, 3, 0x60, 1.0, "1,00", Qt::AlignHCenter, Qt::AlignVCenter},
        {1, 0, 0x00, 2.5f, "2,5", Qt::AlignLeft, Qt::AlignTop},
        {2, 0, 0x00, qint32(7), "7", Qt::AlignLeft, Qt::AlignTop},
        {2, 0, 0x00, QString("abc"), "abc", Qt::AlignLeft, Qt::AlignTop},
        {2, 0, 0x00, nan, "Erro", Qt::AlignLeft, Qt::AlignTop},
        {2, 0, 0x00, 1234567.891, "1.234.567,89", Qt::AlignLeft, Qt::AlignTop},
    };
    const QRect cell(0, 0, 200, 60);
    // The area text may use: 3 pixels off each side, 6 off top and bottom, so x runs from 3 to 196
    // and y from 6 to 53.
    const QRect inner = cell.adjusted(3, 6, -3, -6);
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.text);
        CBCGPGridItemEx item;
        item.m_nDecimais = c.decimals;
        item.m_nAlinhamento = c.alignment;
        item.AddFlags(c.flags);
        item.SetValue(c.value);
        EXPECT_EQ(item.FormatItem(), QString::fromUtf8(c.text));
        EXPECT_EQ(item.GetLabel(), QString::fromUtf8(c.text));

        const QRect ink = InkBox(Render(item, cell));
        ASSERT_TRUE(ink.isValid());
        EXPECT_TRUE(inner.contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        const int left = ink.left() - inner.left();
        const int right = inner.right() - ink.right();
        // Glyphs seldom fill their box to the edge, so up to 3 pixels of slack are allowed.
        if (c.horizontal == Qt::AlignLeft)
            EXPECT_LE(left, 3);
        else if (c.horizontal == Qt::AlignRight)
            EXPECT_LE(right, 3);
        else
            EXPECT_LE(std::abs(left - right), 3);
        const int top = ink.top() - inner.top();
        const int bottom = inner.bottom() - ink.bottom();
        // Ink is lower than the line of text, so the two gaps are compared with each other. Ink
        // from y 10 to 19 leaves 4 above and 34 below, and 4 < 24 passes as top.
        if (c.vertical == Qt::AlignTop)
            EXPECT_LT(top, bottom - 10);
        else if (c.vertical == Qt::AlignBottom)
            EXPECT_LT(bottom, top - 10);
        else
            EXPECT_LE(std::abs(top - bottom), 6);
    }
}

TEST_F(GridCells, DecimalsConstructorMakesARightAlignedNumberCell)
{
    CBCGPGridItemEx plain;
    EXPECT_EQ(plain.m_nDecimais, 2);
    EXPECT_EQ(plain.m_nAlinhamento, 0);
    CBCGPGridItemEx number(6);
    EXPECT_EQ(number.m_nDecimais, 6);
    EXPECT_EQ(number.m_nAlinhamento, 1);
    // TipoExibicao() returns a reference to the alignment field, so assigning to the call changes
    // the item.
    number.TipoExibicao() = 2;
    EXPECT_EQ(number.m_nAlinhamento, 2);
}

TEST_F(GridCells, NarrowCellElidesAndMarksTheValueTruncated)
{
    CBCGPGridItemEx item;
    item.SetValue(123456789.0);
    ASSERT_EQ(item.GetLabel(), "123.456.789,00");
    const QRect narrow(0, 0, 46, 30);
    const QImage image = Render(item, narrow);
    // Painting is what sets this mark, so Render must come first.
    EXPECT_TRUE(item.IsValueTruncated());
    const QRect ink = InkBox(image);
    // The right edge of the cell is 45, so no ink may lie beyond 42: the elided text keeps the
    // 3-pixel margin too.
    EXPECT_LE(ink.right(), narrow.right() - 3);

    // The same text in a wide cell is whole and not truncated.
    Render(item, QRect(0, 0, 300, 30));
    // The mark tells of the last painting only; a wide one clears it again.
    EXPECT_FALSE(item.IsValueTruncated());
}

TEST_F(GridCells, TypedTextIsReadIntoTheCellsOwnType)
{
    CBCGPGridItemEx d;
    // The value set first decides the type that TextToVar reads into; each item below is primed in
    // the same way.
    d.SetValue(0.0);
    EXPECT_TRUE(d.TextToVar("1.234,5"));
    ASSERT_TRUE(std::holds_alternative<double>(d.GetValue()));
    EXPECT_EQ(std::get<double>(d.GetValue()), 1234.5);

    // The currency sign and the blank before the number are skipped.
    EXPECT_TRUE(d.TextToVar("R$ 10,5"));
    EXPECT_EQ(std::get<double>(d.GetValue()), 10.5);

    CBCGPGridItemEx f;
    f.SetValue(0.0f);
    EXPECT_TRUE(f.TextToVar("1.234,5"));
    ASSERT_TRUE(std::holds_alternative<float>(f.GetValue()));
    EXPECT_EQ(std::get<float>(f.GetValue()), 1234.5f);

    CBCGPGridItemEx t;
    t.SetValue(QString("x"));
    EXPECT_TRUE(t.TextToVar("1.234,5"));
    EXPECT_EQ(std::get<QString>(t.GetValue()), "1.234,5");

    CBCGPGridItemEx i;
    i.SetValue(qint32(1));
    EXPECT_FALSE(i.TextToVar("abc")); // stays as it was
    EXPECT_EQ(std::get<qint32>(i.GetValue()), 1);
}

TEST_F(GridCells, DelegateEditReadsTheTextIntoTheCellAndShowsItAgain)
{
    CBCGPGridItemEx item(2);
    item.SetValue(0.0);
    QStandardItemModel model(1, 1);
    // The model holds a pointer to the item, not a copy, so the edit lands in this very item,
    // which must outlive its use by the model.
    model.setData(model.index(0, 0), QVariant::fromValue(&item), GridItemDelegate::kItemRole);
    GridItemDelegate delegate;
    QWidget parent;
    // Declared after its parent, the editor is destroyed first and leaves the parent's children,
    // so it is not deleted twice.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, {}, model.index(0, 0)));
    auto* edit = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(edit, nullptr);
    delegate.setEditorData(edit, model.index(0, 0));
    EXPECT_EQ(edit->text(), "0,00");
    edit->setText("1.234,5");
    delegate.setModelData(edit, &model, model.index(0, 0));
    EXPECT_EQ(std::get<double>(item.GetValue()), 1234.5);
    EXPECT_EQ(item.GetLabel(), "1.234,50");
}

// A 2x2 model whose cells are all in one merged range headed by (0, 0).
class MergedBlock : public GridItemSource
{
public:
    MergedBlock()
    {
        for (auto& row : cells)
            for (auto& cell : row) {
                // Cells keep a pointer to this block to find the head of their range; a copied
                // block would have cells still pointing at the old one.
                cell.SetOwner(this);
                cell.SetMerged(0, 0);
            }
        cells[0][0].SetValue(12.345);
    }
    CBCGPGridItemEx* GridItemAt(int row, int column) const override
    {
        // The null for places outside the block is what the test's cell merged to (5, 5) relies
        // on.
        if (row < 0 || row > 1 || column < 0 || column > 1)
            return nullptr;
        return const_cast<CBCGPGridItemEx*>(&cells[row][column]);
    }
    CBCGPGridItemEx cells[2][2];
};

TEST_F(GridCells, MergedRangeShowsTheMainCellsValueEverywhere)
{
    MergedBlock block;
    for (auto& row : block.cells)
        for (auto& cell : row) {
            EXPECT_EQ(cell.GetMergedMainItem(), &block.cells[0][0]);
            EXPECT_EQ(cell.FormatItem(), "12,35");
        }
    CBCGPGridItemEx alone;
    EXPECT_EQ(alone.GetMergedMainItem(), nullptr);
    CBCGPGridItemEx orphan; // merged, but no model
    orphan.SetMerged(0, 0);
    EXPECT_EQ(orphan.GetMergedMainItem(), nullptr);
    CBCGPGridItemEx outside;
    outside.SetOwner(&block);
    outside.SetMerged(5, 5);
    EXPECT_EQ(outside.GetMergedMainItem(), nullptr);
}

TEST_F(GridCells, PayloadCarriesEveryValueKindAndLeavesDecimalsToTheReceiver)
{
    const CBCGPGridItemEx::Value values[] = {std::monostate{}, qint32(-42), 2.5f, 1234.5678,
                                             QString("Jardim América")};
    for (const auto& value : values) {
        // Four decimals here against one in the target, so a payload that carried them along would
        // be noticed.
        CBCGPGridItemEx source(4);
        source.SetValue(value);
        source.SetData(99);
        source.AddFlags(0x20);

        std::unique_ptr<QMimeData> mime(GridCellsMime::Encode({{&source}}));
        ASSERT_TRUE(mime->hasFormat(GridCellsMime::kMimeType));

        CBCGPGridItemEx target;
        target.m_nDecimais = 1;
        target.m_nAlinhamento = 2;
        target.SetValue(QString("antes"));

        // In test mode Decode reports that the payload fits but leaves value and data untouched.
        ASSERT_TRUE(GridCellsMime::Decode(*mime, {{&target}}, /*testMode*/ true));
        EXPECT_EQ(std::get<QString>(target.GetValue()), "antes");
        EXPECT_EQ(target.GetData(), 0);

        ASSERT_TRUE(GridCellsMime::Decode(*mime, {{&target}}));
        EXPECT_EQ(target.GetValue(), value);
        EXPECT_EQ(target.GetData(), 99);
        EXPECT_EQ(target.GetFlags(), 0x20u);
        EXPECT_EQ(target.m_nDecimais, 1);
        EXPECT_EQ(target.m_nAlinhamento, 2);
    }
}

TEST_F(GridCells, PayloadTextIsTabSeparatedAndDamageChangesNothing)
{
    CBCGPGridItemEx a, b, c, d;
    a.SetValue(1.5);
    b.SetValue(QString("x"));
    c.SetValue(qint32(3));
    std::unique_ptr<QMimeData> mime(GridCellsMime::Encode({{&a, &b}, {&c, &d}}));
    // The empty fourth cell still gets its tab, and no line break follows the last row.
    EXPECT_EQ(mime->text(), "1,50\tx\n3\t");

    QByteArray cut = mime->data(GridCellsMime::kMimeType);
    cut.chop(3);
    QMimeData damaged;
    damaged.setData(GridCellsMime::kMimeType, cut);
    CBCGPGridItemEx t1, t2, t3, t4;
    t1.SetValue(9.0);
    // Only the end of the payload is lost, yet the first target keeps its 9.0: a failed Decode
    // must not leave some cells written.
    EXPECT_FALSE(GridCellsMime::Decode(damaged, {{&t1, &t2}, {&t3, &t4}}));
    EXPECT_EQ(std::get<double>(t1.GetValue()), 9.0);

    QMimeData huge;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The third number is the largest a quint32 can hold and nothing follows it; Decode must
    // refuse instead of believing it.
    out << quint32(0x414D4743) << quint32(1) << quint32(0xFFFFFFFF);
    huge.setData(GridCellsMime::kMimeType, bytes);
    EXPECT_FALSE(GridCellsMime::Decode(huge, {{&t1}}));
}

class Listener : public CheckCellListener
{
public:
    void OnCheckCellClicked(int code, int id) override
    {
        // The state is read on delivery, not at the click; without a watched cell it is recorded
        // as false.
        calls.push_back({code, id, watched ? watched->GetChecked() : false});
    }
    struct Call
    {
        int code, id;
        bool stateSeen;
    };
    std::vector<Call> calls;
    const CExtGridCellCheckBoxEx* watched = nullptr;
};

// A one-cell table view showing the check cell through its delegate.
struct CheckTable
{
    explicit CheckTable(CExtGridCellCheckBoxEx& cell) : model(1, 1)
    {
        model.setData(model.index(0, 0), QVariant::fromValue(&cell), CheckCellDelegate::kCellRole);
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.resize(200, 100);
        view.show();
        // Key presses sent to the view act on the current cell, so one must be set.
        view.setCurrentIndex(model.index(0, 0));
    }
    void Click()
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.visualRect(model.index(0, 0)).center());
    }
    // The view comes last so that it is destroyed first, before the model and delegate it points
    // to.
    QStandardItemModel model;
    CheckCellDelegate delegate;
    QTableView view;
};

TEST_F(GridCells, CheckCellWithoutOwnerToggles)
{
    CExtGridCellCheckBoxEx cell;
    CheckTable table(cell);
    table.Click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(cell.GetChecked());
    QTest::keyClick(&table.view, Qt::Key_Space);
    EXPECT_FALSE(cell.GetChecked());
}

TEST_F(GridCells, CheckCellPostsEveryClickAndKeyToItsOwner)
{
    CExtGridCellCheckBoxEx cell;
    Listener owner;
    owner.watched = &cell;
    cell.SetOwner(&owner);
    cell.SetNotification(103, 2062);
    CheckTable table(cell);

    table.Click();
    EXPECT_TRUE(owner.calls.empty()); // posted, not sent
    QCoreApplication::processEvents();
    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_EQ(owner.calls[0].code, 2062);
    EXPECT_EQ(owner.calls[0].id, 103);
    EXPECT_TRUE(owner.calls[0].stateSeen); // read after the toggle

    for (Qt::Key key : {Qt::Key_A, Qt::Key_Space, Qt::Key_1})
        QTest::keyClick(&table.view, key);
    QCoreApplication::processEvents();
    // One call from the click and three from the keys: keys that toggle nothing are reported as
    // well.
    EXPECT_EQ(owner.calls.size(), 4u);
    EXPECT_FALSE(cell.GetChecked()); // only Space toggled

    cell.SetReadOnly(true);
    table.Click();
    QCoreApplication::processEvents();
    // A read-only cell still tells its owner of the click, but keeps its state.
    EXPECT_EQ(owner.calls.size(), 5u);
    EXPECT_FALSE(cell.GetChecked());
}

TEST_F(GridCells, CheckCellOwnerGoneMeanwhileGetsNothingAndClonesKeepTheOwner)
{
    CExtGridCellCheckBoxEx cell;
    auto owner = std::make_unique<Listener>();
    cell.SetOwner(owner.get());
    cell.SetNotification(7, 8);

    std::unique_ptr<CExtGridCellCheckBoxEx> clone = cell.Clone();
    EXPECT_EQ(clone->m_pNotifyWnd, owner.get());
    EXPECT_EQ(clone->m_nNotifyId, 7);
    EXPECT_EQ(clone->m_nNotifyCode, 8);
    clone->OnClick();
    QCoreApplication::processEvents();
    // Counted before the owner is destroyed below; the single call came from the clone, with the
    // owner it copied.
    EXPECT_EQ(owner->calls.size(), 1u);

    cell.OnClick();
    owner.reset(); // destroyed before the notification arrives
    QCoreApplication::processEvents();
    // The toggle happens at once in OnClick, so it stands although the notice had nobody left to
    // reach.
    EXPECT_TRUE(cell.GetChecked());
}

} // namespace
