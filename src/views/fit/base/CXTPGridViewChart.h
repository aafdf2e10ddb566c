#pragma once

#include "kit/print/TablePrinter.h"
#include "views/fit/base/ChartPagePainter.h"
#include "views/fit/base/ViewPrinting.h"
#include "shell/ViewBase.h"

#include <QSizeF>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class CVexChart;
class QPainter;
class QPrinter;
class ResultGrid;

// Base of the result views that show a grid with one or more charts: the
// grid's print settings from the model's page set-up, printing and preview
// of the grid pages followed by one page per chart, with the same header,
// footer and margins on every page.
class CXTPGridViewChart : public QWidget, public ViewBase
{
    Q_OBJECT

public:
    using PrinterFactory = ViewPrinting::PrinterFactory;

    explicit CXTPGridViewChart(DocumentBase* document, QWidget* parent = nullptr);
    ~CXTPGridViewChart() override;

    ResultGrid* GetGridCtrl() const { return m_grid; }
    TablePrintOptions& GetPrintOptions() { return m_printOptions; }
    // The printer of this view's jobs is made on first use.
    void SetPrinterFactory(PrinterFactory factory) { m_printing.SetPrinterFactory(std::move(factory)); }
    // Null until a job or the page set-up has asked for it.
    QPrinter* Printer() const { return m_printing.Printer(); }

    // Called once by the window's creator: the first update, then the
    // page set-up of the model, then several rows selectable.
    virtual void OnInitialUpdate();
    // Chart page chartPage (from 1): its chart, title and subtitle.
    virtual void GetChartPage(int chartPage, CVexChart** chart, QString* title, QString* subtitle);
    // One chart page: header and footer, the title, the chart.
    virtual void PrintChartPage(QPainter& painter, const PrintPageInfo& info, CVexChart* chart,
                                QString title);
    // After a preview's dialog has closed.
    virtual void OnEndPrintPreview();

    // Prints every page on printer; false after the failure message.
    bool PrintTo(QPrinter& printer, bool preview);

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;
    QObject* TargetObject() override { return this; }

    int m_nGridPages = 0;
    int m_nChartPages = 0;
    CVexChart* m_pChart = nullptr;
    QString m_strTitle;
    QString m_strSubtitle;
    QString m_strFrameTitle;
    bool m_bPreview = false;

protected:
    virtual void OnEditCopy();
    void OnFilePrint(bool withDialog);
    void OnFilePrintPreview();
    void OnFilePageSetup();

private:
    friend class ResultPrintJob;
    // The "&w" of the page texts: the frame's window title.
    QString FrameTitle() const;

    ResultGrid* m_grid;
    TablePrintOptions m_printOptions;
    ViewPrinting m_printing;
};
