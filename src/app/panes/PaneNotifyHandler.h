#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>

class CAmeldoDoc;
class DataPaneController;
class PropertyGrid;
class PropertyGridItem;
class ResultsPaneController;

// The main window's answer to edits in its four pane grids: another
// equation chosen in "Correlação", the button of "F Calculado", a row
// number typed or stepped in "Dado no.", and a row taken out of or back
// into the model with "Habilitado". Grids are connected with Connect; each
// value change arrives as code 3, each in-place button as code 5.
class PaneNotifyHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr int kValueChanged = 3;
    static constexpr int kInplaceButton = 5;

    struct Hooks
    {
        std::function<CAmeldoDoc*()> currentDocument;
        // Posts a command to the main window (default: the running router).
        std::function<void(quint16)> post;
        // The frame's three refills, called directly after a row change.
        std::function<void()> refillData;
        std::function<void()> refreshSheet;
        std::function<void()> refillResults;
    };

    PaneNotifyHandler(DataPaneController& data, ResultsPaneController& results, Hooks hooks,
                      QObject* parent = nullptr);

    void Connect(PropertyGrid* grid);

    // 1 after posting for the "F Calculado" button and after carrying out a
    // change of "Habilitado"; 0 otherwise (also after acting on
    // "Correlação" and "Dado no.").
    int OnPropertyGridNotify(int code, PropertyGridItem* item);

private:
    int OnCorrelacao(CAmeldoDoc& doc, PropertyGridItem& item);
    int OnHabilitado(CAmeldoDoc& doc);

    DataPaneController& m_data;
    ResultsPaneController& m_results;
    Hooks m_hooks;
};
