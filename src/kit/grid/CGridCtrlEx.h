#pragma once

#include "kit/grid/GridControl.h"

#include <QMargins>
#include <QSize>

class DocumentBase;

// The printable grid of the analysis views: margins in twips corrected by
// the printer's unprintable border, no page header or footer, and an
// optional modified mark when the user sorts by a heading.
class CGridCtrlEx : public GridControl
{
    Q_OBJECT

public:
    CGridCtrlEx(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0,
                QWidget* parent = nullptr);

    void OnBeginPrinting(QPrinter& printer, QPainter& painter) override;

    QMargins m_rectMargens;        // print margins in screen pixels
    QSize m_sizeOffsetFisico;      // the printer's physical offset in twips
    DocumentBase* m_pDocumento = nullptr;  // not owned
    QSize m_sizeDpiImpressora;
    QSize m_sizeDpiTela;
    bool* m_pbAlterado = nullptr;  // not owned
    bool m_bMarcarDocumento = false;

protected:
    void OnFixedRowClick(int row, int column) override;
};
