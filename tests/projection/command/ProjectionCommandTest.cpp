// "Projetar Valores" on the projection engine's model (area, pad, y; y a
// unit value linked to area; equation 1 ln y on 1/area and pad) with the
// rows (100, 2) and (150, 3). The figures are those of the engine's own
// checks against R's lm and predict on the same rows: for row 1 a unit
// estimate of exp(mu - s²) ("Moda"), its 80 % intervals, and the totals at
// area 100.

#include "ProjectionCommandFixture.h"

#include "app/CChildFrame.h"
#include "app/program/ProgramProjectionReport.h"
#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"
#include "kit/grid/ResultGrid.h"
#include "core/model/NumberText.h"
#include "projection/CProjetarFrame.h"
#include "projection/CProjetarGrafView.h"
#include "projection/CProjetarTabView.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>

namespace command_test {

using R = ProjectionResult;

// The tolerance is a fraction of the expected value: 1e-9 of 4325 allows about 0.000004. An
// expected value of zero would leave no tolerance at all.
void ExpectRelative(double actual, double expected, double tolerance)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * tolerance) << "expected " << expected;
}

// Two decimals through the program's own formatter, so that a computed figure can be compared with
// the text of a pane.
QString Numero(double v)
{
    std::wstring texto;
    FormatNumber(texto, v, 2);
    return QString::fromStdWString(texto);
}

// A window of the model itself, as the variables view is in the program.
class VistaDoModelo : public QWidget, public ViewBase
{
public:
    VistaDoModelo(CAmeldoDoc& document, QWidget* parent) : QWidget(parent), ViewBase(&document) {}
    QObject* TargetObject() override { return this; }
};

struct ItemEsperado
{
    R key;
    const char* value;
    const char* caption;  // null: not checked
};

} // namespace command_test

using namespace command_test;

// Opening the window is enough to project: no command is sent before the values are read.
TEST_F(ProjectionCommand, OpeningProjectsTheCurrentItemIntoPanesGridAndCharts)
{
    // What the program installs when it makes its services.
    EXPECT_TRUE(std::dynamic_pointer_cast<ProjecaoValores>(ComputacaoDoPrograma()));
    EXPECT_TRUE(std::dynamic_pointer_cast<ProgramProjectionReport>(RelatorioDoPrograma()));
    CProjetarFrame* f = Abrir();
    ASSERT_NE(f, nullptr);
    // The figures hang together. Totals are the unit values times area 100. The percentages are
    // distances from the estimate: (4325.07 - 4279.42) / 4325.07 is 1.06 %. The last two are 0.85
    // and 1.15 times the estimate.
    const ItemEsperado itens[] = {
        {R::UnitarioMinimo, "4.279,42", "Mínimo (1,06%)"},
        {R::UnitarioMedio, "4.325,07", "Médio"},
        {R::UnitarioMaximo, "4.371,20", "Máximo (1,07%)"},
        {R::TotalMinimo, "427.941,56", "Mínimo"},
        {R::TotalMedio, "432.506,57", nullptr},
        {R::TotalMaximo, "437.120,28", "Máximo"},
        {R::PredicaoUnitMinimo, "4.195,01", "Mínimo (3,01%)"},
        {R::PredicaoUnitMaximo, "4.459,15", "Máximo (3,10%)"},
        {R::PredicaoTotalMinimo, "419.501,42", nullptr},
        {R::PredicaoTotalMaximo, "445.914,90", nullptr},
        {R::ArbitrioMinimo, "3.676,31", nullptr},
        {R::ArbitrioMaximo, "4.973,83", nullptr},
    };
    for (const ItemEsperado& e : itens) {
        SCOPED_TRACE(e.value);
        EXPECT_EQ(Valor(e.key), QString::fromUtf8(e.value));
        if (e.caption) {
            EXPECT_EQ(Titulo(e.key), QString::fromUtf8(e.caption));
        }
    }
    // The estimate column (the grid's last) of both rows.
    CProjetarDadosView* dados = Tab()->m_pDadosView;
    // Columns 0 and 1 are area and pad, column 2 is y. The second row is estimated too, although
    // the panes show only the first.
    ExpectRelative(dados->Cell(0, 2).toDouble(), 4325.0657136832, 1e-9);
    ExpectRelative(dados->Cell(1, 2).toDouble(), 4773.568392294, 1e-9);
    EXPECT_EQ(f->RecordEdit()->text(), QStringLiteral("Estimativa: 1 de 2"));
    // Equation 1 works on ln y, which leaves a choice of estimate open; the equation on y itself
    // makes this item read-only in the next test.
    EXPECT_FALSE(f->ResultItem(ProjectionResult::EstimativaPela)->GetReadOnly());
    // Writing the estimates into the rows must not count as an edit, or closing the window would
    // ask to save.
    EXPECT_FALSE(doc->IsModified());

    // The range points of row 1: area from 220 down to 50 (1/area rising).
    CProjetarGrafView* graf = Graf();
    ASSERT_NE(graf, nullptr);
    ASSERT_EQ(LinhasGrade(), 21);
    EXPECT_EQ(graf->GetGridCtrl()->Model().rowCount(), 21);  // shown, not only held
    EXPECT_EQ(LinhaGrade(0), (QStringList{"1", "220,00", "4.034,20", "3.951,61", "4.118,53", "3.894,20", "4.179,24"}));
    for (CVexChart* c : {&graf->m_wndGraficoConvertido, &graf->m_wndGraficoEstimado}) {
        ASSERT_EQ(c->State().series.size(), 5u);
        for (const SeriesState& s : c->State().series)
            EXPECT_EQ(s.points.size(), 21u);
        EXPECT_DOUBLE_EQ(c->State().bottom.min, 50.0);
        EXPECT_DOUBLE_EQ(c->State().bottom.max, 220.0);
        EXPECT_DOUBLE_EQ(c->State().left.min, 0.0);
        EXPECT_TRUE(c->State().header.visible);
    }
    // Both tops stand ten percent above the highest plotted value. In the left chart that is the
    // upper prediction bound at area 220: 4179.24 * 220 * 1.1, about 1,011,376.
    ExpectRelative(graf->m_wndGraficoEstimado.State().left.max, 5622.88671184, 1e-9);
    // A unit dependent: the left chart in totals, point value times area.
    ExpectRelative(graf->m_wndGraficoConvertido.State().left.max, 1011375.12292, 1e-9);
    EXPECT_EQ(graf->m_wndGraficoConvertido.State().header.text, QStringLiteral("Total"));
    EXPECT_EQ(graf->m_wndGraficoEstimado.State().header.text, QString::fromUtf8("Unitário"));
}

