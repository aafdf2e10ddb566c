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
        m_ValoresPainel = RegressionPaneValues{};
        const int v = static_cast<int>(item->GetData());
        const int p = m_pModelo->GetEnabledVarPos(v);
        const int decimais = m_pModelo->m_Variaveis.Decimais(v);
        const double x = ParseNumber(item->GetValue().toStdWString(), SeparadorMilhar());
        item->SetCaptionColor(QColor(0, 0, 0));
        const bool fora = p >= 0 && p < m_Maximo.size() && p < m_Minimo.size() && (x > m_Maximo(p) || x < m_Minimo(p));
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
    if (!doc || !doc->Services().dialogs)
        return;
    const int antes = doc->m_Modelo.m_RL.NeSelec;
    std::unique_ptr<QDialog> dialog = doc->Services().dialogs->createModelList(*doc, antes);
    if (!dialog)
        return;
    Prompt().RunDialog(*dialog);
    const dadoRL& rl = doc->m_Modelo.m_RL;
    const int e = rl.NeSelec;
    if (e == antes)
        return;
    SetDocument(doc);
    if (e >= 0 && e < rl.CorrReg.size() && e < rl.CorrEst.size()) {
        m_strTexto = QString::fromStdWString(
            FormatPrintf(std::string_view("%i - %8.7f / %8.7f"), e + 1, rl.CorrReg(e), rl.CorrEst(e)));
        if (PropertyGridItem* correlacao = m_pFrame ? m_pFrame->ResultItem(ProjectionResult::Correlacao) : nullptr)
            correlacao->SetValue(m_strTexto);
    }
    // A failed save was reported; the model stays modified.
    if (!doc->OnSaveDocument(doc->GetPathName()))
        doc->SetModifiedFlag(true);
    doc->UpdateAllViews(nullptr, ATUALIZA_MODELO);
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
    inputs.Maximo = m_Maximo;
    inputs.Minimo = m_Minimo;
    inputs.Imoveis = m_pDadosView->m_Valores;
    inputs.Estimativas = m_vEstimativa;
    const PropertyGridItem* pela = m_pFrame ? m_pFrame->ResultItem(ProjectionResult::EstimativaPela) : nullptr;
    inputs.TipoEstimativa = pela ? std::max(pela->GetCurrentIndex(), 0) : 0;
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
    const dadoVariaveis* variaveis = m_pModelo ? &m_pModelo->m_Variaveis : nullptr;
    for (const PropertyGridItem* item : m_itensNumericos) {
        const int v = static_cast<int>(item->GetData());
        ProjectionExportNumber numero;
        numero.caption = item->GetCaption();
        numero.decimals = variaveis ? variaveis->Decimais(v) : 2;
        // The value the rows hold, not the rounded text the item shows.
        const QVariant celula = m_pGridDados ? m_pGridDados->Cell(m_nLinhaAtual, v) : QVariant();
        if (celula.typeId() == QMetaType::QString)
            numero.value = ParseNumber(celula.toString().toStdWString(), SeparadorMilhar());
        else if (celula.isValid())
            numero.value = celula.toDouble();
        else
            numero.value = ParseNumber(item->GetValue().toStdWString(), SeparadorMilhar());
        data.numericos.push_back(numero);
    }
    for (const PropertyGridItem* item : m_itensTexto)
        data.textos.push_back({item->GetCaption(), item->GetValue()});
    data.estimativa = ExportEstimate(m_ValoresPainel);
    if (variaveis && m_nVarDep >= 0 && m_nVarDep < variaveis->Decimais.size())
        data.decimais = variaveis->Decimais(m_nVarDep);
    data.m_dValorBase = m_dValorBase;
    return data;
}

void CProjetarFormView::OnExportarXLS()
{
    CAmeldoDoc* doc = dynamic_cast<CAmeldoDoc*>(GetDocument());
    if (!doc)
        return;
    // A value changed since the last projection left the pane empty: the
    // workbook gets the projection of the item as it is now.
    if (!m_ValoresPainel.preenchido)
        OnProjetarValores();
    ExportProjection(DadosExportacao(), doc->GetTitle(), doc->GetPathName(), m_servicosExportacao);
}
