// The variables view on the stack-loss model: rows and their look, updates
// by hint, the enable column, activation, preview, copy, column chooser,
// printing and the saved grid state.
#include "StacklossModel.h"

#include "../../kit/print/RecordingDevice.h"

#include "app/CChildFrame.h"
#include "app/ShellContext.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "kit/print/TablePrinter.h"
#include "core/model/NumberText.h"
#include "support/FakeShell.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"
#include "views/variables/CAmeldoView.h"
#include "kit/ColumnChooser.h"
#include "views/variables/VariablesModel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace variablestest;

// Rows of the view: Air.Flow, Water.Temp, Acid.Conc., Lixo, stack.loss.
enum Row { R_AIR = 0, R_WATER, R_ACID, R_LIXO, R_STACK };

// Each test gets its own document filled with the stack-loss model, a view on it without a shell,
// and a checker attached to the view's item model. A test calls OnInitialUpdate itself, since some
// of them change the model first or look at the time before it.
class VariablesViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp and the test body is skipped. TearDown still runs, and
        // resetting the empty pointers does nothing.
        ASSERT_TRUE(env.IsValid());
        NumberFormat f;
        f.decimal = L",";
        f.thousands = L".";
        // The view takes no format as an argument, so the program-wide one is set before the view
        // exists; the expected texts rely on its decimal comma.
        SetNumberFormat(f);
        doc = std::make_unique<CAmeldoDoc>();
        FillStackloss(doc->m_Modelo, doc->m_Dados);
        doc->SetTitle(QStringLiteral("modelo.ald"));
        view = std::make_unique<CAmeldoView>(nullptr, *doc);
        // Checks the item model each time it signals a change and aborts on the first
        // inconsistency, so every test here also tests the model's signals.
        tester = std::make_unique<QAbstractItemModelTester>(
            &view->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    void TearDown() override
    {
        // The reverse of the order in SetUp: the tester watches the model inside the view, and the
        // view holds a reference to the document.
        tester.reset();
        view.reset();
        doc.reset();
    }

    QString Text(int row, int column) const
    {
        return view->Model().data(view->Model().index(row, column)).toString();
    }
    // The icon number is compared, not the picture. An invalid QVariant converts to 0, which is a
    // number like any other, so the view model has to answer -1 for a cell without an icon.
    int Icon(int row, int column) const
    {
        return view->Model().data(view->Model().index(row, column), VariablesModel::IconIndexRole).toInt();
    }
    bool Red(int row) const
    {
        // A cell in the normal colour may have no brush at all, so a missing one counts as not
        // red.
        const QVariant brush = view->Model().data(view->Model().index(row, COL_SIG), Qt::ForegroundRole);
        return brush.isValid() && qvariant_cast<QBrush>(brush).color() == QColor(255, 0, 0);
    }
    // Centre of the check box of a row, in viewport coordinates.
    QPoint CheckPoint(int row) const
    {
        QTreeView* tree = view->Tree();
        QStyleOptionViewItem option;
        // The style is asked where it draws the box, so the click lands on it whatever style is in
        // use. The cell's rectangle is only meaningful once the tree is laid out, so Show() has to
        // come first.
        option.initFrom(tree);
        option.rect = tree->visualRect(view->Model().index(row, COL_HABILITAR));
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        return tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree).center();
    }
    // The events are processed before the column is widened: showing the view shares the width out
    // among the columns, which would undo a width set earlier.
    void Show()
    {
        view->resize(900, 400);
        view->show();
        QCoreApplication::processEvents();
        // Wide enough to click beside the check box.
        view->Tree()->header()->resizeSection(COL_HABILITAR, 60);
    }

    // Declared first and so destroyed last: the temporary environment outlives the view, which
    // writes its grid state when it is destroyed.
    TempEnvironmentGuard env;
    std::unique_ptr<CAmeldoDoc> doc;
    std::unique_ptr<CAmeldoView> view;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(VariablesViewTest, ColumnsAsSpecified)
{
    view->OnInitialUpdate();
    const char* captions[] = {"Habilitar", "Tipo", "Variáveis", "Transf.", "Elasticidade",
                              "t Calculado", "Sig.(%)", "Grau de Fundamentação", "Coef. RL",
                              "Coef. RNL", "Média", "Mínimo", "Máximo"};
    const int widths[] = {16, 16, 160, 40, 40, 60, 60, 16, 60, 60, 60, 60, 60};
    // The three tables run in parallel by column, and -1 means a heading without an icon. The
    // width 16 marks the icon-only columns 0, 1 and 7, which the loop checks differently.
    const int icons[] = {11, 8, 9, -1, -1, -1, -1, 15, -1, -1, -1, -1, -1};
    QHeaderView* header = view->Tree()->header();
    ASSERT_EQ(view->Model().columnCount(), 13);
    const QFontMetrics metrics(header->font());
    for (int c = 0; c < 13; ++c) {
        const QString caption = QString::fromUtf8(captions[c]);
        EXPECT_EQ(view->Model().headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), caption);
        if (widths[c] == 16) {
            // Headed by the icon alone: no stray first letter beside it.
            EXPECT_EQ(header->sectionSize(c), 16) << c;
            EXPECT_TRUE(view->Model().headerData(c, Qt::Horizontal).toString().isEmpty()) << c;
        } else {
            // The given width, widened where the caption would be cut.
            EXPECT_EQ(view->Model().headerData(c, Qt::Horizontal).toString(), caption);
            EXPECT_GE(header->sectionSize(c), widths[c]) << c;
            // Strictly less, as a caption exactly as wide as its section would leave no room for
            // the header's own margins.
            EXPECT_LT(metrics.horizontalAdvance(caption), header->sectionSize(c)) << c;
        }
        EXPECT_EQ(view->Model().headerData(c, Qt::Horizontal, VariablesModel::IconIndexRole).toInt(), icons[c]);
        const int align = view->Model().data(view->Model().index(0, c), Qt::TextAlignmentRole).toInt();
        // The role also carries the vertical alignment, which is masked off here. Column 3 is
        // centred, the number columns from 4 on are to the right and the first three to the left.
        const int horizontal = align & Qt::AlignHorizontal_Mask;
        const int expected = c == 3 ? int(Qt::AlignHCenter) : c >= 4 ? int(Qt::AlignRight) : int(Qt::AlignLeft);
        EXPECT_EQ(horizontal, expected) << c;
    }
    EXPECT_FALSE(view->Tree()->isSortingEnabled());
    EXPECT_FALSE(header->sectionsClickable());
}

