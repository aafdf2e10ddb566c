#include "document/commands/CalcularRLCommand.h"

#include "shell/CommandIds.h"
#include "shell/StringTable.h"
#include "shell/TraceLog.h"
#include "shell/UserPrompt.h"
#include "document/CAmeldoDoc.h"
#include "document/CFitRLDlg.h"
#include "document/CalculaLibrary.h"
#include "core/model/VariableKind.h"

#include <QDialog>

#include <memory>
#include <string>
#include <numeric>
#include <vector>

namespace {

constexpr quint16 kIdsBibliotecaAusente = 349;
const char* const kRotinaAusente = "Não foi possível executar a rotina de cálculo !";
const char* const kModeloInconsistente =
    "A variável dependente não é uma variável numérica ou o modelo está inconsistente. "
    "Verifique as propriedades do modelo.";

void Trace(const char* message)
{
    if (g_bTraceLog)
        TraceLog(message);
}

// The search's counts in the trace log: how many combinations the rank rule
// skipped, and how many kept equations the accurate refit scored otherwise
// than the fast route.
void TraceSummary(const SearchSummary& s)
{
    if (!g_bTraceLog)
        return;
    const QString line =
        QStringLiteral("Busca: %1 ajustes, %2 combinações singulares ignoradas, %3 equações "
                       "guardadas, %4 com escore do reajuste diferente do escore rápido (> 1e-9)")
            .arg(s.fits)
            .arg(s.singular)
            .arg(s.kept)
            .arg(s.refitDiffers);
    TraceLog(line.toUtf8().constData());
}

// The record and every row as the model file holds them, to be put back
// when a run ends without results. The rows keep their addresses.
class ModelSnapshot
{
public:
    explicit ModelSnapshot(const CAmeldoDoc& doc) : m_record(doc.m_Modelo)
    {
        for (const auto& row : doc.m_Dados.m_Linhas)
            m_rows.push_back(row ? std::make_unique<dadoLinha>(*row) : nullptr);
        for (const auto& row : doc.m_Dados.m_LinhasProj)
            m_projRows.push_back(row ? std::make_unique<dadoLinhaProj>(*row) : nullptr);
    }

    void Restore(CAmeldoDoc& doc) const
    {
        dadoModelo copy(m_record);
        doc.m_Modelo.Swap(copy);
        RestoreRows(doc.m_Dados.m_Linhas, m_rows);
        RestoreRows(doc.m_Dados.m_LinhasProj, m_projRows);
    }

private:
    template <class Row>
    static void RestoreRows(std::vector<std::unique_ptr<Row>>& target,
                            const std::vector<std::unique_ptr<Row>>& saved)
    {
        target.resize(saved.size());
        for (std::size_t i = 0; i < saved.size(); ++i) {
            if (!saved[i])
                target[i].reset();
            else if (target[i])
                *target[i] = *saved[i];
            else
                target[i] = std::make_unique<Row>(*saved[i]);
        }
    }

    const dadoModelo m_record;
    std::vector<std::unique_ptr<dadoLinha>> m_rows;
    std::vector<std::unique_ptr<dadoLinhaProj>> m_projRows;
};

// The enabled numeric variables in enabled order, each named by its index
// in `origin` (the variable's index before the run).
std::vector<int> EnabledOrigins(const dadoModelo& m, const std::vector<int>& origin)
{
    std::vector<int> out;
    const dadoVariaveis& v = m.m_Variaveis;
    for (int j = 0; j < m.m_RL.Nv && j < v.Tipo.size() && j < v.Habilitada.size(); ++j)
        if (!IsTextCode(v.Tipo(j)) && v.Habilitada(j) != 0)
            out.push_back(j < static_cast<int>(origin.size()) ? origin[static_cast<std::size_t>(j)] : -1);
    return out;
}

}  // namespace

quint16 CalcularRLCommand::id() const
{
    return ID_RL_CALCULAR;
}

