#pragma once

class QWidget;

// A frame with a bar beside its view where the view may put a widget of its
// own (the variables view's column chooser). The view finds it among its
// ancestors, whatever the frame's class.
class ColumnBarHost
{
public:
    virtual ~ColumnBarHost() = default;

    // Puts content into the bar, which takes it (a previous content is
    // deleted); null empties the bar.
    virtual void SetColumnBarContent(QWidget* content) = 0;
};
