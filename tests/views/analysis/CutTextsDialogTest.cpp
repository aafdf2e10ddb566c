// Dialogs that showed their texts cut: the Durbin-Watson verdict in the
// linearisation's results ("Não auto-regr…") and the last variable of the
// Durbin-Watson list, half hidden on a model of boston's fourteen.
#include "AnalysisDialogsFixture.h"

#include "document/CDurbinWatsonDlg.h"
#include "kit/PropertyGrid.h"
#include "views/analysis/CResultadosLinear.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using CutTexts = AnalysisDialogsTest;

TEST_F(CutTexts, TheLinearisationResultsShowEveryValueWhole)
{
    CResultadosLinear dialog(h.doc.get());
    dialog.show();
    // The layout has to settle before any width is measured.
    QApplication::processEvents();
    QTreeWidget& tree = *dialog.m_wndPropertyGrid->Tree();
    const QFontMetrics metrics(tree.font());
    // The value column as much of it as the list shows.
    const int left = std::max(0, tree.header()->sectionViewportPosition(1));
    // Clips the column to the viewport on both sides. A column starting at 150 and 200 wide in a
    // viewport of 300 shows min(350, 300) - 150 = 150 pixels.
    const int shown = std::min(tree.header()->sectionViewportPosition(1) + tree.header()->sectionSize(1),
                               tree.viewport()->width()) - left;
    // Guards against an empty success: if the verdict were missing from the tree, the width checks
    // alone would still pass.
    bool verdict = false;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const QString value = (*it)->text(1);
        verdict = verdict || value.startsWith(QString::fromUtf8("Não auto-regressão"));
        // The values are padded with blanks, which need not be visible, so only the trimmed text
        // is measured.
        EXPECT_LT(metrics.horizontalAdvance(value.trimmed()), shown) << value.toStdString();
        EXPECT_LT(metrics.horizontalAdvance((*it)->text(0)), tree.header()->sectionSize(0))
            << (*it)->text(0).toStdString();
    }
    EXPECT_TRUE(verdict);
}

TEST(CutTextsDurbinWatson, TheListShowsEveryVariableWhole)
{
    const wchar_t* names[] = {L"crim", L"zn",  L"indus", L"chas",    L"nox",   L"rm",    L"age",
                              L"dis",  L"rad", L"tax",   L"ptratio", L"black", L"lstat", L"medv"};
    dadoModelo modelo;
    // Fourteen variables, all numeric and enabled, so that each one gets a line in the list.
    modelo.Initialize(14, 14, 20, 0, 1);
    for (int i = 0; i < 14; ++i) {
        modelo.m_Variaveis.Nome[static_cast<std::size_t>(i)] = names[i];
        modelo.m_Variaveis.Tipo(i) = 1;
        modelo.m_Variaveis.Habilitada(i) = 1;
    }
    CDurbinWatsonDlg dialog(nullptr, &modelo);
    dialog.show();
    QApplication::processEvents();
    QListWidget& list = *dialog.m_lstVariaveis;
    ASSERT_EQ(list.count(), 14);
    for (int r = 0; r < list.count(); ++r) {
        const QRect row = list.visualItemRect(list.item(r));
        // The whole rectangle must lie inside the viewport without scrolling, so a last line that
        // is only half visible fails.
        EXPECT_TRUE(list.viewport()->rect().contains(row)) << r;
        EXPECT_LT(QFontMetrics(list.font()).horizontalAdvance(list.item(r)->text()), row.width()) << r;
    }
}

}  // namespace
