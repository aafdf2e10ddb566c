#pragma once

#include "kit/PropertyGrid.h"
#include "projection/ProjectionExport.h"
#include "projection/ProjectionPage.h"
#include "core/projection/PaneTexts.h"
#include "core/projection/RegressionSnapshot.h"
#include "shell/CDataModel.h"
#include "shell/ViewBase.h"

#include <Eigen/Core>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class CAmeldoDoc;
class CmdUi;
class CProjetarDadosView;
class ProjectionFrameAccess;
class ProjectionGridAccess;

// The "Estimativa" page of the projection window: one row to project at a
// time as a property grid of the model's explanatory variables (numeric,
// text, disabled), with each numeric variable's sample mean, minimum and
// maximum, its caption red outside the sample's range, and the equation
// list in the frame. It keeps the statistics of the selected equation
// that the projection needs and re-projects on every refresh.
//
// The tab view (or a test) sets m_pDadosView, m_pGridDados and
// m_pGrafView (ConnectPages), places the page inside its frame and calls
// OnInitialUpdate.
class CProjetarFormView : public QWidget, public ViewBase, public CDataModel, public ProjectionPage
{
    Q_OBJECT

public:
    static constexpr int kIdPropriedades = 382;

    explicit CProjetarFormView(CAmeldoDoc& document, QWidget* parent = nullptr);
    ~CProjetarFormView() override;

    void OnInitialUpdate() override;
    void ConnectPages(const ProjectionPageLinks& links) override;
    // The current row into the items, caption colours, then the projection.
    void AtualizarLinha();
    // Statistics of equation NeSelec (means, extremes, (D'D)^-1).
    void CalcularEstatisticas();
    // "Estimativa: i de n" into the frame's command bar.
    void AtualizarLegenda();
    // m_strTexto := the description of enabled numeric variable `index`.
    void DescreverVariavel(int index, int decimals);
    void OnProjetarValores();
    // Voltar (ID_REGISTRO_VOLTAR) or Avançar (ID_REGISTRO_AVANCAR).
    void OnNavegar(quint16 id);
    void OnActivateView(bool activate);
    // A value still open in an item's editor is committed to the item (and
    // the row) it was opened for, before anything moves or reads the rows.
    void ConfirmarEdicao();

    void OnUpdate(ViewBase* sender, int hint) override;
    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;
    QObject* TargetObject() override { return this; }

    // How many times the statistics were computed (set-up and hint 2).
    int StatisticsRuns() const { return m_nCalculosEstatisticas; }

    bool m_bIgnorarAtualizacao = true;
    int m_nLinhaAtual = 0;
    QString m_strTexto;
    QString m_strFormatoLinha;
    ProjectionFrameAccess* m_pFrame = nullptr;
    bool m_bUnitario = false;
    int m_nVarBase = -1;
    double m_dValorBase = 0.0;
    Eigen::MatrixXd m_Resultados;
    Eigen::VectorXd m_Media;
    Eigen::VectorXd m_Maximo;
    Eigen::VectorXd m_Minimo;
    // Working results of the projection computation, per row to project.
    Eigen::VectorXd m_vEstimativa;
    Eigen::VectorXd m_vEstimativaTransf;
    Eigen::VectorXd m_vMinIC;
    Eigen::VectorXd m_vMaxIC;
    Eigen::VectorXd m_vMinIP;
    Eigen::VectorXd m_vMaxIP;
    Eigen::VectorXd m_vValorRNA;
    // Variance factors of the confidence and prediction intervals.
    Eigen::VectorXd m_vFatorIC;
    Eigen::VectorXd m_vFatorIP;
    Eigen::MatrixXd m_XtXInv;
    Eigen::MatrixXd m_mX;
    Eigen::VectorXd m_vCoef;
    bool m_bAutoProjetar = true;
    QPointer<QWidget> m_pGrafView;
    CProjetarDadosView* m_pDadosView = nullptr;
    ProjectionGridAccess* m_pGridDados = nullptr;
    PropertyGrid m_wndPropriedades;
    PropertyGridItem* m_pCategoriaNumerica = nullptr;
    PropertyGridItem* m_pCategoriaTexto = nullptr;
    PropertyGridItem* m_pCategoriaDesabilitadas = nullptr;
    std::vector<PropertyGridItem*> m_itensNumericos;
    std::vector<PropertyGridItem*> m_itensTexto;
    std::vector<PropertyGridItem*> m_itensDesabilitados;
    std::vector<PropertyGridItem*> m_itensRelatorio;
    bool m_bTransfDecrescente = false;

    // ---- The projection run and the report command ----
    // The trained network and, when set, the bagged networks for every row;
    // "Valor RNA" pane of the current row. False when nothing was projected.
    bool ProjetarRNA();
    // The selected equation for every row with its intervals into the
    // working vectors; false (vectors untouched) when the rows cannot be read.
    bool ProjetarRL();
    // The estimate column of every row (or of row only) and the
    // "Regressão Linear" pane of row.
    void MostrarEstimativas(int row, bool allRows);
    // The 21 range points of the current row into m_Resultados; true when
    // computed.
    bool CalcularPontosMaxMin();
    // The projection report of the current row through the installed sink.
    void OnRelatorio();
    // The chart page redrawn from m_Resultados (after every projection).
    void AtualizarGrafico();

    std::vector<PropertyGridItem*> m_vItensRelatorio;
    // The numbers the "Regressão Linear" pane shows for the current row, at
    // full precision; not filled while the pane is empty.
    RegressionPaneValues m_ValoresPainel;
    // The rows as the network projection takes them: one column per enabled
    // position (the dependent's holds 0), raw; the projection scales a copy.
    Eigen::MatrixXd m_mEntradaRNA;
    // The selected equation as the last statistics left it.
    RegressionSnapshot m_Snapshot;
    bool m_bSnapshotOk = false;
    // ---- end of the projection run ----

    // --- Commands and edits of the form (CProjetarFormViewCommands.cpp) ---
    // A value typed into an item of the form (code 3: value changed): the
    // extrapolation question, then the grid's cell. Always 0.
    int OnPropertyGridNotify(int code, PropertyGridItem* item);
    // The list of models; another equation is saved and re-projected.
    void OnModelos();
    void OnVerificarExtrapolacao();
    // "Excluir registro" or "Adicionar", posted to the data page.
    void OnRegistro(quint16 id);
    void OnFileSave();
    // The close request of an update that found no calculated regression.
    void OnClose();
    void OnExportarXLS();
    // The items and the frame's result texts as shown now.
    ProjectionExportData DadosExportacao() const;
    ProjectionExportServices m_servicosExportacao;
    // --- end of the commands and edits ---

protected:
    const QWidget* PageWidget() const override { return this; }
    void resizeEvent(QResizeEvent* event) override;

private:
    CAmeldoDoc* Documento() const;
    // The close request of an update that found no calculated regression,
    // delivered from the event loop.
    void PostClose();
    // "Estimativa pela" is editable only for a dependent variable under ln.
    void AtualizarEstimativaPela();
    void ListarEquacoes();
    void FocarPrimeiroItem();
    // The dependent variable's unit flag and linked variable.
    void LerDependente();

    int m_nCalculosEstatisticas = 0;
};
