// The variables view shows every caption and value whole: a coefficient
// written with six decimals was cut under "Coef. RL" by the column's given
// width.
#include "StacklossModel.h"

#include "document/CAmeldoDoc.h"
#include "core/model/NumberText.h"
#include "support/TempEnvironmentGuard.h"
#include "views/variables/CAmeldoView.h"
#include "views/variables/VariablesModel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace variablestest;

TEST(VariablesColumns, EveryCaptionAndValueIsShownWhole)
{
    TempEnvironmentGuard env;
    ASSERT_TRUE(env.IsValid());
    NumberFormat format;
    format.decimal = L",";
    format.thousands = L".";
    SetNumberFormat(format);
    CAmeldoDoc doc;
    FillStackloss(doc.m_Modelo, doc.m_Dados);
    // Coefficients of a price model in reais, as a fit of boston or of house
    // sales gives them.
    doc.m_Modelo.m_RL.b << 1220000.123456, -3456.5, 36.459488, -12345.678901;
    CAmeldoView view(nullptr, doc);
    view.resize(500, 300);
    view.show();
    QApplication::processEvents();

    const VariablesModel& model = view.Model();
    const QHeaderView* header = view.Tree()->header();
    const QFontMetrics cells(view.Tree()->font());
    const QFontMetrics captions(header->font());
    EXPECT_EQ(model.data(model.index(0, COL_COEF_RL)).toString(), QStringLiteral("1220000,123456"));
    for (int c = 0; c < VARIABLE_COLUMN_COUNT; ++c) {
        if (VariablesModel::IconOnly(c))
            continue;
        const int width = header->sectionSize(c);
        EXPECT_LT(captions.horizontalAdvance(model.headerData(c, Qt::Horizontal).toString()), width) << c;
        for (int r = 0; r < model.rowCount(); ++r) {
            const QString text = model.data(model.index(r, c)).toString();
            QFont font = view.Tree()->font();
            font.setBold(qvariant_cast<QFont>(model.data(model.index(r, c), Qt::FontRole)).bold());
            EXPECT_LT(QFontMetrics(font).horizontalAdvance(text), width) << c << " " << text.toStdString();
        }
    }
}

}  // namespace
