#pragma once

#include "views/variables/VariableRowBuilder.h"

#include <QAbstractItemModel>

#include <memory>
#include <vector>

class CMessageRecord;
class QFontMetrics;

// The rows of the variables list: one top-level row per numeric variable in
// variable order, each with one child row carrying the description (the
// preview line, spanning every column when shown).
//
// Each row is drawn from its grid record (CMessageRecord): the record
// decides the check, the icons, the texts, the bold significance and its
// colour. Column 0 is a check box; ticking it changes only the row until the
// view, told by EnabledToggled, has decided what the model of the document
// does.
class VariablesModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // Integer icon index of columns 1 and 7 (-1 none), for the view's tests
    // and for printing.
    static constexpr int IconIndexRole = Qt::UserRole + 1;

    explicit VariablesModel(QObject* parent = nullptr);
    ~VariablesModel() override;

    // Replaces every row. The colour of the significance is decided here,
    // when a row is made.
    void SetRows(std::vector<VariableRow> rows);
    // Replaces the contents of one row in place; the significance keeps the
    // colour it was given when the row was made.
    void UpdateRow(int row, VariableRow contents);

    const std::vector<VariableRow>& Rows() const { return m_rows; }
    bool IsSignificanceRed(int row) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    static QString Caption(int column);
    static int DefaultWidth(int column);
    // A column headed by its icon alone (too narrow for its caption, which
    // stays the tool tip).
    static bool IconOnly(int column);
    // The default width, widened so that the caption is read whole.
    static int ShownWidth(int column, const QFontMetrics& header, int margins);
    static Qt::Alignment ColumnAlignment(int column);

signals:
    // The check of the row showing variable var was set to enabled.
    void EnabledToggled(int var, bool enabled);

private:
    // Top-level rows carry this id; a preview row carries its parent's row + 1.
    static constexpr quintptr kTopLevel = 0;

    // The record of top-level row `row` (valid row).
    CMessageRecord& Record(int row) const;

    std::vector<VariableRow> m_rows;
    std::vector<std::unique_ptr<CMessageRecord>> m_records;
};
