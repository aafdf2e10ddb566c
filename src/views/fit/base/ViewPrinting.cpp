/*
 * Runs a view's print commands around one job callback and one printer that is kept between
 * commands. Print, Preview and PageSetup each start with UsablePrinter and stop if it returns
 * null, the failure having been reported there. The static helpers turn the model's page record
 * into print options or twips and look up the frame's title.
 */
#include "views/fit/base/ViewPrinting.h"

#include "core/model/dadoPagina.h"
#include "kit/print/PreviewZoomBox.h"
#include "kit/print/PrintFailure.h"
#include "shell/FrameBase.h"
#include "shell/UserPrompt.h"
#include "views/fit/base/ResultViewFrame.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <cmath>

namespace view_printing {

// 1440 twips to the inch, 25.4 mm to the inch.
int Twips(int mm) { return static_cast<int>(std::lround(mm * 1440.0 / 25.4)); }

}  // namespace view_printing

ViewPrinting::ViewPrinting(QWidget& owner, Job job)
    : m_owner(owner),
      m_job(std::move(job)),
      m_factory([] { return std::make_unique<QPrinter>(QPrinter::HighResolution); })
{
}

ViewPrinting::~ViewPrinting() = default;

QPrinter* ViewPrinting::UsablePrinter()
{
    if (!m_printer && m_factory)
        m_printer = m_factory();
    if (!m_printer || !m_printer->isValid()) {
        ReportPrintFailure();
        return nullptr;
    }
    return m_printer.get();
}

bool ViewPrinting::PrintTo(QPrinter& printer, bool preview)
{
    if (m_job(printer, preview))
        return true;
    // Only a real print run passes on a reason taken from the printer; a failed preview reports an
    // empty one.
    ReportPrintFailure(preview ? QString() : PrintFailureReason(printer));
    return false;
}

void ViewPrinting::Print(bool withDialog)
{
    QPrinter* printer = UsablePrinter();
    if (!printer)
        return;
    // The dialog edits the kept printer itself, so accepted choices also hold for the next
    // command.
    if (withDialog) {
        QPrintDialog dialog(printer, &m_owner);
        if (Prompt().RunDialog(dialog) != QDialog::Accepted)
            return;
    }
    PrintTo(*printer, false);
}

void ViewPrinting::Preview(const std::function<void()>& afterClose)
{
    QPrinter* printer = UsablePrinter();
    if (!printer)
        return;
    QPrintPreviewDialog dialog(printer, &m_owner);
    UseUserDecimalInZoomBox(dialog);
    // The dialog repaints as often as it likes: one message at the end.
    bool failed = false;
    // The job is called before the old flag is read: the other way round, || would skip the
    // painting of each repaint after a failure. Once set, the flag stays set.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this, &failed](QPrinter* target) { failed = !m_job(*target, true) || failed; });
    Prompt().RunDialog(dialog);
    if (afterClose)
        afterClose();
    if (failed)
        ReportPrintFailure();
}

void ViewPrinting::PageSetup(QMarginsF* marginsMm)
{
    QPrinter* printer = UsablePrinter();
    if (!printer)
        return;
    // Set before the dialog is built, so that it opens with the caller's margins instead of those
    // left on the printer.
    if (marginsMm)
        printer->setPageMargins(*marginsMm, QPageLayout::Millimeter);
    QPageSetupDialog dialog(printer, &m_owner);
    if (Prompt().RunDialog(dialog) != QDialog::Accepted)
        return;
    // Read back in millimetres, whatever unit the dialog used; after a cancel the caller's margins
    // are unchanged.
    if (marginsMm)
        *marginsMm = printer->pageLayout().margins(QPageLayout::Millimeter);
}

void ViewPrinting::ApplyPage(const dadoPagina& page, TablePrintOptions& options)
{
    options.marginsMm = QMarginsF(page.m_Esq, page.m_Sup, page.m_Dir, page.m_Inf);
    options.header = QString::fromStdWString(page.m_Cabecalho);
    options.footer = QString::fromStdWString(page.m_Rodape);
}

QMargins ViewPrinting::PageTwips(const dadoPagina& page)
{
    using view_printing::Twips;
    return QMargins(Twips(page.m_Esq), Twips(page.m_Sup), Twips(page.m_Dir), Twips(page.m_Inf));
}

QString ViewPrinting::FrameTitle(const QWidget& view)
{
    const auto* frame = dynamic_cast<const QWidget*>(ParentFrame(&view));
    return frame ? frame->windowTitle() : QString();
}
