#pragma once

#include "kit/grid/GridColumn.h"
#include "kit/grid/GridRecord.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <memory>
#include <vector>

class ResultGridModel;

// The records of a grid, in the order they were added. Records added are
// shown at the model's next Populate.
class GridRecords
{
public:
    // Takes the record over; returns it.
    GridRecord* Add(GridRecord* record);
    GridRecord* Add(std::unique_ptr<GridRecord> record);
    // Null out of range.
    GridRecord* GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_records.size()); }
    // Removes and deletes one record (shown or not).
    void RemoveAt(int index);
    void RemoveAll();

private:
    friend class ResultGridModel;
    explicit GridRecords(ResultGridModel* model) : m_model(model) {}

    ResultGridModel* m_model;
    std::vector<std::unique_ptr<GridRecord>> m_records;
};

// The columns of a grid, read only.
class GridColumns
{
public:
    explicit GridColumns(const ResultGridModel& model) : m_model(model) {}
    GridColumn* GetAt(int index) const;
    int GetCount() const;

private:
    const ResultGridModel& m_model;
};

// Columns and records of a result grid as a table model: one row per shown
// record, one column per grid column (hidden ones included; the views leave
// them out).
class ResultGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The caption of the record's preview item.
    static constexpr int PreviewRole = Qt::UserRole + 1;

    explicit ResultGridModel(QObject* parent = nullptr);
    ~ResultGridModel() override;

    // Takes the column over; returns it.
    GridColumn* AddColumn(GridColumn* column);
    GridColumn* AddColumn(std::unique_ptr<GridColumn> column);
    // Removes and deletes the columns from `first` on; the records keep
    // their items.
    void RemoveColumnsFrom(int first);
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    GridColumn* GetColumn(int index) const;
    GridColumns GetColumns() const { return GridColumns(*this); }

    GridRecords& GetRecords() { return m_records; }
    const GridRecords& GetRecords() const { return m_records; }
    // Kept with the grid, never shown.
    GridRecords& GetFooterRecords() { return m_footer; }

    void SetImageList(std::vector<QIcon> icons);
    const std::vector<QIcon>& GetImageList() const { return m_icons; }

    // Shows every record added so far.
    void Populate();
    // Removes every record.
    void ResetContent();
    // The items' looks changed: every cell is asked again.
    void RedrawControl();

    // Null for an index of another model or without an item.
    GridRecord* RecordAt(int row) const;
    GridRecordItem* ItemAt(const QModelIndex& index) const;

    // The item controls notify through here.
    void ClickItemButton(int row, int column);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void itemButtonClicked(int row, int column);

private:
    friend class GridRecords;
    void BeforeRemove(int index);
    void AfterRemove(int index);

    std::vector<std::unique_ptr<GridColumn>> m_columns;
    GridRecords m_records{this};
    GridRecords m_footer{nullptr};
    std::vector<QIcon> m_icons;
    int m_shown = 0;  // records shown: the first m_shown
};
