/*
 * Extends the base grid's printing and heading clicks: it keeps copies of the print measures and
 * marks data as modified after a sort.
 */
#include "kit/grid/CGridCtrlEx.h"

#include "shell/DocumentBase.h"

CGridCtrlEx::CGridCtrlEx(int nRows, int nCols, int nFixedRows, int nFixedCols, QWidget* parent)
    : GridControl(nRows, nCols, nFixedRows, nFixedCols, parent)
{
}

void CGridCtrlEx::OnBeginPrinting(QPrinter& printer, QPainter& painter)
{
    // The base call comes first because it computes the metrics and layout copied below.
    GridControl::OnBeginPrinting(printer, painter);
    m_sizeDpiImpressora = GetPrintMetrics().printerDpi;
    m_sizeDpiTela = GetPrintMetrics().screenDpi;
    m_sizeOffsetFisico = GetPrintLayout().offsetTwips;
    m_rectMargens = GetPrintLayout().margins;
}

void CGridCtrlEx::OnFixedRowClick(int row, int column)
{
    GridControl::OnFixedRowClick(row, column);
    // Without a document, m_pbAlterado stays untouched as well.
    if (!m_pDocumento || !GetHeaderSort())
        return;
    if (m_bMarcarDocumento)
        m_pDocumento->SetModifiedFlag(true);
    if (m_pbAlterado)
        *m_pbAlterado = true;
}
