// The micronumerosity check driven as a user would on the analysis
// fixture: the considered values of each variable, in row order, are
// x1 1..8, Esquina 0 1 0 1 1 0 0 1, x2 3 1 4 1 5 9 2 6 (Rua D left out), so
// with 8 considered rows ni is 3, Esquina holds 0 and 1 four times each,
// and x2 holds 1 twice and every other value once.
#include "AnalysisDialogsFixture.h"

#include "kit/grid/GridRecord.h"
#include "kit/grid/MessageRecords.h"
#include "kit/grid/ResultGrid.h"
#include "views/analysis/CMicronumerosidadeDlg.h"
#include "views/analysis/CMicronumerosidadeExDlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <utility>
#include <vector>

namespace {

// Ticks variables in the check's grid, runs the analysis and compares the result icons and the
// counts in the detail window with counts made by hand. The helpers rely on fixed columns: 0 holds
// the tick, 2 the name and 3 the result icon, whose button opens the detail. An analysis remembers
// the rows ticked when it ran, and the detail button depends on that list as well as on the
// present tick. The order of ticking, analysing and asking for the detail therefore decides what
// comes up.
class MicronumerosityDialog : public AnalysisDialogsTest
{
protected:
    static GridRecord* Record(CMicronumerosidadeDlg& dialog, int row)
    {
        return dialog.m_wndGrid->GetRecords().GetAt(row);
    }
    // An index of -1 means that the row carries no result.
    static int ResultIcon(CMicronumerosidadeDlg& dialog, int row)
    {
        return Record(dialog, row)->GetItem(3)->GetIconIndex();
    }
    static void Tick(CMicronumerosidadeDlg& dialog, int row, bool on)
    {
        Record(dialog, row)->GetItem(0)->SetChecked(on);
    }
    static void Detail(CMicronumerosidadeDlg& dialog, int row)
    {
        // Presses the button through the grid's model, so no mouse position or visible cell is
        // needed.
        dialog.m_wndGrid->Model().ClickItemButton(row, 3);
    }
    // The detail window's rows, read when it runs.
    void ExpectDetail(std::vector<std::pair<QString, QString>> expected)
    {
        // The expected rows are captured by value, because the handler runs only when the detail
        // opens, after this function has returned.
        h.prompt->ExpectDialog([expected](QDialog& d) {
            auto* detail = dynamic_cast<CMicronumerosidadeExDlg*>(&d);
            EXPECT_NE(detail, nullptr);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Micronumerosidade"));
            auto* list = Child<QTreeWidget>(d, "1007");
            EXPECT_EQ(list->headerItem()->text(0), QString::fromUtf8("Característica"));
            EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Qtd. de dados"));
            std::vector<std::pair<QString, QString>> rows;
            for (int r = 0; r < list->topLevelItemCount(); ++r)
                rows.emplace_back(list->topLevelItem(r)->text(0), list->topLevelItem(r)->text(1));
            // Comparing the whole list checks the order and the number of rows along with the
            // texts.
            EXPECT_EQ(rows, expected);
            EXPECT_TRUE(Drawn(d));
            return QDialog::Accepted;
        });
    }
};

TEST_F(MicronumerosityDialog, OpensAnalysesAndListsTheCountsOfAVariable)
{
    CMicronumerosidadeDlg dialog(h.doc.get());
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Micronumerosidade - Variáveis "));
    EXPECT_EQ(dialog.m_pDoc, h.doc.get());
    ASSERT_EQ(dialog.m_wndGrid->GetRecords().GetCount(), 4);
    struct Opening {
        const char* name;
        bool ticked;
        int icon;
    };
    // The opening state of each row: Esquina and x2 start ticked, x1 and the dependent variable do
    // not.
    const Opening rows[] = {{"x1", false, 0}, {"Esquina", true, 3}, {"x2", true, 1}, {"Preço", false, 6}};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(rows[r].name);
        // The cast gives access to m_pItemIcon, the icon that goes with the variable, as distinct
        // from the result icon in column 3.
        auto* record = static_cast<CMessageRecordMicroNum*>(Record(dialog, r));
        EXPECT_EQ(record->GetItem(2)->GetCaption(nullptr), QString::fromUtf8(rows[r].name));
        EXPECT_EQ(record->GetItem(0)->IsChecked(), rows[r].ticked);
        EXPECT_EQ(record->m_pItemIcon->GetIconIndex(), rows[r].icon);
        EXPECT_EQ(ResultIcon(dialog, r), -1);
    }
    EXPECT_EQ(Child<QLineEdit>(dialog, "1052")->text(), QStringLiteral("8"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "1053")->text(), QStringLiteral("3"));
    EXPECT_TRUE(Child<QLineEdit>(dialog, "1052")->isReadOnly());
    EXPECT_TRUE(Child<QPushButton>(dialog, "1")->isDefault());
    EXPECT_EQ(Child<QPushButton>(dialog, "1")->text(), QStringLiteral("Analisar"));
    EXPECT_EQ(dialog.m_wndGrid->Model().headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Micronumerosidade"));
    EXPECT_FALSE(dialog.m_wndGrid->GetColumns().GetAt(2)->IsSortable());

    Child<QPushButton>(dialog, "1")->click();
    // These are row numbers of the grid, taken from the ticks set on opening.
    EXPECT_EQ(dialog.m_Selecionadas, (std::vector<int>{1, 2}));
    EXPECT_EQ(ResultIcon(dialog, 0), -1);
    // Each value of Esquina reaches the minimum of three rows. No value of x2 does: 1 is held
    // twice and the other six values once.
    EXPECT_EQ(ResultIcon(dialog, 1), 11);  // 0 and 1 held by four rows each
    EXPECT_EQ(ResultIcon(dialog, 2), 12);  // 3, 4, 5, 9, 2, 6 held once
    EXPECT_EQ(ResultIcon(dialog, 3), -1);
    EXPECT_TRUE(Drawn(dialog));

    // One line for each distinct value, in ascending order and with six decimals. The two rows
    // holding 1 are merged, and the counts add up to the eight considered rows.
    ExpectDetail({{"1,000000", "2"}, {"2,000000", "1"}, {"3,000000", "1"}, {"4,000000", "1"},
                  {"5,000000", "1"}, {"6,000000", "1"}, {"9,000000", "1"}});
    Detail(dialog, 2);
    ExpectDetail({{"0,000000", "4"}, {"1,000000", "4"}});
    Detail(dialog, 1);

    // Enter ("Analisar" is the default button) analyses again and keeps
    // the dialog open.
    h.prompt->ExpectDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Micronumerosidade - Variáveis "));
        return QDialog::Accepted;
    });
    // The handler answers Accepted, yet the run gives 0: accepting this dialog analyses and does
    // not end it with a result.
    EXPECT_EQ(Prompt().RunDialog(dialog), 0);
    EXPECT_EQ(ResultIcon(dialog, 2), 12);
}

