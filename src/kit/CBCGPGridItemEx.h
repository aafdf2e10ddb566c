#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <variant>

class GridItemSource;
class QDataStream;

// One cell of the program's data grids: a typed value, the label it shows,
// its decimals and horizontal alignment, the flags word that holds the
// vertical alignment, and the merged range it may belong to. Real values
// are shown and read in the user's number format.
class CBCGPGridItemEx
{
public:
    // Empty, 32-bit integer, 4-byte real, 8-byte real, text.
    using Value = std::variant<std::monostate, qint32, float, double, QString>;

    static constexpr quint32 kFlagVCenter = 0x20;
    static constexpr quint32 kFlagBottom = 0x40;

    CBCGPGridItemEx();
    // A number cell: that many decimals, right-aligned.
    explicit CBCGPGridItemEx(int decimais);
    virtual ~CBCGPGridItemEx() = default;

    const Value& GetValue() const { return m_value; }
    // Takes the value and shows it.
    void SetValue(const Value& value);
    QString GetLabel() const { return m_label; }
    void UpdateLabel() { m_label = FormatItem(); }

    virtual QString FormatItem() const;
    // Reads a typed text into the value, keeping its type; true when read.
    virtual bool TextToVar(const QString& text);

    void AddFlags(quint32 bits) { m_flags |= bits; }
    quint32 GetFlags() const { return m_flags; }
    void SetFlags(quint32 flags) { m_flags = flags; }

    qint32 GetData() const { return m_data; }
    void SetData(qint32 data) { m_data = data; }

    // The model that holds the cell, and the merged range's main cell.
    void SetOwner(const GridItemSource* owner) { m_owner = owner; }
    void SetMerged(int mainRow, int mainColumn);
    void ClearMerged() { m_merged = false; }
    bool IsMerged() const { return m_merged; }
    // Null when the cell is not merged or the model, row or cell is missing.
    CBCGPGridItemEx* GetMergedMainItem() const;

    bool IsValueTruncated() const { return m_valueTruncated; }
    void SetValueTruncated(bool truncated) { m_valueTruncated = truncated; }

    // The moved or copied form: value with its type, user data, flags.
    // Decimals and alignment are the receiving cell's own. In test mode
    // everything is read and nothing changes; a short or unknown payload
    // changes nothing and returns false.
    void WriteToArchive(QDataStream& out) const;
    bool ReadFromArchive(QDataStream& in, bool testMode);

    // Same meaning under the name some grids use.
    int& TipoExibicao() { return m_nAlinhamento; }

    int m_nDecimais = 2;
    // 0 left, 1 right, 2 centre; bit 1 wins over bit 0.
    int m_nAlinhamento = 0;

private:
    Value m_value;
    QString m_label;
    quint32 m_flags = 0;
    qint32 m_data = 0;
    const GridItemSource* m_owner = nullptr;
    bool m_merged = false;
    int m_mainRow = -1;
    int m_mainColumn = -1;
    bool m_valueTruncated = false;
};

Q_DECLARE_METATYPE(CBCGPGridItemEx*)
