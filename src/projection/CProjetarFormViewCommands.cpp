// The form's commands and edits: values typed into its items, the choice of
// the equation, the extrapolation check, the row commands and the save it
// hands to the data page, its close request and the workbook export.
#include "projection/CProjetarFormView.h"

#include "document/Atualizacao.h"
#include "document/CAmeldoDoc.h"
#include "document/DocumentDialogs.h"
#include "document/extrapolation/CExtrapolacaoDLG.h"
#include "core/model/NumberText.h"
#include "projection/CProjetarDadosView.h"
#include "projection/ProjectionFrameAccess.h"
#include "projection/ProjectionGridAccess.h"
#include "shell/CommandIds.h"
#include "shell/CommandRouter.h"
#include "shell/StringTable.h"
#include "shell/UserPrompt.h"

#include <QColor>
#include <QDialog>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

constexpr quint16 kIdsExtrapolar = 132;
constexpr int kValorAlterado = 3;

wchar_t SeparadorMilhar()
{
    const std::wstring milhar = CurrentNumberFormat().thousands;
    return milhar.empty() ? L'\0' : milhar.front();
}

QString NumeroFormatado(double valor, int decimais)
{
    std::wstring texto;
    FormatNumber(texto, valor, decimais);
    return QString::fromStdWString(texto);
}

// The frame's results of the row as it was: a changed value makes them
// stale until the next projection. The projection writes other captions on
// the "Mínimo"/"Máximo" pairs; they get their own back.
void LimparResultados(ProjectionFrameAccess* frame)
{
    if (!frame)
        return;
    using R = ProjectionResult;
    for (R key : {R::TotalMinimo, R::TotalMedio, R::TotalMaximo, R::UnitarioMinimo, R::UnitarioMedio,
                  R::UnitarioMaximo, R::RnaTotal, R::RnaUnitario, R::RnaMinimo, R::RnaMaximo, R::ArbitrioMinimo,
                  R::ArbitrioMaximo, R::PredicaoTotalMinimo, R::PredicaoTotalMaximo, R::PredicaoUnitMinimo,
                  R::PredicaoUnitMaximo}) {
        if (PropertyGridItem* item = frame->ResultItem(key))
            item->SetValue(QString());
    }
    for (R key : {R::UnitarioMinimo, R::TotalMinimo, R::PredicaoTotalMinimo, R::PredicaoUnitMinimo})
        if (PropertyGridItem* item = frame->ResultItem(key))
            item->SetCaption(QString::fromUtf8("Mínimo"));
    for (R key : {R::UnitarioMaximo, R::TotalMaximo, R::PredicaoTotalMaximo, R::PredicaoUnitMaximo})
        if (PropertyGridItem* item = frame->ResultItem(key))
            item->SetCaption(QString::fromUtf8("Máximo"));
}

} // namespace

int CProjetarFormView::OnPropertyGridNotify(int code, PropertyGridItem* item)
{
    CAmeldoDoc* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    if (doc)
        SetDocument(doc);
    if (!m_pGridDados || !m_pModelo || code != kValorAlterado || !item)
        return 0;
    const int r = doc ? m_nLinhaAtual : 0;

    const auto numerico = std::find(m_itensNumericos.begin(), m_itensNumericos.end(), item);
    if (numerico != m_itensNumericos.end()) {
        LimparResultados(m_pFrame);
        const int v = static_cast<int>(item->GetData());
        const int p = m_pModelo->GetEnabledVarPos(v);
        const int decimais = m_pModelo->m_Variaveis.Decimais(v);
        const double x = ParseNumber(item->GetValue().toStdWString(), SeparadorMilhar());
        item->SetCaptionColor(QColor(0, 0, 0));
        const Eigen::VectorXd& maximo = m_Estatisticas.m_Maximo;
        const Eigen::VectorXd& minimo = m_Estatisticas.m_Minimo;
        const bool fora = p >= 0 && p < maximo.size() && p < minimo.size() && (x > maximo(p) || x < minimo(p));
        if (fora) {
            if (Prompt().Message(StringTable::Get(kIdsExtrapolar), UserPrompt::Icon::Question,
                                 UserPrompt::Buttons::YesNo) != UserPrompt::Answer::Yes) {
                // The item shows the value that stays in the grid, so that
                // nothing displayed (or exported) differs from what is
                // projected.
                const QVariant antes = m_pGridDados->Cell(r, v);
                double valor = 0.0;
                if (antes.typeId() == QMetaType::QString)
                    valor = ParseNumber(antes.toString().toStdWString(), SeparadorMilhar());
                else if (antes.isValid())
                    valor = antes.toDouble();
                item->SetValue(NumeroFormatado(valor, decimais));
                m_wndPropriedades.SetSelectedItem(item);
                return 0;
            }
            item->SetCaptionColor(QColor(255, 0, 0));
        }
        item->SetValue(NumeroFormatado(x, decimais));
        m_pGridDados->SetCell(r, v, x);
        // The run's figures are of the value before: what the report and
        // the export show from now on is the item as it is, without them.
        DescartarResultados();
        if (m_pDadosView) {
            m_pDadosView->m_bLinhasAlteradas = true;
            m_pDadosView->m_bDadosAlterados = true;
        }
        // Without this a close would ask nothing and the edit would be lost.
        if (doc)
            doc->SetModifiedFlag(true);
        const auto i = static_cast<std::size_t>(numerico - m_itensNumericos.begin());
        if (i + 1 < m_itensNumericos.size())
            m_wndPropriedades.SetSelectedItem(m_itensNumericos[i + 1]);
        return 0;
    }

    if (std::find(m_itensTexto.begin(), m_itensTexto.end(), item) != m_itensTexto.end()) {
        m_pGridDados->SetCell(r, static_cast<int>(item->GetData()), item->GetValue());
        // The text the report and the export show is the one typed.
        std::vector<ProjectionRunVariable> numericas, desabilitadas;
        LerVariaveis(numericas, m_run.textos, desabilitadas);
        if (m_pDadosView) {
            m_pDadosView->m_bLinhasAlteradas = true;
            m_pDadosView->m_bDadosAlterados = true;
        }
        if (doc)
            doc->SetModifiedFlag(true);
        m_wndPropriedades.SetSelectedItem(item);
    }
    return 0;
}

