/*
 * Checks the analysis of variance dialog against a model whose sums of squares, degrees of freedom
 * and F value are known. AnovaFixture prepares the document and a fixed number format, and List()
 * and Column() read the dialog's table back as text. One test goes through the document's command
 * and the scripted prompt, while the others build the dialog directly to try sorting, presentation
 * options and colours. Each test makes its own fixture, which puts the previous number format back
 * when it ends.
 */
#include "shell/CommandIds.h"
#include "document/CAmeldoDoc.h"
#include "document/CAnaliseVarianciaDlg.h"
#include "core/model/NumberText.h"

#include "core/model/RecordFields.h"
#include "support/document/DocumentTestHarness.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// SQT 250.4, SQR 40.25, stored F 18.3, k = 3, n = 10 (worked out in the
// table function's own tests): Explicada 210 / 2 / 105,0750 / 18,30,
// Não Explicada 40,250000 / 7 / 5,7500, Total 250 / 9.
struct AnovaFixture {
    DocumentTestHarness h;
    // Member initialisers run before the constructor body, so this keeps the format that was in
    // force before the fixture sets its own.
    NumberFormat saved = CurrentNumberFormat();

    AnovaFixture()
    {
        // Expected texts such as "40,250000" depend on the separators, so they are fixed here
        // instead of being taken from the machine.
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        SetNumberFormat(format);
        dadoModelo& m = h.doc->m_Modelo;
        FillCalculatedModel(m, 2);
        // The considered variables drop to three, so variable 3 is disabled to match, and the
        // matrices below are resized to three rows with a column for each of the two equations.
        m.m_RL.NvConsid = 3;
        m.m_Variaveis.Habilitada[3] = 0;
        m.m_RL.EQ.setConstant(3, 2, 1);
        m.m_RL.grau.setZero(3, 2);
        m.m_RL.b.setZero(3, 2);
        m.m_RL.DW.setZero(3, 2);
        // The index counts from zero, so the second value of each pair is the one to be shown. The
        // first values, 1, 2 and 3, would give quite different texts if the wrong equation were
        // read.
        m.m_RL.NeSelec = 1;
        m.m_RL.SQRes << 1.0, 40.25;
        m.m_RL.SQTot << 2.0, 250.4;
        m.m_RL.FCalc << 3.0, 18.3;
    }
    ~AnovaFixture() { SetNumberFormat(saved); }
};

QTableWidget* List(QDialog& d)
{
    return d.findChild<QTableWidget*>(QStringLiteral("lista"));
}

QStringList Column(QTableWidget* list, int column)
{
    QStringList texts;
    for (int r = 0; r < list->rowCount(); ++r)
        texts << list->item(r, column)->text();
    return texts;
}

