#pragma once

class CAmeldoDoc;
class QWidget;

// Makes the view of the data-sheet pane and keeps it on the current model.
// The main window holds at most one; without one the pane stays empty.
class DataSheetViewFactory
{
public:
    virtual ~DataSheetViewFactory() = default;

    // The view, a child of parent; null when it could not be made.
    virtual QWidget* create(QWidget* parent) = 0;
    // The model the view shows (null: none).
    virtual void setDocument(CAmeldoDoc* document) = 0;
    // Refills the view from its model.
    virtual void update() = 0;
};