void CProjetarFormView::OnModelos()
{
    CAmeldoDoc* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    if (!doc)
        return;
    bool changed = false;
    if (m_pFrame)
        m_pFrame->OwnModelChange([doc, &changed] { changed = doc->ChooseEquation(); });
    else
        changed = doc->ChooseEquation();
    if (!changed)
        return;
    const dadoRL& rl = doc->m_Modelo.m_RL;
    const int e = rl.NeSelec;
    if (e >= 0 && e < rl.CorrReg.size() && e < rl.CorrEst.size()) {
        const QString texto = QString::fromStdWString(
            FormatPrintf(std::string_view("%i - %8.7f / %8.7f"), e + 1, rl.CorrReg(e), rl.CorrEst(e)));
        if (PropertyGridItem* correlacao = m_pFrame ? m_pFrame->ResultItem(ProjectionResult::Correlacao) : nullptr)
            correlacao->SetValue(texto);
    }
    AtualizarLinha();
}

void CProjetarFormView::OnVerificarExtrapolacao()
{
    CAmeldoDoc* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    if (!doc || !m_pDadosView)
        return;
    // The builder names the cell it cannot read; the check would otherwise
    // get the matrices of an earlier state.
    if (!m_pDadosView->BuildProjectionInputs(false))
        return;
    OnProjetarValores();
    ExtrapolationInputs inputs;
    // The rows on screen, also those added and not yet saved into the model.
    inputs.nImoveis = static_cast<int>(m_pDadosView->m_Valores.rows());
    inputs.Maximo = m_Estatisticas.m_Maximo;
    inputs.Minimo = m_Estatisticas.m_Minimo;
    inputs.Imoveis = m_pDadosView->m_Valores;
    inputs.Estimativas = m_run.regressao.estimativa;
    inputs.TipoEstimativa = std::max(m_run.escolhas.estimativaPela, 0);
    inputs.Imovel = m_nLinhaAtual;
    OpenExtrapolationCheck(*doc, inputs);
}

void CProjetarFormView::OnRegistro(quint16 id)
{
    if (!GetDocument() || !m_pDadosView)
        return;
    // From this page the item deleted is the one on screen, whatever rows
    // the hidden grid has selected.
    if (id == ID_REGISTRO_EXCLUIR) {
        m_pDadosView->DeleteItem(m_nLinhaAtual);
        return;
    }
    if (CommandRouter* router = CommandRouter::Current()) {
        router->PostTo(m_pDadosView, id);
        return;
    }
    const QPointer<CProjetarDadosView> dados(m_pDadosView);
    QMetaObject::invokeMethod(
        m_pDadosView,
        [dados, id] {
            if (dados)
                dados->OnCommand(id);
        },
        Qt::QueuedConnection);
}

void CProjetarFormView::OnFileSave()
{
    if (m_pDadosView)
        m_pDadosView->OnCommand(ID_FILE_SAVE);
}

void CProjetarFormView::OnClose()
{
    // The frame asks about unsaved rows and closes once for every page.
    if (m_pFrame && !m_pFrame->IsClosing())
        m_pFrame->RequestClose();
}

ProjectionExportData CProjetarFormView::DadosExportacao() const
{
    ProjectionExportData data;
    for (const ProjectionRunVariable& v : m_run.numericas)
        data.numericos.push_back({QString::fromStdWString(v.nome), v.valor, v.decimais});
    for (const ProjectionRunVariable& v : m_run.textos)
        data.textos.push_back({QString::fromStdWString(v.nome), QString::fromStdWString(v.texto)});
    data.estimativa = ExportEstimate(m_run.valoresRegressao);
    data.decimais = m_run.decimais;
    data.m_dValorBase = m_run.valorVinculada;
    return data;
}

void CProjetarFormView::OnExportarXLS()
{
    CAmeldoDoc* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    if (!doc)
        return;
    // A value changed since the last projection left the pane empty: the
    // workbook gets the projection of the item as it is now.
    if (!m_run.valoresRegressao.preenchido)
        OnProjetarValores();
    ExportProjection(DadosExportacao(), doc->GetTitle(), doc->GetPathName(), m_servicosExportacao);
}
