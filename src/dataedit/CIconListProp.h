#pragma once

#include <QString>
#include <QTreeWidgetItem>

// One variable's row of the variable types list: the variable's name in the
// first column, its kind (an index into its group's kind names) in the
// second. The row keeps what the user chose until the page writes it into
// the sheet's table; m_bAlterada says whether there is anything to write.
class CIconListProp : public QTreeWidgetItem {
public:
    // The kind index, as the delegate reads and writes it on column 1.
    static constexpr int kValorRole = Qt::UserRole;
    // True for a numeric variable's row.
    static constexpr int kNumericaRole = Qt::UserRole + 1;
    // True once the user changed something of the row.
    static constexpr int kAlteradaRole = Qt::UserRole + 2;
    static constexpr int kType = QTreeWidgetItem::UserType + 1;

    CIconListProp(const QString& nome, int valor, const QString& descricao, int indice,
                  bool numerica);

    QVariant data(int column, int role) const override;
    // The kind chosen in the delegate's drop-down arrives here.
    void setData(int column, int role, const QVariant& value) override;

    // The row drawn again (its kind bold or not).
    void Redesenhar() { emitDataChanged(); }

    QString GetName() const { return text(0); }
    int GetValue() const { return m_nSelecao; }
    int GetData() const { return m_nIndice; }
    const QString& GetDescription() const { return m_strDescricao; }
    void SetDescription(const QString& descricao) { m_strDescricao = descricao; }

    bool m_bAlterada = false;
    bool m_bNumerica;
    int m_bContinua = 0;
    int m_nDecimais = 0;
    int m_nSelecao;

private:
    int m_nIndice;
    QString m_strDescricao;
};
