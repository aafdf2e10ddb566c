/*
 * Keeps a row's kind in the item's own fields and serves it to the tree through custom roles on
 * column 1, so the delegate and the page see the same value. Other roles fall through to the stock
 * item storage.
 */
#include "dataedit/CIconListProp.h"

CIconListProp::CIconListProp(const QString& nome, int valor, const QString& descricao,
                             int indice, bool numerica)
    : QTreeWidgetItem(kType), m_bNumerica(numerica), m_nSelecao(valor), m_nIndice(indice),
      m_strDescricao(descricao)
{
    setText(0, nome);
    setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
}

QVariant CIconListProp::data(int column, int role) const
{
    if (column == 1) {
        switch (role) {
        case kValorRole:
            return m_nSelecao;
        case kNumericaRole:
            return m_bNumerica;
        case kAlteradaRole:
            return m_bAlterada;
        default:
            break;
        }
    }
    if (column == 0 && role == Qt::ToolTipRole)
        return m_strDescricao;
    return QTreeWidgetItem::data(column, role);
}

void CIconListProp::setData(int column, int role, const QVariant& value)
{
    if (column == 1 && role == kValorRole) {
        // Writing the field notifies nobody, since the base class never sees the value; the change
        // signal comes from the counter stored below, which differs each time.
        m_nSelecao = value.toInt();
        m_bAlterada = true;
        // A fresh stamp, so the tree tells its owner even when the same
        // kind is chosen again.
        QTreeWidgetItem::setData(column, Qt::UserRole + 3,
                                 QTreeWidgetItem::data(column, Qt::UserRole + 3).toInt() + 1);
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}