void CalcularRLCommand::run(CAmeldoDoc& doc)
{
    Trace("Check point #RL01");
    if (!doc.CheckProtection() || !doc.CheckSize())
        return;
    Trace("Check point #RL02");
    if (!doc.CloseDataWindows())
        return;
    Trace("Check point #RL03");
    if (!doc.GuardSavedState())
        return;

    const ModelSnapshot snapshot(doc);
    std::vector<int> identity(static_cast<std::size_t>(std::max(doc.m_Modelo.m_RL.Nv, 0)));
    std::iota(identity.begin(), identity.end(), 0);
    const std::vector<int> enabledBefore = EnabledOrigins(doc.m_Modelo, identity);

    Trace("Check point #RL04");
    {
        CFitRLDlg dialog(nullptr, &doc.m_Modelo, &doc.m_Dados);
        if (Prompt().RunDialog(dialog) != QDialog::Accepted)
            return;
    }

    Trace("Check point #RL05");
    doc.m_Modelo.m_RL.VarDW = -1;
    // Where each variable came from, moved along with the dependent one.
    std::vector<int> origin = identity;
    const int dep = doc.m_Modelo.m_RL.VarDep;
    if (!doc.PrepareRegressionData()) {
        snapshot.Restore(doc);
        Prompt().Message(QString::fromUtf8(kModeloInconsistente), UserPrompt::Icon::Error,
                         UserPrompt::Buttons::Ok);
        return;
    }
    if (dep >= 0 && dep < static_cast<int>(origin.size()))
        std::rotate(origin.begin() + dep, origin.begin() + dep + 1, origin.end());

    // Whatever an earlier search left is not this run's.
    doc.m_Dados.m_ResumoBusca = SearchSummary();
    const QString folder = doc.Services().libraryFolder;
    const CalculaLibrary library = folder.isEmpty() ? CalculaLibrary() : CalculaLibrary(folder);
    const CalculaLibrary::Result result = library.Call(
        &doc.m_Modelo, &doc.m_Dados, [](CalculaLibrary::Stage stage) {
            switch (stage) {
            case CalculaLibrary::Stage::Loading:
                Trace("Check point #RL06");
                break;
            case CalculaLibrary::Stage::Loaded:
            case CalculaLibrary::Stage::LoadFailed:
                Trace("Check point #RL07");
                break;
            case CalculaLibrary::Stage::Resolved:
            case CalculaLibrary::Stage::ResolveFailed:
                Trace("Check point #RL08");
                break;
            }
        });

    switch (result) {
    case CalculaLibrary::Result::LibraryMissing:
        snapshot.Restore(doc);
        Prompt().Message(StringTable::Get(kIdsBibliotecaAusente).arg(CalculaLibrary::FileName()),
                         UserPrompt::Icon::None, UserPrompt::Buttons::Ok);
        return;
    case CalculaLibrary::Result::ExportMissing:
        snapshot.Restore(doc);
        Prompt().Message(QString::fromUtf8(kRotinaAusente), UserPrompt::Icon::None,
                         UserPrompt::Buttons::Ok);
        return;
    case CalculaLibrary::Result::Failed: {
        // The search has shown its own message, or the user cancelled it, or
        // it left the reason for us (every combination singular).
        Trace("Check point #RL09");
        TraceSummary(doc.m_Dados.m_ResumoBusca);
        const std::string reason = doc.m_Dados.m_ResumoBusca.failure;
        snapshot.Restore(doc);
        if (!reason.empty())
            Prompt().Message(QString::fromStdString(reason), UserPrompt::Icon::Error,
                             UserPrompt::Buttons::Ok);
        return;
    }
    case CalculaLibrary::Result::Done:
        break;
    }

    dadoModelo& m = doc.m_Modelo;
    m.m_RL.NeSelec = 0;
    TraceSummary(doc.m_Dados.m_ResumoBusca);
    Trace("Check point #RL10");
    // The non-linear fit started from an equation of the old list; the
    // network and DEA results are laid out by enabled position.
    m.m_RNL.Calculado = 0;
    if (EnabledOrigins(m, origin) != enabledBefore) {
        m.m_RNA.Calculado = 0;
        m.m_RNA.bagging = 0;
        m.m_DEA.Calculado = 0;
    }
    doc.MarkAndSave();
    doc.NotifyModelChanged();
    doc.PostRefreshResultPanes();
    doc.PostShowModels();
    doc.ResetPanes();
}
