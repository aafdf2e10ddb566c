#pragma once

#include "document/extrapolation/ExtrapolationCheck.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <memory>
#include <vector>

class CMessageRecordExtrapolacao;

// The eight columns of the extrapolation check, read-only, each row drawn
// from its grid record (CMessageRecordExtrapolacao): "Selecionar" (a
// check mark), "Tipo" (the icon of the classification code), "Variáveis",
// then value, minimum and maximum with 2 decimals and the two deviations
// with 2 decimals and "%", in the user's separators; a value that is not
// finite reads "Erro". Column 1 also answers Qt::UserRole with the icon
// index (classification code - 1).
class ExtrapolationTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Selecionar, Tipo, Variaveis, Valor, Minimo, Maximo, Desvio, DesvioValor, ColumnCount };

    explicit ExtrapolationTableModel(QObject* parent = nullptr);
    ~ExtrapolationTableModel() override;

    // Replaces every row (a model reset: nothing of the previous rows stays).
    void SetRows(std::vector<ExtrapolationRow> rows);
    const std::vector<ExtrapolationRow>& Rows() const { return m_rows; }

    // Width of each column in pixels.
    static int ColumnWidth(int column);
    // Our own 16 x 16 images: index 0-7 the classification codes 1-8, then
    // the headers of "Selecionar", "Tipo" and "Variáveis".
    static QIcon Image(int index);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<ExtrapolationRow> m_rows;
    std::vector<std::unique_ptr<CMessageRecordExtrapolacao>> m_records;
};
