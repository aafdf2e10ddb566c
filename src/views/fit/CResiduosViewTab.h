#pragma once

#include "views/fit/ResultTabContainer.h"

class CResiduosView;
class CDCookView;
class CResiduosViewRNA;
class CResiduosViewDEA;
class CResiduosViewRNL;

// The residual window: the linear regression's residuals and Cook's
// distances, then the non-linear regression's, the DEA's and the network's
// residuals (each further tab goes in at position 2).
class CResiduosViewTab : public ResultTabContainer
{
    Q_OBJECT

public:
    CResiduosViewTab(CAmeldoDoc* document, QWidget* parent);

    static QWidget* Create(CAmeldoDoc& document, QWidget* parent);

    QPointer<CResiduosView> m_pPagina1;
    QPointer<CDCookView> m_pPagina2;
    QPointer<CResiduosViewRNA> m_pPagina3;
    QPointer<CResiduosViewDEA> m_pPagina4;
    QPointer<CResiduosViewRNL> m_pPagina5;

protected:
    void CreatePages() override;

private:
    void InitialUpdatePages() override;
};
