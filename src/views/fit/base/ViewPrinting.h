#pragma once

#include "kit/print/TablePrinter.h"

#include <QMargins>
#include <QMarginsF>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;
struct dadoPagina;

// The print commands a printing view shares: its printer, made on first
// use; the print dialog, the preview and the page set-up, every dialog
// through the installed prompt; one failure message whenever there is no
// printer that can print or the job could not be printed. The view says
// only how its pages are printed.
class ViewPrinting
{
public:
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    // Every page of the view's job on printer (for the preview's pages when
    // preview); false when the job could not be printed.
    using Job = std::function<bool(QPrinter& printer, bool preview)>;

    // owner parents the dialogs and outlives this object.
    ViewPrinting(QWidget& owner, Job job);
    ~ViewPrinting();

    void SetPrinterFactory(PrinterFactory factory) { m_factory = std::move(factory); }
    // Null until a command has asked for it.
    QPrinter* Printer() const { return m_printer.get(); }
    // The printer, made when missing; null after the failure message when
    // there is none that can print.
    QPrinter* UsablePrinter();

    // The job on printer; false after the failure message.
    bool PrintTo(QPrinter& printer, bool preview);
    // The print command: the print dialog first when withDialog (cancelled,
    // nothing is printed), then the job.
    void Print(bool withDialog);
    // The preview dialog, the job painting its pages. afterClose runs once
    // the dialog has closed, before the failure message of a job that failed.
    void Preview(const std::function<void()>& afterClose = {});
    // The page set-up dialog on the printer. With marginsMm, the dialog
    // starts from them and an accepted dialog writes its margins back.
    void PageSetup(QMarginsF* marginsMm = nullptr);

    // The model's page set-up into print options: margins in millimetres,
    // header and footer texts.
    static void ApplyPage(const dadoPagina& page, TablePrintOptions& options);
    // The model's margins (millimetres) in twips: left, top, right, bottom.
    static QMargins PageTwips(const dadoPagina& page);
    // The window title of the view's frame, the "&w" of the page texts;
    // empty outside a frame.
    static QString FrameTitle(const QWidget& view);

private:
    QWidget& m_owner;
    Job m_job;
    PrinterFactory m_factory;
    std::unique_ptr<QPrinter> m_printer;
};
