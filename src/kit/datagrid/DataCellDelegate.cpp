/*
 * Connects an open cell editor to the grid and the model. When a cell opens, the editor is tagged
 * with its row and column and limited in length and, for number cells, in characters. While it is
 * open the grid is offered each key press first, and on commit the raw text goes to the model,
 * which alone decides whether it is a value.
 */
#include "kit/datagrid/DataCellDelegate.h"

#include "kit/datagrid/CBasicGridCtrl.h"
#include "kit/datagrid/DataTableModel.h"
#include "core/model/NumberText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// Digits, both separators, signs, exponent, currency and blanks: whatever
// the number reader understands, and nothing that would be lost.
QValidator* ValidadorNumero(QObject* parent, bool inteiro)
{
    // The escaped dash stays a literal sign inside the brackets instead of forming a range.
    QString permitidos = QStringLiteral("0-9+\\- ");
    if (!inteiro) {
        const NumberFormat formato = CurrentNumberFormat();
        permitidos += QRegularExpression::escape(QString::fromStdWString(formato.decimal));
        permitidos += QRegularExpression::escape(QString::fromStdWString(formato.thousands));
        permitidos += QStringLiteral("eER$");
    }
    // Only characters are checked, not their order: "1-2" passes here and is left to the model to
    // judge. An empty text matches too, so the editor can be cleared.
    const QRegularExpression expressao(QStringLiteral("[%1]*").arg(permitidos));
    return new QRegularExpressionValidator(expressao, parent);
}

} // namespace

DataCellDelegate::DataCellDelegate(CBasicGridCtrl* grid) : GridItemDelegate(grid), m_grid(grid) {}

QWidget* DataCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QWidget* editor = GridItemDelegate::createEditor(parent, option, index);
    editor->setProperty(kLinha, index.row());
    editor->setProperty(kColuna, index.column());
    const auto* modelo = qobject_cast<const DataTableModel*>(index.model());
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (modelo && edit) {
        edit->setMaxLength(DataTableModel::kMaxCaracteresEdicao);
        const ColunaGrade::Tipo tipo = modelo->Coluna(index.column()).tipo;
        // The validator is a child of the editor and goes away with it; the separators are read
        // anew for each editor opened.
        if (tipo == ColunaGrade::Tipo::Numero || tipo == ColunaGrade::Tipo::Inteiro)
            edit->setValidator(ValidadorNumero(edit, tipo == ColunaGrade::Tipo::Inteiro));
    }
    return editor;
}

void DataCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) {
        GridItemDelegate::setModelData(editor, model, index);
        return;
    }
    // The result is not used: a refused text leaves the cell with its old value.
    model->setData(index, edit->text(), Qt::EditRole);
}

bool DataCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_grid) {
        if (auto* edit = qobject_cast<QLineEdit*>(object))
            if (m_grid->TeclaEdicao(*edit, static_cast<QKeyEvent&>(*event)))
                return true;
    }
    return GridItemDelegate::eventFilter(object, event);
}
