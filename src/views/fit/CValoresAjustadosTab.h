/*
 * Declares a two-page result window whose pages are made during construction and updated
 * afterwards.
 */
#pragma once

#include "views/fit/ResultTabContainer.h"

class CAderenciaView;
class CAderenciaViewRNA;

// The goodness-of-fit window: the linear regression's page, then the
// network's.
class CValoresAjustadosTab : public ResultTabContainer
{
    Q_OBJECT

public:
    CValoresAjustadosTab(CAmeldoDoc* document, QWidget* parent);

    static QWidget* Create(CAmeldoDoc& document, QWidget* parent);

    // QPointer turns null when its page is deleted, so InitialUpdatePages can test it.
    QPointer<CAderenciaView> m_pPagina1;
    QPointer<CAderenciaViewRNA> m_pPagina2;

protected:
    void CreatePages() override;

private:
    void InitialUpdatePages() override;
};
