#include "WindowFlowFixture.h"

#include "../../kit/print/RecordingDevice.h"

#include "app/CMainFrame.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "dataedit/CPropModelSheet.h"
#include "dataedit/ModelSheetPage.h"
#include "kit/PropertyEditor.h"
#include "kit/PropertyGrid.h"
#include "kit/grid/GridControl.h"
#include "kit/grid/ResultGrid.h"
#include "kit/grid/ResultGridSortProxy.h"
#include "kit/print/TablePrinter.h"
#include "kit/ribbon/RibbonBar.h"
#include "kit/ribbon/RibbonButton.h"
#include "modelfile/sheetio/sheetio.h"
#include "shell/CommandIds.h"
#include "spreadsheet/CXLSFrame.h"
#include "views/fit/base/CXTPGridViewChart.h"
#include "views/fit/base/ResultPrintJob.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cmath>
#include <ostream>
#include <string>

namespace {

// The Boston housing sample's shape: 13 numeric regressors and the
// dependent "Valor unitário", 506 rows, with the long names appraisers use.
constexpr int kBostonVars = 14, kBostonRows = 506;
const wchar_t* const kBostonNames[kBostonVars] = {
    L"Criminalidade",     L"Zona residencial", L"Área industrial",      L"Beira-rio",        L"Poluição",
    L"Dormitórios",       L"Idade do imóvel",  L"Distância ao centro",  L"Acesso a rodovias", L"Imposto predial",
    L"Alunos por professor", L"Índice B",      L"Renda baixa (%)",      L"Valor unitário"};

// Row r of the sample: values of every size, from 0,01 to some hundred
// thousands, and the dependent last.
std::vector<double> BostonRow(int r)
{
    std::vector<double> row(kBostonVars);
    double y = 10.0;
    for (int j = 0; j + 1 < kBostonVars; ++j) {
        row[static_cast<std::size_t>(j)] = std::pow(10.0, (j % 6) - 1) * (1.0 + std::fmod(37.0 * r + 11.0 * j, 97.0));
        y += 0.001 * row[static_cast<std::size_t>(j)] * (j % 3 + 1);
    }
    row.back() = 1000.0 * y;
    return row;
}

void FillBostonSized(dadoModelo& m, CDados_Ameldo& dados)
{
    m.Initialize(kBostonVars, kBostonVars, kBostonRows, 0, 1);
    m.m_Variaveis.Nome.assign(std::begin(kBostonNames), std::end(kBostonNames));
    m.m_Variaveis.Tipo.setConstant(1);
    m.m_Variaveis.Decimais.setConstant(2);
    m.m_RL.VarDep = kBostonVars - 1;
    dados.SetModelo(&m, true, false);
    for (int r = 0; r < kBostonRows; ++r) {
        const std::vector<double> row = BostonRow(r);
        dadoLinha& linha = *dados.m_Linhas[static_cast<std::size_t>(r)];
        for (int j = 0; j < kBostonVars; ++j)
            linha.m_Valores(j) = row[static_cast<std::size_t>(j)];
    }
}

// The same sample as a workbook: the names in the first row.
sheetio::Workbook BostonWorkbook()
{
    sheetio::Workbook book;
    sheetio::Sheet& sheet = book.addSheet("Amostra de Boston");
    for (int j = 0; j < kBostonVars; ++j)
        sheet.setText(1, static_cast<std::uint32_t>(j + 1), QString::fromWCharArray(kBostonNames[j]).toStdString());
    for (int r = 0; r < kBostonRows; ++r) {
        const std::vector<double> row = BostonRow(r);
        for (int j = 0; j < kBostonVars; ++j)
            sheet.setReal(static_cast<std::uint32_t>(r + 2), static_cast<std::uint32_t>(j + 1),
                          row[static_cast<std::size_t>(j)]);
    }
    return book;
}

// How a user reaches the window.
enum class Reach {
    Window,          // the result window the command opens (0: the model's own)
    Dialog,          // the dialog the command opens
    Linearisation,   // "Linearizar" of the models dialog
    NewModelNames,   // File New, the names page
    PropertiesPage,  // "Propriedades", the page numbered by the command field
    Spreadsheet,     // a workbook opened, its pane with a spin editor open
    Printed,         // the result window's table as printed
    Ribbon,          // the ribbon's tab numbered by the command field
};

struct Window {
    quint16 command;
    const char* name;
    const char* id;  // the test's name
    void (*fill)(dadoModelo&, CDados_Ameldo&);
    Reach reach = Reach::Window;
};

// Test names stay the same from one run to the next.
void PrintTo(const Window& window, std::ostream* out)
{
    *out << window.id;
}

// The result windows whose captions and values read "…" or lost letters;
// those of a fit open on the stack-loss fit with long variable names.
const Window kWindows[] = {
    {ID_RESIDUOS, "Resíduos", "Residuos", FillRenamedStackloss},
    {ID_ADERENCIA, "Aderência", "Aderencia", FillRenamedStackloss},
    {ID_DISTRIBUICAO_FREQUENCIA, "Distribuição Frequência", "DistribuicaoFrequencia", FillBostonSized},
    {ID_PCA, "PCA", "PCA", FillRenamedStackloss},
    {ID_MICRONUMEROSIDADE, "Micronumerosidade", "Micronumerosidade", FillRenamedStackloss, Reach::Dialog},
    {ID_MODELOS, "Modelos", "Modelos", FillRenamedStackloss, Reach::Dialog},
    {ID_VARIAVEIS_EXIBIR, "Exibir Variáveis", "ExibirVariaveis", FillRenamedStackloss},
    {ID_DEA_CALCULAR, "DEA", "DEA", FillRenamedStackloss, Reach::Dialog},
    {0, "variáveis do modelo", "Variaveis", FillRenamedStackloss},
    {ID_MODELOS, "Linearizar variáveis", "Linearizar", FillRenamedStackloss, Reach::Linearisation},
    {ID_FILE_NEW, "Novo modelo, nomes", "NovoModeloNomes", FillBostonSized, Reach::NewModelNames},
    {1, "Propriedades, Editar Variáveis", "EditarVariaveis", FillBostonSized, Reach::PropertiesPage},
    {2, "Propriedades, tipos", "TiposVariaveis", FillBostonSized, Reach::PropertiesPage},
    {ID_FILE_OPEN, "Planilha do Excel", "Planilha", FillBostonSized, Reach::Spreadsheet},
    {ID_RESIDUOS, "Resíduos impresso", "ResiduosImpresso", FillRenamedStackloss, Reach::Printed},
    {ID_ADERENCIA, "Aderência impressa", "AderenciaImpressa", FillRenamedStackloss, Reach::Printed},
    {0, "faixa de opções", "Faixa", FillRenamedStackloss, Reach::Ribbon},
};

// Every header caption and every value of the first rows of every table of
// the window, with what it needs against the room it has.
QStringList CutTexts(QWidget& window)
{
    QStringList cut;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        const QHeaderView* header = nullptr;
        if (auto* table = qobject_cast<QTableView*>(view))
            header = table->horizontalHeader();
        else if (auto* tree = qobject_cast<QTreeView*>(view))
            header = tree->header();
        // Lists without headings (the property grids) size their own rows.
        if (!header || !header->isVisible() || !view->isVisible() || !view->model())
            continue;
        const QStyle* style = view->style();
        const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // The sort arrow takes room from its own column's caption only.
        const int arrowSection = header->isSortIndicatorShown() ? header->sortIndicatorSection() : -1;
        const int arrow = style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin;
        const QFontMetrics captions(header->font());
        const QFontMetrics cells(view->font());
        const int cellMargin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        QAbstractItemModel* model = view->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            const int room = header->sectionSize(c);
            const QString caption = model->headerData(c, Qt::Horizontal).toString();
            if (captions.horizontalAdvance(caption) + 2 * margin + (c == arrowSection ? arrow : 0) > room)
                cut << QStringLiteral("cabeçalho \"%1\" em %2 px").arg(caption).arg(room);
            for (int r = 0; r < std::min(model->rowCount(), 40); ++r) {
                // A row spanning the columns (a list's group) has them all.
                auto* tree = qobject_cast<QTreeView*>(view);
                const bool spanned = tree && tree->isFirstColumnSpanned(r, QModelIndex());
                if (spanned && c > 0)
                    continue;
                const int rowRoom = spanned ? view->viewport()->width() : room;
                const QVariant font = model->index(r, c).data(Qt::FontRole);
                const QFontMetrics metrics = font.isValid() ? QFontMetrics(qvariant_cast<QFont>(font)) : cells;
                const QString text = model->index(r, c).data().toString();
                int need = metrics.horizontalAdvance(text) + cellMargin;
                // An icon alone needs its own width; beside a text, a gap too.
                if (!model->index(r, c).data(Qt::DecorationRole).isNull())
                    need += std::max(16, view->iconSize().width()) + (text.isEmpty() ? 0 : 4);
                if (need > rowRoom) {
                    cut << QStringLiteral("\"%1\" (coluna \"%2\") em %3 px").arg(text, caption).arg(rowRoom);
                    break;
                }
            }
        }
    }
    // The frozen columns of the grids are drawn in the headings' font.
    for (GridControl* grid : window.findChildren<GridControl*>()) {
        if (!grid->isVisible())
            continue;
        const QFontMetrics headings(grid->horizontalHeader()->font());
        for (int c = 0; c < grid->GetFixedColumnCount(); ++c)
            for (int r = grid->GetFixedRowCount(); r < std::min(grid->GetRowCount(), 40); ++r) {
                const QString text = grid->GetItemText(r, c);
                if (headings.horizontalAdvance(text) + 4 > grid->GetColumnWidth(c)) {
                    cut << QStringLiteral("\"%1\" (coluna fixa %2) em %3 px").arg(text).arg(c).arg(grid->GetColumnWidth(c));
                    break;
                }
            }
    }
    // Property grids: each caption and value in its column (categories span
    // the row).
    for (PropertyGrid* grid : window.findChildren<PropertyGrid*>()) {
        QTreeWidget* tree = grid->Tree();
        if (!grid->isVisible() || !tree)
            continue;
        const QFontMetrics metrics(tree->font());
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QTreeWidgetItem* node = *it;
            if (node->childCount() > 0 || node->isHidden())
                continue;
            int depth = tree->rootIsDecorated() ? 1 : 0;
            for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
                ++depth;
            const int icon = node->icon(0).isNull() ? 0 : tree->iconSize().width() + 4;
            if (metrics.horizontalAdvance(node->text(0)) + depth * tree->indentation() + icon + 4 > tree->columnWidth(0))
                cut << QStringLiteral("legenda \"%1\" em %2 px").arg(node->text(0)).arg(tree->columnWidth(0));
            const int valueRoom = tree->viewport()->width() - tree->columnWidth(0);
            if (metrics.horizontalAdvance(node->text(1)) + 4 > valueRoom)
                cut << QStringLiteral("valor \"%1\" (%2) em %3 px").arg(node->text(1), node->text(0)).arg(valueRoom);
        }
    }
    // A spin box as wide as its largest number needs.
    for (QAbstractSpinBox* spin : window.findChildren<QAbstractSpinBox*>()) {
        if (spin->isVisible() && spin->width() < spin->minimumSizeHint().width())
            cut << QStringLiteral("editor numérico \"%1\" em %2 px de %3").arg(spin->text()).arg(spin->width())
                       .arg(spin->minimumSizeHint().width());
    }
    // A combo open in a list's row is as high as its text and icons need
    // (the tops of accented capitals, "Área", were cut).
    // It covers its cell: the cell's own icon beside the combo's read as two.
    for (QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (!combo->isVisible())
            continue;
        if (combo->height() < combo->sizeHint().height())
            cut << QStringLiteral("lista \"%1\" com %2 px de altura de %3")
                       .arg(combo->currentText()).arg(combo->height()).arg(combo->sizeHint().height());
        auto* view = combo->parentWidget() ? qobject_cast<QAbstractItemView*>(combo->parentWidget()->parentWidget())
                                           : nullptr;
        if (view && view->viewport() == combo->parentWidget() && view->currentIndex().isValid()
            && !combo->geometry().contains(view->visualRect(view->currentIndex())))
            cut << QStringLiteral("lista \"%1\" em parte da célula").arg(combo->currentText());
    }
    // Ribbon buttons: every line of text inside the button, clear of its
    // popup's arrow.
    for (RibbonButton* button : window.findChildren<RibbonButton*>()) {
        if (!button->isVisible())
            continue;
        const QRect arrow = button->ArrowRect();
        for (int i = 0; i < button->Lines().size(); ++i) {
            const QRect line = button->LineRect(i);
            if (!button->rect().contains(line) || line.intersects(arrow))
                cut << QStringLiteral("botão \"%1\" em %2 px").arg(button->Lines()[i]).arg(button->width());
        }
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || Qt::mightBeRichText(label->text()) || label->text().isEmpty())
            continue;
        const int need = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin();
        if (need > label->contentsRect().width())
            cut << QStringLiteral("rótulo \"%1\" em %2 px").arg(label->text()).arg(label->contentsRect().width());
    }
    return cut;
}

