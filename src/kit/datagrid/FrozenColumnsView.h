#pragma once

#include <QTableView>

// The first columns of a table kept in view while the rest scrolls: a second
// view over the same model and selection laid over the table's left edge,
// scrolled vertically with it.
class FrozenColumnsView : public QTableView
{
    Q_OBJECT

public:
    FrozenColumnsView(QTableView* base, int colunas);

    int Colunas() const { return m_colunas; }
    // Follows the table's geometry, column widths and hidden columns.
    void Acompanhar();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QTableView* m_base;
    int m_colunas;
};