// Each choice in the regression pane projects again. The level changes only the bounds, the kind
// of estimate changes the middle value, and another equation changes both and is also stored.
TEST_F(ProjectionCommand, ParametersAndAnotherEquationProjectAgain)
{
    CProjetarFrame* f = Abrir();
    ASSERT_NE(f, nullptr);
    // Opening has already projected, so the runs are counted from here.
    int antes = m_projecao->calls;
    Escolher(*f->RegressionPane(), f->ResultItem(ProjectionResult::NivelConfianca), 2);
    Drain();
    // Exactly one more run: a choice must not set off a second projection through the updates it
    // causes.
    EXPECT_EQ(m_projecao->calls, antes + 1);
    // At 95 % the intervals are wider around the same estimate: (4325.07 - 4245.87) / 4325.07
    // gives 1.83 % where 80 % gave 1.06 %.
    const ItemEsperado a95[] = {
        {R::UnitarioMinimo, "4.245,87", "Mínimo (1,83%)"},
        {R::UnitarioMaximo, "4.405,74", "Máximo (1,87%)"},
        {R::PredicaoUnitMinimo, "4.101,08", "Mínimo (5,18%)"},
        {R::PredicaoUnitMaximo, "4.561,28", "Máximo (5,46%)"},
    };
    for (const ItemEsperado& e : a95) {
        SCOPED_TRACE(e.value);
        EXPECT_EQ(Valor(e.key), QString::fromUtf8(e.value));
        EXPECT_EQ(Titulo(e.key), QString::fromUtf8(e.caption));
    }

    Escolher(*f->RegressionPane(), f->ResultItem(ProjectionResult::EstimativaPela), 1);
    Drain();
    // Another estimate from the same fit on ln y; the first choice gave 4.325,07.
    EXPECT_EQ(Valor(R::UnitarioMedio), QStringLiteral("4.326,69"));

    // Equation 2 (y itself) at the initial 80 %: stored and saved with
    // nothing else changed.
    Escolher(*f->RegressionPane(), f->ResultItem(ProjectionResult::NivelConfianca), 4);
    Drain();
    // Copies taken before the equation is changed, to be compared field by field afterwards.
    const dadoRL rl = doc->m_Modelo.m_RL;
    const auto nomes = doc->m_Modelo.m_Variaveis.Nome;
    // The rows are held through pointers, so their values are copied out. Comparing the containers
    // themselves would only compare addresses and miss a changed value.
    const auto valores = [](const auto& linhas) {
        std::vector<Eigen::VectorXd> v;
        for (const auto& linha : linhas)
            v.push_back(linha->m_Valores);
        return v;
    };
    const auto linhas = valores(doc->m_Dados.m_Linhas);
    const auto projetar = valores(doc->m_Dados.m_LinhasProj);
    const int estatisticas = Tab()->m_pFormView->StatisticsRuns();
    Escolher(*f->RegressionPane(), f->ResultItem(ProjectionResult::Correlacao), 1);
    Drain();
    // The selection counts from zero, so equation 2 is stored as 1, and it is saved once.
    EXPECT_EQ(neSelecGravado, (std::vector<int>{1}));
    const dadoRL& agora = doc->m_Modelo.m_RL;
    EXPECT_EQ(agora.NeSelec, 1);
    EXPECT_EQ(agora.Calculado, rl.Calculado);
    EXPECT_EQ(agora.VarDep, rl.VarDep);
    EXPECT_EQ(agora.NdProj, rl.NdProj);
    EXPECT_EQ(agora.EQ, rl.EQ);
    EXPECT_EQ(agora.grau, rl.grau);
    EXPECT_EQ(agora.b, rl.b);
    EXPECT_EQ(agora.DPReg, rl.DPReg);
    EXPECT_EQ(doc->m_Modelo.m_Variaveis.Nome, nomes);
    EXPECT_EQ(valores(doc->m_Dados.m_Linhas), linhas);
    EXPECT_EQ(valores(doc->m_Dados.m_LinhasProj), projetar);
    // The new equation needs its statistics worked out again, and once is enough.
    EXPECT_EQ(Tab()->m_pFormView->StatisticsRuns(), estatisticas + 1);
    EXPECT_TRUE(f->ResultItem(ProjectionResult::EstimativaPela)->GetReadOnly());
    EXPECT_EQ(Valor(R::UnitarioMedio), QStringLiteral("4.340,06"));
    EXPECT_EQ(Titulo(R::UnitarioMinimo), QStringLiteral("Mínimo (1,23%)"));
}

