// The value box of "Editar Dados" follows the current cell when something
// other than a move changes it: a paste into the cell the user stands on.

#include "JourneyFixture.h"

#include "app/CMainFrame.h"
#include "dataedit/CDadosEditView.h"
#include "dataedit/CDadosFrame.h"
#include "kit/datagrid/CBasicGridCtrl.h"
#include "kit/datagrid/DataTableModel.h"
#include "core/model/NumberText.h"
#include "shell/CommandIds.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class DataEditValueBox : public JourneyFixture
{
protected:
    // The cell of row `row` (from 0) under the variable headed `title`,
    // clicked as the user clicks it.
    void ClickCell(int row, const QString& title)
    {
        CBasicGridCtrl& grid = *view->m_pGrid;
        const DataTableModel& cells = grid.Modelo();
        int column = -1;
        for (int c = 0; c < cells.ColunaCount(); ++c)
            if (cells.Coluna(c).titulo == title)
                column = c;
        ASSERT_GE(column, 0) << title.toStdString();
        const QModelIndex index = cells.index(row, column);
        grid.scrollTo(index);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
        Drain();
        ASSERT_EQ(grid.currentIndex(), index);
    }

    CDadosFrame* frame = nullptr;
    CDadosEditView* view = nullptr;
};

// A cell clicked selects it, so each paste asks before replacing it.
TEST_F(DataEditValueBox, APasteIntoTheCurrentCellShowsInTheValueBox)
{
    const QString model = WriteStacklossModel();
    Script().ExpectOpenFile(model);
    ASSERT_TRUE(Click(QStringLiteral("Abrir...")));
    ASSERT_TRUE(Click(QStringLiteral("Editar Dados")));
    frame = FindView<CDadosFrame>();
    view = SampleGrid();
    ASSERT_TRUE(frame && view);
    const QString replace = QStringLiteral("Deseja substituir o conteúdo das células?");
    // 55,5 and 61,25 with the user's decimal separator.
    const QString decimal = QString::fromStdWString(CurrentNumberFormat().decimal);
    const QString first = QStringLiteral("55") + decimal + QStringLiteral("5");
    const QString second = QStringLiteral("61") + decimal + QStringLiteral("25");

    // Ctrl+V on the first row's Air.Flow (80).
    ClickCell(0, QStringLiteral("Air.Flow"));
    ASSERT_EQ(frame->m_pEditValor->text(), QStringLiteral("80"));
    QGuiApplication::clipboard()->setText(first);
    Script().ExpectMessage(replace, UserPrompt::Answer::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    Drain();
    EXPECT_EQ(frame->m_pEditValor->text(), first);

    // The ribbon's "Colar" on the second row's Water.Temp (27).
    ClickCell(1, QStringLiteral("Water.Temp"));
    ASSERT_EQ(frame->m_pEditValor->text(), QStringLiteral("27"));
    QGuiApplication::clipboard()->setText(second);
    Script().ExpectMessage(replace, UserPrompt::Answer::Yes);
    ASSERT_TRUE(Click(ID_EDIT_PASTE));
    EXPECT_EQ(frame->m_pEditValor->text(), second);

    // Closed without keeping the pastes.
    Script().ExpectMessage(QStringLiteral("Salvar alterações em"), UserPrompt::Answer::No);
    // The window's own close button.
    QMdiSubWindow* window = MainWindow().MdiArea()->activeSubWindow();
    ASSERT_TRUE(window && window->isAncestorOf(view));
    window->close();
    Drain();
}

}  // namespace
