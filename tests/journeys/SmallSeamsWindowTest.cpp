// Small seams of the main window: every entry of the font colour popup says
// what it does and does it in "Editar Dados"; "Outliers" has an icon of its
// own.

#include "JourneyFixture.h"

#include "app/CMainFrame.h"
#include "dataedit/CDadosEditView.h"
#include "kit/datagrid/CBasicGridCtrl.h"
#include "kit/datagrid/DataTableModel.h"
#include "kit/ribbon/RibbonGallery.h"
#include "kit/ribbon/RibbonGalleryItem.h"
#include "kit/ribbon/RibbonGalleryItems.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace {

class SmallSeams : public JourneyFixture
{
protected:
    void ClickCell(CDadosEditView& view, int row, int column)
    {
        CBasicGridCtrl& grid = *view.m_pGrid;
        const QModelIndex index = grid.Modelo().index(row, column);
        grid.scrollTo(index);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
        Drain();
        ASSERT_EQ(grid.currentIndex(), index);
    }
};

// Of old the popup held a check mark and a blank box beside the colours,
// without a caption; the one that worked only did so in the report editor.
TEST_F(SmallSeams, TheFontColourPopupsEntriesHaveCaptionsAndWorkInTheDataWindow)
{
    const QString model = WriteStacklossModel();
    Script().ExpectOpenFile(model);
    ASSERT_TRUE(Click(QStringLiteral("Abrir...")));
    ASSERT_TRUE(Click(QStringLiteral("Editar Dados")));
    auto* view = SampleGrid();
    ASSERT_TRUE(view);
    const int first = view->m_pGrid->m_nPrimeiraColuna;
    ClickCell(*view, 0, first);

    auto* button = MainWindow().findChild<QToolButton*>(QStringLiteral("cmd%1").arg(ID_COR_FONTE));
    ASSERT_TRUE(button && button->menu());
    QMenu& popup = *button->menu();
    for (QAction* entry : popup.actions())
        if (!qobject_cast<QWidgetAction*>(entry) && !entry->isSeparator()) {
            EXPECT_FALSE(entry->text().isEmpty()) << entry->data().toInt();
        }

    // "Vermelho" of the gallery colours the cell's text...
    popup.popup(button->mapToGlobal(button->rect().bottomLeft()));
    Drain();
    auto* gallery = popup.findChild<RibbonGallery*>(QStringLiteral("gallery%1").arg(ID_GALERIA_COR_FONTE));
    ASSERT_TRUE(gallery);
    int red = -1;
    for (int i = 0; i < gallery->Items()->Count(); ++i)
        if (gallery->Items()->At(i)->Caption() == QStringLiteral("Vermelho"))
            red = i;
    ASSERT_GE(red, 0);
    QTest::mouseClick(gallery->viewport(), Qt::LeftButton, {}, gallery->ItemRect(red).center());
    Drain();
    const DataTableModel& cells = view->m_pGrid->Modelo();
    EXPECT_EQ(cells.CorTexto(0, first), QColor(Qt::red));

    // ...and the popup's first entry gives the next cell the same colour.
    ClickCell(*view, 1, first + 1);
    EXPECT_NE(cells.CorTexto(1, first + 1), QColor(Qt::red));
    m_shell->Router().UpdateAll();
    popup.popup(button->mapToGlobal(button->rect().bottomLeft()));
    Drain();
    QAction* last = nullptr;
    for (QAction* entry : popup.actions())
        if (entry->text() == QString::fromUtf8("Aplicar a última cor"))
            last = entry;
    ASSERT_TRUE(last);
    ASSERT_TRUE(last->isEnabled());
    QTest::mouseClick(&popup, Qt::LeftButton, {}, popup.actionGeometry(last).center());
    Drain();
    EXPECT_EQ(cells.CorTexto(1, first + 1), QColor(Qt::red));

    // Closed without keeping the colours.
    Script().ExpectMessage(QStringLiteral("Salvar alterações em"), UserPrompt::Answer::No);
    // The window's own close button.
    QMdiSubWindow* window = MainWindow().MdiArea()->activeSubWindow();
    ASSERT_TRUE(window && window->isAncestorOf(view));
    window->close();
    Drain();
}

TEST_F(SmallSeams, OutliersAndResiduosHaveTheirOwnIcons)
{
    auto image = [this](int id) {
        auto* control = MainWindow().findChild<QToolButton*>(QStringLiteral("cmd%1").arg(id));
        EXPECT_TRUE(control) << id;
        return control ? control->icon().pixmap(32, 32).toImage() : QImage();
    };
    const QImage outliers = image(ID_OUTLIERS);
    ASSERT_FALSE(outliers.isNull());
    EXPECT_NE(outliers, image(ID_RESIDUOS));
}

}  // namespace
