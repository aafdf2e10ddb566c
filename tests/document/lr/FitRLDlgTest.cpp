// The options dialog offscreen: its texts, a real click on a check cell,
// the red message of a failed data check, and the markup label under it.
#include "LrFixture.h"

#include "document/CFitRLDlg.h"
#include "document/FitRLComboDelegate.h"
#include "document/FitRLOptionsModel.h"
#include "document/FitRLVariableTable.h"
#include "kit/MarkupLabel.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "kit/PropertyValue.h"
#include "support/ScriptedPrompt.h"
#include "support/TestApplication.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using lrtest::Model;

// Counts the notifications that reach the dialog.
class CountingDlg : public CFitRLDlg
{
public:
    using CFitRLDlg::CFitRLDlg;
    // The base class has to run as well, since the rules that move the D mark are applied there;
    // counting alone would leave the options unchanged.
    void OnCheckCellClicked(int code, int id) override
    {
        ++notifications;
        CFitRLDlg::OnCheckCellClicked(code, id);
    }
    int notifications = 0;
};

// Counts exact pure red after converting the grab to RGB32. Blended pixels at the edges of the
// letters do not match, and the count depends on the font, so callers compare it only with zero.
int RedPixels(QWidget& widget)
{
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) == QColor(Qt::red))
                ++red;
    return red;
}

// Opens the dialog on the unchanged houses and touches nothing, so the expected texts and checks
// are the opening state. The text variable has no row, which leaves four.
TEST(FitRLDlg, TextsRowsAndProperties)
{
    EnsureTestApplication();
    Model m;
    lrtest::FillHouses(m);
    CFitRLDlg dlg(nullptr, &m.modelo, &m.dados);
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("Regressão Linear"));
    EXPECT_EQ(dlg.CaptionLabel()->text(), QStringLiteral("Total de modelos: 0"));
    EXPECT_EQ(dlg.MessageText()->Text(), QString::fromUtf8("Analisando as variáveis e os dados ..."));
    EXPECT_TRUE(dlg.CalcularButton()->isDefault());
    EXPECT_EQ(dlg.FecharButton()->text(), QStringLiteral("Fechar"));

    const QAbstractItemModel* table = dlg.VariableGrid()->model();
    const QStringList headers = {QString::fromUtf8("Variável"), QString::fromUtf8("Transformação"),
                                 QString::fromUtf8("Restrição"), QStringLiteral("I"), QStringLiteral("D")};
    ASSERT_EQ(table->columnCount(), 5);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(table->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), headers[c]);
    ASSERT_EQ(table->rowCount(), 4);
    const QStringList names = {QStringLiteral("Valor"), QStringLiteral("Area"), QStringLiteral("Idade"),
                               QStringLiteral("Frente")};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(table->index(r, 0).data().toString(), names[r]);
    // The order of this list matters, because a row's transformation is kept as the position in
    // it: 0 is "Auto", 3 is "Ln(x)" and 6 is "1/x²".
    EXPECT_EQ(table->index(1, 1).data(FitRLComboDelegate::kItemsRole).toStringList(),
              (QStringList{QStringLiteral("Auto"), QStringLiteral("x"), QStringLiteral("1/x"),
                           QStringLiteral("Ln(x)"), QString::fromUtf8("x²"), QString::fromUtf8("x½"),
                           QString::fromUtf8("1/x²"), QString::fromUtf8("1/x½")}));
    EXPECT_EQ(table->index(1, 2).data(FitRLComboDelegate::kItemsRole).toStringList(),
              (QStringList{QStringLiteral("( + )"), QStringLiteral("( - )")}));
    EXPECT_EQ(table->index(1, 1).data().toString(), QStringLiteral("Auto"));
    EXPECT_TRUE(dlg.VariableTable()->Cell(0, FitRLVariableTable::D)->GetChecked());
    EXPECT_FALSE(dlg.VariableTable()->Cell(0, FitRLVariableTable::I)->GetChecked());
    EXPECT_TRUE(dlg.VariableTable()->Cell(1, FitRLVariableTable::I)->GetChecked());
    EXPECT_EQ(dlg.VariableTable()->Cell(2, FitRLVariableTable::I)->m_nNotifyId, 102);
    EXPECT_EQ(dlg.VariableTable()->Cell(2, FitRLVariableTable::D)->m_nNotifyId, 302);
    EXPECT_EQ(dlg.VariableTable()->Cell(2, FitRLVariableTable::D)->m_nNotifyCode, 2063);

    // Captions and descriptions are gathered in the order of the grid, so an item that moves fails
    // the test just as a changed text does.
    std::vector<std::pair<QString, QString>> rows;
    for (const PropertyGridItem* item : dlg.Properties()->Items())
        rows.emplace_back(item->GetCaption(), item->GetDescription());
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"Opções", "Calcular a Regressão Linear"},
        {"Tipo", "Método de cálculo"},
        {"Transformações", ""},
        {"Seleção do Modelo", "Selecione a ordem pela qual os modelos serão listados"},
        {"Coeficientes", "Método de cálculo"},
        {"Número de modelos", "Limita o número máximo de modelos a serem exibidos."},
        {"Classificação", "Selecione a opção de classificação dos modelos."},
        {"Variável Dependente", "Relações com a variável dependente."},
        {"Categoria", "Informe se os valores da variável dependente foram obtidos com base em "
                      "operaçoes com uma variável independente"},
        {"Variável base", "Selecione a variável vinculada à variável dependente"},
    };
    // The sizes must agree before the loop, which indexes both lists with the same k.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].first, QString::fromUtf8(expected[k].first));
        EXPECT_EQ(rows[k].second, QString::fromUtf8(expected[k].second));
    }
    // An item may exist without being on show, so the last item is also looked up among the
    // captions shown.
    const QStringList shown = dlg.Properties()->ShownCaptions();
    EXPECT_TRUE(shown.contains(QStringLiteral("Variável base")));
}

