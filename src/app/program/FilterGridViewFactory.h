#pragma once

#include "app/DataSheetViewFactory.h"
#include "dataedit/CFilterGridView.h"

#include <QPointer>


// The data-sheet pane's view: the current model's observations read-only.
class FilterGridViewFactory : public DataSheetViewFactory
{
public:
    QWidget* create(QWidget* parent) override;
    void setDocument(CAmeldoDoc* document) override;
    void update() override;

    CFilterGridView* View() const { return m_view; }

private:
    QPointer<CFilterGridView> m_view;
};
