#pragma once

#include "core/dataedit/ItemLista.h"

#include <QString>
#include <QWidget>

#include <map>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QToolButton;

// The variable list of the names page: a caption with the entry count, the
// entries (renamed in place) and the buttons "Texto", "Númerica", delete,
// move up and move down. It keeps each entry's origin pair itself, in list
// order, so that a move carries the pair with the entry.
//
// Every button first reaches the owner through Command (as the buttons' ids
// reached the page's handlers), then the list does its part; the two "new"
// buttons are left entirely to the owner.
class CCustomEditListBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNovaVarTexto = 2064;
    static constexpr int kNovaVarNumerica = 2065;
    static constexpr int kExcluir = 65524;
    static constexpr int kSubir = 65523;
    static constexpr int kDescer = 65522;
    // Sent after an entry got a new name in place.
    static constexpr int kRenomear = 32817;

    explicit CCustomEditListBox(QWidget* parent = nullptr);

    std::vector<ItemLista> m_vItens;
    ItemLista m_itemMovido;
    int* m_pnContador = nullptr;            // the owner's entry count
    QString m_strTitulo;                    // the caption as shown
    const QString* m_pszFormato = nullptr;  // caption format, "%1" the count
    bool m_bSubindo = false;
    bool m_bDescendo = false;

    // Adds the entry at `index` (the end when negative) with `item` as its
    // origin, or with m_itemMovido during a move. A new text or numeric
    // variable is selected, scrolled into view and opened for typing.
    // Returns the entry's position.
    int AddItem(const QString& text, const ItemLista* item, int index = -1);
    bool RemoveItem(int index);
    void OnClickButton(int id);

    int GetCount() const;
    QString GetItemText(int index) const;
    int GetSelItem() const;
    void SelectItem(int index);
    // Opens the in-place editor on the entry.
    bool EditItem(int index);
    // Takes what is typed in an open in-place editor as the entry's name
    // and closes the editor.
    void CommitEdit();
    // Shows the caption for the current count.
    void UpdateCaption();

    QListWidget* List() const { return m_list; }
    QLabel* Caption() const { return m_caption; }
    QToolButton* Button(int id) const;

signals:
    void Command(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* AddButton(int id, const QIcon& icon, const QString& toolTip);
    void OnItemChanged(QListWidgetItem* item);
    void UpdateButtons();
    bool CanAct(int id) const;

    QLabel* m_caption;
    QListWidget* m_list;
    std::map<int, QToolButton*> m_buttons;
    // Set while the list itself changes an entry's text.
    bool m_filling = false;
};