// Follows a mouse click from the grid's viewport to the options. At opening row 0 (Valor) holds D
// and row 2 (Idade) holds I; the click must move D to row 2 and take away its I.
TEST(FitRLDlg, ClickOnADCellMovesTheMark)
{
    EnsureTestApplication();
    Model m;
    lrtest::FillHouses(m);
    CountingDlg dlg(nullptr, &m.modelo, &m.dados);
    dlg.show();
    // The window must be on screen before the cell is located, so that the grid has been laid out
    // and the rectangle is the one the click will hit.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTableView* grid = dlg.VariableGrid();
    const QRect cell = grid->visualRect(grid->model()->index(2, FitRLVariableTable::D));
    ASSERT_TRUE(cell.isValid());
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // table view itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // Two passes give queued work, and work that it queues in turn, a chance to run before the
    // count is read.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.notifications, 1);
    const FitRLOptionsModel& o = dlg.Options();
    EXPECT_TRUE(o.rows[2].dependent);
    EXPECT_FALSE(o.rows[2].independent);
    EXPECT_FALSE(o.rows[0].dependent);
    EXPECT_EQ(o.dependentMarker, 2);
    // The options and the cells hold the checks separately, so the cells are read too, to show
    // that the result of the rules was carried back to the grid.
    EXPECT_FALSE(dlg.VariableTable()->Cell(0, FitRLVariableTable::D)->GetChecked());
    EXPECT_FALSE(dlg.VariableTable()->Cell(2, FitRLVariableTable::I)->GetChecked());
    dlg.close();
}

TEST(FitRLDlg, FailedDataCheckShowsRedAndStaysOpen)
{
    EnsureTestApplication();
    ScopedPrompt prompt;
    Model m;
    lrtest::FillHouses(m);
    // Twelve equal values make the added column constant, which fails the data check. The name
    // holds an ampersand so that its way through the markup is tested as well.
    lrtest::AddNumeric(m, L"A&B", std::vector<double>(12, 3.0));
    // Taken before the dialog is made, so the comparison below covers opening the dialog as well
    // as the failed calculation.
    const lrtest::Snapshot before(m);
    CFitRLDlg dlg(nullptr, &m.modelo, &m.dados);
    dlg.resize(700, 500);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // With no red at the start, the red counted later can only come from the click.
    EXPECT_EQ(RedPixels(*dlg.MessageText()), 0);
    QTest::mouseClick(dlg.CalcularButton(), Qt::LeftButton);
    // A dialog's result is Rejected from the start, so this line alone would also hold after a
    // rejection. The visibility check shows that the dialog did not close.
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.MessageText()->IsMarkup());
    // Text() gives back the plain ampersand, although the markup has to carry it as an entity.
    EXPECT_EQ(dlg.MessageText()->Text(), QString::fromUtf8("A variável A&B é constante!"));
    EXPECT_GT(RedPixels(*dlg.MessageText()), 0);
    EXPECT_TRUE(lrtest::SameModel(before, m));

    QTest::mouseClick(dlg.FecharButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(FitRLDlg, CountMessagesAndTheModelsFallback)
{
    EnsureTestApplication();
    ScopedPrompt prompt;
    Model m;
    lrtest::FillHouses(m);
    CFitRLDlg dlg(nullptr, &m.modelo, &m.dados);
    // With Area and Idade off, and Frente off since opening, only the dependent Valor is left. One
    // variable is not enough for a regression.
    dlg.Options().rows[1].independent = false;
    dlg.Options().rows[2].independent = false;
    // The answer must be scripted before accept(), because the message is asked for while that
    // call is running.
    prompt->ExpectMessage(QString::fromUtf8("Número de variáveis insuficiente!"), UserPrompt::Answer::Ok);
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);

    dlg.Options().rows[1].independent = true;
    // 9999 is the largest number taken. 10000 brings up the message, but unlike the missing
    // variables it does not stop the dialog: the opening value 500 is used and the dialog is
    // accepted.
    dlg.Options().numeroModelos.current = 10000;
    prompt->ExpectMessage(QString::fromUtf8("Número de modelos inadequado !"), UserPrompt::Answer::Ok);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(m.modelo.m_Opcoes.neModelos, 500);
    // Valor and Area count; Idade, variable 3, stayed off and is therefore stored as not enabled.
    EXPECT_EQ(m.modelo.m_RL.NvConsid, 2);
    EXPECT_EQ(m.modelo.m_Variaveis.Habilitada(3), 0);
}

