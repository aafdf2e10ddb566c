// The sample and evaluation grid views over the five-row model: what they
// load, which edits invalidate the fits and which only need writing back,
// adding, deleting, colours, the value box and printing. No data is lost.

#include "dataedit/CDadosAdicionar.h"
#include "dataedit/CDadosAvalView.h"
#include "dataedit/CDadosEditView.h"
#include "dataedit/ControlesEdicao.h"
#include "kit/ColumnChooser.h"
#include "kit/KitTestSupport.h"
#include "kit/datagrid/CBasicGridCtrl.h"
#include "kit/datagrid/DataTableModel.h"
#include "kit/datagrid/FrozenColumnsView.h"
#include "kit/print/TablePrinter.h"
#include "kit/ribbon/RibbonGallery.h"
#include "kit/ribbon/RibbonGalleryItem.h"
#include "kit/ribbon/RibbonGalleryItems.h"
#include "report/galleries/GalleryColors.h"
#include "report/galleries/GalleryFill.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "support/document/DocumentTestHarness.h"
#include "support/model/ModelFixtures.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Tests the two grid views without the window around them. FrameDeTeste stands in for that window
// and keeps in plain members what a view shows, so a test can read the value box or type into it
// by setting valor. The fixture fills a harness document, Abrir creates a view, gives it the frame
// and loads it, and the test then acts through commands, the grid model or the selection. Results
// are read from the cells and from three flags: the view's m_bModificado and m_bDadosAlterados and
// the document's own. Questions must be scripted before the action that asks them.
class FrameDeTeste : public ControlesEdicao
{
public:
    void SetTextoValor(const QString& texto) override { valor = texto; }
    QString TextoValor() const override { return valor; }
    void SetValorSomenteLeitura(bool s) override { somenteLeitura = s; }
    void SetTextoRegistro(const QString& texto) override { registro = texto; }
    void SetIconeEnter(int i) override { icone = i; }
    void MostrarBarraEdicao(bool mostrar) override { barra = mostrar; }

    QString valor, registro;
    bool somenteLeitura = false;
    int icone = 0;
    bool barra = true;
};

// A grid's every cell as text, to compare whole grids.
QStringList Celulas(const DataTableModel& grade)
{
    // Takes the displayed text of every column, hidden ones too, and joins a row with '|', so a
    // failed comparison shows whole rows and not just a count.
    QStringList celulas;
    for (int r = 0; r < grade.LinhaCount(); ++r) {
        QStringList linha;
        for (int c = 0; c < grade.ColunaCount(); ++c)
            linha << grade.Texto(r, c);
        celulas << linha.join(QLatin1Char('|'));
    }
    return celulas;
}

// The fixture's rows as the sample grid shows them (Dado, enabled, mark, A, B, C, D).
const QStringList kAmostra = {
    "1|Sim|Não|1,50|Centro|10|100", "2|Sim|Não|2,25|Norte|20|200", "3|Não|Não|3,00|Sul|30|300",
    "4|Não|Sim|4,00|Leste|40|400", "5|Sim|Não|5,00|Oeste|50|500"};

class DataGridViews : public PinnedSeparators
{
protected:
    void SetUp() override
    {
        PinnedSeparators::SetUp();
        h = std::make_unique<DocumentTestHarness>();
        FillFiveRowModel(h->doc->m_Modelo, h->doc->m_Dados);
        h->doc->SetModifiedFlag(false);
    }
    // Views are locals of the single test and are gone before the harness drops the document they
    // refer to.
    void TearDown() override
    {
        h.reset();
        PinnedSeparators::TearDown();
    }

    template <typename View>
    std::unique_ptr<View> Abrir()
    {
        // The frame is set before OnInitialUpdate, so that it is there while the view loads and
        // selects its first cell. The view has no parent window and belongs to the caller.
        auto view = std::make_unique<View>(*h->doc);
        view->m_pFrame = &frame;
        view->resize(900, 400);
        view->show();
        view->OnInitialUpdate();
        return view;
    }
    ScriptedPrompt& Prompt() { return h->prompt.Script(); }
    // 32934 through its dialog, choosing quantidade rows (-1: as many as
    // allowed); the dialog's maximum.
    int AdicionarPeloDialogo(CDadosEditView& view, int quantidade)
    {
        int maximo = 0;
        // Capturing maximo by reference works because the dialog runs and is answered inside
        // OnCommand, before this function returns.
        Prompt().ExpectDialog([&maximo, quantidade](QDialog& dialogo) {
            QSpinBox* spin = dialogo.findChild<QSpinBox*>();
            maximo = spin->maximum();
            spin->setValue(quantidade < 0 ? maximo : quantidade);
            return QDialog::Accepted;
        });
        view.OnCommand(ID_DADOS_ADICIONAR);
        return maximo;
    }

