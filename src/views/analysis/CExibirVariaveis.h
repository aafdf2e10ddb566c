#pragma once

#include "chart/CVexChart.h"
#include "kit/grid/CGridCtrlEx.h"
#include "kit/grid/DeltaSpin.h"
#include "shell/CDataModel.h"
#include "shell/ViewBase.h"
#include "views/analysis/NumericVariable.h"
#include "views/fit/base/ViewPrinting.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CAmeldoDoc;
class QPainter;
class QPrinter;
class QTreeWidget;

// The page "Direta" of the variables window, and the base of the pages
// "Transformada" and "Normalizada": a statistics list of every numeric
// variable (top left), a grid of the chosen x and y over the considered
// rows numbered as in the model (bottom left), and a scatter chart of y
// against x with its least-squares line (right). Two spins on the chart step
// x and y through the numeric variables. The derived pages replace only the
// two fills.
class CExibirVariaveis : public QWidget, public ViewBase, public CDataModel
{
    Q_OBJECT

public:
    static constexpr int kPageId = 396;
    static constexpr int kListaId = 1082;
    static constexpr int kSpinYId = 1083;
    static constexpr int kSpinXId = 1085;
    static constexpr int kGridId = 255;
    static constexpr int kGraficoId = 1115;

    using PrinterFactory = ViewPrinting::PrinterFactory;

    // A list column: caption, width and alignment.
    struct ColunaLista
    {
        const char* caption;
        int width;
        Qt::Alignment alignment;
    };

    explicit CExibirVariaveis(CAmeldoDoc* document, QWidget* parent = nullptr);
    ~CExibirVariaveis() override;

    // Builds the windows and fills them from the document; called once by
    // the window's creator.
    virtual void OnInitialUpdate();
    // A model left without data rows, considered rows or numeric variables
    // closes the window; hints 1 to 3 start again from the first and the
    // last numeric variable; any other hint refills nothing.
    void OnUpdate(ViewBase* sender, int hint) override;

    // The header cells and the value cells for the current x and y; when
    // bCompleto, the list as well. Ends with PreencherGrafico.
    virtual void PreencherDados(bool bCompleto);
    // The chart's points and axis titles for the current x and y.
    virtual void PreencherGrafico();

    void OnSize(int cx, int cy);
    // One step of a spin: a positive delta goes to the next variable, any
    // other to the previous one, never past the ends.
    void OnDeltaposSpinX(int delta);
    void OnDeltaposSpinY(int delta);
    void OnGraficoNumerar();
    // The chart as a picture when it has the focus, otherwise the grid's
    // selected cells.
    void OnEditCopy();

    // The grid's print path: margins from the model's page set-up, then the
    // grid's own pagination. The list and the chart are not printed.
    void OnBeginPrinting(QPrinter& printer, QPainter& painter);
    void OnPrint(QPainter& painter, int page);
    void OnEndPrinting();
    // Every page of the grid on printer; false when it could not be opened.
    bool PrintTo(QPrinter& printer);
    // The printer of this page's jobs is made on first use.
    void SetPrinterFactory(PrinterFactory factory) { m_printing.SetPrinterFactory(std::move(factory)); }

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;
    QObject* TargetObject() override { return this; }

    bool m_bNumerar = false;
    int m_nAlturaBarra = 30;
    int m_nVarX = 0;
    int m_nVarY = 0;
    std::vector<double> m_vSoma;
    std::vector<double> m_vMinimo;
    std::vector<double> m_vMaximo;

    QTreeWidget* m_Lista = nullptr;
    DeltaSpin* m_SpinY = nullptr;
    DeltaSpin* m_SpinX = nullptr;
    CGridCtrlEx* m_Grid = nullptr;
    CVexChart m_Grafico;

    // Complete rebuilds of the list so far.
    int m_nListaReconstruida = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;

    // What every page's fill shares.
    // Data rows, considered rows and numeric variables all present.
    bool PodePreencher() const;
    // Positions brought back inside 0 .. NvNum - 1.
    void LimitarPosicoes();
    NumericVariable Variavel(int pos) const;
    // "x = name" / "x = * name" and the same for y.
    void EscreverCabecalho(const NumericVariable& x, const NumericVariable& y);
    // The row's value at a numeric position; NaN outside the row.
    double ValorBruto(unsigned row, int pos) const;
    // The considered data rows in model order.
    std::vector<unsigned> LinhasConsideradas() const;
    // Sum, minimum and maximum of each numeric position over the
    // considered rows (m_vSoma, m_vMinimo, m_vMaximo).
    void CalcularEstatisticas();
    // Cells (k + 1, 0..2) of the k-th considered row.
    void EscreverLinha(int k, unsigned row, double x, int decimaisX, double y, int decimaisY);
    // Empties the list, giving it the columns the first time.
    void IniciarLista(const ColunaLista* colunas, int count);
    void AdicionarItemLista(const QStringList& texts, const ColunaLista* colunas);
    // Selection and focus on the first row, the list's blue rows, then the
    // chart (PreencherGrafico).
    void ConcluirPreenchimento();
    // Series 1 from the points, each labelled with its data row's number,
    // the line recomputed, the axis titles of x and y.
    void DesenharPontos(const std::vector<unsigned>& rows, const std::vector<double>& xs,
                        const std::vector<double>& ys);

private:
    void PintarLista();
    void ConfigurarGrid();
    // One row per considered data row below the heading row.
    void DimensionarGrid();

    ViewPrinting m_printing;
    bool m_bColunasCriadas = false;
    bool m_bIniciada = false;
};
