/*
 * Drives the edit and print commands of a spreadsheet grid by command id, through OnCommand and
 * OnUpdateCommand, and then looks at the model, the clipboard or the printed file. The tests share
 * a workbook of 3 rows and 2 columns, written to disk and opened as a document. The clipboard is
 * shared by the whole process, so a test that depends on it sets its contents first. Messages and
 * the preview dialog are answered by the scripted prompt of the base fixture.
 */
#include "SpreadsheetFixture.h"

#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "kit/CBCGPGridItemEx.h"
#include "kit/GridCellsMime.h"
#include "spreadsheet/CXLSDoc.h"
#include "spreadsheet/CXLSFrame.h"
#include "spreadsheet/CXLSGridCtrl.h"
#include "spreadsheet/CXLSGridView.h"
#include "spreadsheet/CXLSTabView.h"
#include "spreadsheet/SheetGridModel.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

class CommandsTest : public SpreadsheetTest
{
protected:
    CommandsTest()
    {
        // Workbook cells count from 1 and model indexes from 0, so the 1234.5 written at (2, 1) is
        // read at (1, 0) in the tests.
        sheetio::Workbook book;
        sheetio::Sheet& s = book.addSheet("Dados");
        s.setText(1, 1, "Área");
        s.setText(1, 2, "Bairro");
        s.setReal(2, 1, 1234.5);
        s.setText(2, 2, "Centro");
        s.setInt(3, 1, 7);
        s.setText(3, 2, "Norte");
        m_doc = CXLSDoc::Open(Write(book, QStringLiteral("dados.xlsx")), nullptr);
        EXPECT_NE(m_doc, nullptr);
        m_view = m_doc->m_pFrame->TabView()->GridView(0);
        m_grid = m_view->Grid();
        m_model = m_grid->GridModel();
    }
    ~CommandsTest() override { m_doc->m_pFrame->close(); }

    void Select(int top, int left, int bottom, int right, bool add = false)
    {
        // Without add the old selection is dropped; with it, the new rectangle joins the old one,
        // which is how a test gets several ranges.
        m_grid->selectionModel()->select(QItemSelection(m_model->index(top, left), m_model->index(bottom, right)),
                                         add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
    }
    bool Enabled(quint16 id)
    {
        CmdUi ui(id);
        EXPECT_TRUE(m_view->OnUpdateCommand(id, ui));
        return ui.IsEnabled();
    }

    CXLSDoc* m_doc = nullptr;
    CXLSGridView* m_view = nullptr;
    CXLSGridCtrl* m_grid = nullptr;
    SheetGridModel* m_model = nullptr;
};

TEST_F(CommandsTest, CopyGivesTabSeparatedDisplayTexts)
{
    Select(0, 0, 1, 1);
    m_view->OnCommand(ID_EDIT_COPY);
    // The number is copied as shown, with "." for thousands, "," for decimals and six decimal
    // places; tabs part the columns and line feeds the rows.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Área\tBairro\n1.234,500000\tCentro"));

    // The program's own grids get the typed cells back.
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    CBCGPGridItemEx a, b, c, d;
    ASSERT_TRUE(GridCellsMime::Decode(*mime, {{&a, &b}, {&c, &d}}));
    EXPECT_EQ(c.GetValue(), CBCGPGridItemEx::Value(1234.5));
    EXPECT_EQ(b.GetValue(), CBCGPGridItemEx::Value(QStringLiteral("Bairro")));
}

TEST_F(CommandsTest, CopyAndCutRefuseSeveralRangesAndPasteDoesNot)
{
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    // Cells (0, 0) and (2, 1) do not touch, so they stay two ranges. Both commands have to show
    // the message and leave "antes" on the clipboard.
    Select(0, 0, 0, 0);
    Select(2, 1, 2, 1, true);
    m_prompt->ExpectMessage(QString::fromLatin1(CXLSGridView::kMultipleSelection), UserPrompt::Answer::Ok);
    m_view->OnCommand(ID_EDIT_COPY);
    m_prompt->ExpectMessage(QString::fromLatin1(CXLSGridView::kMultipleSelection), UserPrompt::Answer::Ok);
    m_view->OnCommand(ID_EDIT_CUT);
    EXPECT_EQ(m_prompt->Records().size(), 2u);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));

    // Paste goes by the current cell, not the selection: (2, 1) is current and receives "antes",
    // although (0, 0) is selected as well.
    m_grid->setCurrentIndex(m_model->index(2, 1));
    m_grid->selectionModel()->select(QItemSelection(m_model->index(0, 0), m_model->index(0, 0)),
                                     QItemSelectionModel::Select);
    m_view->OnCommand(ID_EDIT_PASTE);
    EXPECT_EQ(m_model->Value(2, 1), CellValue(std::wstring(L"antes")));
    EXPECT_EQ(m_prompt->Records().size(), 2u);
}