    std::unique_ptr<DocumentTestHarness> h;
    FrameDeTeste frame;
};

QStringList Titulos(const DataTableModel& grade)
{
    QStringList titulos;
    for (int c = 0; c < grade.ColunaCount(); ++c)
        titulos << grade.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return titulos;
}

void SelecionarLinhas(CBasicGridCtrl& grade, std::initializer_list<int> linhas)
{
    // clearSelection leaves the current cell alone, which the background gallery test relies on.
    // Each row is then added as a range over its full width, so {1, 3} gives two separate ranges.
    grade.selectionModel()->clearSelection();
    const int ultima = grade.Modelo().ColunaCount() - 1;
    for (int r : linhas)
        grade.selectionModel()->select(
            QItemSelection(grade.Modelo().index(r, 0), grade.Modelo().index(r, ultima)),
            QItemSelectionModel::Select);
}

TEST_F(DataGridViews, SampleViewLoadsEveryCellWithoutSettingAnyFlag)
{
    auto view = Abrir<CDadosEditView>();
    const DataTableModel& grade = view->m_pGrid->Modelo();
    // The two check columns have empty captions, and "* " marks C as disabled.
    EXPECT_EQ(Titulos(grade), (QStringList{"Dado", "", "", "A", "B", "* C", "D"}));
    EXPECT_EQ(view->m_pGrid->columnWidth(3), 120);
    EXPECT_EQ(view->m_pGrid->columnWidth(6), 80);
    // "Dado"'s 34, widened where the caption would be cut.
    EXPECT_GE(view->m_pGrid->columnWidth(0), 34);
    EXPECT_LT(view->m_pGrid->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Dado")),
              view->m_pGrid->columnWidth(0));
    EXPECT_EQ(view->m_pGrid->columnWidth(1), 25);
    EXPECT_EQ(Celulas(grade), kAmostra);
    EXPECT_DOUBLE_EQ(grade.Valor(1, 3).toDouble(), 2.25);
    // Observations carry a number from 1, one more than their grid row; evaluation rows count from
    // 0.
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(grade.DadoLinha(r), r + 1);
    EXPECT_EQ(view->m_pGrid->currentIndex(), grade.index(0, 3));
    EXPECT_EQ(view->m_pGrid->m_nPrimeiraColuna, 3);
    EXPECT_FALSE(h->doc->IsModified());
    EXPECT_FALSE(view->m_bModificado);
    EXPECT_FALSE(view->m_bDadosAlterados);
}

