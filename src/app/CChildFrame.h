#pragma once

#include "shell/ColumnBarHost.h"
#include "shell/MaximisedSubWindow.h"
#include "shell/FrameBase.h"

#include <QPointer>

class CAmeldoDoc;
class ShellContext;

// The frame of a model's windows (the variables view and the result,
// analysis and editing views the model opens) inside the main window. Always
// shown maximised. Owns the column bar, a floating tool window whose content
// the frame's view provides.
class CChildFrame : public MaximisedSubWindow, public FrameBase, public ColumnBarHost
{
    Q_OBJECT

public:
    CChildFrame(ShellContext& shell, CAmeldoDoc* document, QWidget* parent = nullptr);
    ~CChildFrame() override;

    CAmeldoDoc* GetDocument() const;
    // Ties the frame to its document (once; a frame starts without one only
    // while its view is being made).
    void SetDocument(CAmeldoDoc* document);

    // Puts the view into the frame; a ViewBase becomes the active view.
    void SetView(QWidget* view);

    QWidget* ColumnBar() const { return m_columnBar; }
    // The column bar's content (the frame takes it); null empties it.
    void SetColumnBarContent(QWidget* content) override;

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;
    QObject* TargetObject() override { return this; }

    // 1 while the user shows the column bar.
    int m_bListaColunas = 0;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ToggleColumnBar();
    void FitColumnBar();

    ShellContext& m_shell;
    QWidget* m_columnBar = nullptr;
    QPointer<QWidget> m_columnContent;
};