// The panes follow the current item, while the curves depend on the range table. Losing the linked
// variable therefore empties the totals and leaves the curves alone.
TEST_F(ProjectionCommand, TheNextItemAndALinkedVariableRemoved)
{
    CProjetarFrame* f = Abrir();
    ASSERT_NE(f, nullptr);
    Tab()->m_pFormView->OnCommand(ID_REGISTRO_AVANCAR);
    Drain();
    EXPECT_EQ(f->RecordEdit()->text(), QStringLiteral("Estimativa: 2 de 2"));
    EXPECT_EQ(Valor(R::UnitarioMedio), Numero(4773.568392294));
    // The second item has area 150, so its total is the unit estimate times 150.
    EXPECT_EQ(Valor(R::TotalMedio), Numero(4773.568392294 * 150));

    CProjetarGrafView* graf = Graf();
    ASSERT_NE(graf, nullptr);
    // Table, chart state and grid row are copied first, so that the update below can be shown to
    // leave them unchanged.
    const Eigen::MatrixXd pontos = Tab()->m_pFormView->RangeTable();
    const ChartState convertido = graf->m_wndGraficoConvertido.State();
    const QStringList linha = LinhaGrade(0);
    // -1 stands for no linked variable; 0 links y to area.
    doc->m_Modelo.m_Variaveis.VarVinculada(2) = -1;
    doc->UpdateAllViews(static_cast<ViewBase*>(view.get()), ATUALIZA_MODELO);
    Drain();
    EXPECT_EQ(Tab()->m_pFormView->Run().valorVinculada, 0.0);
    // Without a linked value there is nothing to multiply by, so the totals are blank rather than
    // zero or an error.
    for (R total : {R::TotalMinimo, R::TotalMedio, R::TotalMaximo, R::PredicaoTotalMinimo, R::PredicaoTotalMaximo})
        EXPECT_TRUE(Valor(total).isEmpty()) << static_cast<int>(total);
    EXPECT_EQ(Tab()->m_pFormView->RangeTable(), pontos);
    EXPECT_TRUE(graf->m_wndGraficoConvertido.State() == convertido);
    EXPECT_EQ(LinhaGrade(0), linha);
    // Restored so that the model checked at the end is the one saved.
    doc->m_Modelo.m_Variaveis.VarVinculada(2) = 0;
}

