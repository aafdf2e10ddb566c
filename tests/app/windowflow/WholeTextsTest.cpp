#include "WindowFlowFixture.h"

#include "app/CMainFrame.h"
#include "kit/grid/GridControl.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "shell/CommandIds.h"

#include <QAbstractItemView>
#include <QDir>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTableView>
#include <QTreeView>

#include <cmath>
#include <ostream>
#include <string>

namespace {

// The Boston housing sample's shape: 13 numeric regressors and the
// dependent "Valor unitário", 506 rows, with the long names appraisers use.
void FillBostonSized(dadoModelo& m, CDados_Ameldo& dados)
{
    constexpr int kVars = 14, kRows = 506;
    m.Initialize(kVars, kVars, kRows, 0, 1);
    m.m_Variaveis.Nome = {L"Criminalidade", L"Zona residencial", L"Área industrial", L"Beira-rio", L"Poluição",
                          L"Dormitórios", L"Idade do imóvel", L"Distância ao centro", L"Acesso a rodovias",
                          L"Imposto predial", L"Alunos por professor", L"Índice B", L"Renda baixa (%)",
                          L"Valor unitário"};
    m.m_Variaveis.Tipo.setConstant(1);
    m.m_Variaveis.Decimais.setConstant(2);
    m.m_RL.VarDep = kVars - 1;
    dados.SetModelo(&m, true, false);
    for (int r = 0; r < kRows; ++r) {
        dadoLinha& linha = *dados.m_Linhas[static_cast<std::size_t>(r)];
        double y = 10.0;
        for (int j = 0; j + 1 < kVars; ++j) {
            // Values of every size, from 0,01 to some hundred thousands.
            const double v = std::pow(10.0, (j % 6) - 1) * (1.0 + std::fmod(37.0 * r + 11.0 * j, 97.0));
            linha.m_Valores(j) = v;
            y += 0.001 * v * (j % 3 + 1);
        }
        linha.m_Valores(kVars - 1) = 1000.0 * y;
    }
}

struct Window {
    quint16 command;
    const char* name;
    const char* id;  // the test's name
    void (*fill)(dadoModelo&, CDados_Ameldo&);
    bool dialog = false;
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
    {ID_MICRONUMEROSIDADE, "Micronumerosidade", "Micronumerosidade", FillRenamedStackloss, true},
    {ID_MODELOS, "Modelos", "Modelos", FillRenamedStackloss, true},
    {ID_VARIAVEIS_EXIBIR, "Exibir Variáveis", "ExibirVariaveis", FillRenamedStackloss},
    {ID_DEA_CALCULAR, "DEA", "DEA", FillRenamedStackloss, true},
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
                const QString text = model->index(r, c).data().toString();
                int need = cells.horizontalAdvance(text) + cellMargin;
                if (!model->index(r, c).data(Qt::DecorationRole).isNull())
                    need += view->iconSize().width() + 4;
                if (need > room) {
                    cut << QStringLiteral("\"%1\" (coluna \"%2\") em %3 px").arg(text, caption).arg(room);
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
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || Qt::mightBeRichText(label->text()) || label->text().isEmpty())
            continue;
        const int need = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin();
        if (need > label->contentsRect().width())
            cut << QStringLiteral("rótulo \"%1\" em %2 px").arg(label->text()).arg(label->contentsRect().width());
    }
    return cut;
}

class WholeTexts : public WindowFlowTest, public ::testing::WithParamInterface<Window>
{
};

} // namespace

// Each window opened on a Boston-sized model at 1600 x 1000 shows every
// caption and value whole: a width a column was given that cuts its text
// grows to the text.
TEST_P(WholeTexts, NoCaptionOrValueIsCutAtFirstShow)
{
    m_app->MainFrame()->resize(1600, 1000);
    Open(WriteModel(QStringLiteral("a"), QStringLiteral("modelo.ald"), GetParam().fill));
    if (GetParam().dialog) {
        QStringList cut;
        bool shown = false;
        m_prompt.Script().ExpectDialog([&](QDialog& dialog) {
            dialog.show();
            DrainProgramEvents();
            shown = true;
            cut = CutTexts(dialog);
            const QString pictures = QStringLiteral(AMELDO_SCREENSHOT_DIR);
            QDir().mkpath(pictures);
            dialog.grab().save(
                QDir(pictures).filePath(QStringLiteral("window_flow_%1.png").arg(QString::fromLatin1(GetParam().id))));
            return int(QDialog::Rejected);
        });
        Trigger(GetParam().command);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(cut.isEmpty()) << GetParam().name << ":\n" << cut.join(u'\n').toStdString();
        return;
    }
    Trigger(GetParam().command);
    QMdiSubWindow* window = m_app->MainFrame()->MdiArea()->activeSubWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->windowTitle(), QStringLiteral("modelo.ald")) << "the window did not open";
    const QStringList cut = CutTexts(*window);
    EXPECT_TRUE(cut.isEmpty()) << GetParam().name << ":\n" << cut.join(u'\n').toStdString();
    // A picture for people to look at (under a real X server it shows the
    // fonts and the window manager the user has).
    const QString pictures = QStringLiteral(AMELDO_SCREENSHOT_DIR);
    QDir().mkpath(pictures);
    m_app->MainFrame()->grab().save(
        QDir(pictures).filePath(QStringLiteral("window_flow_%1.png").arg(QString::fromLatin1(GetParam().id))));
}

INSTANTIATE_TEST_SUITE_P(Windows, WholeTexts, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.id); });
