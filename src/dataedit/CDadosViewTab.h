#pragma once

#include "core/dataedit/GradeLinhasAvaliacao.h"
#include "core/dataedit/GradeObservacoes.h"
#include "document/ModelGridEditor.h"
#include "core/model/dadoVariaveis.h"
#include "shell/ViewBase.h"

#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

class CAmeldoDoc;
class CDadosAvalView;
class CDadosEditView;
class ControlesEdicao;
class FrameBase;
class QTabWidget;

// The data editing window's two tabs, "Amostra" (the observations) and
// "Projeções" (the rows to evaluate), over one working copy of the model's
// variable table. Every save of the document first writes the modified
// grids back into the model through this view.
class CDadosViewTab : public QWidget, public ViewBase, public ModelGridEditor
{
    Q_OBJECT

public:
    CDadosViewTab(CAmeldoDoc& document, ControlesEdicao& controles, QWidget* parent);
    ~CDadosViewTab() override;

    // The modified grids into the model; the fits become invalid when an
    // edit touched what they depend on. Nothing when neither is modified.
    void UpdateModelFromGrid();
    // The view of the current tab becomes the frame's active view.
    void AtivarAbaAtual();
    // The document's save question; false when the user cancelled.
    bool SalvarAoFechar();

    void commitToModel() override { UpdateModelFromGrid(); }
    void OnUpdate(ViewBase* sender, int hint) override;

    QTabWidget* m_pTabCtrl;
    CDadosEditView* m_pViewAmostra;
    CDadosAvalView* m_pViewProjecoes;
    dadoVariaveis m_Variaveis;

private:
    FrameBase* Frame() const;
    GradeObservacoes LerObservacoes() const;
    GradeLinhasAvaliacao LerAvaliacao() const;
    // Rebuilt from the model, the current cell kept where it still exists.
    void Recarregar(CDadosEditView& view);
    // New captions from m_Variaveis, rows untouched.
    void Retitular(CDadosEditView& view);
    // Follows a change made elsewhere in the model.
    void AcompanharModelo();
    // The checks of each model row as the sample grid loaded them.
    void GuardarChecks();

    CAmeldoDoc& m_doc;
    ControlesEdicao& m_controles;
    QPointer<CDadosEditView> m_pVistaAtiva; // the grid that has the toolbar
    std::vector<std::pair<bool, bool>> m_checksCarregados; // (enabled, marked) by model row
    bool m_bModificadoAoAbrir;
    bool m_bAlteradoFora = false;
};
