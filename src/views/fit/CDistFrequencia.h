#pragma once

#include "chart/CVexChart.h"
#include "kit/grid/DeltaSpin.h"
#include "shell/CDataModel.h"
#include "shell/ViewBase.h"
#include "views/fit/base/ViewPrinting.h"

#include <Eigen/Core>

#include <QSize>
#include <QString>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <memory>

class CAmeldoDoc;
class QPrinter;

// The frequency distribution of one enabled numeric variable over the
// considered rows: the classes (number, interval, absolute, relative and
// cumulative frequency) in a list on the left third, their relative
// frequencies as a histogram on the right. Two spins in the chart's top
// corners step through the variables (left) and change the class count
// (right, 2 to 64), which is kept per variable in the record while the model
// is open. Needs no fit. While it is active the ribbon's model commands run
// in the model's frame. Prints the class list, then the histogram's page.
class CDistFrequencia : public QWidget, public ViewBase, public CDataModel
{
    Q_OBJECT

public:
    static constexpr unsigned kListaId = 1082;
    static constexpr unsigned kSpinVariavelId = 1083;
    static constexpr unsigned kSpinClassesId = 1085;
    static constexpr unsigned kChartId = 1115;

    using PrinterFactory = ViewPrinting::PrinterFactory;

    explicit CDistFrequencia(CAmeldoDoc* document, QWidget* parent = nullptr);
    ~CDistFrequencia() override;

    // The window's content for its frame (a window-factory creator): titles
    // the frame "<model> - Distribuição Frequência" and runs the initial update.
    static QWidget* Create(CAmeldoDoc& document, QWidget* parent);

    void OnInitialUpdate();
    // Every notification: back to the first variable with 5 classes for
    // every variable (nothing when there are no considered rows or enabled
    // numeric variables).
    void OnUpdate(ViewBase* sender, int hint) override;

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;
    QObject* TargetObject() override { return this; }

    void ComputeClasses();
    void FillClassList();
    void DrawHistogram();

    void OnSize(int cx, int cy);
    // A negative delta moves to the next variable, any other to the previous.
    void OnDeltaposVariavel(int delta);
    // A positive delta adds a class, any other removes one.
    void OnDeltaposClasses(int delta);
    void OnGraficoNumerar();
    void OnEditCopy();

    // The printer of this view's jobs is made on first use.
    void SetPrinterFactory(PrinterFactory factory) { m_printing.SetPrinterFactory(std::move(factory)); }
    // The class list's pages, then the histogram's; false after the failure message.
    bool PrintTo(QPrinter& printer, bool preview);
    void OnEndPrintPreview();

    QSize m_sizeSpinVariavel;
    QSize m_sizeSpinClasses;
    Eigen::VectorXd m_Minimo;
    Eigen::VectorXd m_Maximo;
    double m_Largura = 0.0;
    QString m_strTitulo;
    int m_nClasses = 0;
    Eigen::VectorXd m_LimiteInferior;
    Eigen::VectorXd m_FreqAbsoluta;
    Eigen::VectorXd m_FreqRelativa;
    Eigen::VectorXd m_FreqAcumulada;
    DeltaSpin m_SpinVariavel;
    DeltaSpin m_SpinClasses;
    CVexChart m_Chart;
    QTreeWidget m_Lista;
    bool m_bNumerar = false;
    int m_nVariavel = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class PrintJob;
    // The children exist: the steps may run.
    bool m_bStarted = false;
    ViewPrinting m_printing;
};
