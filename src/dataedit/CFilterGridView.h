#pragma once

#include <QPointer>
#include <QWidget>

class CAmeldoDoc;
class CFilterGridCtrl;
class ViewBase;

// The view of the main window's "Planilha de Dados" pane: the observations
// of the document it is pointed at, rebuilt at every refresh. It holds the
// document guarded, so that a closed model leaves an empty grid behind.
class CFilterGridView : public QWidget
{
    Q_OBJECT

public:
    explicit CFilterGridView(QWidget* parent = nullptr);
    ~CFilterGridView() override;

    // The refresh: cleared, then filled from m_pDocAtual when there is one.
    // The refresh made while the pane is created, with no model yet, is
    // skipped. While the program's window is on screen and the pane is not
    // (closed, the way it starts), the grid stays empty until the pane is
    // shown: a model of 10,000 rows is 300,000 numbers to format.
    void OnUpdate(ViewBase* sender, int hint);

    CFilterGridCtrl* m_pGrid;
    bool m_bIgnorarUpdate = true;
    // A refresh waits for the pane to be shown.
    bool m_bPreencherAoMostrar = false;
    QPointer<CAmeldoDoc> m_pDocAtual;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Preencher();
};
