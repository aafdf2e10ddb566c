/*
 * Drives the spreadsheet frame's property pane and checks what it shows on opening, after a cell
 * selection and after a change of area. The document tests share one path: Survey builds a
 * workbook, Write stores it under a file name, CXLSDoc::Open loads it, and the test reaches the
 * pane's items through the document's frame, which it closes at the end. After SetValue a test
 * emits ValueChanged itself, and the checks on dependent items come after that. The date item test
 * needs no document and commits typed texts straight to one item.
 */
#include "SpreadsheetFixture.h"

#include "kit/PropertyEditor.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridDateItem.h"
#include "kit/PropertyGridItem.h"
#include "spreadsheet/CXLSDoc.h"
#include "spreadsheet/CXLSFrame.h"
#include "spreadsheet/CXLSGridCtrl.h"
#include "spreadsheet/CXLSGridView.h"
#include "spreadsheet/CXLSTabView.h"
#include "spreadsheet/SheetGridModel.h"

#include <QItemSelectionModel>
#include <QSpinBox>

namespace {

using PaneTest = SpreadsheetTest;

// Used cells B3:D10 on one worksheet.
sheetio::Workbook Survey()
{
    sheetio::Workbook book;
    sheetio::Sheet& s = book.addSheet("Pesquisa");
    // Both counters are 1-based, so c = 2 is column B. Each value encodes its place, B3 holding 32
    // and D10 holding 104, so no two cells are equal.
    for (std::uint32_t r = 3; r <= 10; ++r)
        for (std::uint32_t c = 2; c <= 4; ++c)
            s.setReal(r, c, r * 10.0 + c);
    return book;
}

// Flattens the constraints into text and code pairs in their stored order, so that one comparison
// covers texts, codes, order and count.
std::vector<std::pair<QString, qint64>> Choices(const PropertyGridItem* item)
{
    std::vector<std::pair<QString, qint64>> out;
    for (const auto& c : item->Constraints())
        out.emplace_back(c.text, c.data);
    return out;
}

TEST_F(PaneTest, TheSelectedRangeFillsTheRangeItemsAndTheirLimits)
{
    CXLSDoc* doc = CXLSDoc::Open(Write(Survey(), QStringLiteral("b3d10.xlsx")), nullptr);
    ASSERT_NE(doc, nullptr);
    CXLSFrame& frame = *doc->m_pFrame;
    EXPECT_EQ(Value(frame, CXLSFrame::kPrimeiraLinha), QStringLiteral("Sim"));
    EXPECT_EQ(frame.Item(CXLSFrame::kPrimeiraLinha)->GetDescription(),
              QStringLiteral("Indica se a primeira linha contém o nome das variáveis."));
    // The totals count from A1 and not from the first used cell: data in B3:D10 gives 4 columns,
    // not 3, and 10 rows, not 8.
    EXPECT_EQ(Value(frame, CXLSFrame::kColunas), QStringLiteral("4"));
    EXPECT_EQ(Value(frame, CXLSFrame::kLinhas), QStringLiteral("10"));

    CXLSGridCtrl& grid = *frame.TabView()->GridView(0)->Grid();
    SheetGridModel& model = *grid.GridModel();
    // Model indexes are 0-based while the pane's numbers are 1-based; this first block is A1:B2.
    grid.selectionModel()->select(QItemSelection(model.index(0, 0), model.index(1, 1)),
                                  QItemSelectionModel::ClearAndSelect);
    // Select adds B3:D10 to the block above. The pane must then show this later range alone, as
    // bounds around both would begin at column 1 and row 1.
    grid.selectionModel()->select(QItemSelection(model.index(2, 1), model.index(9, 3)), QItemSelectionModel::Select);

    EXPECT_EQ(Value(frame, CXLSFrame::kColunaInicial), QStringLiteral("2"));
    EXPECT_EQ(Value(frame, CXLSFrame::kColunaFinal), QStringLiteral("4"));
    EXPECT_EQ(Value(frame, CXLSFrame::kLinhaInicial), QStringLiteral("3"));
    EXPECT_EQ(Value(frame, CXLSFrame::kLinhaFinal), QStringLiteral("10"));
    EXPECT_EQ(grid.m_Planilha.m_nColunaInicial, 2);
    EXPECT_EQ(grid.m_Planilha.m_nLinhaFinal, 10);
    struct Limits {
        CXLSFrame::ItemId id;
        int min, max;
    };
    // The upper limits equal the sheet's totals, 4 and 10. The lower ones differ: the last column
    // stops at the selected first column, 2, while the last row may go down to 1 although the
    // selection begins at row 3.
    for (const Limits l : {Limits{CXLSFrame::kColunaInicial, 1, 4}, Limits{CXLSFrame::kColunaFinal, 2, 4},
                           Limits{CXLSFrame::kLinhaInicial, 1, 10}, Limits{CXLSFrame::kLinhaFinal, 1, 10}}) {
        EXPECT_TRUE(frame.Item(l.id)->HasSpinButton());
        EXPECT_EQ(frame.Item(l.id)->RangeMin(), l.min) << l.id;
        EXPECT_EQ(frame.Item(l.id)->RangeMax(), l.max) << l.id;
    }

    // The spin button itself stops at the limits.
    ASSERT_TRUE(frame.Grid()->EditItem(frame.Item(CXLSFrame::kColunaFinal)));
    QSpinBox* spin = frame.Grid()->ActiveEditor()->SpinBox();
    ASSERT_NE(spin, nullptr);
    // Five steps are more than the range 2 to 4 holds, so the value must stop at 2 on the way down
    // and at 4 on the way up.
    for (int i = 0; i < 5; ++i)
        spin->stepDown();
    EXPECT_EQ(spin->value(), 2);
    for (int i = 0; i < 5; ++i)
        spin->stepUp();
    EXPECT_EQ(spin->value(), 4);
    frame.close();
}

TEST_F(PaneTest, AreaAndTypologyChoicesCarryTheCataloguesCodes)
{
    CXLSDoc* doc = CXLSDoc::Open(Write(Survey(), QStringLiteral("areas.xlsx")), nullptr);
    ASSERT_NE(doc, nullptr);
    CXLSFrame& frame = *doc->m_pFrame;
    PropertyGridItem* area = frame.Item(CXLSFrame::kArea);
    PropertyGridItem* tipologia = frame.Item(CXLSFrame::kTipologia);
    using Choice = std::pair<QString, qint64>;
    // The codes are not positions in the list, so each one must travel with its text as the
    // choice's data.
    EXPECT_EQ(Choices(area), (std::vector<Choice>{{"Urbana", 3}, {"Industrial", 7}, {"Rural", 9}}));
    EXPECT_TRUE(area->GetListOnly());
    EXPECT_TRUE(tipologia->GetListOnly());
    // Before any change the first area is already selected, and the typologies offered are those
    // of that area.
    EXPECT_EQ(area->GetValue(), QStringLiteral("Urbana"));
    EXPECT_EQ(Choices(tipologia), (std::vector<Choice>{{"Casa", 1}}));
    EXPECT_EQ(tipologia->GetValue(), QStringLiteral("Casa"));

    area->SetValue(QStringLiteral("Industrial"));
    emit frame.Grid()->ValueChanged(area);
    // GetData now gives the code of the new text, and the typology list is replaced, with its
    // first entry selected in place of Casa.
    EXPECT_EQ(area->GetData(), 7);
    EXPECT_EQ(Choices(tipologia), (std::vector<Choice>{{"Apartamento", 2}, {QStringLiteral("Galpão"), 5}}));
    EXPECT_EQ(tipologia->GetValue(), QStringLiteral("Apartamento"));
    EXPECT_EQ(tipologia->GetData(), 2);

    area->SetValue(QStringLiteral("Rural"));
    emit frame.Grid()->ValueChanged(area);
    // An area without typologies must empty both the list and the value, or Apartamento would
    // remain from the area before.
    EXPECT_TRUE(tipologia->Constraints().empty());
    EXPECT_EQ(tipologia->GetValue(), QString());
    frame.close();
}

TEST_F(PaneTest, ThePaneHoldsItsThreeCategoriesInOrder)
{
    CXLSDoc* doc = CXLSDoc::Open(Write(Survey(), QStringLiteral("ordem.xlsx")), nullptr);
    ASSERT_NE(doc, nullptr);
    // Categories and their items come as one flat list from top to bottom, so an added, renamed or
    // moved row fails this comparison.
    const QStringList expected = {
        "Propriedades", "Autor do modelo", "Nome do modelo", "Data criação", "Área de concentração", "Tipologia",
        "Descrição do modelo", "Planilhas do Excel", "Total de planilhas", "Planilha selecionada",
        "Nome da planilha", "Número de colunas", "Número de linhas", "Seleção dos dados", "Primeira linha",
        "Coluna inicial", "Coluna final", "Linha inicial", "Linha final"};
    EXPECT_EQ(doc->m_pFrame->Grid()->ShownCaptions(), expected);

    auto* data = dynamic_cast<PropertyGridDateItem*>(doc->m_pFrame->Item(CXLSFrame::kData));
    ASSERT_NE(data, nullptr);
    // Time passes between opening the document and this check, so a difference of up to 60 seconds
    // in either direction is accepted.
    EXPECT_LE(std::abs(data->GetDateTime().secsTo(QDateTime::currentDateTime())), 60);
    doc->m_pFrame->close();
}

} // namespace

