#pragma once

#include "shell/CDataModel.h"
#include "views/fit/ResultTabContainer.h"

class CEquacaoView;
class CEquacaoViewT;
class CEquacaoViewRNA;
class CEquacaoViewRNABag;

// The equation window: the estimate function and the regression equation of
// the linear regression, the network's equation and the bagged networks'.
class CEquacaoViewTab : public ResultTabContainer, public CDataModel
{
    Q_OBJECT

public:
    CEquacaoViewTab(CAmeldoDoc* document, QWidget* parent);

    // The window's content for its frame (a window-factory creator).
    static QWidget* Create(CAmeldoDoc& document, QWidget* parent);

    QPointer<CEquacaoView> m_pPagina1;
    QPointer<CEquacaoViewT> m_pPagina2;
    QPointer<CEquacaoViewRNA> m_pPagina3;
    QPointer<CEquacaoViewRNABag> m_pPagina4;

protected:
    void CreatePages() override;

private:
    void InitialUpdatePages() override;
};
