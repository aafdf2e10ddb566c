#pragma once

#include "kit/PropertyEditor.h"
#include "kit/PropertyGridItem.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class PropertyEditor;
class QAction;
class QComboBox;
class QLabel;
class QFrame;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// The program's property grid: an optional tool bar, a two-column tree
// (caption | value) whose values are edited in place, and an optional help
// panel with the selected row's caption and description. Every option
// dialog, pane and form that shows settings as rows builds on it.
class PropertyGrid : public QWidget
{
    Q_OBJECT

public:
    enum class SortMode { Categorized, Alphabetical, None };

    // Tool bar commands of every grid.
    static constexpr int kSortCategorized = 9534;
    static constexpr int kSortAlphabetical = 9535;

    explicit PropertyGrid(QWidget* parent = nullptr);
    ~PropertyGrid() override;

    PropertyGridItem* AddCategory(const QString& caption, const QString& description = {});
    // parent null: a top-level row. The grid owns the item from here on.
    PropertyGridItem* AddChildItem(PropertyGridItem* parent, std::unique_ptr<PropertyGridItem> item);
    template <class T>
    T* AddChild(PropertyGridItem* parent, std::unique_ptr<T> item)
    {
        T* raw = item.get();
        AddChildItem(parent, std::move(item));
        return raw;
    }
    void ResetContent();
    PropertyGridItem* FindItem(int id) const;
    // Every row, categories included, in the order they were added.
    std::vector<PropertyGridItem*> Items() const;

    void Expand(PropertyGridItem* item);
    void Collapse(PropertyGridItem* item);
    bool IsExpanded(const PropertyGridItem* item) const;

    void ShowHelp(bool show);
    bool IsHelpVisible() const;
    QString HelpCaption() const;
    QString HelpDescription() const;
    void ShowToolBar(bool show);
    QToolBar* ToolBar() const { return m_toolBar; }

    void SetSortMode(SortMode mode);
    SortMode GetSortMode() const { return m_sortMode; }
    // The kits' visual themes; the program's palette rules instead.
    void SetTheme(int theme) { Q_UNUSED(theme); }

    PropertyGridItem* GetSelectedItem() const;
    void SetSelectedItem(PropertyGridItem* item);
    // Captions of the rows as shown, top to bottom (hidden rows left out,
    // collapsed children included).
    QStringList ShownCaptions() const;

    // Opens the in-place editor of the row; false when it has none (a
    // category, a read-only or a check row).
    bool EditItem(PropertyGridItem* item);
    // Takes what is typed in an edit still open, as Enter would: a command
    // that reads the items (the ribbon's buttons leave the focus where it
    // was) sees what the user sees.
    void CommitEdit();
    PropertyEditor* ActiveEditor() const { return m_editor; }
    QTreeWidget* Tree() const { return m_tree; }
    // Widens the caption column to its longest caption (up to two thirds of
    // the grid); done on show and rebuild until the user drags the divider.
    void FitLabelColumn();
    // Width the caption column needs for every shown caption.
    int LabelColumnNeed() const;
    // Width the value column needs for every shown value, a spin box's
    // arrows and largest number beside it included.
    int ValueColumnNeed() const;
    // Width the whole grid needs to show every caption and value whole.
    int WidthNeed() const;
    // The captions take `proportion` of the width (more when they need it,
    // up to two thirds); 0 (the default) sizes them to their need alone.
    void SetDivider(double proportion);

signals:
    // Once the item holds its new value.
    void ValueChanged(PropertyGridItem* item);
    void InplaceButtonClicked(PropertyGridItem* item, int button);
    void SelectionChanged(PropertyGridItem* item);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Tool bar commands; the sort commands are handled here.
    virtual void OnToolBarCommand(int id);
    QAction* AddToolBarCommand(int id, const QString& text, const QString& toolTip);

private:
    friend class PropertyGridItem;
    friend class PropertyGridDelegate;

    void Rebuild();
    QTreeWidgetItem* BuildNode(PropertyGridItem* item, QTreeWidgetItem* parentNode);
    // The width the caption of one row needs (0 for categories).
    int LabelNeed(const QTreeWidgetItem* node) const;
    void ApplyViewState(QTreeWidgetItem* node);
    void UpdateNode(PropertyGridItem* item);
    void ItemChanged(PropertyGridItem* item);
    static PropertyGridItem* ItemOf(const QTreeWidgetItem* node);
    PropertyEditor* CreateEditorFor(PropertyGridItem* item, QWidget* parent);
    void ReadEditor(PropertyEditor* editor);
    void FinishEdit(PropertyEditor* editor, bool commit);
    // The view let go of editor: it is no longer the grid's open one.
    void EditorReleased(QWidget* editor);
    void EditNext(PropertyGridItem* from);
    void UpdateHelp();
    void OnClicked(QTreeWidgetItem* node, int column);
    void OpenList(QComboBox* combo);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closes the open editor without reading it.
    void DropEditor();

    QToolBar* m_toolBar;
    QTreeWidget* m_tree;
    class PropertyGridDelegate* m_delegate;
    QFrame* m_help;
    QLabel* m_helpCaption;
    QLabel* m_helpDescription;

    std::vector<std::unique_ptr<PropertyGridItem>> m_items;
    std::vector<PropertyGridItem*> m_topLevel;
    SortMode m_sortMode = SortMode::Categorized;
    bool m_rebuilding = false;

    QPointer<PropertyEditor> m_editor;
    QPoint m_lastClick;
    bool m_draggingDivider = false;
    bool m_labelsSizedByUser = false;
    double m_divider = 0.0;
    PropertyGridItem* m_editItem = nullptr;
    QString m_valueBeforeEdit;
};
