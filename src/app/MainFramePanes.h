#pragma once

#include <QObject>

#include <memory>

class CMainFrame;
class DataPaneController;
class PaneNotifyHandler;
class ResultsPaneController;

// The main window's data and results panes: fills their grids, keeps the
// data-sheet view on the current model, answers edits in the four grids,
// and serves the three pane refresh commands (32921 results, 32922 data,
// 32923 data sheet). A child of the frame, made once its grids exist.
class MainFramePanes : public QObject
{
    Q_OBJECT

public:
    explicit MainFramePanes(CMainFrame& frame);
    ~MainFramePanes() override;

    void OnPainelResultadosAtualizar();
    void OnPainelDadosAtualizar();
    void OnPainelPlanilhaAtualizar();

    DataPaneController& Data() const { return *m_data; }
    ResultsPaneController& Results() const { return *m_results; }
    PaneNotifyHandler& Handler() const { return *m_handler; }

private:
    CMainFrame& m_frame;
    std::unique_ptr<DataPaneController> m_data;
    std::unique_ptr<ResultsPaneController> m_results;
    std::unique_ptr<PaneNotifyHandler> m_handler;
};
