/*
 * Runs the non-linear regression command from its guards to the stored result. After the options
 * dialog, the start point and the raw data matrices are built as local copies, and the fitter
 * works on those behind a progress window. Its return code and stop reason then decide between a
 * quiet return, an error message and storing the result in m_RNL. Statistics, saving and the
 * refresh of the panes follow in that order, because each uses what the step before it left in the
 * record.
 */
#include "document/commands/CalcularRNLCommand.h"

#include "shell/CommandIds.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"
#include "document/CAmeldoDoc.h"
#include "document/CFitRNLDlg.h"
#include "document/CRNLProgressDlg.h"
#include "document/RnlStartPoint.h"
#include "core/model/VariableKind.h"

#include <QDialog>

#include <cmath>

namespace {

constexpr quint16 kIdsResultadosRLIncompativeis = 40101;
const char* const kDependenteDesabilitada = "A variável dependente não está habilitada !";
const char* const kNaoConvergiu =
    "O ajuste não convergiu em %1 iterações; foi armazenado o melhor resultado obtido.";
const char* const kFalhou = "Não foi possível ajustar a regressão não linear (código %1).";

// Results of the fit and the stop reason in info[6] that matter here.
constexpr int kConverged = 0;
// This code covers several endings, and info[6] tells them apart: 3 is the iteration limit, 9 a
// cancelled run.
constexpr int kStoppedEarly = 1;
constexpr int kInvalidArguments = 2;
constexpr int kInfoStopReason = 6;
constexpr double kStopIterationLimit = 3;
constexpr double kStopCancelled = 9;
constexpr int kInfoSize = 9;

bool DependentEnabled(const dadoModelo& m)
{
    // The range test comes before the lookup, so an unset or outdated index counts as disabled.
    const int dep = m.m_RL.VarDep;
    const dadoVariaveis& v = m.m_Variaveis;
    return dep >= 0 && dep < v.Habilitada.size() && v.Habilitada(dep) != 0;
}

// The fit reads the linear tables by enabled position with the dependent
// last; a model changed since the search (another dependent, a variable
// enabled or disabled) no longer matches them.
bool LinearResultsMatch(CAmeldoDoc& doc)
{
    const dadoModelo& m = doc.m_Modelo;
    const dadoRL& rl = m.m_RL;
    const dadoVariaveis& v = m.m_Variaveis;
    const int dep = rl.VarDep;
    // The last enabled position is NvConsid - 1: with 4 variables considered, the dependent must
    // be at position 3.
    const bool dependentLast = rl.Calculado != 0 && dep >= 0 && dep < v.Tipo.size()
                               && !IsTextCode(v.Tipo(dep)) && m.GetEnabledVarPos(dep) == rl.NvConsid - 1;
    if (dependentLast)
        return true;
    Prompt().Message(StringTable::Get(kIdsResultadosRLIncompativeis), UserPrompt::Icon::Error,
                     UserPrompt::Buttons::Ok);
    return false;
}

// Turns a vector of n entries into the n-by-1 matrix that the record's fields take.
Eigen::MatrixXd Column(const Eigen::VectorXd& v)
{
    return Eigen::MatrixXd(v);
}

}  // namespace

quint16 CalcularRNLCommand::id() const
{
    return ID_RNL_CALCULAR;
}