// An item whose transformation fails must not leave the curves of the item before it on the page.
TEST_F(ProjectionCommand, AnItemThatCannotBeTransformedEmptiesTheChartPage)
{
    CProjetarFrame* f = Abrir();
    ASSERT_NE(f, nullptr);
    // Area 0 has no 1/area.
    Tab()->m_pDadosView->SetCell(1, 0, 0.0);
    // The current item is still the first, with area 100, so this run succeeds and fills the grid.
    // Only the move to the second item below meets the zero area.
    Tab()->m_pFormView->OnProjetarValores();
    Drain();
    ASSERT_EQ(LinhasGrade(), 21);
    EXPECT_EQ(LinhaGrade(0).value(1), QStringLiteral("220,00"));

    Tab()->m_pFormView->OnCommand(ID_REGISTRO_AVANCAR);
    Drain();
    EXPECT_EQ(Valor(R::UnitarioMinimo), QStringLiteral("Erro"));
    EXPECT_EQ(Valor(R::UnitarioMaximo), QStringLiteral("Erro"));
    // The grid loses its rows and the charts lose their points, but the series themselves may
    // remain.
    EXPECT_EQ(LinhasGrade(), 0);
    for (CVexChart* c : {&Graf()->m_wndGraficoConvertido, &Graf()->m_wndGraficoEstimado})
        for (const SeriesState& s : c->State().series)
            EXPECT_TRUE(s.points.empty());
}

// Model commands given on the projection page reach the frame of the model's window. The four
// commands checked at the end stay enabled here even when the document's own rule would disable
// them.
TEST_F(ProjectionCommand, ModelCommandsGoToTheModelWindowAndStayEnabled)
{
    // The model's own window is the document's first view.
    view.reset();
    // A guarded pointer, because the widget belongs to its parent and can go away before this
    // variable does.
    QPointer<QWidget> vistaModelo;
    ASSERT_TRUE(factory->OpenFrame(*doc, [&vistaModelo](CAmeldoDoc& d, QWidget* parent) {
        vistaModelo = new VistaDoModelo(d, parent);
        return vistaModelo.data();
    }));
    ASSERT_TRUE(Abrir());
    CProjetarFormView* form = Tab()->m_pFormView;
    int dialogos = 0;
    // The handler only counts and rejects, which is enough to prove that the rename dialog was
    // opened.
    Prompt().ExpectDialog([&dialogos](QDialog&) {
        ++dialogos;
        return QDialog::Rejected;
    });
    // The document's rename changes the model's structure: the projection
    // window closes through its question.
    Prompt().ExpectMessage(QStringLiteral("Salvar alterações em"), UserPrompt::Answer::No);
    form->OnCommand(ID_VARIAVEIS_RENOMEAR);
    EXPECT_EQ(dialogos, 0);  // queued to the model's frame
    Drain();
    EXPECT_EQ(dialogos, 1);
    ASSERT_TRUE(Abrir());
    // The window was closed and opened again, so the page has to be fetched anew; the earlier
    // pointer belongs to the closed window.
    form = Tab()->m_pFormView;

    // The document would disable them; the page keeps them enabled.
    doc->m_Modelo.m_RL.Calculado = 0;
    // Checks first that the document does disable the command with no regression calculated;
    // without this the loop below would prove nothing.
    CmdUi regra(ID_RESIDUOS);
    doc->OnUpdateCommand(ID_RESIDUOS, regra);
    EXPECT_FALSE(regra.IsEnabled());
    for (quint16 id : {ID_RESIDUOS, ID_PROJETAR, ID_OUTLIERS, ID_RESULTADOS}) {
        CmdUi ui(id);
        EXPECT_TRUE(form->OnUpdateCommand(id, ui)) << id;
        EXPECT_TRUE(ui.IsEnabled()) << id;
    }
    // Put back, as in the other tests, so that the model is left as it was found.
    doc->m_Modelo.m_RL.Calculado = 1;
}

