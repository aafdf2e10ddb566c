/*
 * Decides which commands a result view hands to the model's frame and how they appear while that
 * view is active. ForwardedCommands supplies a sorted list per view family, IsForwardedCommand
 * searches it, and ForwardToModelFrame posts the command to the frame of the document's first
 * view. Separately, Rule derives enabled and check states from the model, and ApplyForwardingRule
 * transfers them to the CmdUi. Lists and rules are independent: ID_MODELOS has rules but is in no
 * list.
 */
#include "views/fit/base/ModelCommandForwarding.h"

#include "document/CAmeldoDoc.h"
#include "shell/CmdUi.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/ViewBase.h"
#include "views/fit/base/ResultViewFrame.h"

#include <QWidget>

#include <algorithm>

namespace model_command_forwarding {

// The commands every family takes over. The correlations command is not
// among them: the correlations and PCA views leave it to the router's chain.
const std::vector<quint16> kCommon = {
    ID_MODELO_PROPRIEDADES, ID_DADOS_EDITAR,       ID_DADOS_OPERAR,        ID_DADOS_RECONSIDERAR,
    ID_VARIAVEIS_EXCLUIR,   ID_VARIAVEIS_INCLUIR,  ID_VARIAVEIS_OPERAR,    ID_RL_CALCULAR,
    ID_RESIDUOS,            ID_VARIAVEIS_RENOMEAR, ID_VARIAVEIS_HABILITAR, ID_VARIAVEL_DEPENDENTE,
    ID_VARIAVEIS_EXIBIR,    ID_OUTLIERS,           ID_RESULTADOS,
};

// Ascending order is required by the binary search in IsForwardedCommand, so a list must pass
// through here before use.
std::vector<quint16> Sorted(std::vector<quint16> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Works on a copy of kCommon, which is filled during static initialisation. A static initialiser
// in another source file must not call ForwardedCommands: it could copy kCommon while still empty,
// and the list would stay short.
std::vector<quint16> With(std::initializer_list<quint16> more)
{
    std::vector<quint16> ids = kCommon;
    ids.insert(ids.end(), more);
    return Sorted(std::move(ids));
}

bool RlCalculado(const dadoModelo& m) { return m.m_RL.Calculado != 0; }

// The index is checked at both ends before nOutliers is read: with 4 counts, NeSelec 0 to 3 can be
// looked up, while -1 or 4 gives false.
bool HasOutliers(const dadoModelo& m)
{
    const dadoRL& rl = m.m_RL;
    // A selected equation outside the counts (a damaged file) has none.
    return RlCalculado(m) && rl.NeSelec >= 0 && rl.NeSelec < rl.nOutliers.size() && rl.nOutliers(rl.NeSelec) != 0;
}

// The check value matters only for ID_GRAFICO_NUMERAR, the one id whose check state
// ApplyForwardingRule passes on.
ForwardingUpdate Decides(bool enabled, int check = 0)
{
    return {ForwardingUpdate::Kind::Decides, enabled, check};
}

// The correlations view: the commands that need the regression follow it,
// the data display follows the rows; without a record, all are disabled.
ForwardingUpdate CorrelacoesRule(quint16 id, const dadoModelo* modelo)
{
    switch (id) {
    case ID_EQUACAO:
    case ID_OUTLIERS:
    case ID_PROJETAR:
    case ID_RESULTADOS:
    case ID_RESIDUOS:
    case ID_MODELOS:
        return Decides(modelo && RlCalculado(*modelo));
    case ID_DADOS_EXIBIR:
        // Depends on the row count alone, so the data can be shown before a regression has been
        // calculated.
        return Decides(modelo && modelo->m_RL.Nd != 0);
    default:
        return {};
    }
}

// The PCA view: these stay as the handler rule has them while the view is
// active; the document's own rule still stops a forwarded one when it
// arrives.
ForwardingUpdate PcaRule(quint16 id)
{
    switch (id) {
    case ID_DADOS_EXIBIR:
    case ID_RESIDUOS:
    case ID_PROJETAR:
    case ID_OUTLIERS:
    case ID_EQUACAO:
    case ID_RESULTADOS:
    case ID_MODELOS:
        return {ForwardingUpdate::Kind::SetsNothing};
    default:
        return {};
    }
}

// modelo null: the view has no document.
ForwardingUpdate Rule(ForwardingFamily family, quint16 id, const dadoModelo* modelo,
                      bool numbersShown)
{
    // Three families are settled here. Correlacoes must come before the null test below, because
    // it answers a missing model by disabling its commands. The other three share the id switch
    // that follows.
    switch (family) {
    case ForwardingFamily::Correlacoes: return CorrelacoesRule(id, modelo);
    case ForwardingFamily::Pca: return PcaRule(id);
    case ForwardingFamily::Projecao: return {};
    case ForwardingFamily::Equacao:
    case ForwardingFamily::DistFrequencia:
    case ForwardingFamily::Validacao: break;
    }
    if (!modelo)
        return {};
    const bool rl = RlCalculado(*modelo);
    switch (id) {
    case ID_RESIDUOS:
    case ID_PROJETAR:
    case ID_RESULTADOS:
        // The validation view leaves these commands' state untouched, where the equation and
        // frequency views tie them to a calculated regression.
        if (family == ForwardingFamily::Validacao)
            return {ForwardingUpdate::Kind::SetsNothing};
        return Decides(rl);
    case ID_OUTLIERS:
        if (family == ForwardingFamily::Validacao)
            return {ForwardingUpdate::Kind::SetsNothing};
        return Decides(HasOutliers(*modelo));
    case ID_DADOS_EXIBIR:
    case ID_EQUACAO:
    case ID_MODELOS:
        // For the equation and validation families these ids drop through to the empty result at
        // the end.
        if (family == ForwardingFamily::DistFrequencia)
            return Decides(rl);
        break;
    case ID_GRAFICO_NUMERAR:
        // With a calculated regression and numbers shown this gives enabled with check 1; without
        // the regression it is disabled, but the check still follows numbersShown.
        if (family == ForwardingFamily::DistFrequencia)
            return Decides(rl, numbersShown ? 1 : 0);
        break;
    case ID_DADOS_CLASSIFICAR:
        // Disabled in the frequency view whatever the model holds.
        if (family == ForwardingFamily::DistFrequencia)
            return Decides(false);
        break;
    default:
        break;
    }
    return {};
}

}  // namespace model_command_forwarding

const std::vector<quint16>& ForwardedCommands(ForwardingFamily family)
{
    using namespace model_command_forwarding;
    // The lists are built on the first call and live until the program ends, so the returned
    // reference can be kept.
    static const std::vector<quint16> equacao = With({ID_CORRELACOES, ID_ADERENCIA, ID_PROJETAR});
    static const std::vector<quint16> distFrequencia =
        With({ID_CORRELACOES, ID_DADOS_EXIBIR, ID_PROJETAR, ID_EQUACAO, ID_GRAFICO_VARIAVEIS});
    static const std::vector<quint16> validacao = With({ID_CORRELACOES, ID_ADERENCIA, ID_EQUACAO});
    static const std::vector<quint16> correlacoes =
        With({ID_DADOS_EXIBIR, ID_PROJETAR, ID_EQUACAO, ID_GRAFICO_VARIAVEIS, ID_ADERENCIA});
    static const std::vector<quint16> pca = With(
        {ID_DADOS_EXIBIR, ID_PROJETAR, ID_EQUACAO, ID_GRAFICO_VARIAVEIS, ID_GRAFICO_ADERENCIA});
    static const std::vector<quint16> projecao = With({ID_CORRELACOES, ID_EQUACAO, ID_ADERENCIA});
    switch (family) {
    case ForwardingFamily::DistFrequencia: return distFrequencia;
    case ForwardingFamily::Validacao: return validacao;
    case ForwardingFamily::Correlacoes: return correlacoes;
    case ForwardingFamily::Pca: return pca;
    case ForwardingFamily::Projecao: return projecao;
    case ForwardingFamily::Equacao: break;
    }
    // Reached for Equacao, and as the fallback for a value outside the enumeration.
    return equacao;
}

bool IsForwardedCommand(ForwardingFamily family, quint16 id)
{
    const std::vector<quint16>& ids = ForwardedCommands(family);
    return std::binary_search(ids.begin(), ids.end(), id);
}

void ForwardToModelFrame(CAmeldoDoc* document, quint16 id)
{
    CommandRouter* router = CommandRouter::Current();
    // The empty test must precede front(), which is undefined on an empty container. Without a
    // document, router or view the command is dropped silently.
    if (!document || !router || document->Views().empty())
        return;
    // The document's first view identifies the model's frame. It is cast to QWidget because
    // ParentFrame searches from a widget; a view that is not one ends the forwarding.
    const auto* first = dynamic_cast<const QWidget*>(document->Views().front());
    FrameBase* frame = first ? ParentFrame(first) : nullptr;
    if (!frame)
        return;
    // The target frame is named explicitly, so the command goes to the model's window although a
    // result window is active.
    router->Post(id, frame);
}

ForwardingUpdate ForwardingRule(ForwardingFamily family, quint16 id, const dadoModelo& modelo, bool numbersShown)
{
    return model_command_forwarding::Rule(family, id, &modelo, numbersShown);
}

bool ApplyForwardingRule(ForwardingFamily family, quint16 id, const CAmeldoDoc* document, CmdUi& ui,
                         bool numbersShown)
{
    // Without a document a null model goes to Rule: the correlations view then disables its
    // commands, while the PCA view answers as usual.
    const dadoModelo* modelo = document ? &document->m_Modelo : nullptr;
    const ForwardingUpdate rule = model_command_forwarding::Rule(family, id, modelo, numbersShown);
    switch (rule.kind) {
    // False tells the caller that the family has no rule for this id. SetsNothing also leaves ui
    // untouched but returns true, so the id counts as dealt with.
    case ForwardingUpdate::Kind::NoEntry: return false;
    case ForwardingUpdate::Kind::SetsNothing: return true;
    case ForwardingUpdate::Kind::Decides: break;
    }
    ui.Enable(rule.enabled);
    // Other commands get no SetCheck call, so their check state is not overwritten by the default
    // 0.
    if (id == ID_GRAFICO_NUMERAR)
        ui.SetCheck(rule.check);
    return true;
}