// The captions of a result window's table as printed on A4 at 300 dpi:
// every word of every caption on the first page, none cut short.
QStringList CutWhenPrinted(CXTPGridViewChart& view)
{
    QStringList cut;
    const std::unique_ptr<TablePrinter> table = ResultPrintJob::MakeTablePrinter(view);
    RecordingDevice paper(2480, 3508, 300);
    {
        QPainter painter(&paper);
        table->PaintPage(painter, QSizeF(2480, 3508), 0);
    }
    QStringList drawn;
    for (const DrawnText& text : paper.Texts()) {
        drawn << text.text;
        if (text.text.contains(QChar(0x2026)))
            cut << QStringLiteral("impresso \"%1\"").arg(text.text);
    }
    const QAbstractItemModel& model = view.GetGridCtrl()->Proxy();
    const QStringList words = drawn.join(u' ').split(u' ', Qt::SkipEmptyParts);
    for (int c = 0; c < model.columnCount(); ++c) {
        if (view.GetGridCtrl()->View()->horizontalHeader()->isSectionHidden(c))
            continue;
        const QString caption = model.headerData(c, Qt::Horizontal).toString();
        for (const QString& word : caption.split(u' ', Qt::SkipEmptyParts))
            if (!words.contains(word))
                cut << QStringLiteral("cabeçalho impresso \"%1\" sem \"%2\"").arg(caption, word);
    }
    return cut;
}

