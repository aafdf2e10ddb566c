// "Extrapolação" opens with every column in sight for a model of the Boston
// sample's size: fourteen numeric variables, values in the hundreds and
// deviations of three digits.
#include "document/CAmeldoDoc.h"
#include "document/extrapolation/CExtrapolacaoDLG.h"
#include "support/document/DocumentTestHarness.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const wchar_t* const kNomes[] = {L"crim", L"zn",  L"indus", L"chas",    L"nox", L"rm",    L"age",
                                 L"dis",  L"rad", L"tax",   L"ptratio", L"b",   L"lstat", L"medv"};
constexpr int kNv = 14;

// Fourteen numeric variables, medv the dependent (last), one linear
// equation; the sample limits of each variable are 1 and 100 + its index.
void FillBostonSized(CAmeldoDoc& doc, ExtrapolationInputs& in)
{
    dadoModelo& m = doc.m_Modelo;
    m.Initialize(kNv, kNv, 20, 0, 1);
    m.m_Variaveis.Nome.assign(std::begin(kNomes), std::end(kNomes));
    m.m_RL.VarDep = kNv - 1;
    m.m_RL.Calculado = 1;
    m.m_RL.NeSelec = 0;
    m.m_RL.EQ.col(0).setOnes();
    m.m_RL.grau.col(0).setOnes();
    m.m_RL.b.col(0).setConstant(0.5);
    m.m_RL.DPReg(0, 0) = 0.1;
    in.nImoveis = 1;
    in.Minimo = Eigen::VectorXd::Ones(kNv);
    in.Maximo = Eigen::VectorXd::LinSpaced(kNv, 100, 100 + kNv - 1);
    // Every regressor far above its maximum: three-digit deviations.
    in.Imoveis = Eigen::MatrixXd::Constant(1, kNv - 1, 711.5);
    in.Estimativas = Eigen::VectorXd::Constant(1, 3456.78);
    in.TipoEstimativa = 0;
    in.Imovel = 0;
}

} // namespace

TEST(ProjectionSafetyExtrapolation, EveryColumnIsInSightAtFirstShow)
{
    DocumentTestHarness h;
    ExtrapolationInputs in;
    FillBostonSized(*h.doc, in);
    bool visto = false;
    h.prompt->ExpectDialog([&](QDialog& dialog) {
        visto = true;
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QApplication::processEvents();
        auto* grade = dialog.findChild<QTableView*>();
        EXPECT_NE(grade, nullptr);
        if (!grade)
            return QDialog::Rejected;
        const int disponivel = dialog.screen()->availableGeometry().width();
        EXPECT_LE(dialog.width(), disponivel);
        int colunas = 0;
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            colunas += grade->columnWidth(c);
            const QString titulo = grade->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_LE(QFontMetrics(grade->horizontalHeader()->font()).horizontalAdvance(titulo),
                      grade->columnWidth(c))
                << titulo.toStdString();
        }
        EXPECT_LE(colunas, grade->viewport()->width());
        EXPECT_FALSE(grade->horizontalScrollBar()->isVisible());
        // "Desvio Vr (%)", the last column, whole in the viewport.
        const QRect ultima = grade->visualRect(grade->model()->index(0, grade->model()->columnCount() - 1));
        EXPECT_TRUE(grade->viewport()->rect().contains(ultima));
        return QDialog::Rejected;
    });
    EXPECT_TRUE(OpenExtrapolationCheck(*h.doc, in));
    EXPECT_TRUE(visto);
}
