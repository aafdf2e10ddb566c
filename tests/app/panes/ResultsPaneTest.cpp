// The three results grids: their layout, their refill by the state of the
// current model, the choice of another equation and the F button.

#include "PaneFixture.h"

#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "support/FakeShell.h"

namespace {

using ResultsPane = PaneFixture;

// Checks the three results grids through their controller and the edit handler, without a main
// window. The fixture builds the layouts but does not fill them, so a test calls Refill first and
// again after changing the model or the current document. A choice in the correlation list travels
// from the grid's signal through the handler to the model, is saved, and comes back as a refill of
// the panes. A click on the F button ends as a posted command, which runs when the test drains the
// queue.
TEST_F(ResultsPane, LayoutsOfTheThreeGrids)
{
    const QStringList normal = {"-1 e +1 desvios padrões", "-1,64 e +1,64 desvios padrões",
                                "-1,96 e +1,96 desvios padrões"};
    // Captions are listed from top to bottom with the categories among the rows, so a moved row
    // fails as well as a renamed one. The blank after "Considerados" is part of the caption.
    EXPECT_EQ(gridRl.ShownCaptions(),
              QStringList({"Dados e Variáveis", "Dados/Considerados ", "Variáveis/Consideradas",
                           "Graus de Liberdade", "Grau Fundamentação", "Coeficientes", "Correlação",
                           "Determinação", "R2 Ajustado", "Testes de Hipóteses", "F Calculado",
                           "Significância Modelo", "Grau Fundamentação", "D Calculado",
                           "Durbin Watson", "Normalidade dos Resíduos"})
                  + normal
                  + QStringList({"Diversos", "Desvio Padrão", "Outliers do Modelo",
                                 "Método de Cálculo"}));
    // The network's grid has no grades, no Durbin-Watson rows and no method, but adds the
    // variance.
    EXPECT_EQ(gridRna.ShownCaptions(),
              QStringList({"Dados e Variáveis", "Dados ", "Dados Considerados", "Variáveis",
                           "Variáveis Consideradas", "Coeficientes", "Correlação", "Determinação",
                           "R2 Ajustado", "Testes de Hipóteses", "F Calculado",
                           "Significância Modelo", "Normalidade dos Resíduos"})
                  + normal + QStringList({"Diversos", "Desvio Padrão", "Variância", "Outliers do Modelo"}));
    EXPECT_EQ(gridRnl.ShownCaptions(),
              QStringList({"Dados e Variáveis", "Dados ", "Dados Considerados", "Variáveis",
                           "Variáveis Consideradas", "Coeficientes", "Correlação", "Determinação",
                           "R2 Ajustado", "Testes de Hipóteses", "F Calculado",
                           "Significância Modelo", "D Calculado", "Durbin Watson",
                           "Normalidade dos Resíduos"})
                  + normal
                  + QStringList({"Diversos", "Desvio Padrão", "Outliers do Modelo", "Método de Cálculo"}));

    const auto& rl = results->Rl();
    // The equation is picked from the list and not typed, so a committed text can be matched to an
    // equation.
    EXPECT_TRUE(rl.correlacao->GetListOnly());
    EXPECT_EQ(rl.fCalculado->InplaceButtons().size(), 1);
    EXPECT_EQ(results->Rnl().fCalculado->InplaceButtons().size(), 1);
    // The network's F has no button. The non-linear one has, although clicking it posts nothing,
    // as the last test shows.
    EXPECT_TRUE(results->Rna().fCalculado->InplaceButtons().isEmpty());
    for (const auto* counts : {&results->Rna().dados, &results->Rna().dadosConsiderados,
                               &results->Rna().variaveis, &results->Rna().variaveisConsideradas,
                               &results->Rnl().dados, &results->Rnl().dadosConsiderados,
                               &results->Rnl().variaveis, &results->Rnl().variaveisConsideradas,
                               &results->Rnl().determinacao})
        EXPECT_TRUE((*counts)->GetReadOnly()) << (*counts)->GetCaption().toStdString();
    // The linear pane's counts are not marked read-only, in contrast to those of the other two
    // grids.
    EXPECT_FALSE(rl.dados->GetReadOnly());
    for (PropertyGrid* grid : {&gridRl, &gridRna, &gridRnl})
        for (PropertyGridItem* item : grid->Items())
            if (item->IsCategory()) {
                EXPECT_TRUE(grid->IsExpanded(item));
            }
}

TEST_F(ResultsPane, StacklossFillsTheLinearPane)
{
    results->Refill();
    const auto& rl = results->Rl();
    // The texts are the formatter's, padding included; this checks that each one lands in its own
    // row.
    EXPECT_EQ(Values({rl.dados, rl.variaveis, rl.grausLiberdade, rl.grauDados, rl.correlacao,
                      rl.determinacao, rl.r2Ajustado, rl.fCalculado, rl.significancia, rl.grauF,
                      rl.dCalculado, rl.durbinWatson, rl.normalidade[0], rl.normalidade[1],
                      rl.normalidade[2], rl.desvioPadrao, rl.outliers, rl.metodo}),
              QStringList({"21 / 21", "4 / 4", "17", "Grau II", "1 - 0,9578 / 0,9557",
                           "1 - 0,9173 / 0,9134", "1 - 0,9027 / 0,8981", "62,84    ",
                           " 0,00%(0,00000)", "Grau III", "", "", " 71% [68%]", " 90% [90%]",
                           " 95% [95%]", "0,16331  ", "1    ( 4,76%)", "Geral       "}));
    EXPECT_EQ(results->GrauDadosImagem(), 3);
    EXPECT_EQ(results->GrauFImagem(), 4);
    EXPECT_FALSE(rl.grauDados->GetImage().isNull());
    // One entry per equation. The index counts from 0, while the entry's text starts at 1.
    EXPECT_EQ(rl.correlacao->Constraints().size(), 3u);
    EXPECT_EQ(rl.correlacao->GetCurrentIndex(), 0);
    // A refill leaves the selection on the correlation row.
    EXPECT_EQ(gridRl.GetSelectedItem(), rl.correlacao);
    // The network's pane shows the counts even though no network was calculated; its correlation
    // stays empty.
    EXPECT_EQ(Values({results->Rna().dados, results->Rna().dadosConsiderados,
                      results->Rna().variaveis, results->Rna().variaveisConsideradas,
                      results->Rna().correlacao}),
              QStringList({"21", "21", "4", "4", ""}));
    EXPECT_EQ(results->m_nNe, 3);
    EXPECT_EQ(results->m_nNvTexto, 1);

    // The swatches are the program's own 20 x 14 images.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ResultsPaneController::Swatch(i).availableSizes().value(0), QSize(20, 14)) << i;
    // -1 is the index the panes report when there is no grade to show, so it has to give an empty
    // icon.
    EXPECT_TRUE(ResultsPaneController::Swatch(-1).isNull());
}

TEST_F(ResultsPane, PanesFollowTheStateOfTheCurrentModel)
{
    const auto& rl = results->Rl();
    const auto& rnl = results->Rnl();
    // Fills the panes first, so that the empty values below prove that old texts are removed.
    results->Refill();

    // The controller asks for the current document at each refill, so changing this pointer is
    // enough.
    current = nullptr;
    results->Refill();
    EXPECT_EQ(Values({rl.dados, rl.variaveis, rl.grausLiberdade, rl.correlacao, rl.fCalculado,
                      results->Rna().dados, rnl.dados, rnl.variaveisConsideradas}),
              QStringList(8, QString()));
    // The choices have to go along with the text, or the list would still offer equations of a
    // model that is gone.
    EXPECT_TRUE(rl.correlacao->Constraints().empty());
    EXPECT_EQ(results->GrauDadosImagem(), -1);
    EXPECT_EQ(results->GrauFImagem(), -1);
    EXPECT_TRUE(rl.grauF->GetImage().isNull());

    current = h.doc.get();
    dadoModelo& m = h.doc->m_Modelo;
    m.m_RL.Calculado = 0;
    results->Refill();
    EXPECT_EQ(rl.dados->GetValue(), QStringLiteral("21 / 21"));
    EXPECT_TRUE(rl.significancia->GetValue().isEmpty());
    EXPECT_EQ(results->GrauDadosImagem(), -1);

    m.m_RNA.Calculado = 2;
    results->Refill();
    // 0 is the white swatch: something was calculated, but not the regression that would be
    // graded.
    EXPECT_EQ(results->GrauDadosImagem(), 0);
    EXPECT_EQ(results->GrauFImagem(), 0);
    EXPECT_TRUE(rl.grauDados->GetValue().isEmpty());
    EXPECT_EQ(results->Rna().variaveisConsideradas->GetValue(), QStringLiteral("4"));

    // Only the non-linear fit: its pane is filled.
    m.m_RNA.Calculado = 0;
    m.m_RL.NvConsid = 2;
    m.m_RNL.Calculado = 1;
    // r2 holds the correlation and is shown as such, 0,9500. With 21 data and 2 variables the F of
    // 4.0 has 1 and 19 degrees of freedom, which gives the 0,06.
    m.m_RNL.r2 = 0.95;
    m.m_RNL.f = 4.0;
    m.m_RNL.Outliers = 2.0;
    m.m_RNL.Res = Eigen::Vector3d(71, 90, 95);
    results->Refill();
    EXPECT_EQ(Values({rnl.correlacao, rnl.significancia, rnl.outliers, rnl.metodo, rnl.normalidade[0]}),
              QStringList({"0,9500", "0,06", "2,0  ( 9,52%)", "Levenberg Marquardt", " 71%"}));
    EXPECT_EQ(results->GrauDadosImagem(), 0);

    // Then a model with nothing calculated empties it.
    DocumentTestHarness other;
    FillPlainModel(other.doc->m_Modelo, other.doc->m_Dados, 3, 3, 12, L"v");
    // The earlier fit must not show through: the results go empty while the count becomes this
    // model's 12.
    current = other.doc.get();
    results->Refill();
    EXPECT_EQ(Values({rnl.correlacao, rnl.significancia, rnl.outliers, rnl.metodo, rnl.dados}),
              QStringList({"", "", "", "", "12"}));
    // The other document dies at the end of this test, before the fixture does, so the pointer
    // must not keep its address.
    current = nullptr;
}

TEST_F(ResultsPane, ChoosingAnotherEquationSavesAndShowsIt)
{
    results->Refill();
    PropertyGridItem* correlacao = results->Rl().correlacao;
    // Copied before the edit, because the choice refills the pane and with it the list the text
    // comes from.
    const QString third = correlacao->Constraints()[2].text;
    // Both logs are emptied so that the counts below belong to this one choice.
    h.log.clear();
    calls.clear();
    Type(gridRl, correlacao, third);

    // The third text selects index 2.
    EXPECT_EQ(h.doc->m_Modelo.m_RL.NeSelec, 2);
    ASSERT_EQ(h.files->writes.size(), 1u);
    EXPECT_EQ(h.files->writes[0].first, QStringLiteral("/nonexistent/stackloss.ald"));
    EXPECT_EQ(HintCount(2), 1);
    // One choice refills each pane once, the results last.
    EXPECT_EQ(calls, std::vector<std::string>({"data", "sheet", "results"}));
    const auto& rl = results->Rl();
    EXPECT_EQ(rl.correlacao->GetValue(), QStringLiteral("3 - 0,5000 / 0,4900"));
    EXPECT_EQ(rl.correlacao->GetCurrentIndex(), 2);
    // The squares of the chosen pair: 0,5000 gives 0,2500 and 0,4900 gives 0,2401.
    EXPECT_EQ(rl.determinacao->GetValue(), QStringLiteral("3 - 0,2500 / 0,2401"));
    EXPECT_EQ(rl.significancia->GetValue(), QStringLiteral(" 5,96%(0,05957)"));
    // 5,96 % is above the last limit of 5 %, so the third equation loses the Grau III that the
    // first one had.
    EXPECT_EQ(rl.grauF->GetValue(), QStringLiteral("Não se enquadra"));
    EXPECT_EQ(results->GrauFImagem(), 1);

    // Also a locked model keeps the choice at once.
    h.doc->m_Modelo.m_Senha.m_bProtegido = true;
    // The list is read again here, since the refill after the first choice has rebuilt it.
    Type(gridRl, correlacao, correlacao->Constraints()[1].text);
    EXPECT_EQ(h.doc->m_Modelo.m_RL.NeSelec, 1);
    // The write log was not cleared, so 2 means one save for each choice, the locked model
    // included.
    EXPECT_EQ(h.files->writes.size(), 2u);
}

TEST_F(ResultsPane, FButtonPostsTheAnalysisOfVarianceOnlyFromTheLinearPane)
{
    CallLog routed;
    FakeMainFrame frame("main", &routed);
    frame.handlers.Handle(ID_ANALISE_VARIANCIA);
    CommandRouter router;
    router.SetMainFrame(&frame);
    results->Refill();

    emit gridRl.InplaceButtonClicked(results->Rl().fCalculado, 0);
    EXPECT_TRUE(routed.empty());  // posted, not run inside the handler
    DocumentTestHarness::RunPosted();
    EXPECT_EQ(routed, CallLog({"main:32766"}));
    // Calling the handler directly shows its answer: 1 for a click it takes, 0 for one it ignores.
    EXPECT_EQ(handler->OnPropertyGridNotify(PaneNotifyHandler::kInplaceButton, results->Rl().fCalculado), 1);
    // The direct call has posted a second command. It is run here, before the log is cleared, or
    // it would show up in the checks of the non-linear pane.
    DocumentTestHarness::RunPosted();

    routed.clear();
    emit gridRnl.InplaceButtonClicked(results->Rnl().fCalculado, 0);
    EXPECT_EQ(handler->OnPropertyGridNotify(PaneNotifyHandler::kInplaceButton, results->Rnl().fCalculado), 0);
    DocumentTestHarness::RunPosted();
    // The queue was drained first; without that an empty log would only show that nothing had run
    // yet.
    EXPECT_TRUE(routed.empty());

    // No current model: every notification is ignored.
    current = nullptr;
    // The same click that gave 1 above now gives 0, so the answer depends on the current document
    // and not just on the item.
    EXPECT_EQ(handler->OnPropertyGridNotify(PaneNotifyHandler::kInplaceButton, results->Rl().fCalculado), 0);
    emit gridRl.InplaceButtonClicked(results->Rl().fCalculado, 0);
    DocumentTestHarness::RunPosted();
    EXPECT_TRUE(routed.empty());
}

}  // namespace
