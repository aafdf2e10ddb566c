#pragma once

#include <QIcon>
#include <QStringList>
#include <QStyledItemDelegate>

#include <vector>

// Draws the kind column of the variable types list as the kind's icon and
// name (bold once the user changed the row) and edits it with a drop-down of
// the kinds of the row's group, icon beside name. Nothing can be typed.
class IconKindDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Kinds {
        QStringList nomes;
        std::vector<QIcon> icones;  // picture of each kind index
    };

    explicit IconKindDelegate(Kinds numericas, Kinds texto, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    // Rows as high as the drop-down that edits them: lower, it cut the tops
    // of accented capitals ("Área") and its icons.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The drop-down covers the whole cell: beside the cell's own icon, its
    // icon read as a second one.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The kinds of a row: numeric or text. A row's index outside them shows
    // nothing.
    const Kinds& KindsOf(bool numerica) const { return numerica ? m_numericas : m_texto; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    Kinds m_numericas;
    Kinds m_texto;
    mutable int m_editorHeight = 0;  // measured on first use
};
