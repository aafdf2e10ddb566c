/*
 * Creates the grid, then hands it the current document and refresh calls; the QPointer turns null
 * when the widget is destroyed, so later calls do nothing.
 */
#include "app/program/FilterGridViewFactory.h"

#include "dataedit/CFilterGridView.h"
#include "document/CAmeldoDoc.h"

QWidget* FilterGridViewFactory::create(QWidget* parent)
{
    m_view = new CFilterGridView(parent);
    return m_view;
}

void FilterGridViewFactory::setDocument(CAmeldoDoc* document)
{
    if (m_view)
        m_view->m_pDocAtual = document;
}

void FilterGridViewFactory::update()
{
    if (m_view)
        m_view->OnUpdate(nullptr, 0);
}