// The captions go out in the order of the pane, headings included. The prediction totals come
// before the prediction unit values, and only the unit bounds carry a percentage.
TEST_F(ProjectionCommand, TheReportGetsTheDocumentAndTheNineteenItemsInOrder)
{
    ASSERT_TRUE(Abrir());
    CProjetarFormView* form = Tab()->m_pFormView;
    const QStringList esperados = {
        QString::fromUtf8("Valor Unitário"), "Mínimo (1,06%)", QString::fromUtf8("Médio"),
        QString::fromUtf8("Máximo (1,07%)"), "Valor Total", QString::fromUtf8("Mínimo"),
        QString::fromUtf8("Médio"), QString::fromUtf8("Máximo"), QString::fromUtf8("Intervalo Predição"),
        QString::fromUtf8("Mínimo"), QString::fromUtf8("Máximo"), "Mínimo (3,01%)",
        QString::fromUtf8("Máximo (3,10%)"), QString::fromUtf8("Campo de Arbítrio"), QString::fromUtf8("RL Mínimo"),
        QString::fromUtf8("RL Máximo"), QString::fromUtf8("Parâmetros"), QString::fromUtf8("Nível de Confiança"),
        "Estimativa pela"};
    // The second round shows that a report can be asked for again and gives the same items, with
    // nothing left over from the first.
    for (int vez = 1; vez <= 2; ++vez) {
        form->OnCommand(ID_PROJECAO_RELATORIO);
        EXPECT_EQ(m_sink->calls, vez);
        EXPECT_EQ(m_sink->document, doc.data());
        EXPECT_EQ(m_sink->numericCount, 2u);
        EXPECT_EQ(m_sink->captions, esperados);
        // The run's estimate, as the pane shows it.
        EXPECT_EQ(m_sink->last.results[2].value, Valor(ProjectionResult::UnitarioMedio));
    }
    // A sink that answers false stands for a report that could not be written. The user gets a
    // message, and the call still counts as the third.
    m_sink->answer = false;
    Prompt().ExpectMessage(QString::fromUtf8("Não foi possível criar o relatório !"), UserPrompt::Answer::Ok);
    form->OnCommand(ID_PROJECAO_RELATORIO);
    EXPECT_EQ(m_sink->calls, 3);
}