TEST(AnaliseVariancia, CommandShowsTheSelectedEquation)
{
    AnovaFixture f;
    // A copy taken before the command, for the check that showing the table changes nothing in the
    // model.
    dadoModelo before(f.h.doc->m_Modelo);
    f.h.prompt->ExpectDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Análise da Variância"));
        QTableWidget* list = List(d);
        EXPECT_TRUE(list != nullptr);
        // An ASSERT cannot be used in a lambda that returns a value, so a missing table ends the
        // script with Rejected.
        if (list == nullptr)
            return static_cast<int>(QDialog::Rejected);
        const QStringList titles = {QString::fromUtf8("Fonte Variação"), "Soma Quadrados",
                                    "Graus Liberdade", QString::fromUtf8("Quadrado Médio"),
                                    "F Calculado"};
        const int widths[] = {90, 100, 45, 80, 80};
        EXPECT_EQ(list->columnCount(), 5);
        EXPECT_EQ(list->rowCount(), 3);
        const QFontMetrics headings(list->horizontalHeader()->font());
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(list->horizontalHeaderItem(c)->text(), titles[c]);
            // The given width, or wider where the heading would be cut.
            EXPECT_GE(list->columnWidth(c), widths[c]);
            // The heading uses the header's own font and must be strictly narrower than its
            // column.
            EXPECT_LT(headings.horizontalAdvance(titles[c]), list->columnWidth(c)) << c;
        }
        EXPECT_EQ(Column(list, 0), (QStringList{"Explicada", QString::fromUtf8("Não Explicada"), "Total"}));
        // 250.4 - 40.25 = 210.15 is shown as 210, and the total 250.4 as 250, while the residual
        // sum keeps six decimals.
        EXPECT_EQ(Column(list, 1), (QStringList{"210", "40,250000", "250"}));
        EXPECT_EQ(Column(list, 2), (QStringList{"2", "7", "9"}));
        // The mean squares come from the unrounded sums: 210.15 / 2 = 105.075 and 40.25 / 7 =
        // 5.75.
        EXPECT_EQ(Column(list, 3), (QStringList{"105,0750", "5,7500", ""}));
        // This is the stored F. Dividing the mean squares, 105.075 / 5.75, would give 18,27
        // instead.
        EXPECT_EQ(Column(list, 4), (QStringList{"18,30", "", ""}));
        return static_cast<int>(QDialog::Accepted);
    });
    f.h.doc->OnCommand(ID_ANALISE_VARIANCIA);
    EXPECT_TRUE(recordfields::RecordsEqual(before, f.h.doc->m_Modelo));
    EXPECT_TRUE(f.h.log.empty());
    EXPECT_FALSE(f.h.doc->IsModified());
}

TEST(AnaliseVariancia, HeaderSortsAsText)
{
    AnovaFixture f;
    CAnaliseVarianciaDlg dialog(f.h.doc.get(), nullptr);
    QTableWidget* list = List(dialog);
    ASSERT_TRUE(list);
    QHeaderView* header = list->horizontalHeader();

    // The signal is emitted directly in place of a mouse click on the heading.
    emit header->sectionClicked(1);
    // Text order compares character by character, so "250" comes before "40,250000". By value,
    // 40.25 would be first.
    EXPECT_EQ(Column(list, 1), (QStringList{"210", "250", "40,250000"}));
    // Whole rows move together, so the sources stay beside their sums.
    EXPECT_EQ(Column(list, 0), (QStringList{"Explicada", "Total", QString::fromUtf8("Não Explicada")}));
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

    // A second click on the same column reverses the order.
    emit header->sectionClicked(1);
    EXPECT_EQ(Column(list, 1), (QStringList{"40,250000", "250", "210"}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    emit header->sectionClicked(2);  // another column: ascending, "2" < "7" < "9"
    EXPECT_EQ(Column(list, 2), (QStringList{"2", "7", "9"}));
    EXPECT_EQ(dialog.SortedColumn(), 2);
    EXPECT_TRUE(dialog.Ascending());

    // The header menu sorts the column it was opened on.
    QMenu* menu = dialog.CreateHeaderMenu(0);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Crescente"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Decrescente"));
    // Descending by text gives T, N, E, whatever column was sorted before.
    menu->actions()[1]->trigger();
    EXPECT_EQ(Column(list, 0), (QStringList{"Total", QString::fromUtf8("Não Explicada"), "Explicada"}));
    // The dialog hands the menu over without showing it, and the test deletes it.
    delete menu;
}