void CalcularRNLCommand::run(CAmeldoDoc& doc)
{
    if (!doc.CheckProtection())
        return;
    if (!DependentEnabled(doc.m_Modelo)) {
        Prompt().Message(QString::fromUtf8(kDependenteDesabilitada), UserPrompt::Icon::None,
                         UserPrompt::Buttons::Ok);
        return;
    }
    if (!doc.CheckSize())
        return;
    if (!doc.CheckLinearResults() || !LinearResultsMatch(doc))
        return;
    // Asked after the other guards, so the user is not questioned about unsaved changes for a run
    // that cannot start.
    if (!doc.GuardSavedState())
        return;

    {
        // The dialog edits the model directly, so the options and the iteration limit are read
        // from the record only after it closes.
        CFitRNLDlg dialog(nullptr, &doc.m_Modelo);
        if (Prompt().RunDialog(dialog) != QDialog::Accepted)
            return;
    }

    dadoModelo& m = doc.m_Modelo;
    RnlStart start = BuildRnlStartPoint(m);
    // The checks above leave rows and variables to build from; a record
    // whose rows disagree with its counts is refused here rather than read
    // out of bounds.
    const CDados_Ameldo& dados = doc.m_Dados;
    // BuildDataMatrix has to be the first operand: the size tests after it look at the matrices it
    // has just filled. With 50 rows and 4 variables they expect a 50-by-1 Y and a 50-by-3 X.
    if (doc.m_Dados.BuildDataMatrix() == 0 || dados.m_MatrizYBruta.cols() != 1
        || dados.m_MatrizYBruta.rows() != m.m_RL.NdConsid
        || dados.m_MatrizRegressaoBruta.rows() != m.m_RL.NdConsid
        || dados.m_MatrizRegressaoBruta.cols() != m.m_RL.NvConsid - 1) {
        Prompt().Message(QString::fromUtf8(kFalhou).arg(kInvalidArguments), UserPrompt::Icon::Error,
                         UserPrompt::Buttons::Ok);
        return;
    }

    // The worker owns copies of everything it touches; the record is
    // written only here, after it has been joined.
    Eigen::VectorXd y = doc.m_Dados.m_MatrizYBruta.col(0);
    Eigen::MatrixXd X = doc.m_Dados.m_MatrizRegressaoBruta;
    Eigen::VectorXd options = m.m_RNL.Opcoes;
    const int maxIterations = m.m_RNL.Iteracoes;
    Eigen::VectorXd info;
    const NonLinearFitter fitter = doc.Services().nonLinearFitter;
    // Stays -1 when no fitter is configured, which ends in the failure message with that code.
    int result = -1;
    {
        CRNLProgressDlg progress;
        // The lambda captures by reference, so everything it uses is declared outside this block.
        // start is input and output at once: what it holds afterwards is the result.
        progress.RunWork([&](const CRNLProgressDlg::Hook& hook) {
            result = fitter ? fitter(y, X, start.b, start.lower, start.upper, start.codes,
                                     start.exponents, options, maxIterations, info, hook)
                            : -1;
        });
    }

    const Eigen::Index n = m.m_RL.NvConsid;
    // Tested again after the fit, since the fitter had the vectors in its hands and the record
    // must get matching sizes.
    const bool shaped = start.b.size() == n && start.lower.size() == n && start.upper.size() == n
                        && start.codes.size() == n && start.exponents.size() == n
                        && info.size() == kInfoSize;
    // A short info gives 0, which matches neither the iteration limit nor a cancelled run.
    const double stop = info.size() > kInfoStopReason ? info(kInfoStopReason) : 0;
    const bool atLimit = result == kStoppedEarly && stop == kStopIterationLimit;
    // Must come before the next test, which would report a cancelled run as a failure with code 1.
    if (result == kStoppedEarly && stop == kStopCancelled && !atLimit)
        return;
    if (!shaped || (result != kConverged && !atLimit)) {
        Prompt().Message(QString::fromUtf8(kFalhou).arg(result), UserPrompt::Icon::Error,
                         UserPrompt::Buttons::Ok);
        return;
    }

    dadoRNL& rnl = m.m_RNL;
    rnl.b = Column(start.b);
    // Mind the pairing: upper bounds go to SaidaRNL5, lower bounds to SaidaRNL4.
    rnl.SaidaRNL5 = Column(start.upper);
    rnl.SaidaRNL4 = Column(start.lower);
    rnl.Info = info;
    rnl.Grau = Column(start.exponents);
    rnl.EQ = Eigen::MatrixXi(start.codes);
    rnl.Opcoes = options;
    rnl.NeSelecRL = m.m_RL.NeSelec;
    rnl.NeRL = m.m_RL.Ne;
    rnl.Calculado = 1;
    // Reads b, EQ and Grau from the record, so it follows their assignment and precedes the save.
    doc.ComputeRNLStatistics(m);

    doc.MarkAndSave();
    doc.NotifyModelChanged();
    doc.PostRefreshResultPanes();
    doc.ResetPanes();
    // Shown last, when the result it speaks of is already stored.
    if (atLimit)
        Prompt().Message(QString::fromUtf8(kNaoConvergiu).arg(maxIterations),
                         UserPrompt::Icon::Information, UserPrompt::Buttons::Ok);
}
