/*
 * Checks the dialog in which each variable is set to numeric or text. A test fills a TypeCounts
 * table, gives the dialog pointers to it and to the names together with the first column, and only
 * then calls OnInitDialog. The dialog takes its presets from the counts and writes each choice
 * back into the same table, so the table carries the state from one showing to the next.
 */
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "modelfile/import/TypeCounts.h"
#include "spreadsheet/CXLSTipoVar.h"

#include "support/TestApplication.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Each pair is the count of numbers and then of texts for one column. Reset comes first to size
// the table, whose columns are 0-based in At.
TypeCounts Counts(const std::vector<std::pair<int, int>>& perColumn)
{
    TypeCounts counts;
    counts.Reset(static_cast<int>(perColumn.size()));
    for (std::size_t c = 0; c < perColumn.size(); ++c) {
        counts.At(TypeCounts::kNumeric, static_cast<int>(c)) = perColumn[c].first;
        counts.At(TypeCounts::kText, static_cast<int>(c)) = perColumn[c].second;
    }
    return counts;
}

const QString kNumerica = QString::fromUtf8("Numérica");
const QString kTexto = QStringLiteral("Texto");

TEST(CXLSTipoVarTest, TextsAndOneItemPerNameInColumnOrder)
{
    EnsureTestApplication();
    // With 14 columns and a first column of 3, the twelve names take columns 3 to 14. Sorted as
    // texts, V10 would come before V2, which the caption check would catch.
    TypeCounts counts = Counts(std::vector<std::pair<int, int>>(14, {4, 1}));
    QStringList names;
    for (int i = 1; i <= 12; ++i)
        names << QStringLiteral("V%1").arg(i);
    CXLSTipoVar dialog;
    dialog.m_pContaTipos = &counts;
    dialog.m_nColunaInicial = 3;
    dialog.m_pNomes = &names;
    ASSERT_TRUE(dialog.OnInitDialog());

    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Tipo de variáveis"));
    EXPECT_EQ(dialog.Caption()->text(), QString::fromUtf8("Indique qual o tipo de variável: Numérica ou Texto"));
    EXPECT_EQ(dialog.Category()->GetCaption(), QString::fromUtf8("Variáveis do modelo"));
    ASSERT_EQ(dialog.Items().size(), 12U);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(dialog.Items()[static_cast<std::size_t>(i)]->GetCaption(), names[i]);
        ASSERT_EQ(dialog.Items()[static_cast<std::size_t>(i)]->Constraints().size(), 2U);
        EXPECT_EQ(dialog.Items()[static_cast<std::size_t>(i)]->Constraints()[0].text, kNumerica);
        EXPECT_EQ(dialog.Items()[static_cast<std::size_t>(i)]->Constraints()[1].text, kTexto);
    }
}

TEST(CXLSTipoVarTest, PresetFromCountsAndChoicesWrittenAtOnce)
{
    EnsureTestApplication();
    // Column 2: 3 numbers, 7 texts; column 3 a tie; column 4 numeric.
    TypeCounts counts = Counts({{9, 0}, {3, 7}, {5, 5}, {9, 1}});
    const QStringList names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    {
        CXLSTipoVar dialog;
        dialog.m_pContaTipos = &counts;
        dialog.m_nColunaInicial = 2;
        dialog.m_pNomes = &names;
        dialog.OnInitDialog();
        // With first column 2, item 0 reads table column 1, where 3 numbers against 7 texts give
        // Texto. Item 1 has 5 against 5, and a tie gives Numérica.
        EXPECT_EQ(dialog.Items()[0]->GetValue(), kTexto);
        EXPECT_EQ(dialog.Items()[1]->GetValue(), kNumerica);
        EXPECT_EQ(dialog.Items()[2]->GetValue(), kNumerica);

        dialog.Items()[0]->SetValue(kNumerica);
        emit dialog.Grid()->ValueChanged(dialog.Items()[0]);
        // A choice replaces the counts with 1 and 0 rather than adjusting them, so 3 and 7 become
        // 1 and 0 and the same preset rule later yields the chosen type.
        EXPECT_EQ(counts.At(TypeCounts::kNumeric, 1), 1);
        EXPECT_EQ(counts.At(TypeCounts::kText, 1), 0);
        dialog.Items()[2]->SetValue(kTexto);
        emit dialog.Grid()->ValueChanged(dialog.Items()[2]);
        EXPECT_EQ(counts.At(TypeCounts::kNumeric, 3), 0);
        EXPECT_EQ(counts.At(TypeCounts::kText, 3), 1);
        // A row that is not one of the variables is ignored.
        emit dialog.Grid()->ValueChanged(dialog.Category());
        dialog.reject();
    }
    // Column 0 lies before the first column and column 2 was preset but not changed; both keep
    // their counts, so a preset alone writes nothing.
    EXPECT_EQ(counts.At(TypeCounts::kNumeric, 0), 9);
    EXPECT_EQ(counts.At(TypeCounts::kNumeric, 2), 5);
    EXPECT_EQ(counts.At(TypeCounts::kText, 2), 5);

    // Cancelled, and shown again: the choices stay.
    CXLSTipoVar again;
    again.m_pContaTipos = &counts;
    again.m_nColunaInicial = 2;
    again.m_pNomes = &names;
    again.OnInitDialog();
    EXPECT_EQ(again.Items()[0]->GetValue(), kNumerica);
    EXPECT_EQ(again.Items()[2]->GetValue(), kTexto);
}

}  // namespace
