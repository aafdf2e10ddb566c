/*
 * Opens the options dialog on a model with fourteen variables and measures whether its table can
 * be read without resizing or scrolling. Column widths are compared with the text widths in the
 * fonts the table really uses. The dialog is then resized and dismissed, and a second one must
 * come up in the size left behind, which travels through the profile.
 */
#include "../../document/lr/LrFixture.h"

#include "document/CFitRLDlg.h"
#include "document/FitRLVariableTable.h"
#include "support/TempEnvironmentGuard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSettings>
#include <QTableView>
#include <QTest>

// Fourteen variables, as in the Boston sample, some with long names: every
// caption and name is whole at first show and "D" is in sight without
// scrolling; the size the user leaves is the next opening's.
TEST(OptionsDialogWidth, FourteenVariablesShowEveryColumnWhole)
{
    TempEnvironmentGuard env;
    // The program's profile, in the test's own folder.
    const QString organisation = QCoreApplication::organizationName();
    // The organisation name decides where QSettings keeps its data; the old name is put back at
    // the end for the tests that follow in the same process.
    QCoreApplication::setOrganizationName(QStringLiteral("Ameldo testes"));
    lrtest::Model m;
    lrtest::FillHouses(m);
    const std::vector<double> values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (const wchar_t* name : {L"Distância ao centro comercial", L"Padrão de acabamento", L"Vagas de garagem",
                                L"Dormitórios", L"Banheiros", L"Elevadores", L"Andar", L"Conservação",
                                L"Insolação"})
        lrtest::AddNumeric(m, name, values);
    // The nine variables added above and those from FillHouses() have to make fourteen together,
    // or the width checks would run on another case than the one intended.
    ASSERT_EQ(m.modelo.m_RL.Nv, 14);

    QSize userSize;
    {
        CFitRLDlg dlg(nullptr, &m.modelo, &m.dados);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        QApplication::processEvents();
        auto* grid = dlg.findChild<QTableView*>();
        ASSERT_NE(grid, nullptr);
        const QFontMetrics cells(grid->font());
        // Header and cells can have different fonts, so each is measured with its own.
        const QFontMetrics captions(grid->horizontalHeader()->font());
        for (int c = 0; c < FitRLVariableTable::ColumnCount; ++c) {
            const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
            // Strictly less, because a cell needs some room around its text: a column exactly as
            // wide as the text would still cut it short.
            EXPECT_LT(captions.horizontalAdvance(caption), grid->columnWidth(c)) << caption.toStdString();
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                const QString text = grid->model()->index(r, c).data().toString();
                EXPECT_LT(cells.horizontalAdvance(text), grid->columnWidth(c)) << text.toStdString();
            }
        }
        const QRect d = grid->visualRect(grid->model()->index(0, FitRLVariableTable::D));
        // visualRect() is in viewport coordinates, so lying inside the viewport's rectangle means
        // the cell shows in full without scrolling.
        EXPECT_TRUE(grid->viewport()->rect().contains(d));
        // Made different from the size the dialog chose itself: 600 by 400, say, becomes 640 by
        // 430. An opening that ignored the stored size would therefore be noticed.
        userSize = dlg.size() + QSize(40, 30);
        dlg.resize(userSize);
        // Dismissed without accepting, so the size has to be kept on this way out too.
        dlg.reject();
    }
    // Never shown: the constructor alone must already have applied the stored size.
    CFitRLDlg again(nullptr, &m.modelo, &m.dados);
    EXPECT_EQ(again.size(), userSize);
    QCoreApplication::setOrganizationName(organisation);
}
