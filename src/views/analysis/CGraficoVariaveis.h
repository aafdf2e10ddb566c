#pragma once

#include "chart/CVexChart.h"
#include "kit/grid/DeltaSpin.h"
#include "kit/print/TablePrinter.h"
#include "shell/CDataModel.h"
#include "shell/ViewBase.h"
#include "views/fit/base/ViewPrinting.h"

#include <QWidget>

#include <functional>
#include <memory>

class CAmeldoDoc;
class QPrinter;
class ResultGrid;

// The chart of variables: three numeric variables of a calculated model as
// a 3-D point chart, one point per considered row labelled with its data
// row's number, beside a grid of their values numbered 1, 2, 3, ... Three
// spins on the chart step the horizontal, vertical and depth variables.
class CGraficoVariaveis : public QWidget, public ViewBase, public CDataModel
{
    Q_OBJECT

public:
    static constexpr int kSpinZId = 1086;
    static constexpr int kSpinXId = 1085;
    static constexpr int kSpinYId = 1083;
    static constexpr int kGraficoId = 1115;

    using PrinterFactory = ViewPrinting::PrinterFactory;

    explicit CGraficoVariaveis(CAmeldoDoc* document, QWidget* parent = nullptr);
    ~CGraficoVariaveis() override;

    // The window's view, made in parent (its frame) and filled.
    static QWidget* Create(CAmeldoDoc& document, QWidget* parent);

    virtual void OnInitialUpdate();
    // Closes the window once the linear regression is no longer
    // calculated; otherwise refreshes with the hint as the fill mode (1:
    // rebuild the grid, other: rewrite its rows in place).
    void OnUpdate(ViewBase* sender, int hint) override;

    virtual void InitGrid();
    virtual void InitChart();
    // Data row `row`, when considered, as record n (n counts the considered
    // rows): added in mode 1, rewritten in place otherwise.
    virtual void FillRow(int row, int& n, int mode);
    virtual void FillChart();
    virtual void FillGrid(int mode);
    virtual void Refresh(int mode);

    void OnSize(int cx, int cy);
    void OnDeltaposSpinX(int delta);
    void OnDeltaposSpinY(int delta);
    void OnDeltaposSpinZ(int delta);
    void OnGraficoNumerar();
    // The chart as a picture when it has the focus, otherwise the grid's
    // selected rows.
    void OnEditCopy();

    // The grid's pages with the model's margins, page header and footer.
    TablePrintOptions PrintOptions() const;
    bool PrintTo(QPrinter& printer) const;
    void SetPrinterFactory(PrinterFactory factory) { m_printing.SetPrinterFactory(std::move(factory)); }

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;
    QObject* TargetObject() override { return this; }

    DeltaSpin m_SpinZ;
    DeltaSpin m_SpinX;
    DeltaSpin m_SpinY;
    CVexChart m_Grafico;
    ResultGrid* m_Grid;

    CAmeldoDoc* m_pDoc = nullptr;
    int m_nVarX = 0;
    int m_nVarY = 0;
    int m_nVarZ = 1;
    bool m_bNumerar = false;
    bool m_bFirstFill = true;

    // Refreshes so far.
    int m_nRefreshes = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The positions brought back inside 0 .. NvNum - 1.
    void LimitarPosicoes();
    int ConsideredRowCount() const;
    QString Nome(int pos) const;
    void Step(int& position, int delta);

    ViewPrinting m_printing;
    bool m_bIniciada = false;
};
