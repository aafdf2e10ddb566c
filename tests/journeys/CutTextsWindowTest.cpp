// Texts a window cut where its given widths were narrower than what they
// show: the values of "Editar Dados" ("Jardim A…", "1.220.000…"), the
// filter prompts of "Operar Dados" ("<Exibir tu…") and the frozen names
// of the DEA dialog ("Air.F…"). Each window is opened from the ribbon on a
// stack-loss model with one house-sales row.

#include "JourneyFixture.h"

#include "app/CMainFrame.h"
#include "../app/panes/StacklossModel.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/dadoModelo.h"
#include "dataedit/CDadosEditView.h"
#include "dataedit/CFilterBarGridCtrl.h"
#include "dataedit/CFilterBarGridView.h"
#include "dataedit/FilterBarHeader.h"
#include "document/dea/CCalcularDEA.h"
#include "kit/datagrid/CBasicGridCtrl.h"
#include "modelfile/ModelFile.h"
#include "modelfile/ModelFileError.h"
#include "shell/CommandIds.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <gtest/gtest.h>

namespace {

class CutTexts : public JourneyFixture
{
protected:
    // Stack-loss whose first row is a sale in "Jardim América do Sul" for
    // 1.220.000,00 (Air.Flow), opened from the ribbon.
    void OpenModel()
    {
        const QString path = TempFile(QStringLiteral("vendas.ald"));
        dadoModelo modelo;
        CDados_Ameldo dados;
        dados.m_pModelo = &modelo;
        FillStackloss(modelo, dados);
        dados.m_Linhas[0]->m_Valores(0) = 1220000.0;
        dados.m_Linhas[0]->m_Textos[0] = L"Jardim América do Sul";
        ModelFileError error;
        ASSERT_EQ(WriteModelFile(dados, path.toStdWString(), true, error), 1) << error.message;
        Script().ExpectOpenFile(path);
        ASSERT_TRUE(Click(QStringLiteral("Abrir...")));
    }

    // Every shown column of a grid is wider than its caption and the texts
    // of its rows.
    static void ExpectWhole(const QTableView& grid)
    {
        const QAbstractItemModel& cells = *grid.model();
        const QFontMetrics metrics(grid.font());
        const QFontMetrics captions(grid.horizontalHeader()->font());
        for (int c = 0; c < cells.columnCount(); ++c) {
            if (grid.isColumnHidden(c))
                continue;
            const QString caption = cells.headerData(c, Qt::Horizontal).toString();
            EXPECT_LT(captions.horizontalAdvance(caption), grid.columnWidth(c)) << caption.toStdString();
            for (int r = 0; r < cells.rowCount(); ++r) {
                const QString text = cells.data(cells.index(r, c)).toString();
                EXPECT_LT(metrics.horizontalAdvance(text), grid.columnWidth(c)) << text.toStdString();
            }
        }
    }
};

TEST_F(CutTexts, EditarDadosShowsEveryValueWhole)
{
    OpenModel();
    ASSERT_TRUE(Click(QStringLiteral("Editar Dados")));
    auto* view = SampleGrid();
    ASSERT_TRUE(view);
    const QAbstractItemModel& cells = *view->m_pGrid->model();
    QStringList texts;
    for (int c = 0; c < cells.columnCount(); ++c)
        texts << cells.data(cells.index(0, c)).toString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Jardim América do Sul"))) << texts.join('|').toStdString();
    ExpectWhole(*view->m_pGrid);
}

TEST_F(CutTexts, OperarDadosShowsEveryFilterPromptWhole)
{
    OpenModel();
    ASSERT_TRUE(Click(QStringLiteral("Operar Dados")));
    auto* view = FindView<CFilterBarGridView>();
    ASSERT_TRUE(view);
    CFilterBarGridCtrl& grid = *view->m_pGrid;
    ExpectWhole(grid);
    int boxes = 0;
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        const QLineEdit* box = grid.FilterBar()->Caixa(c);
        if (!box || grid.isColumnHidden(c))
            continue;
        ++boxes;
        EXPECT_EQ(box->placeholderText(), QStringLiteral("<Exibir tudo>"));
        // The box's frame and its two-pixel text margins on each side.
        const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->placeholderText()) + 2 * frame + 4,
                  grid.columnWidth(c) - 2)
            << c;
    }
    EXPECT_EQ(boxes, 5);
}

TEST_F(CutTexts, TheDeaDialogShowsItsFrozenNamesWhole)
{
    OpenModel();
    bool shown = false;
    Script().ExpectDialog([&shown](QDialog& dialog) {
        auto* dea = dynamic_cast<CCalcularDEA*>(&dialog);
        EXPECT_TRUE(dea);
        if (dea) {
            shown = true;
            EXPECT_EQ(dea->Table()->item(1, 1)->text(), QStringLiteral("Air.Flow"));
            ExpectWhole(*dea->Table());
        }
        Press(dialog, QStringLiteral("Fechar"));
        return dialog.result();
    });
    ASSERT_TRUE(Click(ID_DEA_CALCULAR));
    EXPECT_TRUE(shown);
}

}  // namespace
