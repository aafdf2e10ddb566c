#pragma once

#include "core/dataedit/LayoutVariaveis.h"
#include "document/ModelGridEditor.h"
#include "shell/ViewBase.h"

#include <QPointer>
#include <QWidget>

class CAmeldoDoc;
class CProjetarDadosView;
class CProjetarFormView;
class CProjetarFrame;
class FrameBase;
class QTabWidget;

// The projection window's client: three tabs at the bottom, "Estimativa"
// (the form), "Pontos Máx/Mín - RL" (the chart) and "Estimativas" (the rows
// to project), made from the page registry and linked to each other. The
// page of the current tab is the model frame's active view. Every save of
// the document first copies the rows to project into the model through
// this view (commitToModel).
class CProjetarTabView : public QWidget, public ViewBase, public ModelGridEditor
{
    Q_OBJECT

public:
    // Makes the pages; frame (may be null) is told of this view.
    CProjetarTabView(CAmeldoDoc& document, CProjetarFrame* frame, QWidget* parent);
    ~CProjetarTabView() override;

    // The pages' initial updates (data, form, chart), then the document's
    // projection view is this one.
    void OnInitialUpdate();
    // The grid's rows into the model's rows to project, the estimate
    // column left out; only once the rows were changed in this window.
    void OnFileSave();
    // The page of the current tab becomes the frame's active view.
    void SelecionarAba();

    // The close prompt's "Não": the rows of this window are not written,
    // now or by a later save.
    void DescartarLinhas() { m_bLinhasDescartadas = true; }
    // Nothing but this window changed the document since it opened (or
    // since the last save).
    bool SomenteAlteracoesProprias() const { return !m_bModificadoAoAbrir && !m_bAlteradoFora; }
    // Updates sent by the frame itself are not changes from elsewhere.
    void SetAtualizacaoPropria(bool propria) { m_bAtualizacaoPropria = propria; }

    void commitToModel() override { OnFileSave(); }
    void OnUpdate(ViewBase* sender, int hint) override;
    QObject* TargetObject() override { return this; }

    QTabWidget* m_pTabCtrl;
    CProjetarFormView* m_pFormView = nullptr;
    QPointer<QWidget> m_pGrafView;
    CProjetarDadosView* m_pDadosView = nullptr;

private:
    FrameBase* Frame() const;
    CAmeldoDoc* Documento() const;
    // Data, form and chart pages from the registry, then their links.
    void CriarPaginas();
    bool EhPagina(const ViewBase* view) const;

    QPointer<CProjetarFrame> m_pFrame;
    // The variables the data page was built with.
    LayoutVariaveis m_Layout;
    bool m_bModificadoAoAbrir;
    bool m_bAlteradoFora = false;
    bool m_bAtualizacaoPropria = false;
    bool m_bLinhasDescartadas = false;
};