class WholeTexts : public WindowFlowTest, public ::testing::WithParamInterface<Window>
{
protected:
    // A picture for people to look at (under a real X server it shows the
    // fonts and the window manager the user has).
    static void Picture(QWidget& widget)
    {
        const QString pictures = QStringLiteral(AMELDO_SCREENSHOT_DIR);
        QDir().mkpath(pictures);
        widget.grab().save(
            QDir(pictures).filePath(QStringLiteral("window_flow_%1.png").arg(QString::fromLatin1(GetParam().id))));
    }

    // The texts cut in the dialog the command opens, looked at by look
    // (the dialog by default) while it is shown.
    QStringList CutInDialog(quint16 command, const std::function<QStringList(QDialog&)>& look = {})
    {
        QStringList cut;
        bool shown = false;
        m_prompt.Script().ExpectDialog([&](QDialog& dialog) {
            dialog.show();
            DrainProgramEvents();
            shown = true;
            cut = look ? look(dialog) : CutTexts(dialog);
            Picture(dialog);
            return int(QDialog::Rejected);
        });
        Trigger(command);
        EXPECT_TRUE(shown) << "no dialog";
        return cut;
    }

    // The active result window after the command (0: the model's own).
    QMdiSubWindow* ResultWindow(quint16 command)
    {
        if (command)
            Trigger(command);
        QMdiSubWindow* window = Active();
        EXPECT_NE(window, nullptr);
        if (window && command) {
            EXPECT_NE(window->windowTitle(), QStringLiteral("modelo.ald")) << "the window did not open";
        }
        return window;
    }