// What the user sets in the property grid reaches the options; a rejected
// number of models shows its opening value again.
TEST(FitRLDlg, PropertyEditsReachTheOptions)
{
    EnsureTestApplication();
    ScopedPrompt prompt;
    Model m;
    lrtest::FillHouses(m);
    CFitRLDlg dlg(nullptr, &m.modelo, &m.dados);
    // Finds an item by its caption. The result is null when no caption matches or when the item is
    // not a PropertyValue, so it must be checked before use.
    const auto item = [&dlg](const char* caption) -> PropertyValue* {
        for (PropertyGridItem* i : dlg.Properties()->Items())
            if (i->GetCaption() == QString::fromUtf8(caption))
                return dynamic_cast<PropertyValue*>(i);
        return nullptr;
    };
    PropertyValue* selecao = item("Seleção do Modelo");
    PropertyValue* numero = item("Número de modelos");
    PropertyValue* base = item("Variável base");
    ASSERT_TRUE(selecao && numero && base);
    EXPECT_EQ(numero->ActiveCell()->GetValue().toInt(), 500);

    // Changing the cell from code stands in for the user's edit; the grid's signal is then emitted
    // by hand, as it is what carries the value to the options.
    selecao->ActiveCell()->SetCurSel(0);
    emit dlg.Properties()->ValueChanged(selecao);
    base->ActiveCell()->SetCheck(1, true);
    emit dlg.Properties()->ValueChanged(base);
    numero->ActiveCell()->SetInteger(1);
    emit dlg.Properties()->ValueChanged(numero);
    const FitRLOptionsModel& o = dlg.Options();
    EXPECT_EQ(o.selecao.current, 0);
    // The flags go by numeric variable, with no place for the text variable. Position 1 is
    // therefore Area, which is variable 2 in the model.
    EXPECT_EQ(o.variavelBase.current, (std::vector<bool>{false, true, false, false}));
    // The number is taken as entered, even though 1 is below the least allowed, 2. The range is
    // only tested on accept().
    EXPECT_EQ(o.numeroModelos.current, 1);

    prompt->ExpectMessage(QString::fromUtf8("Número de modelos inadequado !"), UserPrompt::Answer::Ok);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(numero->ActiveCell()->GetValue().toInt(), 500);
    EXPECT_FALSE(m.modelo.m_Opcoes.SeleMod);
    EXPECT_EQ(m.modelo.m_Variaveis.VarVinculada(0), 2);  // Area
    EXPECT_EQ(m.modelo.m_Opcoes.neModelos, 500);
}

// The markup subset places a text block by its vertical alignment.
TEST(MarkupLabel, VerticalAlignment)
{
    EnsureTestApplication();
    // Gives the first row from the top that holds a nearly red pixel, or -1 when there is none.
    // The loose limits let blended letter edges count, as thin strokes may have no pure red.
    const auto firstRedRow = [](const QString& alignment) {
        MarkupLabel label(QStringLiteral("<Border><TextBlock VerticalAlignment='%1' "
                                         "Foreground='Red'>Texto</TextBlock></Border>")
                              .arg(alignment));
        label.resize(200, 120);
        const QImage image = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)).red() > 200 && QColor(image.pixel(x, y)).green() < 80)
                    return y;
        return -1;
    };
    const int top = firstRedRow(QStringLiteral("Top"));
    const int stretch = firstRedRow(QStringLiteral("Stretch"));
    const int center = firstRedRow(QStringLiteral("Center"));
    const int bottom = firstRedRow(QStringLiteral("Bottom"));
    // Ruling out -1 here is enough for all four, since the checks below tie the others to this
    // value or to something greater.
    ASSERT_GE(top, 0);
    EXPECT_EQ(stretch, top);
    // The text is the same each time and the label is 120 pixels high, so a gap of 20 shows a real
    // move and not a difference of a pixel or two.
    EXPECT_GT(center, top + 20);
    EXPECT_GT(bottom, center + 20);
    EXPECT_LT(bottom, 120);

    // One unknown alignment value makes the label refuse the whole string as markup.
    MarkupLabel bad(QStringLiteral("<TextBlock VerticalAlignment='Middle'>x</TextBlock>"));
    EXPECT_FALSE(bad.IsMarkup());
    // A bare ampersand is not well-formed XML, yet the text must come back unchanged.
    MarkupLabel plain(QStringLiteral("A & B"));
    EXPECT_EQ(plain.Text(), QStringLiteral("A & B"));
}

}  // namespace
