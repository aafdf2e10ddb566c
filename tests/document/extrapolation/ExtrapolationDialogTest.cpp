// The extrapolation check dialog end to end: a model opened through the
// document, the projection's inputs, and a script that reads the table as
// the appraiser sees it.

#include "ExtrapolationFixture.h"

#include "shell/StringTable.h"
#include "document/extrapolation/CExtrapolacaoDLG.h"
#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "support/document/DocumentTestHarness.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>

#include <gtest/gtest.h>

#include <limits>

namespace {

using Answer = UserPrompt::Answer;

const QString kPath = QStringLiteral("/modelos/extrapolacao.ald");

// Copies the model together with the row values and disabled flags, to compare with the document
// once the dialog has closed. The rows are reached through pointers, so their contents are copied;
// keeping the pointers would compare the document with itself.
struct Snapshot
{
    explicit Snapshot(const CAmeldoDoc& doc) : modelo(doc.m_Modelo)
    {
        for (const auto& linha : doc.m_Dados.m_Linhas)
            linhas.emplace_back(linha->m_Valores, linha->m_bNaoConsiderado);
    }
    void ExpectSameAs(const CAmeldoDoc& doc) const
    {
        const dadoVariaveis& a = modelo.m_Variaveis;
        const dadoVariaveis& b = doc.m_Modelo.m_Variaveis;
        EXPECT_EQ(a.Nome, b.Nome);
        EXPECT_TRUE(a.Tipo == b.Tipo && a.Habilitada == b.Habilitada && a.Classificacao == b.Classificacao);
        const dadoRL& r = modelo.m_RL;
        const dadoRL& s = doc.m_Modelo.m_RL;
        EXPECT_TRUE(r.Calculado == s.Calculado && r.NeSelec == s.NeSelec && r.Ne == s.Ne &&
                    r.NvConsid == s.NvConsid && r.NdConsid == s.NdConsid && r.NdProj == s.NdProj &&
                    r.VarDep == s.VarDep);
        EXPECT_TRUE(r.EQ == s.EQ && r.grau == s.grau && r.b == s.b && r.DPReg == s.DPReg);
        // A differing row count ends this method here, which keeps the indexed loop below from
        // running past the shorter list. The calling test carries on.
        ASSERT_EQ(linhas.size(), doc.m_Dados.m_Linhas.size());
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            EXPECT_TRUE(linhas[i].first == doc.m_Dados.m_Linhas[i]->m_Valores) << i;
            EXPECT_EQ(linhas[i].second, doc.m_Dados.m_Linhas[i]->m_bNaoConsiderado) << i;
        }
    }
    dadoModelo modelo;
    std::vector<std::pair<Eigen::VectorXd, bool>> linhas;
};

class ExtrapolationDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The number format is set globally, not on the document, so the old one is saved before
        // the change and put back in TearDown. Expected texts such as "13.052,51" depend on the
        // comma and dot set here.
        m_previousFormat = CurrentNumberFormat();
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        format.grouping = 3;
        format.negativeMode = 1;
        SetNumberFormat(format);

        h.files->AddFile(kPath, [](CDados_Ameldo& d) { FillExtrapolationData(d); });
        ASSERT_TRUE(h.doc->OnOpenDocument(kPath));
        DocumentTestHarness::RunPosted();
        // The limits as the projection takes them: the data matrix of the
        // considered rows.
        ASSERT_EQ(h.doc->m_Dados.BuildDataMatrix(), 1);
        // FixtureInputs brings hand-written limits, and the next two lines replace them with the
        // ones the document computed. The first test compares those with literals.
        inputs = FixtureInputs(h.doc->m_Modelo, 0);
        inputs.Minimo = h.doc->m_Dados.m_MinVar;
        inputs.Maximo = h.doc->m_Dados.m_MaxVar;
    }
    void TearDown() override { SetNumberFormat(m_previousFormat); }

    static CExtrapolacaoDLG& Dialog(QDialog& d)
    {
        // The cast gives null for another dialog class; throwing names the cause instead of
        // letting the handler dereference null.
        auto* dlg = qobject_cast<CExtrapolacaoDLG*>(&d);
        if (!dlg)
            throw std::logic_error("not the extrapolation dialog");
        return *dlg;
    }
    static QString Cell(const CExtrapolacaoDLG& d, int row, int column, int role = Qt::DisplayRole)
    {
        const QAbstractItemModel* m = d.Grid()->model();
        return m->data(m->index(row, column), role).toString();
    }
    static QStringList Row(const CExtrapolacaoDLG& d, int row)
    {
        QStringList out;
        // Starts at column 2 because the check box and the type icon are tested through their own
        // roles, not as display text.
        for (int c = 2; c < 8; ++c)
            out << Cell(d, row, c);
        return out;
    }

    DocumentTestHarness h;
    ExtrapolationInputs inputs;
    NumberFormat m_previousFormat;
};

