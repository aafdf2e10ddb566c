#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

class PropertyEditor;
class PropertyGrid;
class QTreeWidgetItem;
class QWidget;

// One row of a PropertyGrid: a caption, a value shown as text, a
// description for the help panel, and the way the value is edited in place
// (free text, a list of constraints, spin button and slider, buttons).
// Rows are owned by their grid once added.
class PropertyGridItem
{
public:
    struct Constraint
    {
        QString text;
        qint64 data = 0;
    };

    explicit PropertyGridItem(const QString& caption, const QString& value = {},
                              const QString& description = {});
    PropertyGridItem(const PropertyGridItem&) = delete;
    PropertyGridItem& operator=(const PropertyGridItem&) = delete;
    virtual ~PropertyGridItem();

    QString GetCaption() const { return m_caption; }
    void SetCaption(const QString& caption);
    virtual QString GetValue() const { return m_value; }
    // The program's own write: shown at once, no notification.
    virtual void SetValue(const QString& value);
    QString GetDescription() const { return m_description; }
    void SetDescription(const QString& description);

    void SetID(int id) { m_id = id; }
    int GetID() const { return m_id; }
    void SetData(qint64 data) { m_data = data; }
    qint64 GetData() const { return m_data; }

    void SetReadOnly(bool readOnly);
    bool GetReadOnly() const { return m_readOnly; }
    void SetHidden(bool hidden);
    bool IsHidden() const { return m_hidden; }
    // Drawn before the value (a grade swatch, for instance).
    void SetImage(const QIcon& image);
    QIcon GetImage() const { return m_image; }
    // The caption's text colour; invalid (the default) follows the palette.
    void SetCaptionColor(const QColor& color);
    QColor GetCaptionColor() const { return m_captionColor; }

    bool IsCategory() const { return m_category; }
    PropertyGridItem* GetParentItem() const { return m_parent; }
    const std::vector<PropertyGridItem*>& Children() const { return m_children; }
    PropertyGrid* Grid() const { return m_grid; }

    // A list of values to choose from; with list-only, no typing.
    void AddConstraint(const QString& text, qint64 data = 0);
    void ClearConstraints();
    const std::vector<Constraint>& Constraints() const { return m_constraints; }
    void SetListOnly(bool listOnly) { m_listOnly = listOnly; }
    bool GetListOnly() const { return m_listOnly; }
    // Position of the value among the constraints, -1 when it is none.
    int GetCurrentIndex() const;

    void AddSpinButton(int minimum, int maximum);
    void AddSlider(int minimum, int maximum);
    void SetRange(int minimum, int maximum);
    bool HasSpinButton() const { return m_spin; }
    bool HasSlider() const { return m_slider; }
    int RangeMin() const { return m_min; }
    int RangeMax() const { return m_max; }

    // Returns the button's position among the item's in-place buttons.
    int AddInplaceButton(const QString& text);
    const QStringList& InplaceButtons() const { return m_buttons; }

    virtual bool IsEditable() const;

    // The in-place editor and its reading back, for the grid.
    virtual PropertyEditor* CreateEditor(QWidget* parent);
    // Reads the editor into the item; true when the grid is to notify.
    virtual bool CommitEditor(PropertyEditor& editor);
    // Text for tool tips and the value column.
    virtual QString DisplayText() const { return GetValue(); }
    // A check box in the value column instead of an editor.
    virtual bool HasCheckBox() const { return false; }
    virtual bool IsChecked() const { return false; }
    // What a click on the value or Space does to a check row.
    virtual void Toggle() {}

protected:
    friend class PropertyGrid;
    // Redraws the row after a change of what it shows.
    void Refresh();
    void NotifyChanged();

    bool m_category = false;

private:
    QString m_caption;
    QString m_value;
    QString m_description;
    int m_id = 0;
    qint64 m_data = 0;
    bool m_readOnly = false;
    bool m_hidden = false;
    QIcon m_image;
    QColor m_captionColor;
    std::vector<Constraint> m_constraints;
    bool m_listOnly = false;
    bool m_spin = false;
    bool m_slider = false;
    int m_min = 0;
    int m_max = 100;
    QStringList m_buttons;

    PropertyGrid* m_grid = nullptr;
    PropertyGridItem* m_parent = nullptr;
    std::vector<PropertyGridItem*> m_children;
    QTreeWidgetItem* m_node = nullptr;
    bool m_expanded = true;
};
