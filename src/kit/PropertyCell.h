#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <vector>

// The value of a property row as the grid shows and edits it: plain text, a
// number in the user's format, a password, a drop-down list or a check list.
// A property value holds two of them, the active cell (shown and edited) and
// the default cell.
class PropertyCell
{
public:
    enum class Kind { Text, Number, Password, Combo, CheckList };

    struct ListItem
    {
        QString text;
        qint64 data = 0;
        bool checked = false;
    };

    explicit PropertyCell(Kind kind = Kind::Text) : m_kind(kind) {}

    Kind GetKind() const { return m_kind; }

    QString GetText() const { return m_text; }
    // Text and number cells; a number cell reads the text with the user's
    // separators and shows it again with its own decimals.
    void SetText(const QString& text);
    QVariant GetValue() const { return m_value; }

    // Number settings.
    void SetDecimals(int decimals) { m_decimals = decimals; }
    int GetDecimals() const { return m_decimals; }
    void SetTrailingZeros(bool keep) { m_trailingZeros = keep; }
    bool GetTrailingZeros() const { return m_trailingZeros; }
    void SetSeparators(const QString& decimal, const QString& thousands);
    QString DecimalSeparator() const { return m_decimalSep; }
    QString ThousandSeparator() const { return m_thousandSep; }
    // A whole 32-bit number (the value truncated) instead of a double.
    void SetInteger(int value);
    void SetDouble(double value);
    bool IsIntegerMode() const { return m_value.typeId() == QMetaType::Int; }

    // Lists.
    void AddItem(const QString& text, qint64 data = 0, bool checked = false);
    std::vector<ListItem>& Items() { return m_items; }
    const std::vector<ListItem>& Items() const { return m_items; }
    void SetCheck(int index, bool checked);
    bool GetCheck(int index) const;
    // Drop-down selection, -1 for none.
    void SetCurSel(int index);
    int GetCurSel() const { return m_selection; }

    // What the grid shows: a password masked, a check list as the checked
    // items.
    QString DisplayText() const;

private:
    QString FormatNumber(double value) const;

    Kind m_kind;
    QString m_text;
    QVariant m_value;
    int m_decimals = 2;
    bool m_trailingZeros = true;
    QString m_decimalSep = QStringLiteral(",");
    QString m_thousandSep = QStringLiteral(".");
    std::vector<ListItem> m_items;
    int m_selection = -1;
};