// The rows reach the networks scaled to 0.2..0.8 with the dependent left out, and the answers fill
// the network pane. Then the ensemble is switched on and off, and last the evaluation fails.
TEST_F(ProjectionCommand, NetworksGetTheRowsOnTheirScaleAndFillTheirPane)
{
    // y = 100 for every item from the single network; the ensemble's two
    // networks answer 110 and 130 (mean 120).
    std::vector<std::vector<double>> vistos;
    bool falhar = false;
    // Captures the locals by reference, so the test can read the inputs of the latest call and
    // make a later call fail. In X each column is an item and each row an input, both counted from
    // 1.
    doc->Services().networkEvaluator.evaluate = [&](const dadoModelo&, const NEWMAT::Matrix& X, NEWMAT::Matrix& Y) {
        vistos.clear();
        for (int c = 1; c <= X.Ncols(); ++c) {
            std::vector<double> coluna;
            for (int r = 1; r <= X.Nrows(); ++r)
                coluna.push_back(X(r, c));
            vistos.push_back(coluna);
        }
        // One row for the single network and one column per item. Y is filled even when the answer
        // is false, so the page has to go by the answer and not by the values.
        Y.ReSize(1, X.Ncols());
        Y = 100.0;
        return !falhar;
    };
    doc->Services().networkEvaluator.evaluateBagged = [](const dadoModelo&, const NEWMAT::Matrix&,
                                                         const NEWMAT::Matrix& X, NEWMAT::Matrix& Y) {
        // One row per network of the ensemble. The mean of 110 and 130 is 120, a value neither
        // network gives alone.
        Y.ReSize(2, X.Ncols());
        for (int c = 1; c <= X.Ncols(); ++c) {
            Y(1, c) = 110.0;
            Y(2, c) = 130.0;
        }
        return true;
    };
    // Set before opening, so that the window's first projection already calls the network.
    doc->m_Modelo.m_RNA.Calculado = 2;
    CProjetarFrame* f = Abrir();
    ASSERT_NE(f, nullptr);
    // Area over 50..220 and pad over 1..3 mapped to 0.2..0.8; y (enabled
    // position 2) is not an input: (100, 2) -> (0.2 + 0.6·50/170, 0.5).
    ASSERT_EQ(vistos.size(), 2u);
    ASSERT_EQ(vistos[0].size(), 2u);
    // Area 100 lies 50 into a range of 170, which gives about 0.376. Pad 2 is the middle of 1..3
    // and gives 0.5; pad 3 in the second item is the upper end and gives 0.8.
    EXPECT_NEAR(vistos[0][0], 0.2 + 0.6 * 50.0 / 170.0, 1e-12);
    EXPECT_NEAR(vistos[0][1], 0.5, 1e-12);
    EXPECT_NEAR(vistos[1][0], 0.2 + 0.6 * 100.0 / 170.0, 1e-12);
    EXPECT_NEAR(vistos[1][1], 0.8, 1e-12);
    EXPECT_EQ(Valor(R::RnaUnitario), QStringLiteral("100,00"));
    // The total is 100 times area 100, and the limits are 15 % either side of the unit value.
    EXPECT_EQ(Valor(R::RnaTotal), QStringLiteral("10.000,00"));
    EXPECT_EQ(Valor(R::RnaMinimo), QStringLiteral("85,00"));
    EXPECT_EQ(Valor(R::RnaMaximo), QStringLiteral("115,00"));
    // The ensemble's group stays folded while bagging is off and opens and folds with it below.
    EXPECT_FALSE(f->NetworkPane()->IsExpanded(f->ResultItem(ProjectionResult::RnaBagUnitario)->GetParentItem()));

    doc->m_Modelo.m_RNA.bagging = 1;
    Tab()->m_pFormView->OnProjetarValores();
    EXPECT_TRUE(f->NetworkPane()->IsExpanded(f->ResultItem(ProjectionResult::RnaBagUnitario)->GetParentItem()));
    // Worked from the mean: 120 * 100 for the total, 120 * 0.85 and 120 * 1.15 for the limits.
    EXPECT_EQ(Valor(R::RnaBagUnitario), QStringLiteral("120,00"));
    EXPECT_EQ(Valor(R::RnaBagTotal), QStringLiteral("12.000,00"));
    EXPECT_EQ(Valor(R::RnaBagMinimo), QStringLiteral("102,00"));
    EXPECT_EQ(Valor(R::RnaBagMaximo), QStringLiteral("138,00"));

    doc->m_Modelo.m_RNA.bagging = 0;
    Tab()->m_pFormView->OnProjetarValores();
    EXPECT_FALSE(f->NetworkPane()->IsExpanded(f->ResultItem(ProjectionResult::RnaBagUnitario)->GetParentItem()));

    falhar = true;
    // Blanked by hand so that finding 4.325,07 afterwards proves the regression was projected
    // again in spite of the network's failure.
    f->ResultItem(ProjectionResult::UnitarioMedio)->SetValue(QString());
    Tab()->m_pFormView->OnProjetarValores();
    // On failure the values are emptied and the limits read "Erro", so no figure of the earlier
    // run remains.
    EXPECT_TRUE(Valor(R::RnaUnitario).isEmpty());
    EXPECT_TRUE(Valor(R::RnaTotal).isEmpty());
    EXPECT_EQ(Valor(R::RnaMinimo), QStringLiteral("Erro"));
    EXPECT_EQ(Valor(R::RnaMaximo), QStringLiteral("Erro"));
    EXPECT_EQ(Valor(R::UnitarioMedio), QStringLiteral("4.325,07"));
    doc->m_Modelo.m_RNA.Calculado = 0;
}

// When the model no longer has a regression the window closes itself, but it asks first because
// there are changes to save.
TEST_F(ProjectionCommand, ARegressionClearedClosesTheWindowOnceAnsweredYes)
{
    ASSERT_TRUE(Abrir());
    // The added row makes the document modified, which is what brings up the question.
    ASSERT_TRUE(Tab()->m_pDadosView->AddRow());
    ASSERT_TRUE(doc->IsModified());
    // Becomes null when the frame is destroyed, so the check below is for a real deletion and not
    // just a hidden window.
    const QPointer<CChildFrame> moldura = Moldura();
    doc->m_Modelo.m_RL.Calculado = 0;
    Prompt().ExpectMessage(QStringLiteral("Salvar alterações em"), UserPrompt::Answer::Yes);
    doc->UpdateAllViews(static_cast<ViewBase*>(view.get()), ATUALIZA_MODELO);
    Drain();
    EXPECT_FALSE(moldura);
    // The document's own pointer has to be empty too, since the window is looked up through it.
    EXPECT_FALSE(doc->m_pFrameProjecao);
    doc->m_Modelo.m_RL.Calculado = 1;
}
