// The correlations, PCA and projection views re-post (and the first two
// update) the model commands through the forwarding families, with the
// tables they always had.
#include "core/model/dadoModelo.h"
#include "document/CAmeldoDoc.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "support/TestApplication.h"
#include "views/fit/base/ModelCommandForwarding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The expected lists are written in reading order, while the tables come back in ascending id
// order. Sorting the expectation lets one vector comparison catch a lacking, an extra or a
// repeated id.
std::vector<quint16> Sorted(std::vector<quint16> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The commands both views re-post, then the one each adds: the
// goodness-of-fit page, the goodness-of-fit chart. Neither re-posts the
// correlations command.
TEST(ForwardingFamilies, CorrelationsAndPcaTables)
{
    // Adding or removing a command for both views means changing this list; one that belongs to a
    // single view goes into that view's copy below.
    const std::vector<quint16> common = {
        ID_MODELO_PROPRIEDADES,
        ID_DADOS_EXIBIR,
        ID_DADOS_EDITAR,
        ID_DADOS_OPERAR,
        ID_DADOS_RECONSIDERAR,
        ID_VARIAVEIS_EXCLUIR,
        ID_VARIAVEIS_INCLUIR,
        ID_VARIAVEIS_OPERAR,
        ID_RL_CALCULAR,
        ID_RESIDUOS,
        ID_PROJETAR,
        ID_VARIAVEIS_RENOMEAR,
        ID_VARIAVEIS_HABILITAR,
        ID_VARIAVEL_DEPENDENTE,
        ID_VARIAVEIS_EXIBIR,
        ID_OUTLIERS,
        ID_EQUACAO,
        ID_RESULTADOS,
        ID_GRAFICO_VARIAVEIS,
    };
    // Each view gets its own copy, so the id added for one cannot slip into the expectation of the
    // other.
    std::vector<quint16> correlacoes = common;
    correlacoes.push_back(ID_ADERENCIA);
    std::vector<quint16> pca = common;
    pca.push_back(ID_GRAFICO_ADERENCIA);
    EXPECT_EQ(ForwardedCommands(ForwardingFamily::Correlacoes), Sorted(correlacoes));
    EXPECT_EQ(ForwardedCommands(ForwardingFamily::Pca), Sorted(pca));
    for (ForwardingFamily f : {ForwardingFamily::Correlacoes, ForwardingFamily::Pca}) {
        EXPECT_FALSE(IsForwardedCommand(f, ID_CORRELACOES));
        // Not re-posting a command does not rule out updating it: the same id has update entries
        // in both families, as the table of the last test shows.
        EXPECT_FALSE(IsForwardedCommand(f, ID_MODELOS));
    }
}

TEST(ForwardingFamilies, ProjectionTable)
{
    const std::vector<quint16> projecao = {
        ID_RL_CALCULAR,
        ID_CORRELACOES,
        ID_RESIDUOS,
        ID_OUTLIERS,
        ID_EQUACAO,
        ID_RESULTADOS,
        ID_DADOS_EDITAR,
        ID_DADOS_OPERAR,
        ID_DADOS_RECONSIDERAR,
        ID_VARIAVEIS_RENOMEAR,
        ID_VARIAVEIS_EXIBIR,
        ID_VARIAVEIS_EXCLUIR,
        ID_VARIAVEIS_INCLUIR,
        ID_VARIAVEIS_OPERAR,
        ID_VARIAVEL_DEPENDENTE,
        ID_VARIAVEIS_HABILITAR,
        ID_ADERENCIA,
        ID_MODELO_PROPRIEDADES,
    };
    EXPECT_EQ(ForwardedCommands(ForwardingFamily::Projecao), Sorted(projecao));
    // The page's own commands stay with it.
    EXPECT_FALSE(IsForwardedCommand(ForwardingFamily::Projecao, ID_PROJETAR));
    // The models command is left out of all three families' re-posted commands.
    EXPECT_FALSE(IsForwardedCommand(ForwardingFamily::Projecao, ID_MODELOS));
}

// One letter per case (RL calculated, data rows): (0,0) (0,9) (1,0) (1,9),
// then without a document. E enabled, D disabled, N an entry that sets
// nothing, - no entry.
TEST(ForwardingFamilies, CorrelationsAndPcaUpdateEntries)
{
    // The shared test application must exist before the document and the command states are used.
    EnsureTestApplication();
    using F = ForwardingFamily;
    // Five letters per row, one for each case. DEDED follows the data rows alone: enabled with
    // nine rows whether or not the regression is calculated. DDEED follows the calculation alone.
    // A missing document disables in both patterns.
    const struct {
        F family;
        quint16 id;
        const char* expected;
    } rows[] = {
        {F::Correlacoes, ID_EQUACAO, "DDEED"},
        {F::Correlacoes, ID_OUTLIERS, "DDEED"},
        {F::Correlacoes, ID_PROJETAR, "DDEED"},
        {F::Correlacoes, ID_RESULTADOS, "DDEED"},
        {F::Correlacoes, ID_RESIDUOS, "DDEED"},
        {F::Correlacoes, ID_MODELOS, "DDEED"},
        {F::Correlacoes, ID_DADOS_EXIBIR, "DEDED"},
        {F::Correlacoes, ID_DADOS_EDITAR, "-----"},
        {F::Pca, ID_DADOS_EXIBIR, "NNNNN"},
        {F::Pca, ID_RESIDUOS, "NNNNN"},
        {F::Pca, ID_PROJETAR, "NNNNN"},
        {F::Pca, ID_OUTLIERS, "NNNNN"},
        {F::Pca, ID_EQUACAO, "NNNNN"},
        {F::Pca, ID_RESULTADOS, "NNNNN"},
        {F::Pca, ID_MODELOS, "NNNNN"},
        {F::Pca, ID_DADOS_EDITAR, "-----"},
    };
    CAmeldoDoc doc{DocumentServices()};
    for (const auto& r : rows) {
        // The case number carries both inputs: half of it is the calculated flag and its parity
        // chooses 0 or 9 rows, so case 3 means calculated with nine rows. Case 4 passes no
        // document, and what is written into doc then does not matter.
        for (int c = 0; c < 5; ++c) {
            doc.m_Modelo.m_RL.Calculado = c / 2;
            doc.m_Modelo.m_RL.Nd = c % 2 == 0 ? 0 : 9;
            // A new state for every case, so that a change made by an earlier one cannot be
            // mistaken for this one's.
            CmdUi ui(r.id);
            const bool entry = ApplyForwardingRule(r.family, r.id, c < 4 ? &doc : nullptr, ui);
            // The dash stays when the family has no entry for the id. An entry that leaves the
            // enabled state untouched counts as N, which differs from one that sets it to enabled.
            char got = '-';
            if (entry)
                got = !ui.EnableChanged() ? 'N' : ui.IsEnabled() ? 'E' : 'D';
            EXPECT_EQ(got, r.expected[c])
                << "family " << static_cast<int>(r.family) << " id " << r.id << " case " << c;
        }
    }
}

}  // namespace