TEST_F(CommandsTest, PasteReadsNumbersIntoNumberCellsAndStopsAtTheGridsEdge)
{
    // The paste starts at (1, 0). Its third column ("extra") and third row ("fora") fall outside
    // the 3 by 2 grid and are dropped. "2.500,25" becomes the real 2500.25, and "8" lands in an
    // integer cell as an integer.
    QApplication::clipboard()->setText(QStringLiteral("2.500,25\tSul\textra\n8\tLeste\nfora\tfora\n"));
    m_grid->setCurrentIndex(m_model->index(1, 0));
    m_view->OnCommand(ID_EDIT_PASTE);
    EXPECT_EQ(m_model->Value(1, 0), CellValue(2500.25));
    EXPECT_EQ(m_model->Value(1, 1), CellValue(std::wstring(L"Sul")));
    EXPECT_EQ(m_model->Value(2, 0), CellValue(std::int32_t{8}));
    EXPECT_EQ(m_model->Value(2, 1), CellValue(std::wstring(L"Leste")));
    EXPECT_EQ(m_model->rowCount(), 3);
    EXPECT_EQ(m_model->columnCount(), 2);
}

TEST_F(CommandsTest, ClearEmptiesTheSelectionAndSelectAllTakesEveryCell)
{
    Select(1, 0, 2, 0);
    m_view->OnCommand(ID_EDIT_CLEAR);
    EXPECT_EQ(m_model->Value(1, 0), CellValue{});
    EXPECT_EQ(m_model->Value(2, 0), CellValue{});
    EXPECT_EQ(m_model->Value(1, 1), CellValue(std::wstring(L"Centro")));

    m_view->OnCommand(ID_EDIT_SELECT_ALL);
    // Three rows by two columns make 6 cells. The m_Planilha fields hold the last row and column
    // counted from 1, hence 3 and 2 where the model's last index is (2, 1).
    EXPECT_EQ(m_grid->selectionModel()->selectedIndexes().size(), 6);
    EXPECT_EQ(m_grid->m_Planilha.m_nLinhaFinal, 3);
    EXPECT_EQ(m_grid->m_Planilha.m_nColunaFinal, 2);
}

TEST_F(CommandsTest, UpdateHandlersFollowSelectionAndClipboard)
{
    m_grid->clearSelection();
    EXPECT_FALSE(Enabled(ID_EDIT_COPY));
    EXPECT_FALSE(Enabled(ID_EDIT_CUT));
    EXPECT_FALSE(Enabled(ID_EDIT_CLEAR));
    Select(0, 0, 0, 0);
    EXPECT_TRUE(Enabled(ID_EDIT_COPY));
    EXPECT_TRUE(Enabled(ID_EDIT_CLEAR));
    QApplication::clipboard()->clear();
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE));
    QApplication::clipboard()->setText(QStringLiteral("x"));
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
}

TEST_F(CommandsTest, PrintingTheActiveGridGivesAPdf)
{
    const QString pdf = m_env.Path() + QStringLiteral("/grade.pdf");
    // The output is set on the view's own printer before the command, so direct printing goes to
    // this file.
    m_view->Printer().setOutputFormat(QPrinter::PdfFormat);
    m_view->Printer().setOutputFileName(pdf);
    m_view->OnCommand(ID_FILE_PRINT_DIRECT);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_GT(bytes.size(), 500);

    // The preview is a modal dialog: it goes through the prompt.
    m_prompt->ExpectDialog([](QDialog& dialog) {
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(&dialog), nullptr);
        return int(QDialog::Rejected);
    });
    m_view->OnCommand(ID_FILE_PRINT_PREVIEW);
}

} // namespace