// Shown, the visible columns share the list's width in proportion to their
// default widths.
TEST_F(VariablesViewTest, ColumnsFillTheWidth)
{
    view->OnInitialUpdate();
    view->resize(1200, 400);
    view->show();
    QCoreApplication::processEvents();
    QHeaderView* header = view->Tree()->header();
    const int room = view->Tree()->viewport()->width();
    ASSERT_GT(room, 704);
    int sum = 0;
    for (int c = 0; c < 13; ++c)
        sum += header->sectionSize(c);
    // Exact equality: the pixels lost in rounding the shares must be given to some column, or a
    // gap or a scroll bar would appear at the right.
    EXPECT_EQ(sum, room);
    // The default widths are 160 and 16, a ratio of ten. One pixel of rounding in the narrow
    // column counts ten times here, hence the tolerance of 10.
    EXPECT_NEAR(header->sectionSize(COL_NOME), 10.0 * header->sectionSize(COL_HABILITAR), 10.0);

    // Hiding a column is enough to share its width out again; the view itself is not resized.
    view->Chooser()->item(COL_NOME)->setCheckState(Qt::Unchecked);
    sum = 0;
    for (int c = 0; c < 13; ++c)
        if (!header->isSectionHidden(c))
            sum += header->sectionSize(c);
    EXPECT_EQ(sum, room);
    // Shared in proportion to the columns' own widths: two columns of one
    // width (their captions fit it) get equal shares, wider than before.
    EXPECT_NEAR(header->sectionSize(COL_MEDIA), header->sectionSize(COL_MINIMO), 2.0);
    EXPECT_GT(header->sectionSize(COL_MEDIA), 60 * room / 704);
}

