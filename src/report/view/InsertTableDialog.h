#pragma once

#include <QDialog>

class QSpinBox;

// Rows and columns of a new table, 1 to 63 each.
class InsertTableDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InsertTableDialog(QWidget* parent = nullptr);

    int Rows() const;
    int Columns() const;
    void SetSize(int rows, int columns);

    static constexpr int kMaxCount = 63;

private:
    QSpinBox* m_rows;
    QSpinBox* m_columns;
};