TEST_F(MicronumerosityDialog, MessagesOfTheDetailButtonAndOfAnEmptySelection)
{
    CMicronumerosidadeDlg dialog(h.doc.get());
    h.prompt->ExpectMessage(QString::fromUtf8("Não existem variáveis analisadas. Selecione uma variável e tecle em analisar."),
                            UserPrompt::Answer::Ok);
    // No analysis has run yet, so the tick x2 has from the start is not enough to open its detail.
    Detail(dialog, 2);

    dialog.Analyse();
    // x2 was analysed, but removing its tick afterwards is enough for the detail button to refuse
    // it.
    Tick(dialog, 2, false);
    h.prompt->ExpectMessage(QString::fromUtf8("Variável não foi analisada. Selecione outra variável."),
                            UserPrompt::Answer::Ok);
    Detail(dialog, 2);
    Tick(dialog, 0, true);
    Detail(dialog, 0);  // ticked after the analysis: nothing until the next one

    for (int r = 0; r < 4; ++r)
        Tick(dialog, r, false);
    h.prompt->ExpectMessage(QString::fromUtf8("Selecione ao menos uma variável para análise de micronumerosidade!"),
                            UserPrompt::Answer::Ok);
    dialog.Analyse();
    // An analysis with nothing ticked does not keep the earlier selection; it empties the list and
    // clears the result icons before it ends.
    EXPECT_TRUE(dialog.m_Selecionadas.empty());
    EXPECT_EQ(ResultIcon(dialog, 1), -1);  // the last analysis's marks are gone
    EXPECT_EQ(ResultIcon(dialog, 2), -1);
}

TEST_F(MicronumerosityDialog, ModelWithoutNumericVariablesShowsAnEmptyGrid)
{
    // Type 2 is what a text variable carries. It is set before the dialog is made, because the
    // grid is filled on opening.
    h.doc->m_Modelo.m_Variaveis.Tipo.setConstant(2);
    CMicronumerosidadeDlg dialog(h.doc.get());
    EXPECT_EQ(dialog.m_wndGrid->GetRecords().GetCount(), 0);
    h.prompt->ExpectMessage(QString::fromUtf8("Selecione ao menos uma variável para análise de micronumerosidade!"),
                            UserPrompt::Answer::Ok);
    // An empty grid has nothing to tick, so it ends in the same message as an empty selection.
    dialog.Analyse();
}

TEST_F(MicronumerosityDialog, NoOrOneConsideredRow)
{
    CDados_Ameldo& dados = h.doc->m_Dados;
    // All nine rows, among them Rua D, which was already left out.
    for (unsigned r = 0; r < 9; ++r)
        dados.DisableRow(r);
    {
        // The dialog lives in its own block, so it is gone before a row is enabled again and the
        // second dialog counts afresh.
        CMicronumerosidadeDlg dialog(h.doc.get());
        EXPECT_EQ(Child<QLineEdit>(dialog, "1052")->text(), QStringLiteral("0"));
        h.prompt->ExpectMessage(QString::fromUtf8("Não existem dados considerados para a análise de micronumerosidade."),
                                UserPrompt::Answer::Ok);
        // Esquina and x2 are ticked from the start, so it is the lack of rows, not of variables,
        // that stops this analysis.
        dialog.Analyse();
        EXPECT_EQ(ResultIcon(dialog, 2), -1);
        // Nothing was analysed.
        h.prompt->ExpectMessage(QString::fromUtf8("Não existem variáveis analisadas."), UserPrompt::Answer::Ok);
        Detail(dialog, 2);
    }

    dados.EnableRow(5);  // Rua F: x2 5
    CMicronumerosidadeDlg dialog(h.doc.get());
    EXPECT_EQ(Child<QLineEdit>(dialog, "1052")->text(), QStringLiteral("1"));
    dialog.Analyse();
    // Even with a single considered row, a value held once falls short of the minimum.
    EXPECT_EQ(ResultIcon(dialog, 2), 12);
    ExpectDetail({{"5,000000", "1"}});
    Detail(dialog, 2);
}

}  // namespace
