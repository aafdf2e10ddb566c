/*
 * Checks the cells of the result grid on their own, without a model or a view: captions, order,
 * grouping and the reading of edited text. Number items format their value whenever GetCaption is
 * called, with the separators set through SetNumberFormat, unless SetCaption has given them a
 * fixed text. The record classes build their row of items in the constructor, and the tests find
 * each item by its position. Expected captions have a decimal comma except where a test sets
 * another format.
 */
#include "../KitTestSupport.h"

#include "kit/grid/GridNumberItems.h"
#include "kit/grid/MessageRecordItems.h"
#include "kit/grid/MessageRecords.h"

#include <cmath>
#include <limits>

namespace {

using ResultGridItems = PinnedSeparators;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct CaptionCase
{
    double value;
    int decimals;
    bool percent;
    const char* ptBR;
    const char* enUS;
};

TEST_F(ResultGridItems, DoubleCaptionsUseTheUsersSeparators)
{
    const CaptionCase cases[] = {
        {0.1234, 2, true, "0,12%", "0.12%"},  // "%" appended, no × 100
        {1234.5, 2, false, "1.234,50", "1,234.50"},
        {-2.0, 2, false, "-2,00", "-2.00"},
        {kNaN, 2, false, "Erro", "Erro"},
        {kInf, 2, true, "Erro", "Erro"},
        {-kInf, 0, false, "Erro", "Erro"},
    };
    // A record makes the items here, while the second loop constructs them directly; both ways
    // have to format alike. NaN and the infinities read "Erro" in either format and get no percent
    // sign.
    for (const CaptionCase& c : cases) {
        CMessageRecord_Res record;
        GridRecordItem* item = record.AddItemDouble(c.value, c.decimals, c.percent, false);
        EXPECT_EQ(item->GetCaption(nullptr), QString::fromUtf8(c.ptBR)) << c.value;
    }
    NumberFormat us;
    us.decimal = L".";
    us.thousands = L",";
    // The separators are a setting outside the items, so an item built from the same arguments as
    // above now shows 1234.5 as "1,234.50".
    SetNumberFormat(us);
    for (const CaptionCase& c : cases) {
        CXTPGridRecordItemDouble item(c.value, c.decimals, c.percent, false);
        EXPECT_EQ(item.GetCaption(nullptr), QString::fromUtf8(c.enUS)) << c.value;
    }
}

TEST_F(ResultGridItems, KitCaptionWinsAndValueIsFormattedAnew)
{
    CXTPGridRecordItemDouble item(3.0, 2, false, false);
    EXPECT_EQ(item.GetCaption(nullptr), "3,00");
    // The member is changed without telling the item, so the new caption shows that no formatted
    // text was kept.
    item.m_dValue = 4.5;
    EXPECT_EQ(item.GetCaption(nullptr), "4,50");
    item.SetCaption("n/d");
    // The fixed text stands even over a NaN, which would otherwise read "Erro".
    for (double v : {1.0, kNaN, -1e9}) {
        item.m_dValue = v;
        EXPECT_EQ(item.GetCaption(nullptr), "n/d");
    }

    CXTPGridRecordItemDouble created(7.25, false);  // the dynamic-creation form
    EXPECT_EQ(created.m_nDecimals, 1);
    EXPECT_FALSE(created.m_bPercent);
    EXPECT_EQ(created.GetFormatString(), "%0.f");
    // 7.25 is an exact tie and goes up to 7,3. The caption follows m_nDecimals; the format string
    // alone would give no decimals.
    EXPECT_EQ(created.GetCaption(nullptr), "7,3");

    CMessageRecord_Res record;
    record.AddItemInt(42);
    EXPECT_EQ(record.GetItem(0)->GetCaption(nullptr), "42");
    record.GetItem(0)->SetCaption("x");
    EXPECT_EQ(record.GetItem(0)->GetCaption(nullptr), "x");
}

// Sorting relies on these rules. With a plain < a NaN would seem equal to both 1 and 2 although 1
// is less than 2, and a sort could then give any order. So a NaN ranks above the numbers, infinity
// included, and equals another NaN.
TEST_F(ResultGridItems, ComparisonsAreStrictWeakOrderings)
{
    // Both items get the same abs flag, which makes them compare magnitudes: −5 against 3 becomes
    // 5 against 3, giving 1.
    auto cmp = [](double a, double b, bool abs) {
        CXTPGridRecordItemDouble x(a, 2, false, abs), y(b, 2, false, abs);
        return x.Compare(nullptr, &y);
    };
    struct Case { double a, b; bool abs; int expected; };
    const Case cases[] = {
        {1, 2, false, -1},      {2, 1, false, 1},        {2, 2, false, 0},
        {-2, 2, true, 0},       {2, -2, true, 0},        {-5, 3, true, 1},
        {kNaN, 1, false, 1},    {1, kNaN, false, -1},    {kNaN, kNaN, false, 0},
        {kNaN, -kInf, true, 1}, {kInf, kNaN, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cmp(c.a, c.b, c.abs), c.expected) << c.a << " " << c.b << " " << c.abs;

    CXTPGridRecordItemDouble d(1.0, 2, false, false);
    CXTPGridRecordItemInt i(5);
    // Items of different types count as equal, in both directions.
    EXPECT_EQ(d.Compare(nullptr, &i), 0);
    EXPECT_EQ(i.Compare(nullptr, &d), 0);
    CXTPGridRecordItemInt j(7);
    EXPECT_EQ(i.Compare(nullptr, &j), -1);
    EXPECT_EQ(j.Compare(nullptr, &i), 1);

    CMessageRecordItemCheck on(true), off(false);
    EXPECT_EQ(on.Compare(nullptr, &off), 1);
    EXPECT_EQ(off.Compare(nullptr, &on), -1);
    // The icon indexes are the same, so m_bRead alone decides, and the read item is the greater.
    CMessageRecordItemIcon read(2), unread(2);
    read.m_bRead = true;
    EXPECT_EQ(read.Compare(nullptr, &unread), 1);
    EXPECT_EQ(unread.Compare(nullptr, &read), -1);
}

// The constructor's arguments land as check box 0, icon 1, texts 2 to 6, second icon 7 and texts 8
// to 12. The preview text is kept apart from these cells.
TEST_F(ResultGridItems, CMessageRecordLaysOutItsThirteenCells)
{
    // Cell 6 turns red above 30, not at it: 30.0 stays uncoloured, 30.0001 is red. The caption is
    // "30,00" both times, so the colour follows the last argument and not the text.
    for (const auto& [significance, red] : {std::pair{30.0, false}, std::pair{30.0001, true}}) {
        CMessageRecord record(true, 3, "Área", "prévia", "ln(x)", "0,5", "2,1", "30,00", 4, "1",
                              "2", "10", "1", "20", significance);
        // An ASSERT, because the lines below reach for positions up to 12.
        ASSERT_EQ(record.GetItemCount(), 13);
        EXPECT_EQ(record.m_pItemIcon, record.GetItem(1));
        EXPECT_EQ(record.m_pItemIcon2, record.GetItem(7));
        EXPECT_TRUE(record.GetItem(0)->GetHasCheckbox());
        EXPECT_TRUE(record.GetItem(0)->IsChecked());
        EXPECT_EQ(record.GetItem(1)->GetIconIndex(), 3);
        EXPECT_EQ(record.GetItem(7)->GetIconIndex(), 4);
        const char* texts[] = {"Área", "ln(x)", "0,5", "2,1", "30,00"};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(record.GetItem(2 + i)->GetCaption(nullptr), QString::fromUtf8(texts[i]));
        const char* tail[] = {"1", "2", "10", "1", "20"};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(record.GetItem(8 + i)->GetCaption(nullptr), tail[i]);
        GridRecordItem* sig = record.GetItem(6);
        EXPECT_TRUE(sig->IsBold());
        EXPECT_EQ(sig->GetTextColor().has_value(), red) << significance;
        if (red) {
            EXPECT_EQ(*sig->GetTextColor(), QColor(255, 0, 0));
        }
        for (int i = 0; i < 13; ++i) {
            if (i != 6) {
                EXPECT_FALSE(record.GetItem(i)->IsBold());
            }
        }
        ASSERT_NE(record.GetItemPreview(), nullptr);
        EXPECT_EQ(record.GetItemPreview()->GetCaption(nullptr), QString::fromUtf8("prévia"));
    }
    CMessageRecord empty;
    EXPECT_EQ(empty.GetItemCount(), 0);
    // Without cells there is no icon to point to, so the pointer has to be null and not left
    // unset.
    EXPECT_EQ(empty.m_pItemIcon, nullptr);
}

TEST_F(ResultGridItems, ExtrapolationAndMicronumerosityRecords)
{
    // The five numbers fill cells 3 to 7 with two decimals; of these, the last two get a percent
    // sign.
    CMessageRecordExtrapolacao extrapolation(false, 2, "Área", 12.5, 10, 20, 3.25, 1.5);
    ASSERT_EQ(extrapolation.GetItemCount(), 8);
    EXPECT_EQ(extrapolation.m_pItemIcon, extrapolation.GetItem(1));
    EXPECT_FALSE(extrapolation.GetItem(0)->IsChecked());
    const char* expected[] = {"12,50", "10,00", "20,00", "3,25%", "1,50%"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(extrapolation.GetItem(3 + i)->GetCaption(nullptr), expected[i]);

    CMessageRecordMicroNum micro(true, 1, "Área", "Ok");
    ASSERT_EQ(micro.GetItemCount(), 4);
    EXPECT_EQ(micro.m_pItemIcon, micro.GetItem(1));
    ASSERT_EQ(micro.GetItem(3)->GetControls().size(), 1u);
    const GridItemControl& button = micro.GetItem(3)->GetControls()[0];
    EXPECT_EQ(button.iconIndex, 9);
    EXPECT_EQ(button.alignment, Qt::AlignRight);
    EXPECT_EQ(button.width, 22);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(micro.GetItem(i)->GetControls().empty());
}

TEST_F(ResultGridItems, GroupCaptionsAndIcons)
{
    CMessageRecordItemCheck on(true), off(false);
    EXPECT_EQ(on.GetGroupCaptionID(nullptr), 2004);
    EXPECT_EQ(off.GetGroupCaptionID(nullptr), 2005);

    CMessageRecordItemIcon read(1), unread(1);
    read.m_bRead = true;
    EXPECT_EQ(read.GetGroupCaption(nullptr), "Message status: Read");
    EXPECT_EQ(unread.GetGroupCaption(nullptr), "Message status: Unread");
    // Groups run the other way round from Compare: here read comes first, while Compare makes the
    // read item the greater.
    EXPECT_LT(read.CompareGroupCaption(nullptr, &unread), 0);
    EXPECT_GT(unread.CompareGroupCaption(nullptr, &read), 0);
    // Returns the index it replaces: 1 on this call, then 5 on the next.
    EXPECT_EQ(read.SetIconIndex(5), 1);
    EXPECT_EQ(read.m_nIconIndex, 5);
    EXPECT_EQ(read.GetIconIndex(), 5);
    EXPECT_EQ(read.SetIconIndex(6), 5);

    CMessageRecordItemAttachment with(true), without(false);
    EXPECT_EQ(with.GetIconIndex(), 8);
    EXPECT_EQ(without.GetIconIndex(), -1);
    EXPECT_EQ(with.GetGroupPriority(), 2009);
    EXPECT_EQ(without.GetGroupPriority(), 2010);
    EXPECT_EQ(with.GetSortPriority(), 2009);
    EXPECT_EQ(without.GetSortPriority(), 2010);
    // Agrees with the priorities, 2009 before 2010, so items with an attachment come first.
    EXPECT_LT(with.Compare(nullptr, &without), 0);

    const QDateTime now(QDate(2024, 5, 10), QTime(12, 0));
    struct DateCase { QDateTime date; int id; };
    // The first field that lies below that of now decides: year, month, day, then a time up to and
    // including now. For 5 January 2025 the year is not below 2024, but month 1 is below 5, so the
    // result is 2001 although the date lies ahead. One hour later on the same day matches nothing
    // and gives −1.
    const DateCase dates[] = {
        {QDateTime(QDate(2023, 5, 10), QTime(12, 0)), 2000},
        {QDateTime(QDate(2024, 4, 11), QTime(12, 0)), 2001},
        {QDateTime(QDate(2024, 5, 9), QTime(12, 0)), 2002},
        {QDateTime(QDate(2024, 5, 10), QTime(8, 0)), 2003},
        {QDateTime(QDate(2024, 5, 10), QTime(12, 0)), 2003},
        {QDateTime(QDate(2024, 5, 10), QTime(13, 0)), -1},
        {QDateTime(QDate(2025, 1, 5), QTime(12, 0)), 2001},  // field by field, as specified
    };
    for (const DateCase& d : dates)
        EXPECT_EQ(CMessageRecordItemDate(d.date).GetGroupCaptionID(now), d.id) << d.date.toString().toStdString();
}

// The text is read from the left, past leading spaces, as far as it forms a number in C notation,
// and the rest is dropped. The decimal point is a dot whatever separator the captions use, so
// "1,5" gives 1 and "1.234,5" gives 1.234.
TEST_F(ResultGridItems, EditedTextIsReadAsACNumberPrefix)
{
    struct DoubleCase { const char* text; double value; };
    const DoubleCase doubles[] = {
        {"1,5", 1.0}, {"abc", 0.0}, {"  2.5e1x", 25.0}, {"-3.75", -3.75}, {"+4", 4.0},
        {"", 0.0}, {"1.234,5", 1.234},
        {"0.000000000000000000000000000000123456789", 1.23456789e-31},  // longer than 19 bytes
    };
    for (const DoubleCase& c : doubles) {
        // Starts at 9, so that 0 from "abc" or an empty text shows the value was overwritten and
        // not left alone. Decimals and percent have to survive the edit.
        CXTPGridRecordItemDouble item(9.0, 3, true, false);
        item.OnEditChanged(QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(item.m_dValue, c.value) << c.text;
        EXPECT_EQ(item.m_nDecimals, 3);
        EXPECT_TRUE(item.m_bPercent);
    }
    struct IntCase { const char* text; int value; };
    // A number beyond the int range becomes 0, not the nearest limit; 2147483647 is the largest
    // that still fits.
    const IntCase ints[] = {
        {"12abc", 12}, {"99999999999", 0}, {"-7", -7}, {" 8", 8}, {"x1", 0}, {"2147483647", 2147483647},
    };
    for (const IntCase& c : ints) {
        CXTPGridRecordItemInt item(3);
        item.OnEditChanged(QString::fromUtf8(c.text));
        EXPECT_EQ(item.m_nValue, c.value) << c.text;
    }
}

}  // namespace