    QStringList Cut()
    {
        const Window& w = GetParam();
        switch (w.reach) {
        case Reach::Window: {
            Open(WriteModel(QStringLiteral("a"), QStringLiteral("modelo.ald"), w.fill));
            QMdiSubWindow* window = ResultWindow(w.command);
            if (!window)
                return {QStringLiteral("sem janela")};
            Picture(*m_app->MainFrame());
            return CutTexts(*window);
        }
        case Reach::Dialog:
            Open(WriteModel(QStringLiteral("a"), QStringLiteral("modelo.ald"), w.fill));
            return CutInDialog(w.command);
        case Reach::Linearisation:
            Open(WriteModel(QStringLiteral("a"), QStringLiteral("modelo.ald"), w.fill));
            return CutInDialog(w.command, [this](QDialog& models) {
                QStringList cut;
                m_prompt.Script().ExpectDialog([&](QDialog& dialog) {
                    dialog.show();
                    DrainProgramEvents();
                    cut = CutTexts(dialog);
                    Picture(dialog);
                    return int(QDialog::Rejected);
                });
                auto* linearizar = models.findChild<QPushButton*>(QStringLiteral("453"));
                if (!linearizar || !linearizar->isEnabled())
                    return QStringList{QStringLiteral("\"Linearizar\" não está habilitado")};
                linearizar->click();
                DrainProgramEvents();
                return cut;
            });
        case Reach::NewModelNames:
            return CutInDialog(w.command, [](QDialog& dialog) {
                auto& sheet = dynamic_cast<CPropModelSheet&>(dialog);
                sheet.NextButton()->click();
                DrainProgramEvents();
                if (sheet.ActivePageIndex() != 1)
                    return QStringList{QStringLiteral("não chegou à página dos nomes")};
                return CutTexts(sheet);
            });
        case Reach::PropertiesPage:
            Open(WriteModel(QStringLiteral("a"), QStringLiteral("modelo.ald"), w.fill));
            return CutInDialog(ID_MODELO_PROPRIEDADES, [page = int(w.command)](QDialog& dialog) {
                auto& sheet = dynamic_cast<CPropModelSheet&>(dialog);
                sheet.SetActivePage(page);
                DrainProgramEvents();
                if (sheet.ActivePageIndex() != page)
                    return QStringList{QStringLiteral("não chegou à página %1").arg(page)};
                // The kinds page opens its editor on the current row.
                if (auto* list = sheet.Page(page)->findChild<QTreeWidget*>(QStringLiteral("variaveis"))) {
                    for (QTreeWidgetItemIterator it(list); *it; ++it)
                        if ((*it)->text(0).startsWith(u'Á')) {
                            list->setCurrentItem(*it, 1);
                            break;
                        }
                    DrainProgramEvents();
                }
                return CutTexts(sheet);
            });
        case Reach::Spreadsheet: {
            const QString path = QDir(m_env.Path()).filePath(QStringLiteral("boston.xlsx"));
            sheetio::WriteXlsx(BostonWorkbook(), path.toStdWString());
            Open(path);
            auto* frame = qobject_cast<CXLSFrame*>(Active());
            if (!frame)
                return {QStringLiteral("a planilha não abriu")};
            frame->Grid()->EditItem(frame->Item(CXLSFrame::kLinhaFinal));
            DrainProgramEvents();
            Picture(*m_app->MainFrame());
            return CutTexts(*frame);
        }
        case Reach::Printed: {
            Open(WriteModel(QStringLiteral("a"), QStringLiteral("modelo.ald"), w.fill));
            QMdiSubWindow* window = ResultWindow(w.command);
            const QList<CXTPGridViewChart*> views =
                window ? window->findChildren<CXTPGridViewChart*>() : QList<CXTPGridViewChart*>();
            if (views.isEmpty())
                return {QStringLiteral("sem tabela")};
            // Every page of the window (its tabs) as printed.
            QStringList cut;
            for (CXTPGridViewChart* view : views)
                cut << CutWhenPrinted(*view);
            return cut;
        }
        case Reach::Ribbon: {
            Open(WriteModel(QStringLiteral("a"), QStringLiteral("modelo.ald"), w.fill));
            CMainFrame& main = *m_app->MainFrame();
            main.show();
            auto* ribbon = main.findChild<RibbonBar*>();
            if (!ribbon)
                return {QStringLiteral("sem faixa de opções")};
            QStringList cut;
            for (int tab = 0; tab < ribbon->Tabs()->count(); ++tab) {
                ribbon->SetCurrentTab(tab);
                DrainProgramEvents();
                cut << CutTexts(*ribbon);
                if (ribbon->Tabs()->tabText(tab).contains(QStringLiteral("Dados")))
                    Picture(*ribbon);
            }
            return cut;
        }
        }
        return {};
    }
};

} // namespace

// Each window opened on a Boston-sized model at 1600 x 1000 shows every
// caption and value whole: a width a column was given that cuts its text
// grows to the text.
TEST_P(WholeTexts, NoCaptionOrValueIsCutAtFirstShow)
{
    m_app->MainFrame()->resize(1600, 1000);
    const QStringList cut = Cut();
    EXPECT_TRUE(cut.isEmpty()) << GetParam().name << ":\n" << cut.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, WholeTexts, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.id); });
