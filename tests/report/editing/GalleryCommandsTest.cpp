// The table and colour galleries and the font combos of the editing tab, over
// item sets filled as the main window fills them.

#include "EditingFixture.h"

#include "kit/ribbon/RibbonColorButton.h"
#include "kit/ribbon/RibbonComboGallery.h"
#include "kit/ribbon/RibbonGallery.h"
#include "kit/ribbon/RibbonGalleryItem.h"
#include "kit/ribbon/RibbonGalleryItems.h"
#include "kit/ribbon/RibbonRegistry.h"
#include "report/galleries/CGalleryItemTable.h"
#include "report/galleries/GalleryColors.h"
#include "report/galleries/GalleryFill.h"
#include "shell/CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

using namespace reporteditingtest;

namespace {

// Labels are passed over because a heading is no choice, even if its caption matches. The first
// match wins, and -1 means there is none.
int IndexOfCaption(const RibbonGalleryItems& items, const QString& caption)
{
    for (int i = 0; i < items.Count(); ++i)
        if (!items.At(i)->IsLabel() && items.At(i)->Caption() == caption)
            return i;
    return -1;
}

class GalleryCommandsTest : public EditingTest
{
protected:
    // The table gallery of the ribbon: 190 px wide, 19 px cells.
    std::unique_ptr<RibbonGallery> TableGallery(RibbonGalleryItems& items)
    {
        auto gallery = std::make_unique<RibbonGallery>(&items, m_router.Action(ID_TABELA_INSERIR));
        // A scroll bar would take its width from the viewport, and the cells per row are worked
        // out from the full 190 px.
        gallery->SetShowScrollBar(false);
        gallery->SetPreferredSize(QSize(190, 200));
        gallery->show();
        return gallery;
    }
};

} // namespace