TEST(AnaliseVariancia, PresentationOptions)
{
    AnovaFixture f;
    CAnaliseVarianciaDlg dialog(f.h.doc.get(), nullptr);
    QTableWidget* list = List(dialog);
    ASSERT_TRUE(list);
    QHeaderView* header = list->horizontalHeader();
    auto* bold = dialog.findChild<QCheckBox*>(QStringLiteral("negrito"));
    auto* arrow = dialog.findChild<QCheckBox*>(QStringLiteral("setaClassificacao"));
    auto* minimumOn = dialog.findChild<QCheckBox*>(QStringLiteral("larguraMinima"));
    auto* minimum = dialog.findChild<QSpinBox*>(QStringLiteral("larguraMinimaValor"));
    auto* column = dialog.findChild<QComboBox*>(QStringLiteral("coluna"));
    auto* fit = dialog.findChild<QPushButton*>(QStringLiteral("ajustarColunas"));
    ASSERT_TRUE(bold && arrow && minimumOn && minimum && column && fit);

    EXPECT_TRUE(bold->isChecked());
    EXPECT_TRUE(header->font().bold());
    bold->click();
    EXPECT_FALSE(header->font().bold());

    EXPECT_FALSE(arrow->isChecked());
    EXPECT_FALSE(header->isSortIndicatorShown());
    arrow->click();
    EXPECT_TRUE(header->isSortIndicatorShown());

    EXPECT_FALSE(minimumOn->isChecked());
    EXPECT_FALSE(minimum->isEnabled());
    EXPECT_EQ(minimum->maximum(), 100);
    minimum->setValue(60);
    // The value alone has no effect while its check box is off. Ticking the box applies the 60,
    // and unticking it brings the minimum back to 0.
    EXPECT_EQ(header->minimumSectionSize(), 0);
    minimumOn->click();
    EXPECT_TRUE(minimum->isEnabled());
    EXPECT_EQ(header->minimumSectionSize(), 60);
    minimumOn->click();
    EXPECT_EQ(header->minimumSectionSize(), 0);

    EXPECT_EQ(column->currentText(), QStringLiteral("Todas"));
    // Fitting one column leaves the others as they were.
    list->setColumnWidth(2, 30);
    // Column 2 has just been narrowed to 30, so that fitting it is bound to change its width. The
    // widths are recorded after that.
    std::vector<int> widths;
    for (int c = 0; c < 5; ++c)
        widths.push_back(list->columnWidth(c));
    // The choices count columns from 1, so "3" means column index 2.
    column->setCurrentIndex(column->findText(QStringLiteral("3")));
    fit->click();
    for (int c = 0; c < 5; ++c) {
        if (c == 2)
            EXPECT_NE(list->columnWidth(c), widths[static_cast<std::size_t>(c)]);
        else
            EXPECT_EQ(list->columnWidth(c), widths[static_cast<std::size_t>(c)]) << c;
    }
}

TEST(AnaliseVariancia, ColoursReachTheRows)
{
    AnovaFixture f;
    CAnaliseVarianciaDlg dialog(f.h.doc.get(), nullptr);
    QTableWidget* list = List(dialog);
    ASSERT_TRUE(list);
    // Before any choice the cells use the dialog's palette, which gives the later colours
    // something to differ from.
    EXPECT_EQ(list->item(0, 0)->foreground().color(), dialog.palette().color(QPalette::Text));
    EXPECT_EQ(list->item(0, 0)->background().color(), dialog.palette().color(QPalette::Base));

    // The inner lambda captures the colour by value because it runs later, when pick() has already
    // returned.
    const auto pick = [](QColor colour) {
        return [colour](QDialog& d) {
            dynamic_cast<QColorDialog&>(d).setCurrentColor(colour);
            return static_cast<int>(QDialog::Accepted);
        };
    };
    f.h.prompt->ExpectDialog(pick(QColor(200, 10, 10)));
    dialog.findChild<QPushButton*>(QStringLiteral("corTexto"))->click();
    f.h.prompt->ExpectDialog(pick(QColor(10, 10, 200)));
    dialog.findChild<QPushButton*>(QStringLiteral("corFundo"))->click();
    f.h.prompt->ExpectDialog([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    dialog.findChild<QPushButton*>(QStringLiteral("corTexto"))->click();  // cancelled: kept
    // All fifteen cells are checked, as a colour applies to the whole table and the cancelled
    // third dialog must leave both choices in place.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(list->item(r, c)->foreground().color(), QColor(200, 10, 10));
            EXPECT_EQ(list->item(r, c)->background().color(), QColor(10, 10, 200));
        }
    }
}

}  // namespace
