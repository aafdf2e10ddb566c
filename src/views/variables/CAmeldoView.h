#pragma once

#include "kit/ColumnChooser.h"
#include "shell/ViewBase.h"
#include "views/variables/VariablesModel.h"

#include <QMarginsF>
#include <QPointer>
#include <QWidget>

#include <memory>

class CAmeldoDoc;
class ColumnBarHost;
class ColumnChooser;
class QPrinter;
class QTreeView;
class ModelShell;
class TablePrinter;

// The first window of every model: one row per numeric variable with its
// enabled check, kind, name, transformation, elasticity, t, significance and
// grade, coefficients and the mean, minimum and maximum of its considered
// data, with the description as a preview line. Ticking a variable changes
// the model; activating the window makes its model the current one.
class CAmeldoView : public QWidget, public ViewBase
{
    Q_OBJECT

public:
    // shell may be null (no current model to keep, nothing to post).
    CAmeldoView(ModelShell* shell, CAmeldoDoc& document, QWidget* parent = nullptr);
    ~CAmeldoView() override;

    // The first window of a model as the window factory makes it, in the
    // running program's shell.
    static QWidget* Create(CAmeldoDoc& document, QWidget* parent);

    // Columns, column chooser, rows and page set-up; until it has run every
    // update is ignored. Runs by itself when the view is first shown.
    void OnInitialUpdate();
    void OnUpdate(ViewBase* sender, int hint) override;
    // The frame holding the view was activated (or deactivated).
    void OnActivateView(bool activate);

    // 1 rebuilds every row, 2 and 3 update them in place; other modes do nothing.
    void FillGrid(int mode);

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;
    QObject* TargetObject() override { return this; }

    QTreeView* Tree() const { return m_tree; }
    VariablesModel& Model() { return m_model; }
    ColumnChooser* Chooser() const { return m_chooser; }
    bool IsPreviewMode() const { return m_previewMode; }
    void SetPreviewMode(bool on);
    QMarginsF PrintMarginsMm() const { return m_marginsMm; }

    // The selected rows' visible cells as tab-separated lines.
    QString SelectedRowsText() const;
    // The printer of the visible columns (and the preview lines in preview mode).
    std::unique_ptr<TablePrinter> MakeTablePrinter() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CAmeldoDoc* Document() const;
    ColumnBarHost* Frame() const;
    void ApplyPreviewRows();
    // Shares the list's width among the visible columns in proportion to
    // their default widths.
    void AutoSizeColumns();
    // A column's width that shows its caption and every value whole.
    int ShownWidth(int column) const;
    // Widens the columns that would cut a caption or a value.
    void GrowColumnsToText();
    void OnEnabledToggled(int var, bool enabled);
    void ConnectActivation();
    void SaveGridState();

    void OnEditCopy();
    void OnFilePrint(bool withDialog);
    void OnFilePrintPreview();
    void OnFilePageSetup();

    ModelShell* m_shell;
    QTreeView* m_tree = nullptr;
    VariablesModel m_model;
    QPointer<ColumnChooser> m_chooser;
    std::unique_ptr<QPrinter> m_printer;
    QMarginsF m_marginsMm;
    bool m_bNaoInicializado = true;
    bool m_previewMode = false;
    bool m_activationConnected = false;
};