TEST_F(DataGridViews, DadoAndTheChecksStayInViewWhileTheVariablesScroll)
{
    dadoModelo& modelo = h->doc->m_Modelo;
    // Twelve variables and 80 rows overflow the 300 x 200 view both ways, so both scroll bars have
    // a range.
    modelo.Initialize(12, 12, 80, 0, 0);
    for (int v = 0; v < 12; ++v)
        modelo.m_Variaveis.Nome[static_cast<std::size_t>(v)] = L"V" + std::to_wstring(v);
    h->doc->m_Dados.SetModelo(&modelo, true, false);
    auto view = Abrir<CDadosEditView>();
    view->resize(300, 200);
    QCoreApplication::processEvents();
    CBasicGridCtrl& grade = *view->m_pGrid;
    auto* congeladas = grade.findChild<FrozenColumnsView*>();
    ASSERT_NE(congeladas, nullptr);
    EXPECT_TRUE(congeladas->isVisible());
    // The frozen view is exactly as wide as the number column and the two check columns of 25.
    EXPECT_EQ(congeladas->width(), grade.columnWidth(0) + 25 + 25);
    EXPECT_EQ(congeladas->viewport()->height(), grade.viewport()->height());
    for (int c = 0; c < grade.Modelo().ColunaCount(); ++c)
        EXPECT_EQ(congeladas->isColumnHidden(c), c >= 3) << c;

    grade.horizontalScrollBar()->setValue(grade.horizontalScrollBar()->maximum());
    grade.verticalScrollBar()->setValue(grade.verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    // Proves that the grid really scrolled sideways; otherwise the unmoved frozen column would
    // show nothing.
    EXPECT_GT(grade.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(congeladas->columnViewportPosition(0), 0);
    // The frozen columns are a second view, so its vertical scroll has to follow the grid, or
    // numbers and values of different rows would stand side by side.
    EXPECT_EQ(congeladas->verticalScrollBar()->value(), grade.verticalScrollBar()->value());
    EXPECT_EQ(congeladas->rowAt(0), grade.rowAt(0));
}

TEST_F(DataGridViews, EvaluationViewLoadsTheRowsToEvaluate)
{
    auto view = Abrir<CDadosAvalView>();
    const DataTableModel& grade = view->m_pGrid->Modelo();
    EXPECT_EQ(Titulos(grade), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(Celulas(grade), (QStringList{"7,00|Praia|70|700", "8,00|Lago|80|800"}));
    EXPECT_EQ(grade.headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(), 1);
    EXPECT_EQ(grade.headerData(1, Qt::Vertical, Qt::DisplayRole).toInt(), 2);
    EXPECT_EQ(grade.DadoLinha(1), 1);
    EXPECT_EQ(view->m_pGrid->currentIndex(), grade.index(0, 0));
    EXPECT_FALSE(h->doc->IsModified());
    EXPECT_FALSE(view->m_bModificado);
}

TEST_F(DataGridViews, OpeningASmallModelAppendsNoRow)
{
    dadoModelo& modelo = h->doc->m_Modelo;
    modelo.Initialize(2, 2, 1, 0, 0);
    modelo.m_Variaveis.Nome = {L"X", L"Y"};
    h->doc->m_Dados.SetModelo(&modelo, true, true);
    auto view = Abrir<CDadosEditView>();
    QCoreApplication::processEvents();
    // One row needs no padding, so the load adds nothing and none of the flags is set.
    EXPECT_EQ(view->m_pGrid->Modelo().LinhaCount(), 1);
    EXPECT_FALSE(view->m_bModificado);
    EXPECT_FALSE(view->m_bDadosAlterados);
    EXPECT_FALSE(h->doc->IsModified());
}

TEST_F(DataGridViews, AnEmptyModelShowsOnePaddingRowThatWillBeWrittenBack)
{
    dadoModelo& modelo = h->doc->m_Modelo;
    // The counts are set to 0 before both kinds of rows are deleted, so that model and data agree
    // on being empty.
    modelo.m_RL.Nd = 0;
    modelo.m_RL.NdProj = 0;
    h->doc->m_Dados.DeleteRows(true, true);
    {
        auto amostra = Abrir<CDadosEditView>();
        EXPECT_EQ(Celulas(amostra->m_pGrid->Modelo()), (QStringList{"1|Sim|Não|0,00||0|0"}));
        // The padding row exists just in the grid, not in the document, so the view counts as
        // modified straight after loading.
        EXPECT_TRUE(amostra->m_bModificado);
        EXPECT_TRUE(amostra->m_bDadosAlterados);
        EXPECT_TRUE(h->doc->IsModified());
    }
    // Reset so that the flag checked below can come from the evaluation view alone.
    h->doc->SetModifiedFlag(false);
    auto avaliacao = Abrir<CDadosAvalView>();
    EXPECT_EQ(Celulas(avaliacao->m_pGrid->Modelo()), (QStringList{"0,00||0|0"}));
    EXPECT_TRUE(avaliacao->m_bModificado);
    EXPECT_TRUE(h->doc->IsModified());
}

TEST_F(DataGridViews, DeletingTwoRangesKeepsTheOtherRowsWhole)
{
    auto view = Abrir<CDadosEditView>();
    const QStringList antes = Celulas(view->m_pGrid->Modelo());
    // Two ranges with a kept row between them: removing row 1 moves row 3 up to 2, so going on
    // with the old position would take "Oeste" instead of "Leste".
    SelecionarLinhas(*view->m_pGrid, {1, 3});
    Prompt().ExpectMessage(QStringLiteral("Deseja excluir os dados selecionados?"), UserPrompt::Answer::No);
    view->OnCommand(ID_DADOS_EXCLUIR);
    EXPECT_EQ(Celulas(view->m_pGrid->Modelo()), antes);
    EXPECT_FALSE(view->m_bModificado);

    Prompt().ExpectMessage(QStringLiteral("Deseja excluir os dados selecionados?"), UserPrompt::Answer::Yes);
    view->OnCommand(ID_DADOS_EXCLUIR);
    // The kept rows hold their values and checks but are numbered anew from 1.
    EXPECT_EQ(Celulas(view->m_pGrid->Modelo()),
              (QStringList{"1|Sim|Não|1,50|Centro|10|100", "2|Não|Não|3,00|Sul|30|300",
                           "3|Sim|Não|5,00|Oeste|50|500"}));
    EXPECT_TRUE(view->m_bDadosAlterados);
    EXPECT_TRUE(view->m_bModificado);
    EXPECT_TRUE(h->doc->IsModified());
}

TEST_F(DataGridViews, DeletingEveryRowLeavesOneEmptyRowNumberedOne)
{
    auto view = Abrir<CDadosEditView>();
    SelecionarLinhas(*view->m_pGrid, {0, 1, 2, 3, 4});
    Prompt().ExpectMessage(QStringLiteral("Deseja excluir os dados selecionados?"), UserPrompt::Answer::Yes);
    view->DeleteSelectedRows();
    // Deleting all five leaves a fresh row with zeros, empty text and the enabled check set, the
    // same as the padding of an empty model.
    EXPECT_EQ(Celulas(view->m_pGrid->Modelo()), (QStringList{"1|Sim|Não|0,00||0|0"}));

    // One row: nothing, no question.
    CmdUi ui(ID_DADOS_EXCLUIR);
    EXPECT_TRUE(view->OnUpdateCommand(ID_DADOS_EXCLUIR, ui));
    EXPECT_FALSE(ui.IsEnabled());
    view->DeleteSelectedRows();
    EXPECT_EQ(view->m_pGrid->Modelo().LinhaCount(), 1);
}

TEST_F(DataGridViews, WithoutASelectionTheCurrentRowIsAskedForByItsNumber)
{
    auto view = Abrir<CDadosEditView>();
    view->m_pGrid->SelecionarCelula(2, 4);
    // The current cell survives the clearing, so grid row 2 is the one asked about, under its
    // number 3.
    view->m_pGrid->selectionModel()->clearSelection();
    Prompt().ExpectMessage(QStringLiteral("Deseja excluir o dado 3 ?"), UserPrompt::Answer::Yes);
    view->DeleteSelectedRows();
    EXPECT_EQ(Celulas(view->m_pGrid->Modelo()),
              (QStringList{"1|Sim|Não|1,50|Centro|10|100", "2|Sim|Não|2,25|Norte|20|200",
                           "3|Não|Sim|4,00|Leste|40|400", "4|Sim|Não|5,00|Oeste|50|500"}));
    EXPECT_EQ(Prompt().Records().back().icon, UserPrompt::Icon::Question);
}

TEST_F(DataGridViews, EvaluationDeleteNeitherRenumbersNorInvalidatesTheFits)
{
    auto view = Abrir<CDadosAvalView>();
    SelecionarLinhas(*view->m_pGrid, {0});
    Prompt().ExpectMessage(QStringLiteral("Deseja excluir os dados selecionados?"), UserPrompt::Answer::Yes);
    view->DeleteSelectedRows();
    EXPECT_EQ(Celulas(view->m_pGrid->Modelo()), (QStringList{"8,00|Lago|80|800"}));
    // The kept row still has the 1 it was loaded with, although it is now at position 0.
    EXPECT_EQ(view->m_pGrid->Modelo().DadoLinha(0), 1);
    EXPECT_FALSE(view->m_bDadosAlterados);
    EXPECT_TRUE(view->m_bModificado);
}

// One cell edit and the flags it must set; nome becomes part of the test name.
struct CasoAlteracao
{
    const char* nome;
    int linha, coluna;
    QVariant valor; // through the cell's own editing path
    bool dadosAlterados;
    int outraColuna; // a check cleared by the rule, -1 none
};

class DataGridViewCellChanged : public DataGridViews, public ::testing::WithParamInterface<CasoAlteracao>
{
};

TEST_P(DataGridViewCellChanged, SetsTheFlagsItShould)
{
    const CasoAlteracao& caso = GetParam();
    auto view = Abrir<CDadosEditView>();
    DataTableModel& grade = view->m_pGrid->Modelo();
    const QModelIndex celula = grade.index(caso.linha, caso.coluna);
    // The variant's type picks the route: a bool goes in as a check state, as a click would send
    // it, the rest as typed text.
    if (caso.valor.typeId() == QMetaType::Bool)
        ASSERT_TRUE(grade.setData(celula, caso.valor.toBool() ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    else
        ASSERT_TRUE(grade.setData(celula, caso.valor, Qt::EditRole));
    EXPECT_EQ(view->m_bDadosAlterados, caso.dadosAlterados);
    EXPECT_TRUE(view->m_bModificado);
    EXPECT_TRUE(h->doc->IsModified());
    // Enabled and marked exclude each other: enabling the marked row 4 clears its mark, and
    // marking row 1 clears its enabled check.
    if (caso.outraColuna >= 0) {
        EXPECT_FALSE(grade.Valor(caso.linha, caso.outraColuna).toBool());
    }
}

// An enabled numeric variable or a row check touches what the fits use; text and the disabled C in
// column 5 need writing back but leave the fits valid.
const CasoAlteracao kAlteracoes[] = {
    {"NumericaHabilitada", 0, 3, QStringLiteral("7,5"), true, -1},
    {"Texto", 0, 4, QStringLiteral("Sul"), false, -1},
    {"NumericaDesabilitada", 0, 5, QStringLiteral("11"), false, -1},
    {"HabilitarLinhaMarcadaLimpaMarca", 3, 1, true, true, 2},
    {"MarcarLinhaLimpaHabilitada", 0, 2, true, true, 1},
};

// GoogleTest takes these names as test name suffixes, so they must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Views, DataGridViewCellChanged, ::testing::ValuesIn(kAlteracoes),
                         [](const ::testing::TestParamInfo<CasoAlteracao>& info) { return info.param.nome; });

TEST_F(DataGridViews, EvaluationEditsSetOnlyTheirOwnViewsFlag)
{
    auto amostra = Abrir<CDadosEditView>();
    auto avaliacao = Abrir<CDadosAvalView>();
    DataTableModel& grade = avaliacao->m_pGrid->Modelo();
    ASSERT_TRUE(grade.setData(grade.index(0, 0), QStringLiteral("9"), Qt::EditRole));
    // A typed cell sets m_bDadosAlterados in this view too, while deleting or adding evaluation
    // rows does not.
    EXPECT_TRUE(avaliacao->m_bDadosAlterados);
    EXPECT_TRUE(avaliacao->m_bModificado);
    EXPECT_FALSE(amostra->m_bDadosAlterados);
    EXPECT_FALSE(amostra->m_bModificado);
}

TEST_F(DataGridViews, PasteFlagsComeOnlyFromCellsThatChanged)
{
    auto view = Abrir<CDadosEditView>();
    // Tabs separate columns and CR LF rows. 1,5 is the same number as the displayed 1,50, so the
    // paste changes no cell and sets no flag.
    QGuiApplication::clipboard()->setText(QStringLiteral("1,5\tCentro\t10\t100\r\n2,25\tNorte\t20\t200\r\n"));
    view->m_pGrid->SelecionarCelula(0, 3);
    Prompt().ExpectMessage(QStringLiteral("Deseja substituir"), UserPrompt::Answer::Yes);
    view->OnCommand(ID_EDIT_PASTE);
    EXPECT_EQ(Celulas(view->m_pGrid->Modelo()), kAmostra);
    EXPECT_FALSE(view->m_bDadosAlterados);
    EXPECT_FALSE(view->m_bModificado);

    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    view->m_pGrid->SelecionarCelula(0, 6);
    Prompt().ExpectMessage(QStringLiteral("Deseja substituir"), UserPrompt::Answer::No);
    view->OnCommand(ID_EDIT_PASTE);
    EXPECT_FALSE(view->m_bModificado);

    // Clipboard and current cell are still those of the refused paste, so the answer alone makes
    // the difference.
    Prompt().ExpectMessage(QStringLiteral("Deseja substituir"), UserPrompt::Answer::Yes);
    view->OnCommand(ID_EDIT_PASTE);
    EXPECT_DOUBLE_EQ(view->m_pGrid->Modelo().Valor(0, 6).toDouble(), 9.0);
    EXPECT_TRUE(view->m_bDadosAlterados);
    EXPECT_TRUE(view->m_bModificado);
}

TEST_F(DataGridViews, ValueBoxWritesTheCellOnlyWhenItsTextChanged)
{
    auto view = Abrir<CDadosEditView>();
    view->m_pGrid->SelecionarCelula(1, 3);
    EXPECT_EQ(frame.valor, QStringLiteral("2,25"));
    EXPECT_EQ(frame.registro, QStringLiteral("A / 2"));
    EXPECT_FALSE(frame.somenteLeitura);
    // Leaving the box with its text as it was shown writes nothing, so just visiting a cell does
    // not mark the view or the document as modified.
    view->OnSairValor();
    EXPECT_FALSE(view->m_bModificado);
    EXPECT_FALSE(h->doc->IsModified());

    frame.valor = QStringLiteral("3,5");
    view->OnSairValor();
    EXPECT_DOUBLE_EQ(view->m_pGrid->Modelo().Valor(1, 3).toDouble(), 3.5);
    EXPECT_TRUE(view->m_bDadosAlterados);
    EXPECT_TRUE(view->m_bModificado);
    EXPECT_TRUE(h->doc->IsModified());

    // Unreadable text keeps the value and says so.
    frame.valor = QStringLiteral("três");
    Prompt().ExpectMessage(QStringLiteral("1 célula(s) com texto não numérico"), UserPrompt::Answer::Ok);
    view->OnSairValor();
    EXPECT_DOUBLE_EQ(view->m_pGrid->Modelo().Valor(1, 3).toDouble(), 3.5);
    // The rejected text is replaced by the stored number, so box and cell agree again.
    EXPECT_EQ(frame.valor, QStringLiteral("3,5"));

    // The shortest text that reads back to the same number.
    view->m_pGrid->Modelo().SetValor(2, 3, 0.1 + 0.2);
    view->m_pGrid->SelecionarCelula(2, 3);
    EXPECT_EQ(frame.valor, QStringLiteral("0,30000000000000004"));

    view->m_pGrid->SelecionarCelula(1, 0);
    // The row number is not editable, so the box is locked while that cell is current.
    EXPECT_TRUE(frame.somenteLeitura);
    EXPECT_EQ(frame.registro, QStringLiteral("Dado / 2"));
}

TEST_F(DataGridViews, AddingRowsAppendsEmptyRowsAndKeepsTheOthers)
{
    auto view = Abrir<CDadosEditView>();
    // The maximum offered is the limit of 65535 less the five rows present.
    EXPECT_EQ(AdicionarPeloDialogo(*view, 3), 65530);
    QStringList esperado = kAmostra;
    esperado << "6|Sim|Não|0,00||0|0" << "7|Sim|Não|0,00||0|0" << "8|Sim|Não|0,00||0|0";
    EXPECT_EQ(Celulas(view->m_pGrid->Modelo()), esperado);
    EXPECT_TRUE(view->m_bDadosAlterados);
    EXPECT_TRUE(view->m_bModificado);
}

TEST_F(DataGridViews, RowsToEvaluateStopAtTheProjectionLimit)
{
    auto view = Abrir<CDadosAvalView>();
    // -1 takes the dialog's maximum: 1000 less the two rows present is 998.
    EXPECT_EQ(AdicionarPeloDialogo(*view, -1), 998);
    DataTableModel& grade = view->m_pGrid->Modelo();
    ASSERT_EQ(grade.LinhaCount(), 1000);
    EXPECT_EQ(grade.DadoLinha(999), 999);
    EXPECT_FALSE(view->m_bDadosAlterados);

    const QString limite = QStringLiteral("Número máximo de dados = 1000 !");
    // Three ways to a further row are refused alike at the limit: Enter in the last cell, the
    // insert command and the add command.
    Prompt().ExpectMessage(limite, UserPrompt::Answer::Ok);
    view->m_pGrid->SelecionarCelula(999, 3);
    QTest::keyClick(view->m_pGrid, Qt::Key_Return);
    Prompt().ExpectMessage(limite, UserPrompt::Answer::Ok);
    view->OnCommand(ID_DADOS_INCLUIR);
    Prompt().ExpectMessage(limite, UserPrompt::Answer::Ok);
    view->OnCommand(ID_DADOS_ADICIONAR);
    EXPECT_EQ(grade.LinhaCount(), 1000);
    Prompt().VerifyAllConsumed();
    EXPECT_EQ(Prompt().Records().back().icon, UserPrompt::Icon::Error);
}

TEST_F(DataGridViews, SampleRowsStopAt65535)
{
    dadoModelo& modelo = h->doc->m_Modelo;
    modelo.Initialize(1, 1, 65535, 0, 0);
    modelo.m_Variaveis.Nome = {L"X"};
    h->doc->m_Dados.SetModelo(&modelo, true, false);
    auto view = Abrir<CDadosEditView>();
    // At the limit the command answers with this message at once; no dialog is scripted.
    Prompt().ExpectMessage(QStringLiteral("Número máximo de dados = 65535 !"), UserPrompt::Answer::Ok);
    view->OnCommand(ID_DADOS_ADICIONAR);
    EXPECT_EQ(view->m_pGrid->Modelo().LinhaCount(), 65535);
}

TEST_F(DataGridViews, EnterDirectionTogglesTheGridSwitchAndTheIcon)
{
    auto view = Abrir<CDadosEditView>();
    EXPECT_FALSE(view->m_pGrid->m_bEnterParaBaixo);
    // One command toggles both ways, and the view's flag, the grid's switch and the frame's icon
    // have to change together.
    view->OnCommand(ID_DIRECAO_ENTER_ATRIBUIR);
    EXPECT_TRUE(view->m_bEnterVertical);
    EXPECT_TRUE(view->m_pGrid->m_bEnterParaBaixo);
    EXPECT_EQ(frame.icone, 32897);
    view->OnCommand(ID_DIRECAO_ENTER_ATRIBUIR);
    EXPECT_FALSE(view->m_bEnterVertical);
    EXPECT_FALSE(view->m_pGrid->m_bEnterParaBaixo);
    EXPECT_EQ(frame.icone, 32896);
}

TEST_F(DataGridViews, BackgroundGalleryColoursTheCurrentColumnOfTheSelectedRows)
{
    auto view = Abrir<CDadosEditView>();
    RibbonGalleryItems itens;
    FillHighlightColorGallery(itens);
    QAction acao;
    // Triggering the gallery's action runs the command, so the colour reaches the view through the
    // gallery's choice and not through a member set here.
    QObject::connect(&acao, &QAction::triggered, [&] { view->OnCommand(ID_GALERIA_COR_FUNDO); });
    RibbonGallery galeria(&itens, &acao);
    int indice = 0;
    // Labels are not choices, so the first real colour is looked for; its Id is the colour value
    // itself.
    while (itens.At(indice)->IsLabel())
        ++indice;
    const QColor cor = ToQColor(static_cast<ColorRef>(itens.At(indice)->Id()));

    view->m_pGrid->SelecionarCelula(1, 4);
    SelecionarLinhas(*view->m_pGrid, {1, 3});
    const QStringList antes = Celulas(view->m_pGrid->Modelo());
    ASSERT_TRUE(galeria.ExecuteIndex(indice));
    const DataTableModel& grade = view->m_pGrid->Modelo();
    EXPECT_EQ(view->m_corFundo, cor);
    // Whole rows are selected, yet just the current column 4 is painted in them; an invalid QColor
    // means no colour.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(grade.CorFundo(r, c), (c == 4 && (r == 1 || r == 3)) ? cor : QColor()) << r << "," << c;
    EXPECT_EQ(Celulas(grade), antes);
    EXPECT_FALSE(view->m_bDadosAlterados);
    EXPECT_TRUE(view->m_bModificado);
    EXPECT_TRUE(h->doc->IsModified());
}

TEST_F(DataGridViews, ColourNeedsTwoRows)
{
    dadoModelo& modelo = h->doc->m_Modelo;
    modelo.Initialize(1, 1, 1, 0, 0);
    modelo.m_Variaveis.Nome = {L"X"};
    h->doc->m_Dados.SetModelo(&modelo, true, false);
    auto view = Abrir<CDadosEditView>();
    view->m_corTexto = Qt::red;
    // With a single row the command does nothing, although a colour is set.
    view->OnCommand(ID_COR_FONTE);
    EXPECT_EQ(view->m_pGrid->Modelo().CorTexto(0, 3), QColor());
    EXPECT_FALSE(view->m_bModificado);
}

TEST_F(DataGridViews, EachViewHasItsOwnColumnChooser)
{
    auto amostra = Abrir<CDadosEditView>();
    auto avaliacao = Abrir<CDadosAvalView>();
    amostra->OnCommand(ID_VIEW_LISTA_COLUNAS);
    CmdUi ui(ID_VIEW_LISTA_COLUNAS);
    ASSERT_TRUE(amostra->OnUpdateCommand(ID_VIEW_LISTA_COLUNAS, ui));
    EXPECT_EQ(ui.Check(), 1);
    // A fresh CmdUi, so that the check set for the first view cannot be mistaken for the second's.
    CmdUi outra(ID_VIEW_LISTA_COLUNAS);
    avaliacao->OnUpdateCommand(ID_VIEW_LISTA_COLUNAS, outra);
    EXPECT_EQ(outra.Check(), 0);

    ColumnChooser* chooser = amostra->Chooser();
    ASSERT_NE(chooser, nullptr);
    // The chooser lists columns by grid index, so item 5 is C, which is column 2 in the evaluation
    // grid.
    chooser->item(5)->setCheckState(Qt::Unchecked); // "* C"
    EXPECT_TRUE(amostra->m_pGrid->isColumnHidden(5));
    EXPECT_FALSE(avaliacao->m_pGrid->isColumnHidden(2));

    // Two values pasted at B skip the hidden C: Praia goes to B, 7 to D, and C keeps its 10.
    ASSERT_TRUE(amostra->m_pGrid->ColarTexto(0, 4, QStringLiteral("Praia\t7"), true));
    EXPECT_EQ(amostra->m_pGrid->Modelo().Texto(0, 4), QStringLiteral("Praia"));
    EXPECT_EQ(amostra->m_pGrid->Modelo().Texto(0, 5), QStringLiteral("10"));
    EXPECT_EQ(amostra->m_pGrid->Modelo().Texto(0, 6), QStringLiteral("7"));
}

QString PdfText(const QString& pdf)
{
    QProcess processo;
    processo.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // If the tool is missing or takes over a minute the text is empty, and the checks below then
    // fail instead of passing unnoticed.
    if (!processo.waitForFinished(60000))
        return {};
    return QString::fromUtf8(processo.readAllStandardOutput());
}

TEST_F(DataGridViews, PrintsTheVisibleColumnsWithTheirHeaderOnEveryPage)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    {
        // The block ends this view's life before the model is filled anew with 300 rows below.
        auto view = Abrir<CDadosEditView>();
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pasta.filePath(QStringLiteral("amostra.pdf")));
        ASSERT_TRUE(view->MakeTablePrinter()->Print(impressora));
        // pdftotext lays words out by position: blanks inside a caption may go.
        const QString texto = PdfText(impressora.outputFileName()).remove(QLatin1Char(' '));
        for (const char* procurado : {"Dado", "*C", "Centro", "1,50"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(procurado))) << procurado << "\n" << texto.toStdString();
    }

    dadoModelo& modelo = h->doc->m_Modelo;
    modelo.Initialize(2, 2, 300, 0, 0);
    modelo.m_Variaveis.Nome = {L"Area", L"Preco"};
    h->doc->m_Dados.SetModelo(&modelo, true, false);
    auto view = Abrir<CDadosEditView>();
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pasta.filePath(QStringLiteral("longa.pdf")));
    ASSERT_TRUE(view->MakeTablePrinter()->Print(impressora));
    // pdftotext ends a page with a form feed, so the split gives one string per page.
    const QStringList paginas = PdfText(impressora.outputFileName()).split(QChar(u'\f'), Qt::SkipEmptyParts);
    const int comConteudo = static_cast<int>(std::count_if(paginas.begin(), paginas.end(),
                                                            [](const QString& p) { return !p.trimmed().isEmpty(); }));
    // With a single page the loop would prove nothing about a header repeated on later pages.
    ASSERT_GT(comConteudo, 1);
    for (const QString& pagina : paginas) {
        if (!pagina.trimmed().isEmpty()) {
            EXPECT_TRUE(pagina.contains(QStringLiteral("Preco")) && pagina.contains(QStringLiteral("Dado")));
        }
    }
}

} // namespace