TEST_F(VariablesViewTest, RowsOfTheStacklossModel)
{
    view->OnInitialUpdate();
    ASSERT_EQ(view->Model().rowCount(), 5);  // "Obs" is text: no row
    const char* names[] = {"Air.Flow", "Water.Temp", "Acid.Conc.", "Lixo", "stack.loss"};
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(Text(r, COL_NOME), QString::fromUtf8(names[r]));
    EXPECT_EQ(Text(R_AIR, COL_TRANSF), QStringLiteral("ln(x)"));
    EXPECT_EQ(Text(R_AIR, COL_SIG), QStringLiteral("0,01%"));
    EXPECT_EQ(Text(R_WATER, COL_MEDIA), QStringLiteral("21,10"));
    EXPECT_EQ(Text(R_ACID, COL_SIG), QStringLiteral("94,53%"));
    // The stored growth of the dependent is 0, yet the cell must be empty and not read "0,00%".
    EXPECT_EQ(Text(R_STACK, COL_ELASTICIDADE), QString());
    EXPECT_EQ(Text(R_STACK, COL_COEF_RL), QStringLiteral("-7,911145"));
    EXPECT_EQ(Icon(R_ACID, COL_GRAU), 17);
    EXPECT_EQ(Icon(R_AIR, COL_GRAU), 20);
    EXPECT_EQ(Icon(R_LIXO, COL_GRAU), -1);
    EXPECT_EQ(Icon(R_STACK, COL_TIPO), 6);
    // 94.53 % is above the 30 % limit and 0.01 % is below it.
    EXPECT_TRUE(Red(R_ACID));
    EXPECT_FALSE(Red(R_AIR));
    EXPECT_TRUE(qvariant_cast<QFont>(view->Model().data(view->Model().index(R_AIR, COL_SIG), Qt::FontRole)).bold());
    EXPECT_EQ(view->Model().data(view->Model().index(R_LIXO, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(view->Model().data(view->Model().index(R_AIR, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(Text(R_LIXO, COL_MEDIA), QString());
    // The icon number must also lead to a real picture, which the checks by number above would not
    // notice.
    EXPECT_FALSE(qvariant_cast<QIcon>(view->Model().data(view->Model().index(R_ACID, COL_GRAU), Qt::DecorationRole)).isNull());
}

TEST_F(VariablesViewTest, ModelsWithoutRows)
{
    // Every variable text.
    doc->m_Modelo.m_Variaveis.Tipo.setConstant(2);
    view->OnInitialUpdate();
    EXPECT_EQ(view->Model().rowCount(), 0);
    // A variable table shorter than the variable count.
    doc->m_Modelo.m_Variaveis.Tipo << 2, 1, 1, 1, 1, 1;
    // Six variables but four names: the view must show no rows, where building a single row from
    // such tables throws.
    doc->m_Modelo.m_Variaveis.Nome.resize(4);
    view->OnUpdate(nullptr, ATUALIZA_SALVO);
    EXPECT_EQ(view->Model().rowCount(), 0);
}

TEST_F(VariablesViewTest, HintsBeforeInitialUpdateAndHintZeroChangeNothing)
{
    // The two signals tell the kinds of update apart: a reset means the rows were made anew, a
    // data change that they were rewritten in place.
    QSignalSpy reset(&view->Model(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(&view->Model(), &QAbstractItemModel::dataChanged);
    view->OnUpdate(nullptr, ATUALIZA_SALVO);
    view->OnUpdate(nullptr, ATUALIZA_MODELO);
    EXPECT_EQ(view->Model().rowCount(), 0);
    view->OnInitialUpdate();
    ASSERT_EQ(reset.count(), 1);
    reset.clear();
    // Neither this hint nor the unknown 7 may touch the rows. The last call, with a hint that does
    // rebuild, proves that the view was listening all along.
    view->OnUpdate(nullptr, ATUALIZA_GERAL);
    view->OnUpdate(nullptr, 7);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    view->OnUpdate(nullptr, ATUALIZA_SALVO);
    EXPECT_EQ(reset.count(), 1);
}

TEST_F(VariablesViewTest, UpdateInPlaceKeepsTheColourOfCreation)
{
    // The table holds the confidence, so 75 means a significance of 25 %: icon 18 and no red.
    doc->m_Modelo.m_RL.stdt(2, 0) = 75.0;  // Acid.Conc. at 25 %
    view->OnInitialUpdate();
    EXPECT_EQ(Icon(R_ACID, COL_GRAU), 18);
    EXPECT_FALSE(Red(R_ACID));

    QSignalSpy reset(&view->Model(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(&view->Model(), &QAbstractItemModel::dataChanged);
    // Now 35 %, past the limit of 30. The text and the icon follow in place, while the colour
    // keeps its first state until the rows are rebuilt.
    doc->m_Modelo.m_RL.stdt(2, 0) = 65.0;  // 35 %
    doc->m_Modelo.m_RL.b(0, 0) = 1.25;
    doc->UpdateAllViews(nullptr, ATUALIZA_MODELO);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_GT(changed.count(), 0);
    EXPECT_EQ(Text(R_AIR, COL_COEF_RL), QStringLiteral("1,250000"));
    EXPECT_EQ(Text(R_ACID, COL_SIG), QStringLiteral("35,00%"));
    EXPECT_EQ(Icon(R_ACID, COL_GRAU), 17);
    EXPECT_FALSE(Red(R_ACID));  // decided when the row was made

    // A rebuild decides again.
    view->OnUpdate(nullptr, ATUALIZA_SALVO);
    EXPECT_TRUE(Red(R_ACID));
}

TEST_F(VariablesViewTest, UpdateRebuildsWhenTheVariablesChanged)
{
    view->OnInitialUpdate();
    QSignalSpy reset(&view->Model(), &QAbstractItemModel::modelReset);
    // "Obs" becomes numeric: one more row.
    doc->m_Modelo.m_Variaveis.Tipo[OBS] = 1;
    view->OnUpdate(nullptr, ATUALIZA_DADOS);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(view->Model().rowCount(), 6);
    EXPECT_EQ(Text(0, COL_NOME), QStringLiteral("Obs"));
    // A renamed variable.
    doc->m_Modelo.m_Variaveis.Nome[AIR] = L"Fluxo";
    view->OnUpdate(nullptr, ATUALIZA_MODELO);
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(Text(1, COL_NOME), QStringLiteral("Fluxo"));
}

TEST_F(VariablesViewTest, StatisticsFollowTheData)
{
    view->OnInitialUpdate();
    EXPECT_EQ(Text(R_AIR, COL_MAXIMO), QStringLiteral("80,00"));
    doc->m_Dados.DisableRow(0);  // the only row with both Air.Flow 80 and stack.loss 42
    // Row 1 holds Air.Flow 80 too, so both rows must go before the maximum falls to 75. A
    // stack.loss of 37 is still found in a later row.
    doc->m_Dados.DisableRow(1);
    doc->UpdateAllViews(nullptr, ATUALIZA_DADOS);
    EXPECT_EQ(Text(R_AIR, COL_MAXIMO), QStringLiteral("75,00"));
    EXPECT_EQ(Text(R_STACK, COL_MAXIMO), QStringLiteral("37,00"));
}

TEST_F(VariablesViewTest, UntickingAVariableChangesTheModel)
{
    CallLog log;
    // A second view on the same document, which writes down the updates it receives.
    FakeView other("other", &log, doc.get());
    view->OnInitialUpdate();
    Show();
    // Set to non-zero values so that the resets below can be seen.
    doc->m_Modelo.m_RNA.Calculado = 2;
    doc->m_Modelo.m_RNL.Calculado = 1;
    doc->m_Modelo.m_DEA.Calculado = 1;

    // A real click on the check box, so that the whole way from the mouse event to the model is
    // covered.
    QTest::mouseClick(view->Tree()->viewport(), Qt::LeftButton, {}, CheckPoint(R_WATER));
    const dadoModelo& m = doc->m_Modelo;
    EXPECT_EQ(m.m_Variaveis.Habilitada[WATER], 0);
    EXPECT_EQ(m.m_RL.NvConsid, 3);
    EXPECT_EQ(m.m_RL.Calculado, 0);
    EXPECT_EQ(m.m_RNA.Calculado, 0);
    EXPECT_EQ(m.m_RNL.Calculado, 0);
    EXPECT_EQ(m.m_DEA.Calculado, 0);
    EXPECT_TRUE(doc->IsModified());
    // The whole log is compared, so the other view must be told once and no more.
    EXPECT_EQ(log, CallLog({"other.update(-,2)"}));
    // The view refreshed itself: nothing is calculated any more.
    EXPECT_EQ(Text(R_AIR, COL_T), QString());
    EXPECT_EQ(view->Model().data(view->Model().index(R_WATER, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // Space on the current check ticks it again.
    view->Tree()->setCurrentIndex(view->Model().index(R_WATER, 0));
    // The keyboard takes the same way as the mouse: the variable is enabled again and the count
    // goes from 3 back to 4.
    QTest::keyClick(view->Tree(), Qt::Key_Space);
    EXPECT_EQ(m.m_Variaveis.Habilitada[WATER], 1);
    EXPECT_EQ(m.m_RL.NvConsid, 4);
}

TEST_F(VariablesViewTest, ClicksThatChangeNothingKeepTheFits)
{
    CallLog log;
    FakeView other("other", &log, doc.get());
    view->OnInitialUpdate();
    Show();
    QTreeView* tree = view->Tree();
    // Taken after Show(), which widens the column so that there is room beside the box.
    const QRect cell = tree->visualRect(view->Model().index(R_WATER, 0));
    // Beside the check box, in the enable column.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.center().y()));
    // In other columns.
    for (int c : {COL_NOME, COL_SIG, COL_MEDIA})
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualRect(view->Model().index(R_WATER, c)).center());
    // The model already holds the state the click asks for (changed without a hint).
    doc->m_Modelo.m_Variaveis.Habilitada[ACID] = 0;
    // The row still shows the old tick, so the click asks for "off", which the model already
    // holds. The cell is corrected to unticked, but nothing has changed: the fits stay, the
    // document is not modified and the count remains 4.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, CheckPoint(R_ACID));
    EXPECT_EQ(view->Model().data(view->Model().index(R_ACID, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);

    EXPECT_EQ(doc->m_Modelo.m_Variaveis.Habilitada[WATER], 1);
    EXPECT_EQ(doc->m_Modelo.m_RL.Calculado, 1);
    EXPECT_EQ(doc->m_Modelo.m_RL.NvConsid, 4);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(log.empty());
}

TEST_F(VariablesViewTest, ActivationMakesTheModelCurrentAndPostsPaneRefreshes)
{
    ShellContext shell;
    CallLog log;
    FakeMainFrame main("main", &log);
    for (quint16 id : {ID_PAINEL_RESULTADOS_ATUALIZAR, ID_PAINEL_PLANILHA_ATUALIZAR, ID_PAINEL_DADOS_ATUALIZAR})
        main.handlers.Handle(id);
    // Commands are sent through the router to its main frame, here a fake one that logs the
    // commands it handles.
    shell.Router().SetMainFrame(&main);

    CAmeldoDoc other;
    shell.SetCurrentDoc(&other);
    // Unlike the fixture's view, this one is given a shell, which holds the current document and
    // the router.
    CAmeldoView active(&shell, *doc);
    active.OnInitialUpdate();
    active.OnActivateView(true);
    EXPECT_EQ(shell.CurrentDoc(), doc.get());
    EXPECT_TRUE(log.empty());  // posted, not sent
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The comparison includes the order of arrival, which is not the numeric order of the
    // commands.
    EXPECT_EQ(log, CallLog({"main:32921", "main:32923", "main:32922"}));

    log.clear();
    // The document is already current, so activating again posts nothing, and neither does
    // deactivating.
    active.OnActivateView(true);
    active.OnActivateView(false);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(log.empty());

    // Through the MDI area: activating the frame's sub-window.
    shell.SetCurrentDoc(&other);
    auto* sub = main.Area()->addSubWindow(new CAmeldoView(&shell, *doc));
    auto* second = main.Area()->addSubWindow(new QWidget);
    main.show();
    sub->show();
    second->show();
    // Another window is made active first, so that activating the view's window below is a real
    // change and raises the event.
    main.Area()->setActiveSubWindow(second);
    // Set again because showing the windows may already have made the view's document current, and
    // the check would then prove nothing.
    shell.SetCurrentDoc(&other);
    main.Area()->setActiveSubWindow(sub);
    EXPECT_EQ(shell.CurrentDoc(), doc.get());
    // The main frame is declared after the shell and so destroyed before it; the router must not
    // keep its address.
    shell.Router().SetMainFrame(nullptr);
}

TEST_F(VariablesViewTest, DoubleClickTogglesPreview)
{
    view->OnInitialUpdate();
    Show();
    QTreeView* tree = view->Tree();
    // The expanded state and the child rows belong to column 0, so that index is used although the
    // click goes to the name column.
    const QModelIndex air = view->Model().index(R_AIR, 0);
    EXPECT_FALSE(tree->isExpanded(air));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(view->Model().index(R_AIR, COL_NOME)).center());
    EXPECT_TRUE(view->IsPreviewMode());
    EXPECT_TRUE(tree->isExpanded(air));
    // The description is a child row of its variable, not a further column.
    const QModelIndex preview = view->Model().index(0, 0, air);
    EXPECT_EQ(view->Model().data(preview).toString(), QStringLiteral("Fluxo de ar"));
    // Spanned, so that the text can use the whole width of the list and not just the narrow first
    // column.
    EXPECT_TRUE(tree->isFirstColumnSpanned(0, air));
    EXPECT_TRUE(tree->visualRect(preview).isValid());
    // "Lixo" has no description: no empty line below it.
    EXPECT_TRUE(tree->isRowHidden(0, view->Model().index(R_LIXO, 0)));
    // Empty space below the rows.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, QPoint(100, tree->viewport()->height() - 5));
    // The preview is one state for the whole list: a double click with no row under it switches it
    // as well, and all the rows follow.
    EXPECT_FALSE(view->IsPreviewMode());
    EXPECT_FALSE(tree->isExpanded(air));
}

// The texts a printer draws on the first page of an A4 sheet at 300 dpi.
std::vector<QString> PrintedTexts(const TablePrinter& printer)
{
    // An A4 sheet is 210 mm wide, and 210 / 25.4 * 300 gives 2480 dots; the height of 297 mm gives
    // 3508.
    RecordingDevice device(2480, 3508, 300);
    {
        // The inner block ends the painter before the recorded texts are read.
        QPainter painter(&device);
        printer.PaintPage(painter, QSizeF(2480, 3508), 0);
    }
    std::vector<QString> texts;
    for (const DrawnText& t : device.Texts())
        texts.push_back(t.text);
    return texts;
}

// Looks for a whole text, so a value that is cut or joined to another is not found.
bool Contains(const std::vector<QString>& texts, const QString& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(VariablesViewTest, CopyAndPrintShowTheVisibleColumns)
{
    doc->m_Modelo.m_RNL.Calculado = 1;
    doc->m_Modelo.m_RNL.b.resize(4, 1);
    // Gives the "Coef. RNL" column values that occur in no other column, so finding one of them in
    // the output means that the column was printed.
    doc->m_Modelo.m_RNL.b << 1.5, 2.5, 3.5, 9.25;
    view->OnInitialUpdate();
    Show();
    QTreeView* tree = view->Tree();
    tree->selectionModel()->select(view->Model().index(R_AIR, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    tree->selectionModel()->select(view->Model().index(R_ACID, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->OnCommand(ID_EDIT_COPY);
    QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line for each selected row, in the order of the list: Air.Flow, then Acid.Conc.
    ASSERT_EQ(lines.size(), 2);
    QStringList cells = lines[1].split(QLatin1Char('\t'));
    // The icon columns keep their cells in the copy, so as long as nothing is hidden a cell's
    // position is its column number.
    ASSERT_EQ(cells.size(), 13);
    EXPECT_EQ(cells[COL_NOME], QStringLiteral("Acid.Conc."));
    EXPECT_EQ(cells[COL_SIG], QStringLiteral("94,53%"));
    EXPECT_EQ(cells[COL_COEF_RNL], QStringLiteral("3,500000"));
    EXPECT_EQ(cells[COL_MAXIMO], QStringLiteral("93,00"));
    std::vector<QString> printed = PrintedTexts(*view->MakeTablePrinter());
    EXPECT_TRUE(Contains(printed, QStringLiteral("1,500000")));

    // Hiding "Coef. RNL" in the chooser.
    ColumnChooser* chooser = view->Chooser();
    ASSERT_NE(chooser, nullptr);
    chooser->item(COL_COEF_RNL)->setCheckState(Qt::Unchecked);
    // The same two rows are still selected; only the set of visible columns differs from the first
    // copy.
    view->OnCommand(ID_EDIT_COPY);
    lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    cells = lines[0].split(QLatin1Char('\t'));
    ASSERT_EQ(cells.size(), 12);
    EXPECT_EQ(cells[COL_COEF_RL], QStringLiteral("2,292009"));
    EXPECT_EQ(cells[COL_COEF_RNL], QStringLiteral("60,43"));  // "Média" moved up

    // A new printer is made because the first one was made before the column was hidden.
    printed = PrintedTexts(*view->MakeTablePrinter());
    EXPECT_TRUE(Contains(printed, QStringLiteral("2,292009")));
    EXPECT_TRUE(Contains(printed, QStringLiteral("Acid.Conc.")));
    EXPECT_FALSE(Contains(printed, QStringLiteral("1,500000")));
    EXPECT_FALSE(Contains(printed, QStringLiteral("9,250000")));

    CmdUi cut(ID_EDIT_CUT), paste(ID_EDIT_PASTE), copy(ID_EDIT_COPY);
    // Returning true means that the view answers for cut and paste itself, and it answers that
    // they are disabled. Copy is enabled here with two rows selected.
    EXPECT_TRUE(view->OnUpdateCommand(ID_EDIT_CUT, cut));
    EXPECT_TRUE(view->OnUpdateCommand(ID_EDIT_PASTE, paste));
    view->OnUpdateCommand(ID_EDIT_COPY, copy);
    EXPECT_FALSE(cut.IsEnabled());
    EXPECT_FALSE(paste.IsEnabled());
    EXPECT_TRUE(copy.IsEnabled());
}

TEST_F(VariablesViewTest, ColumnChooserHidesAndShowsColumns)
{
    view->OnInitialUpdate();
    ColumnChooser* chooser = view->Chooser();
    ASSERT_EQ(chooser->count(), 13);
    for (int c = 0; c < 13; ++c) {
        // The icon-only columns are listed with their full captions too, although their headings
        // show no text.
        EXPECT_EQ(chooser->item(c)->text(), VariablesModel::Caption(c));
        EXPECT_EQ(chooser->item(c)->checkState(), Qt::Checked);
    }
    QHeaderView* header = view->Tree()->header();
    chooser->item(COL_MEDIA)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(header->isSectionHidden(COL_MEDIA));
    EXPECT_FALSE(header->isSectionHidden(COL_MINIMO));
    chooser->item(COL_MEDIA)->setCheckState(Qt::Checked);
    EXPECT_FALSE(header->isSectionHidden(COL_MEDIA));
    // The rows survive, the tester watching.
    view->SetPreviewMode(true);
    // Runs an update in place and then a rebuild while child rows are shown and a column is
    // hidden. There is no expectation below because a broken model makes the fatal tester abort.
    chooser->item(COL_SIG)->setCheckState(Qt::Unchecked);
    view->OnUpdate(nullptr, ATUALIZA_MODELO);
    view->OnUpdate(nullptr, ATUALIZA_SALVO);
    view->SetPreviewMode(false);
}

TEST_F(VariablesViewTest, ChooserLivesInTheFramesColumnBar)
{
    ShellContext shell;
    // On the heap because of that: a local document would be destroyed twice.
    auto* model = new CAmeldoDoc;  // the frame closes it with its last window
    FillStackloss(model->m_Modelo, model->m_Dados);
    auto* frame = new CChildFrame(shell, model);
    auto* inFrame = new CAmeldoView(&shell, *model, frame);
    frame->SetView(inFrame);
    inFrame->OnInitialUpdate();
    // The view creates its chooser, but with a frame as parent it places it in the frame's column
    // bar, which starts hidden.
    ASSERT_NE(inFrame->Chooser(), nullptr);
    EXPECT_TRUE(frame->ColumnBar()->isAncestorOf(inFrame->Chooser()));
    EXPECT_FALSE(frame->ColumnBar()->isVisible());
    // The command is a toggle: the first call shows the bar and the second, further down, hides it
    // again.
    frame->OnCommand(ID_VIEW_LISTA_COLUNAS);
    EXPECT_TRUE(frame->ColumnBar()->isVisible());
    inFrame->Chooser()->item(COL_MEDIA)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(inFrame->Tree()->header()->isSectionHidden(COL_MEDIA));
    frame->OnCommand(ID_VIEW_LISTA_COLUNAS);
    EXPECT_FALSE(frame->ColumnBar()->isVisible());
    delete frame;
    // Deleting the frame may leave objects waiting for deferred deletion. They are deleted now,
    // while the shell they may refer to still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Counts the page objects in the raw file. The lookahead rejects "/Type /Pages", the node that
// groups the pages, which would otherwise add to the count. A file that cannot be opened gives -1,
// which never equals a number of pages. Latin-1 maps each byte to one character, so the binary
// parts do no harm.
int PdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString content = QString::fromLatin1(file.readAll());
    return int(content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

TEST_F(VariablesViewTest, PrintsToPdfWithTheModelsPageSetUp)
{
    dadoPagina& p = doc->m_Modelo.m_Pagina;
    // Four different values, so that two exchanged sides would show. QMarginsF takes them as left,
    // top, right, bottom.
    p.m_Esq = 20;
    p.m_Sup = 12;
    p.m_Dir = 15;
    p.m_Inf = 11;
    // In these texts &w is replaced by the document's title, and &p/&P in the footer by the page
    // and the number of pages; the checks below look for "modelo.ald" and "1/1".
    p.m_Cabecalho = L"Ameldo Desk - Modelagem de Dados&b&b&d\n&w\n";
    p.m_Rodape = L"\n&b&p/&P";
    view->OnInitialUpdate();
    EXPECT_EQ(view->PrintMarginsMm(), QMarginsF(20, 12, 15, 11));

    const std::unique_ptr<TablePrinter> printer = view->MakeTablePrinter();
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    const QString path = env.Path() + QStringLiteral("/variaveis.pdf");
    pdf.setOutputFileName(path);
    // Asked before printing and then compared with the pages really found in the file.
    const int pages = printer->PageCount(pdf);
    ASSERT_TRUE(printer->Print(pdf));
    EXPECT_GT(QFile(path).size(), 0);
    EXPECT_EQ(PdfPageCount(path), pages);
    EXPECT_EQ(pages, 1);

    // The same page is painted again on a recording device, because the checks below need the
    // single texts and their positions.
    RecordingDevice device(2480, 3508, 300);
    {
        QPainter painter(&device);
        printer->PaintPage(painter, QSizeF(2480, 3508), 0);
    }
    bool title = false, footer = false;
    // Starts beyond any real position, so the first text replaces it. If nothing were drawn, the
    // title and footer checks would fail.
    double left = 1e9;
    for (const DrawnText& t : device.Texts()) {
        title = title || t.text == QStringLiteral("modelo.ald");
        footer = footer || t.text == QStringLiteral("1/1");
        left = std::min(left, t.position.x());
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(footer);
    // 20 mm is 20 * 300 / 25.4, about 236 dots; the one dot less allows for rounding.
    EXPECT_GE(left, 20 * 300 / 25.4 - 1);  // nothing left of the 20 mm margin
}

TEST_F(VariablesViewTest, DestructionWritesTheGridState)
{
    view->OnInitialUpdate();
    // The tester goes first because it watches the model that dies with the view. The state is
    // written in the view's destructor, so the settings are opened only after that; TearDown then
    // finds empty pointers.
    tester.reset();
    view.reset();
    QSettings profile(QString::fromUtf8(ShellContext::kOrganization),
                      QString::fromUtf8(ShellContext::kApplication));
    EXPECT_FALSE(profile.value(QStringLiteral("GridControl/State")).toByteArray().isEmpty());
    // Checked on its own because a missing key would also read as 0 in the next line.
    ASSERT_TRUE(profile.contains(QStringLiteral("GridControl/Ameldo Desk")));
    EXPECT_EQ(profile.value(QStringLiteral("GridControl/Ameldo Desk")).toInt(), 0);
}

TEST_F(VariablesViewTest, PrintCommandsGoThroughThePrompt)
{
    view->OnInitialUpdate();
    // Takes the place of the user: each expectation must be set before the command that opens its
    // dialog, and its function gets the dialog and returns the answer.
    ScopedPrompt prompt;
    // The preview's paint request prints the list.
    const QString path = env.Path() + QStringLiteral("/previa.pdf");
    prompt->ExpectDialog([&path](QDialog& dialog) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog);
        EXPECT_NE(preview, nullptr);
        if (preview) {
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(path);
            // Sends the signal by hand with a PDF printer of the test, so the view's own painting
            // code runs without the preview being shown.
            emit preview->paintRequested(&pdf);
        }
        return int(QDialog::Rejected);
    });
    view->OnCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(PdfPageCount(path), 1);

    // Print and page set-up cancelled: nothing printed, margins kept.
    prompt->ExpectDialog([](QDialog& dialog) {
        EXPECT_NE(qobject_cast<QPrintDialog*>(&dialog), nullptr);
        return int(QDialog::Rejected);
    });
    view->OnCommand(ID_FILE_PRINT);
    prompt->ExpectDialog([](QDialog& dialog) {
        EXPECT_NE(qobject_cast<QPageSetupDialog*>(&dialog), nullptr);
        return int(QDialog::Rejected);
    });
    view->OnCommand(ID_FILE_PAGE_SETUP);
    // The fixture leaves the page set-up untouched, so these are the model's initial margins, not
    // those of the PDF test above.
    EXPECT_EQ(view->PrintMarginsMm(), QMarginsF(20, 10, 15, 10));
    // Without this a command that opened no dialog at all would pass.
    prompt->VerifyAllConsumed();
}

// The significance turns red above 30 % when a row is made.
TEST_F(VariablesViewTest, SignificanceColourBoundary)
{
    // The limit itself is not red: 70 gives exactly 30 %, and 69.99 gives 30.01 %.
    const struct {
        double stdt;
        int icon;
        bool red;
    } table[] = {{70.0, 18, false}, {69.99, 17, true}};
    for (const auto& c : table) {
        doc->m_Modelo.m_RL.stdt(2, 0) = c.stdt;
        view->OnInitialUpdate();
        // The colour is decided only when a row is made, so the second case needs the rebuild that
        // this hint brings.
        view->OnUpdate(nullptr, ATUALIZA_SALVO);
        EXPECT_EQ(Icon(R_ACID, COL_GRAU), c.icon) << c.stdt;
        EXPECT_EQ(Red(R_ACID), c.red) << c.stdt;
    }
}

// 300 variables: every name printed once, in order, on pages that each
// start with the column captions; as many pages as the printer counts.
TEST(VariablesViewPrinting, ThreeHundredVariablesPaginate)
{
    TempEnvironmentGuard env;
    CAmeldoDoc doc;
    dadoModelo& m = doc.m_Modelo;
    m.Initialize(300, 300, 3, 0, 1);
    for (int i = 0; i < 300; ++i) {
        // The running number in the name lets the loop below prove both the order and that no name
        // is missing or repeated.
        m.m_Variaveis.Nome[std::size_t(i)] = L"variavel" + std::to_wstring(i);
        m.m_Variaveis.Tipo[i] = 1;
    }
    m.m_RL.VarDep = 299;
    doc.m_Dados.SetModelo(&m, true, false);
    CAmeldoView view(nullptr, doc);
    view.OnInitialUpdate();
    ASSERT_EQ(view.Model().rowCount(), 300);

    const std::unique_ptr<TablePrinter> printer = view.MakeTablePrinter();
    RecordingDevice device(2480, 3508, 300);
    // Counted for the same page size that PaintPage gets below; another size would break the pages
    // elsewhere.
    const int pages = printer->PageCount(device, QSizeF(2480, 3508));
    EXPECT_GT(pages, 1);
    // Runs on across the pages, so a name repeated or skipped at a page break fails at once.
    int next = 0;
    for (int p = 0; p < pages; ++p) {
        // Emptied for each page, so that the caption of the page before cannot stand in for a
        // missing one.
        device.Texts().clear();
        {
            QPainter painter(&device);
            printer->PaintPage(painter, QSizeF(2480, 3508), p);
        }
        // Stays at -1 until the caption is met, and a page without a caption fails the check after
        // the loop. Each name must also lie below the caption.
        double captionY = -1;
        int onPage = 0;
        for (const DrawnText& t : device.Texts()) {
            if (t.text == QStringLiteral("Variáveis"))
                captionY = t.position.y();
            if (!t.text.startsWith(QStringLiteral("variavel")))
                continue;
            EXPECT_EQ(t.text, QStringLiteral("variavel%1").arg(next)) << "page " << p;
            EXPECT_GT(t.position.y(), captionY) << "page " << p;
            ++next;
            ++onPage;
        }
        EXPECT_GE(captionY, 0) << "page " << p;
        EXPECT_GT(onPage, 0) << "page " << p;
    }
    // Catches names missing at the end, which the comparison inside the loop cannot see.
    EXPECT_EQ(next, 300);
}

}  // namespace
