/*
 * Brings a document to the point where the non-linear command can run, and answers the dialogs
 * which that command opens. The DanWood data is written into a model, opened, and put through the
 * linear search, whose equation gives the later fit its start. Dialog answers are queued on the
 * document's prompt and run only when a command opens the dialog, so they must be scripted before
 * the command is sent. ScriptedFit can take the place of the real fitter where a test needs a
 * known answer.
 */
#include "RnlDocument.h"

#include "shell/CommandIds.h"
#include "document/CFitRLDlg.h"
#include "document/CRNLProgressDlg.h"
#include "document/FitRLOptionsModel.h"

#include <QDialog>
#include <QFile>

namespace rnltest {

const std::vector<std::string> kStoredAndShown = {
    "write",      "hint 1 (sender null)", "send 32922",  "send 32923",
    "send 32921", "hint 2 (sender null)", "reset panes",
};

namespace {

// Each pair is y first and then x, the order of the variables in FillDanWood.
const double kDanWood[6][2] = {{2.138, 1.309}, {3.421, 1.471}, {3.597, 1.490},
                               {4.340, 1.565}, {4.882, 1.611}, {5.660, 1.680}};

// The dependent is variable 0, which has to agree in three places: its position in Nome, the 7 in
// Classificacao and VarDep.
void FillDanWood(dadoModelo& r, CDados_Ameldo& dados)
{
    r.Initialize(2, 2, 6, 0, 500);
    dadoVariaveis& v = r.m_Variaveis;
    v.Nome = {L"y", L"x"};
    v.Descricao = {L"y", L"x"};
    v.Tipo << 1, 1;
    v.Classificacao << 7, 1;
    v.Habilitada << 1, 1;
    r.m_RL.VarDep = 0;
    r.m_RL.NvConsid = 2;
    r.m_RL.NdConsid = 6;
    r.m_Opcoes.Metodo = 1;
    r.m_Opcoes.SeleMod = true;
    dados.SetModelo(&r, true, true);
    for (int i = 0; i < 6; ++i) {
        dadoLinha& row = *dados.m_Linhas[static_cast<std::size_t>(i)];
        row.m_Valores.resize(2);
        row.m_Valores << kDanWood[i][0], kDanWood[i][1];
        row.m_Textos.clear();
        row.m_bNaoConsiderado = false;
    }
}

}  // namespace

bool OpenDanWood(lrtest::LrDocument& d)
{
    return d.OpenHouses(&FillDanWood);
}

bool OpenDanWoodSearched(lrtest::LrDocument& d)
{
    if (!OpenDanWood(d))
        return false;
    d.prompt->ExpectDialog([](QDialog& dialog) {
        auto& o = dynamic_cast<CFitRLDlg&>(dialog).Options();
        for (auto& row : o.rows)
            row.transformacao = 3; // "Ln(x)"
        o.numeroModelos.current = 10;
        return QDialog::Accepted;
    });
    d.doc->OnCommand(ID_RL_CALCULAR);
    // Posted messages run before the log is cleared; otherwise they would turn up in the log of
    // the command under test.
    lrtest::LrDocument::RunPosted();
    const bool ok = d.doc->m_Modelo.m_RL.Calculado != 0 && !d.doc->IsModified();
    d.log.clear();
    return ok;
}

void ScriptAcceptOptions(lrtest::LrDocument& d)
{
    d.prompt->ExpectDialog([](QDialog&) { return QDialog::Accepted; });
}

void ScriptProgress(lrtest::LrDocument& d, int cancelAt)
{
    // cancelAt is captured by value because the script runs after this function has returned.
    d.prompt->ExpectDialog([cancelAt](QDialog& dialog) {
        auto& progress = dynamic_cast<CRNLProgressDlg&>(dialog);
        // Set before Start, which runs the fit; set later, the cancel could miss its iteration.
        progress.PressCancelAt(cancelAt);
        progress.Start();
        return dialog.result();
    });
}

// Gives an empty array when the file cannot be opened.
QByteArray FileBytes(const lrtest::LrDocument& d)
{
    QFile file(d.ModelPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The returned function holds a pointer to this object, so the ScriptedFit must outlive it and
// must not be moved while it is in use.
NonLinearFitter ScriptedFit::Fitter()
{
    return [this](Eigen::VectorXd&, Eigen::MatrixXd&, Eigen::VectorXd& b, Eigen::VectorXd&,
                  Eigen::VectorXd&, Eigen::VectorXi&, Eigen::VectorXd&, Eigen::VectorXd& opts,
                  int maxIt, Eigen::VectorXd& info, const std::function<bool(int, double)>& hook) {
        ++calls;
        startB = b;
        options = opts;
        maxIterations = maxIt;
        if (hook)
            hook(1, 1.0);
        // The parameter hides the member of the same name. The scripted b replaces the start only
        // if the sizes match: an empty one leaves a start of two coefficients unchanged.
        if (b.size() == this->b.size())
            b = this->b;
        info = Eigen::VectorXd::Zero(9);
        info(0) = 2.0;
        info(1) = 1.0;
        info(6) = stopReason;
        return result;
    };
}

}  // namespace rnltest