namespace {

TEST(PropertyGridDateItemTest, ReadsATypedDateAndKeepsItsValueOnBadText)
{
    PropertyGridDateItem item(QStringLiteral("Data criação"), QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9)));
    EXPECT_EQ(item.GetValue(), QStringLiteral("29/02/2024 13:05:09"));

    struct Case {
        QString typed;
        bool changed;
        QDateTime expected;
    };
    // The order of the cases matters, because one item goes through them all. The second leaves
    // 15/07/2023 at midnight, as no time was typed, and the two bad texts after it must leave
    // exactly that value.
    const Case cases[] = {
        {QStringLiteral("01/03/2025 08:00:00"), true, QDateTime(QDate(2025, 3, 1), QTime(8, 0))},
        {QStringLiteral("15/07/2023"), true, QDateTime(QDate(2023, 7, 15), QTime(0, 0))},
        {QStringLiteral("31/02/2023"), false, QDateTime(QDate(2023, 7, 15), QTime(0, 0))},
        {QStringLiteral("ontem"), false, QDateTime(QDate(2023, 7, 15), QTime(0, 0))},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh editor whose line edit already holds the text, in place of a user
        // typing it.
        PropertyEditor editor(nullptr);
        editor.AddLineEdit(c.typed);
        EXPECT_EQ(item.CommitEditor(editor), c.changed) << c.typed.toStdString();
        EXPECT_EQ(item.GetDateTime(), c.expected) << c.typed.toStdString();
        // After a refused text the item must show the date it kept, not what was typed.
        EXPECT_EQ(item.GetValue(), c.expected.toString(QString::fromLatin1(PropertyGridDateItem::kFormat)));
    }
}

} // namespace
