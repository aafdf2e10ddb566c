#pragma once

#include "projection/ProjectionFrameAccess.h"
#include "shell/FrameCloseRule.h"

#include <QMainWindow>
#include <QPointer>

#include <map>

class CAmeldoDoc;
class CProjetarTabView;
class FrameBase;
class PropertyGrid;
class PropertyGridItem;
class QDockWidget;
class QLineEdit;
class QToolBar;

// The projection window of a model: the tab view in the middle, the
// projection commands and the record caption on the toolbar "Barra de
// Edição", and on the left three tabbed panes with the results of the
// current item by kind of model ("Regressão Linear", "Redes Neurais
// Artificiais", "Envelopamento Dados"). The regression pane also holds the
// projection's parameters and the choice of the equation. It lives inside
// a model frame of the main window, which stays the frame of the command
// chain and asks here before it closes.
class CProjetarFrame : public QMainWindow, public ProjectionFrameAccess, public FrameCloseRule
{
    Q_OBJECT

public:
    CProjetarFrame(CAmeldoDoc& document, QWidget* parent);
    ~CProjetarFrame() override;

    // The window's creator for the model frames: the frame, its tab view
    // with its pages, and their initial updates.
    static QWidget* Create(CAmeldoDoc& document, QWidget* parent);

    QWidget* CreatePaneRL();
    QWidget* CreatePaneRNA();
    QWidget* CreatePaneDEA();

    PropertyGridItem* ResultItem(ProjectionResult key) const override;
    ProjectionChoices Choices() const override { return m_escolhas; }
    void SetRecordText(const QString& text) override;
    // From the event loop: the model frame's close, which asks here first.
    void RequestClose() override;
    // From the event loop as well, after a page asked its own question.
    void CloseWithoutPrompt() override;
    bool IsClosing() const override { return m_bFechando; }

    // With the tab view and unsaved changes, the document's save question;
    // false when the user cancelled.
    bool CanCloseFrame() override;

    QLineEdit* m_pEditRegistro;
    CProjetarTabView* m_pTabView = nullptr;
    QToolBar* m_pBarraEdicao;
    QDockWidget* m_pPaneRL;
    QDockWidget* m_pPaneRNA;
    QDockWidget* m_pPaneDEA;
    PropertyGrid* m_wndPropRL;
    PropertyGrid* m_wndPropRNA;
    PropertyGrid* m_wndPropDEA;

    PropertyGridItem* m_pCatUnitario = nullptr;
    PropertyGridItem* m_pCatTotal = nullptr;
    PropertyGridItem* m_pCatIP = nullptr;
    PropertyGridItem* m_pCatArbitrioRL = nullptr;
    PropertyGridItem* m_pCatParametros = nullptr;
    PropertyGridItem* m_pCatCoeficientes = nullptr;
    PropertyGridItem* m_pCatRNA = nullptr;
    PropertyGridItem* m_pCatRNABag = nullptr;
    PropertyGridItem* m_pCatArbitrioRNA = nullptr;
    PropertyGridItem* m_pCatDEA = nullptr;
    PropertyGridItem* m_pCatArbitrioDEA = nullptr;

    PropertyGridItem* m_pUnitMin = nullptr;
    PropertyGridItem* m_pUnitMedio = nullptr;
    PropertyGridItem* m_pUnitMax = nullptr;
    PropertyGridItem* m_pTotalMin = nullptr;
    PropertyGridItem* m_pTotalMedio = nullptr;
    PropertyGridItem* m_pTotalMax = nullptr;
    PropertyGridItem* m_pIPTotalMin = nullptr;
    PropertyGridItem* m_pIPTotalMax = nullptr;
    PropertyGridItem* m_pIPUnitMin = nullptr;
    PropertyGridItem* m_pIPUnitMax = nullptr;
    PropertyGridItem* m_pRLMin = nullptr;
    PropertyGridItem* m_pRLMax = nullptr;
    PropertyGridItem* m_pNivelConfianca = nullptr;
    PropertyGridItem* m_pEstimativaPela = nullptr;
    PropertyGridItem* m_pCorrelacao = nullptr;
    PropertyGridItem* m_pRNAUnitario = nullptr;
    PropertyGridItem* m_pRNATotal = nullptr;
    PropertyGridItem* m_pRNABagUnitario = nullptr;
    PropertyGridItem* m_pRNABagTotal = nullptr;
    PropertyGridItem* m_pRNAMin = nullptr;
    PropertyGridItem* m_pRNAMax = nullptr;
    PropertyGridItem* m_pRNABagMin = nullptr;
    PropertyGridItem* m_pRNABagMax = nullptr;
    PropertyGridItem* m_pDEAUnitario = nullptr;
    PropertyGridItem* m_pDEATotal = nullptr;
    PropertyGridItem* m_pDEAMin = nullptr;
    PropertyGridItem* m_pDEAMax = nullptr;

private:
    FrameBase* Frame() const;
    CAmeldoDoc* Documento() const;
    QDockWidget* CriarPane(int titulo, QWidget* grade);
    void CriarBarra();
    // A user's edit of an item of the regression pane.
    void OnValorAlterado(PropertyGridItem* item);
    void PostProjetar();
    // The form's value still in its editor goes to its row first.
    void ConfirmarEdicao();
    // Closes the model frame that holds this one; false when it stayed.
    bool FecharMoldura();

    QPointer<CAmeldoDoc> m_pDoc;
    // What "Nível de Confiança", "Estimativa pela" and "Correlação" were
    // last set to by the user.
    ProjectionChoices m_escolhas;
    std::map<ProjectionResult, PropertyGridItem*> m_itens;
    bool m_bFechando = false;
    bool m_bSemPergunta = false;
};