TEST_F(GalleryCommandsTest, TableGalleryInsertsTheChosenSize)
{
    RibbonGalleryItems withLabel(ID_TABELA_INSERIR);
    withLabel.SetItemSize(QSize(19, 19));
    withLabel.SetClipItems(false);
    FillTableGallery(withLabel);
    RibbonGalleryItems cellsOnly(ID_TABELA_INSERIR);
    cellsOnly.SetItemSize(QSize(19, 19));
    // Eighty cells with no label in front, so an index here is not shifted by one as it is in the
    // filled gallery. The case using this set expects 3 x 2 for item 5, not the first-row size
    // that ten cells a row would give.
    for (int i = 0; i < 80; ++i)
        cellsOnly.Add(std::make_unique<CGalleryItemTable>(i));

    struct Case
    {
        const char* name;
        RibbonGalleryItems* items;
        int index;          // -1: the command is posted, not chosen
        bool deselect;      // the choice leaves nothing selected
        int rows;           // 0: no table
        int columns;
    };
    // 190 / 19 = 10 cells a row; item 13 is cell 12 after the label:
    // row 12 div 10 + 1 = 2, column 12 mod 10 + 1 = 3.
    const Case cases[] = {
        {"item 13", &withLabel, 13, false, 2, 3},
        {"item 1, the first cell", &withLabel, 1, false, 1, 1},
        {"nothing selected", &withLabel, 13, true, 1, 1},
        {"no label item", &cellsOnly, 5, false, 3, 2},
        {"not from the gallery", &withLabel, -1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the report removes the previous case's table, so the tables counted below come
        // from this case alone.
        SetText(QString());
        m_router.UpdateAll();  // as the idle update would, out of the last case's table
        auto gallery = TableGallery(*c.items);
        // The expected rows and columns hold only at ten cells a row, so another width must stop
        // the test here rather than show up as a wrong table size.
        ASSERT_EQ(gallery->viewport()->width(), 190);
        // The handler clears the selection while the choice is being carried out, and the command
        // then falls back to a 1 x 1 table. With the gallery as context object the connection ends
        // with it, so the raw pointer cannot outlive its target.
        if (c.deselect)
            QObject::connect(gallery.get(), &RibbonGallery::ItemExecuted, gallery.get(),
                             [g = gallery.get()] { g->SetSelectedIndex(-1); });
        if (c.index >= 0)
            ASSERT_TRUE(gallery->ExecuteIndex(c.index));
        else
            EXPECT_TRUE(m_router.Execute(ID_TABELA_INSERIR));
        const auto tables = Tables();
        // Leaves before the checks below, which index the first table.
        if (c.rows == 0) {
            EXPECT_TRUE(tables.empty());
            continue;
        }
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(tables[0]->rows(), c.rows);
        EXPECT_EQ(tables[0]->columns(), c.columns);
        // The caret waits in the first cell, where the table gallery is off.
        EXPECT_EQ(m_view->textCursor().currentTable(), tables[0]);
        EXPECT_FALSE(Updated(ID_TABELA_INSERIR)->isEnabled());
    }
}

TEST_F(GalleryCommandsTest, ColourGalleriesAndTheirSplitButtons)
{
    RibbonGalleryItems textColours(ID_GALERIA_COR_FONTE);
    textColours.SetItemSize(QSize(17, 17));
    FillFontColorGallery(textColours, 0);
    RibbonGalleryItems highlights(ID_GALERIA_COR_FUNDO);
    highlights.SetItemSize(QSize(30, 30));
    FillHighlightColorGallery(highlights);
    // As the main window leaves them for the views.
    RibbonRegistry::RegisterItems(ID_GALERIA_COR_FONTE, &textColours);
    RibbonRegistry::RegisterItems(ID_GALERIA_COR_FUNDO, &highlights);
    // The galleries come after their item sets because locals are destroyed in reverse order, so
    // each set outlives the gallery that points at it.
    RibbonGallery textGallery(&textColours, m_router.Action(ID_GALERIA_COR_FONTE));
    RibbonGallery backGallery(&highlights, m_router.Action(ID_GALERIA_COR_FUNDO));
    // Both buttons start black, a colour that no later check expects, so a match shows that the
    // button really followed the command.
    RibbonColorButton textButton(Qt::black);
    textButton.setDefaultAction(m_router.Action(ID_COR_FONTE));
    RibbonColorButton backButton(Qt::black);
    backButton.setDefaultAction(m_router.Action(ID_COR_FUNDO));

    const ColorRef blue = Rgb(0, 112, 192);  // "Blue" of the standard colours
    SetText(QStringLiteral("abc def"));
    Select(0, 3);
    // An item's id is its colour value, so the item is found by colour and not by its place in the
    // gallery.
    ASSERT_TRUE(textGallery.ExecuteIndex(textColours.IndexOfId(static_cast<int>(blue))));
    EXPECT_EQ(m_view->m_crTextColor, blue);
    EXPECT_EQ(FormatAt(1).foreground().color(), QColor(0, 112, 192));
    // Character 5 is the "e" of "def", outside the selection 0 to 3. The property is tested rather
    // than the colour, since an unset brush still returns a default one.
    EXPECT_FALSE(FormatAt(5).hasProperty(QTextFormat::ForegroundBrush));

    Select(4, 7);
    // The button's own command gives the new selection the colour remembered from the gallery,
    // with no item chosen this time.
    EXPECT_TRUE(m_router.Execute(ID_COR_FONTE));
    EXPECT_EQ(FormatAt(5).foreground().color(), QColor(0, 112, 192));
    // The checked item and the button's colour are brought up to date by the refresh, so it must
    // come before they are read.
    m_router.UpdateAll();
    EXPECT_EQ(textColours.CheckedId(), std::optional<int>(static_cast<int>(blue)));
    EXPECT_EQ(textButton.Color(), QColor(0, 112, 192));
    EXPECT_TRUE(m_router.Action(ID_GALERIA_COR_FONTE)->isEnabled());

    const ColorRef yellow = Rgb(255, 255, 0);
    Select(0, 3);
    ASSERT_TRUE(backGallery.ExecuteIndex(highlights.IndexOfId(static_cast<int>(yellow))));
    EXPECT_EQ(m_view->m_crBackColor, yellow);
    EXPECT_EQ(FormatAt(1).background().color(), QColor(255, 255, 0));
    m_router.UpdateAll();
    EXPECT_EQ(highlights.CheckedId(), std::optional<int>(static_cast<int>(yellow)));
    EXPECT_EQ(backButton.Color(), QColor(255, 255, 0));

    // No highlight: the button shows white and the command takes it away.
    m_view->m_crBackColor = kNoBackColor;
    // "abc" is still selected from the highlight step, so the command works on the text that
    // carries the yellow background.
    EXPECT_TRUE(m_router.Execute(ID_COR_FUNDO));
    EXPECT_FALSE(FormatAt(1).hasProperty(QTextFormat::BackgroundBrush));
    // Taking the background away must leave the other character properties, here the blue text, as
    // they were.
    EXPECT_EQ(FormatAt(1).foreground().color(), QColor(0, 112, 192));
    m_router.UpdateAll();
    EXPECT_EQ(backButton.Color(), QColor(Qt::white));
    EXPECT_EQ(highlights.CheckedId(), std::nullopt);

    // Sent without a gallery choosing (a shortcut, a posted request): nothing.
    m_view->m_crBackColor = yellow;
    // "def" has had no highlight so far, so a yellow wrongly applied by the posted command would
    // be visible on it.
    Select(4, 7);
    m_router.Post(ID_GALERIA_COR_FUNDO);
    m_router.Post(ID_GALERIA_COR_FONTE);
    // Posted commands wait for the event loop. Without these turns the checks below would pass
    // simply because nothing had run yet.
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(m_view->m_crBackColor, yellow);
    EXPECT_EQ(m_view->m_crTextColor, blue);
    EXPECT_FALSE(FormatAt(5).hasProperty(QTextFormat::BackgroundBrush));
}

TEST_F(GalleryCommandsTest, FontCombosApplyAndFollowTheCaret)
{
    RibbonGalleryItems faces(ID_GALERIA_FONTE_NOME);
    faces.SetItemSize(QSize(0, 26));
    // A fixed list of faces keeps the items the same whatever fonts the machine has.
    FillFontFaceGallery(faces, QStringList{QStringLiteral("Arial"), QStringLiteral("Calibri"),
                                           QStringLiteral("DejaVu Sans")});
    RibbonGalleryItems sizes(ID_GALERIA_FONTE_TAMANHO);
    sizes.SetItemSize(QSize(0, 17));
    FillFontSizeGallery(sizes);
    QWidget bar;
    // Both combos are children of the bar, which deletes them. The bar is declared after the item
    // sets, so they are still alive when it goes.
    auto* face = new RibbonComboGallery(m_router.Action(ID_FONTE_NOME), &faces, QSize(290, 508), &bar);
    auto* size = new RibbonComboGallery(m_router.Action(ID_FONTE_TAMANHO), &sizes, QSize(42, 272), &bar);
    // Without a layout both boxes would sit at the bar's origin, one over the other.
    size->move(0, 40);
    bar.show();

    SetText(QStringLiteral("abc def"));
    Select(0, 3);
    ASSERT_TRUE(face->Gallery()->ExecuteIndex(IndexOfCaption(faces, QStringLiteral("Arial"))));
    EXPECT_EQ(FormatAt(1).fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    ASSERT_TRUE(size->Gallery()->ExecuteIndex(IndexOfCaption(sizes, QStringLiteral("14"))));
    EXPECT_EQ(FormatAt(1).fontPointSize(), 14.0);
    EXPECT_FALSE(FormatAt(5).hasProperty(QTextFormat::FontPointSize));

    // The caret in 12 pt Calibri text.
    Select(4, 7);
    QTextCharFormat calibri;
    calibri.setFontFamilies(QStringList{QStringLiteral("Calibri")});
    calibri.setFontPointSize(12);
    // The format is merged straight into the text and not chosen in the combos, so what they show
    // next can only come from the caret.
    m_view->MergeCharFormat(calibri);
    // An empty selection at 5 leaves the caret just after the "d", inside the Calibri text.
    Select(5, 5);
    m_router.UpdateAll();
    EXPECT_EQ(face->currentText(), QStringLiteral("Calibri"));
    EXPECT_EQ(size->currentText(), QStringLiteral("12"));
    EXPECT_TRUE(m_router.Action(ID_FONTE_NOME)->isEnabled());
    EXPECT_TRUE(m_router.Action(ID_FONTE_TAMANHO)->isEnabled());

    // While the face box has the focus, the caret moving does not change it.
    QApplication::setActiveWindow(&bar);
    face->setFocus();
    // Without real focus the next checks would test the ordinary case, so the test stops here if
    // the box did not get it.
    ASSERT_TRUE(face->hasFocus());
    // The caret moves into the Arial 14 text. The focused face box keeps "Calibri", while the size
    // box, which has no focus, follows from 12 to 14.
    Select(1, 1);
    m_router.UpdateAll();
    EXPECT_EQ(face->currentText(), QStringLiteral("Calibri"));
    EXPECT_EQ(size->currentText(), QStringLiteral("14"));

    // Without a gallery choosing, the combos' commands change nothing.
    Select(0, 3);
    // The face box still reads "Calibri" while the selected text is Arial, so a command that took
    // its value from the box's text would be caught by the face check below.
    EXPECT_TRUE(m_router.Execute(ID_FONTE_NOME));
    EXPECT_TRUE(m_router.Execute(ID_FONTE_TAMANHO));
    EXPECT_EQ(FormatAt(1).fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(FormatAt(1).fontPointSize(), 14.0);
}