TEST_F(ExtrapolationDialogTest, ShowsEachItemAndChangesNothing)
{
    // The disabled eighth row (400, 30, 50, 500000) must not count: it would replace every maximum
    // expected on the next line.
    ASSERT_EQ(inputs.Minimo, Eigen::Vector4d(80, 8, 2, 40000));
    ASSERT_EQ(inputs.Maximo, Eigen::Vector4d(250, 15, 30, 120000));
    const Snapshot before(*h.doc);
    h.prompt->ExpectDialog([](QDialog& dialog) {
        CExtrapolacaoDLG& d = Dialog(dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Extrapolação"));
        const QAbstractItemModel* m = d.Grid()->model();
        const QStringList captions = {"Selecionar", "Tipo", "Variáveis", "Valor", "Mínimo",
                                      "Máximo", "Desvio %", "Desvio Vr (%)"};
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(m->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(), captions[c]);
        EXPECT_FALSE(d.Grid()->isSortingEnabled());

        // Five variables give four rows, since the text variable Bairro has no numeric range to
        // check.
        EXPECT_EQ(m->rowCount(), 4);
        // 300 lies 50 above the maximum 250, hence 20,00%. The last column sets the estimate
        // against the one with Area held at its limit: (300 / 250)^0.85 = 1.1676, so 16,76%.
        EXPECT_EQ(Row(d, 0), QStringList({"Area", "300,00", "80,00", "250,00", "20,00%", "16,76%"}));
        // 7 is 1 below the minimum 8, hence -12,50%. In the logarithm the change is 120/64 -
        // 120/49 = -0.574, and exp(-0.574) = 0.5633; the drop of 43,67% is shown without a sign.
        EXPECT_EQ(Row(d, 1), QStringList({"Frente", "7,00", "8,00", "15,00", "-12,50%", "43,67%"}));
        EXPECT_EQ(Row(d, 2), QStringList({"Idade", "10,00", "2,00", "30,00", "0,00%", "0,00%"}));
        // Valor's row takes both out-of-range variables to their limits together: 0.155 - 0.574 =
        // -0.419, and exp(-0.419) = 0.6577 gives 34,23%. The estimate itself is exp(9.4792 -
        // 0.05^2) = 13.052,51, where 9.4792 is the equation at (300, 7, 10).
        EXPECT_EQ(Row(d, 3), QStringList({"Valor", "13.052,51", "40.000,00", "120.000,00", "0,00%", "34,23%"}));
        const int codes[] = {1, 1, 1, 7};
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(m->data(m->index(r, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
            // The type cell carries the classification less one, so Valor's 7 is stored as 6.
            EXPECT_EQ(m->data(m->index(r, 1), Qt::UserRole).toInt(), codes[r] - 1);
            EXPECT_FALSE(m->data(m->index(r, 1), Qt::DecorationRole).isNull());
            EXPECT_EQ(m->data(m->index(r, 3), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
        }

        // The spin box counts items from 1 while m_nImovel counts from 0.
        QSpinBox* spin = d.SpinImovel();
        EXPECT_EQ(spin->value(), 1);
        EXPECT_EQ(spin->minimum(), 1);
        EXPECT_EQ(spin->maximum(), 2);
        EXPECT_EQ(spin->findChild<QLineEdit*>()->text(), QStringLiteral("1"));

        spin->stepUp();
        EXPECT_EQ(d.m_nImovel, 1);
        // Idade 1 is half the minimum 2, and exp(0.012) = 1.0121 gives 1,21%. It is the one
        // variable out of range for this item, so Valor's row below shows the same figure.
        EXPECT_EQ(Row(d, 2), QStringList({"Idade", "1,00", "2,00", "30,00", "-50,00%", "1,21%"}));
        EXPECT_EQ(Row(d, 3), QStringList({"Valor", "40.587,14", "40.000,00", "120.000,00", "0,00%", "1,21%"}));
        EXPECT_EQ(Row(d, 0), QStringList({"Area", "150,00", "80,00", "250,00", "0,00%", "0,00%"}));

        // Numbers outside the range, or the item already shown, rebuild nothing.
        QSignalSpy resets(m, &QAbstractItemModel::modelReset);
        // 0 and 9 fall outside 1 to 2, and 2 is the current item. interpretText makes the spin box
        // take the typed text at once. The spy was created after the first stepUp, so that rebuild
        // is not in its count.
        for (const char* typed : {"0", "9", "2"}) {
            spin->findChild<QLineEdit*>()->setText(QString::fromLatin1(typed));
            spin->interpretText();
            EXPECT_EQ(d.m_nImovel, 1) << typed;
        }
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(Cell(d, 2, 6), QStringLiteral("-50,00%"));

        // Stepping up from the last item wraps to the first, with a single rebuild of the table.
        spin->stepUp();
        EXPECT_EQ(spin->value(), 1);
        EXPECT_EQ(d.m_nImovel, 0);
        EXPECT_EQ(resets.count(), 1);
        EXPECT_EQ(m->rowCount(), 4);
        EXPECT_EQ(Cell(d, 3, 3), QStringLiteral("13.052,51"));

        EXPECT_TRUE(d.FecharButton()->isDefault());
        d.FecharButton()->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        return QDialog::Accepted;
    });
    // The handler above runs inside this call. True means that the dialog was shown, not that it
    // was accepted: the next test rejects it and still expects true.
    EXPECT_TRUE(OpenExtrapolationCheck(*h.doc, inputs));
    before.ExpectSameAs(*h.doc);
    EXPECT_FALSE(h.doc->IsModified());
    DocumentTestHarness::RunPosted();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QDialog*>(w)) << w->metaObject()->className();
}

TEST_F(ExtrapolationDialogTest, TheSelectionAlwaysAddressesAnExistingItem)
{
    struct Case { const char* what; int nImoveis; int rows; int start; int maximum; int shown; const char* valor; };
    // The item count is held to the smallest of nImoveis, the item rows and the estimates, and the
    // zero-based start is clamped into it. With two items, start 5 shows item 2 and start -3 shows
    // item 1.
    const Case cases[] = {
        {"fewer item rows than items", 2, 1, 0, 1, 1, "13.052,51"},
        {"start past the last item", 2, 2, 5, 2, 2, "40.587,14"},
        {"start before the first item", 2, 2, -3, 2, 1, "13.052,51"},
        {"more items than estimates", 7, 2, 1, 2, 2, "40.587,14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExtrapolationInputs in = inputs;
        in.nImoveis = c.nImoveis;
        // conservativeResize keeps the values of the rows that remain, so the expected estimates
        // still apply.
        in.Imoveis.conservativeResize(c.rows, 3);
        in.Imovel = c.start;
        h.prompt->ExpectDialog([&c](QDialog& dialog) {
            CExtrapolacaoDLG& d = Dialog(dialog);
            EXPECT_EQ(d.SpinImovel()->maximum(), c.maximum);
            EXPECT_EQ(d.SpinImovel()->value(), c.shown);
            EXPECT_EQ(Cell(d, 3, 3), QString::fromUtf8(c.valor));
            return QDialog::Rejected;
        });
        EXPECT_TRUE(OpenExtrapolationCheck(*h.doc, in));
    }
}

TEST_F(ExtrapolationDialogTest, InputsThatCannotBeCheckedOpenNothing)
{
    ExtrapolationInputs tresMaximos = inputs;
    tresMaximos.Maximo.conservativeResize(3);
    ExtrapolationInputs semImoveis = inputs;
    // The item matrix and the estimates keep their two entries; the zero count alone must be
    // enough to refuse.
    semImoveis.nImoveis = 0;
    struct Case { const char* what; const ExtrapolationInputs* in; const char* message; };
    const Case cases[] = {
        {"three maxima", &tresMaximos, "Os dados da projeção não correspondem ao modelo."},
        {"no items", &semImoveis, "Não há imóveis a avaliar para verificar."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.prompt->ExpectMessage(QString::fromUtf8(c.message), Answer::Ok);
        EXPECT_FALSE(OpenExtrapolationCheck(*h.doc, *c.in));
    }
    for (const auto& record : h.prompt->Records())
        EXPECT_NE(record.kind, ScriptedPrompt::Kind::Dialog);
}

TEST_F(ExtrapolationDialogTest, WithoutAUsableEquationNoEstimateIsComputed)
{
    struct Case { const char* what; int calculado; bool neSelecPastTheEnd; };
    const Case cases[] = {{"not calculated", 0, false}, {"selection past the equations", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dadoRL& rl = h.doc->m_Modelo.m_RL;
        rl.Calculado = c.calculado;
        // NeSelec counts from 0, so Ne is the first position past the last equation. Both fields
        // are written on every pass because the cases share one document.
        rl.NeSelec = c.neSelecPastTheEnd ? rl.Ne : 0;
        // Any estimate would read these and show "Erro".
        rl.b.setConstant(std::numeric_limits<double>::quiet_NaN());
        if (c.neSelecPastTheEnd)
            h.prompt->ExpectMessage(StringTable::Get(40101), Answer::Ok);
        h.prompt->ExpectDialog([](QDialog& dialog) {
            CExtrapolacaoDLG& d = Dialog(dialog);
            EXPECT_EQ(d.Grid()->model()->rowCount(), 4);
            EXPECT_EQ(Row(d, 0), QStringList({"Area", "300,00", "80,00", "250,00", "20,00%", "0,00%"}));
            EXPECT_EQ(Row(d, 1), QStringList({"Frente", "7,00", "8,00", "15,00", "-12,50%", "0,00%"}));
            // The estimate comes from the inputs, computed in SetUp before the coefficients became
            // NaN, so it still appears. Desvio % needs just the limits, while the last column
            // needs the equation and stays at 0,00%.
            EXPECT_EQ(Row(d, 3), QStringList({"Valor", "13.052,51", "40.000,00", "120.000,00", "0,00%", "0,00%"}));
            return QDialog::Rejected;
        });
        EXPECT_TRUE(OpenExtrapolationCheck(*h.doc, inputs));
    }
}

}  // namespace
