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
    void OwnModelChange(const std::function<void()>& change) override;

    // With the tab view and unsaved changes, the document's save question;
    // false when the user cancelled.
    bool CanCloseFrame() override;

    // The parts of the window the pages and the tests reach.
    PropertyGrid* RegressionPane() const { return m_wndPropRL; }
    PropertyGrid* NetworkPane() const { return m_wndPropRNA; }
    PropertyGrid* DeaPane() const { return m_wndPropDEA; }
    QDockWidget* RegressionDock() const { return m_pPaneRL; }
    QDockWidget* NetworkDock() const { return m_pPaneRNA; }
    QDockWidget* DeaDock() const { return m_pPaneDEA; }
    QLineEdit* RecordEdit() const { return m_pEditRegistro; }
    QToolBar* EditBar() const { return m_pBarraEdicao; }
    CProjetarTabView* TabView() const { return m_pTabView; }
    // The tab view tells the frame of itself once its pages are linked.
    void SetTabView(CProjetarTabView* tab) { m_pTabView = tab; }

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

    QLineEdit* m_pEditRegistro;
    CProjetarTabView* m_pTabView = nullptr;
    QToolBar* m_pBarraEdicao;
    QDockWidget* m_pPaneRL;
    QDockWidget* m_pPaneRNA;
    QDockWidget* m_pPaneDEA;
    PropertyGrid* m_wndPropRL;
    PropertyGrid* m_wndPropRNA;
    PropertyGrid* m_wndPropDEA;

    // The regression pane's items the user edits.
    PropertyGridItem* m_pNivelConfianca = nullptr;
    PropertyGridItem* m_pEstimativaPela = nullptr;
    PropertyGridItem* m_pCorrelacao = nullptr;

    QPointer<CAmeldoDoc> m_pDoc;
    // What "Nível de Confiança", "Estimativa pela" and "Correlação" were
    // last set to by the user.
    ProjectionChoices m_escolhas;
    std::map<ProjectionResult, PropertyGridItem*> m_itens;
    bool m_bFechando = false;
    bool m_bSemPergunta = false;
};
