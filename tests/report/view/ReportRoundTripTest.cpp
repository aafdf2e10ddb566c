// What a report carries survives writing and reading again, and shows: two
// adjacent lists of one style stay two lists, and a boxed paragraph is drawn
// inside its box.
#include "report/rtfdoc/Reader.h"
#include "report/rtfdoc/Writer.h"
#include "report/view/ParagraphBoxes.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

#include <set>

namespace {

// Blocks of one list share its pointer, so the set's size is the number of separate lists, however
// many items each has.
std::set<QTextList*> Lists(const QTextDocument& document)
{
    std::set<QTextList*> lists;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        if (b.textList())
            lists.insert(b.textList());
    return lists;
}

TEST(ReportRoundTrip, TwoAdjacentListsOfOneStayApart)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Premissas"));
    // On the second pass insertBlock() carries on the first list's format, and createList() then
    // moves the new block into a list of its own. No plain paragraph separates the two.
    for (int list = 0; list < 2; ++list) {
        cursor.insertBlock();
        QTextList* made = cursor.createList(QTextListFormat::ListDecimal);
        cursor.insertText(QStringLiteral("primeiro item"));
        cursor.insertBlock();
        made->add(cursor.block());
        cursor.insertText(QStringLiteral("segundo item"));
    }
    ASSERT_EQ(Lists(document).size(), 2u);

    const QByteArray written = rtf::Writer::Write(document, rtf::PageSetup{});
    QTextDocument again;
    rtf::Reader::Replace(again, written);
    const std::set<QTextList*> lists = Lists(again);
    ASSERT_EQ(lists.size(), 2u);
    for (QTextList* list : lists) {
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->format().style(), QTextListFormat::ListDecimal);
        // item(1) is the second item. Were the lists merged on reading, there would be one list of
        // four items, and the second pair would be numbered 3 and 4.
        EXPECT_EQ(list->itemText(list->item(1)), QStringLiteral("2."));
    }
    // Writing what was read must give the same bytes, so repeated saves do not drift.
    EXPECT_EQ(rtf::Writer::Write(again, rtf::PageSetup{}), written);
}

// A 30-twip box is 2 pixels at 96 dpi, drawn just outside the paragraph.
TEST(ReportRoundTrip, ABoxedParagraphIsDrawnInsideItsBox)
{
    QTextDocument document;
    // The second \pard resets the paragraph's properties, so the box belongs to the first
    // paragraph only.
    rtf::Reader::Replace(document, QByteArray("{\\rtf1\\ansi\\pard\\box\\brdrs\\brdrw30 Y = 12,5 + 3,2 x\\par"
                                              "\\pard Fora da caixa\\par}"));
    document.setTextWidth(400);
    QImage image(500, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Leaves a 20-pixel edge, so that a rule drawn outside the text still falls on the image;
        // 480 by 180 below is what remains of 500 by 200.
        painter.translate(20, 20);
        document.drawContents(&painter);
        DrawParagraphBoxes(painter, document, QRectF(0, 0, 480, 180));
    }
    const QRectF boxed = document.documentLayout()->blockBoundingRect(document.begin());
    const QRectF plain = document.documentLayout()->blockBoundingRect(document.begin().next());
    // Takes document coordinates and adds the 20-pixel shift back: x = -1 reads pixel 19. Black
    // has a grey value of 0 and white 255, so under 64 means a drawn rule.
    const auto dark = [&](double x, double y) {
        return qGray(image.pixel(static_cast<int>(x) + 20, static_cast<int>(y) + 20)) < 64;
    };
    EXPECT_TRUE(dark(boxed.left() - 1, boxed.center().y()));
    EXPECT_TRUE(dark(boxed.right() + 0.5, boxed.center().y()));
    EXPECT_TRUE(dark(boxed.center().x(), boxed.top() - 1));
    // Five pixels out is beyond the 2-pixel rule, so this must still be background.
    EXPECT_FALSE(dark(boxed.left() - 5, boxed.center().y()));
    EXPECT_FALSE(dark(plain.left() - 1, plain.center().y()));
}

} // namespace
