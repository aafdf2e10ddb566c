#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <Qt>

#include <optional>
#include <vector>

class GridColumn;

// A push button drawn inside a cell; a click on it is the grid model's
// itemButtonClicked.
struct GridItemControl
{
    int iconIndex = -1;
    Qt::Alignment alignment = Qt::AlignRight;
    int width = 0;  // 0: as wide as the cell is tall
};

// One cell of a result grid. The virtual functions are the hooks the
// program's own items override; the rest is the state every cell has.
class GridRecordItem
{
public:
    GridRecordItem() = default;
    GridRecordItem(const GridRecordItem&) = delete;
    GridRecordItem& operator=(const GridRecordItem&) = delete;
    virtual ~GridRecordItem() = default;

    // The text shown: the caption set on the item, else what the item makes
    // of its value.
    virtual QString GetCaption(const GridColumn* column);
    // Rows grouped by a column are headed by this text, or by the string
    // table's text for GetGroupCaptionID when that is positive.
    virtual QString GetGroupCaption(const GridColumn* column);
    virtual int GetGroupCaptionID(const GridColumn* column);
    virtual int CompareGroupCaption(const GridColumn* column, GridRecordItem* other);
    // Negative, zero or positive; sorting needs a strict weak ordering.
    // The base compares sort priorities when either item has one, then
    // the captions.
    virtual int Compare(const GridColumn* column, GridRecordItem* other);
    // Returns the previous index.
    virtual int SetIconIndex(int index);
    // The text of an editable cell after the user changed it.
    virtual void OnEditChanged(const QString& text);

    QString GetKitCaption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    QString GetFormatString() const { return m_format; }
    void SetFormatString(const QString& format) { m_format = format; }

    std::optional<QColor> GetTextColor() const { return m_textColor; }
    void SetTextColor(const QColor& color) { m_textColor = color; }
    std::optional<QColor> GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    bool IsBold() const { return m_bold; }
    void SetBold(bool bold = true) { m_bold = bold; }

    bool GetHasCheckbox() const { return m_hasCheckbox; }
    void HasCheckbox(bool has) { m_hasCheckbox = has; }
    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }

    int GetIconIndex() const { return m_iconIndex; }
    bool IsEditable() const { return m_editable; }
    void SetEditable(bool editable) { m_editable = editable; }

    int GetGroupPriority() const { return m_groupPriority; }
    void SetGroupPriority(int priority) { m_groupPriority = priority; }
    int GetSortPriority() const { return m_sortPriority; }
    void SetSortPriority(int priority) { m_sortPriority = priority; }

    // Added at the end of the item's controls.
    GridItemControl& AddControl(const GridItemControl& control);
    const std::vector<GridItemControl>& GetControls() const { return m_controls; }

private:
    QString m_caption;
    QString m_format;
    std::optional<QColor> m_textColor;
    std::optional<QColor> m_backgroundColor;
    bool m_bold = false;
    bool m_hasCheckbox = false;
    bool m_checked = false;
    int m_iconIndex = -1;
    bool m_editable = false;
    int m_groupPriority = -1;
    int m_sortPriority = -1;
    std::vector<GridItemControl> m_controls;
};

// A cell showing a text.
class GridRecordItemText : public GridRecordItem
{
public:
    explicit GridRecordItemText(const QString& text = QString()) : m_text(text) {}
    QString GetCaption(const GridColumn* column) override;
    QString GetValue() const { return m_text; }
    void SetValue(const QString& text) { m_text = text; }
    void OnEditChanged(const QString& text) override { m_text = text; }

private:
    QString m_text;
};

// The line of text shown below a record's cells.
class GridRecordItemPreview : public GridRecordItemText
{
public:
    using GridRecordItemText::GridRecordItemText;
};

// A cell showing a date and time.
class GridRecordItemDateTime : public GridRecordItem
{
public:
    explicit GridRecordItemDateTime(const QDateTime& value);
    QString GetCaption(const GridColumn* column) override;
    int Compare(const GridColumn* column, GridRecordItem* other) override;
    QDateTime GetValue() const { return m_value; }
    void SetValue(const QDateTime& value) { m_value = value; }

private:
    QDateTime m_value;
};
