#include "document/dea/commands/CalcularDEACommand.h"

#include "shell/UserPrompt.h"
#include "document/CAmeldoDoc.h"
#include "document/dea/CCalcularDEA.h"
#include "document/dea/CDEAProgressDlg.h"
#include "document/dea/DeaRun.h"
#include "core/model/NewmatEigen.h"

#include <cmath>

namespace {

void Refuse(const QString& text)
{
    Prompt().Message(text, UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
}

QString DeaVariableName(const dadoModelo& modelo, int var)
{
    const auto& names = modelo.m_Variaveis.Nome;
    if (var >= 0 && static_cast<std::size_t>(var) < names.size())
        return QString::fromStdWString(names[static_cast<std::size_t>(var)]);
    return QString::number(var + 1);
}

// The first column of the built output and inputs holding a value that is
// not finite, as a variable index; -1 when every value is finite.
int FirstInvalidVariable(const CDados_Ameldo& dados)
{
    const dadoModelo& modelo = *dados.m_pModelo;
    const int dep = modelo.m_RL.VarDep;
    if (!dados.m_SaidaDEA.allFinite())
        return dep;
    const int depPos = modelo.GetEnabledVarPos(dep);
    for (Eigen::Index k = 0; k < dados.m_EntradasDEA.cols(); ++k) {
        if (dados.m_EntradasDEA.col(k).allFinite())
            continue;
        // Inputs are the enabled positions in order with the output's left out.
        const int position = static_cast<int>(k) + (static_cast<int>(k) >= depPos ? 1 : 0);
        return modelo.GetEnabledVarIndex(position);
    }
    return -1;
}

// NEWMAT copies of the built output and inputs: units in rows.
void CopyForSolver(const CDados_Ameldo& dados, NEWMAT::ColumnVector& y, NEWMAT::Matrix& X)
{
    const Eigen::Index units = dados.m_SaidaDEA.rows();
    y.ReSize(static_cast<int>(units));
    X.ReSize(static_cast<int>(units), static_cast<int>(dados.m_EntradasDEA.cols()));
    if (units == 0)
        return;
    y = ToNewmat(dados.m_SaidaDEA.leftCols(1));
    X = ToNewmat(dados.m_EntradasDEA.topRows(units));
}

}  // namespace

void CalcularDEACommand::run(CAmeldoDoc& doc)
{
    if (!doc.CheckProtection())
        return;
    dadoModelo& modelo = doc.m_Modelo;
    const dadoRL& rl = modelo.m_RL;
    const int dep = rl.VarDep;
    if (dep < 0 || dep >= modelo.m_Variaveis.Habilitada.size() ||
        modelo.m_Variaveis.Habilitada(dep) == 0) {
        Refuse(QStringLiteral("A variável dependente não está habilitada !"));
        return;
    }
    if (rl.NvConsid < 2) {
        Refuse(QString::fromUtf8("Número de variáveis insuficiente ! "));
        return;
    }
    if (rl.NdConsid < rl.NvConsid + 1) {
        Refuse(QString::fromUtf8("Número de dados insuficiente !"));
        return;
    }
    if (!doc.GuardSavedState())
        return;
    {
        CCalcularDEA dialog(doc);
        if (Prompt().RunDialog(dialog) != QDialog::Accepted)
            return;
    }

    const QString failure = QString::fromUtf8("Não foi possível calcular a DEA.");
    if (doc.m_Dados.BuildDEAMatrices() == 0) {
        Prompt().Message(failure, UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
        return;
    }
    // ln or 1/x of a value <= 0: the solver would refuse the data anyway,
    // but only the user can tell which choice to change.
    const int invalid = FirstInvalidVariable(doc.m_Dados);
    if (invalid != -1) {
        Prompt().Message(
            QString::fromUtf8("A transformação escolhida para a variável %1 produz valores "
                              "inválidos (por exemplo ln ou 1/x de zero ou de valores negativos).")
                .arg(DeaVariableName(modelo, invalid)),
            UserPrompt::Icon::Warning, UserPrompt::Buttons::Ok);
        return;
    }

    NEWMAT::ColumnVector y;
    NEWMAT::Matrix X;
    CopyForSolver(doc.m_Dados, y, X);
    const DeaSolver& solver = doc.Services().deaSolver;
    DeaOutcome outcome;
    {
        CDEAProgressDlg progress;
        // The worker sees only its copies of y and X; the model is written
        // below, on this thread, after the worker has ended.
        progress.RunWork([&](const std::atomic<bool>& cancel) {
            outcome = RunDea(solver, y, X, &progress, cancel);
        });
    }
    if (!outcome.ok) {
        if (outcome.error != AmbrelError::Cancelled)
            Prompt().Message(failure, UserPrompt::Icon::Error, UserPrompt::Buttons::Ok);
        return;
    }

    doc.m_Dados.m_EficienciaDEA = outcome.eficiencia1;
    doc.m_Dados.m_EficienciaDEA2 = outcome.eficiencia2;
    modelo.m_DEA.Calculado = 1;
    doc.MarkAndSave();

    const int withoutScore = outcome.UnitsWithoutScore();
    if (withoutScore > 0)
        Prompt().Message(QString::fromUtf8("A eficiência de %1 unidade(s) não pôde ser calculada e "
                                           "aparece como \"Erro\".")
                             .arg(withoutScore),
                         UserPrompt::Icon::Information, UserPrompt::Buttons::Ok);
}
