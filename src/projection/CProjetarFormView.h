#pragma once

#include "kit/PropertyGrid.h"
#include "projection/ProjectionExport.h"
#include "projection/ProjectionPage.h"
#include "core/projection/ProjectionRun.h"
#include "core/projection/ProjectionStatistics.h"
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
class ProjectionComputation;
class ProjectionFrameAccess;
class ProjectionGridAccess;

// The "Estimativa" page of the projection window: one row to project at a
// time as a property grid of the model's explanatory variables (numeric,
// text, disabled), with each numeric variable's sample mean, minimum and
// maximum, its caption red outside the sample's range, and the equation
// list in the frame. It keeps the statistics of the selected equation
// that the projection needs, re-projects on every refresh and holds the
// last run, which its panes, report and export show.
//
// The tab view (or a test) links the pages (ConnectPages), places the page
// inside its frame and calls OnInitialUpdate.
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

    // --- What the window's other parts and the tests read ---
    // The item shown, by its row.
    int CurrentItem() const { return m_nLinhaAtual; }
    ProjectionFrameAccess* FrameAccess() const { return m_pFrame; }
    // The last projection, every figure the panes, report and export show.
    const ProjectionRun& Run() const { return m_run; }
    // The statistics of the selected equation the projection reads.
    const ProjectionStatistics& Statistics() const { return m_Estatisticas; }
    // The 21 x 6 range-point table the chart page draws.
    const Eigen::MatrixXd& RangeTable() const { return m_Resultados; }
    PropertyGrid& Items() { return m_wndPropriedades; }
    const std::vector<PropertyGridItem*>& NumericItems() const { return m_itensNumericos; }
    const std::vector<PropertyGridItem*>& TextItems() const { return m_itensTexto; }
    const std::vector<PropertyGridItem*>& DisabledItems() const { return m_itensDesabilitados; }
    PropertyGridItem* NumericCategory() const { return m_pCategoriaNumerica; }
    PropertyGridItem* TextCategory() const { return m_pCategoriaTexto; }
    PropertyGridItem* DisabledCategory() const { return m_pCategoriaDesabilitadas; }
    // How the workbook export opens and writes its file.
    ProjectionExportServices& ExportServices() { return m_servicosExportacao; }

    // --- Commands and edits of the form (CProjetarFormViewCommands.cpp) ---
    // A value typed into an item of the form (code 3: value changed): the
    // extrapolation question, then the grid's cell. Always 0.
    int OnPropertyGridNotify(int code, PropertyGridItem* item);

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
    // "Valor Médio: …, Mínimo: …, Máximo: …" of enabled numeric variable
    // `index`.
    QString DescreverVariavel(int index, int decimals) const;
    // The choices of the frame's controls (the defaults without a frame).
    ProjectionChoices Escolhas() const;

    // ---- The projection run (CProjetarFormViewProjection.cpp) ----
    // The item's variables as the rows hold them.
    void LerVariaveis(std::vector<ProjectionRunVariable>& numericas, std::vector<ProjectionRunVariable>& textos,
                      std::vector<ProjectionRunVariable>& desabilitadas) const;
    // The run of the current item through computation into m_run, then the
    // panes, the estimate column and the chart's table written from it.
    void Projetar(ProjectionComputation& computation);
    // The network rows into m_mEntradaRNA; false when the rows cannot be read.
    bool PrepararRede();
    void MostrarRun();
    // The run emptied of figures: a changed value makes them stale.
    void DescartarResultados();
    // The projection report of the run through the document's sink.
    void OnRelatorio();
    // The chart page redrawn from m_Resultados (after every projection).
    void AtualizarGrafico();

    // --- Commands (CProjetarFormViewCommands.cpp) ---
    // The list of models; another equation is saved and re-projected.
    void OnModelos();
    void OnVerificarExtrapolacao();
    // "Excluir registro" or "Adicionar", posted to the data page.
    void OnRegistro(quint16 id);
    void OnFileSave();
    // The close request of an update that found no calculated regression.
    void OnClose();
    void OnExportarXLS();
    // The run's variables and estimate.
    ProjectionExportData DadosExportacao() const;

    bool m_bIgnorarAtualizacao = true;
    int m_nLinhaAtual = 0;
    QString m_strFormatoLinha;
    ProjectionFrameAccess* m_pFrame = nullptr;
    Eigen::MatrixXd m_Resultados;
    ProjectionStatistics m_Estatisticas;
    ProjectionRun m_run;
    // The rows as the network projection takes them: one column per enabled
    // position (the dependent's holds 0), raw; the projection scales a copy.
    Eigen::MatrixXd m_mEntradaRNA;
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
    ProjectionExportServices m_servicosExportacao;
    int m_nCalculosEstatisticas = 0;
};
