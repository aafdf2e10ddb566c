#pragma once

#include "kit/CBCGPGridItemEx.h"
#include "kit/GridItemSource.h"
#include "kit/datagrid/ColunaGrade.h"

#include <QAbstractTableModel>
#include <QColor>

#include <memory>
#include <vector>

// The rows and columns of a data grid. Number, integer and text cells are
// CBCGPGridItemEx; check cells hold a flag. Every typed or pasted text goes
// through SetCellText, where unreadable numbers are refused and unchanged
// values are told apart from changed ones.
class DataTableModel : public QAbstractTableModel, public GridItemSource
{
    Q_OBJECT

public:
    // Longa: a text longer than a cell of the model file holds, refused
    // whatever the column's kind.
    enum class Escrita { Alterada, Igual, Recusada, Longa };

    // The longest text a cell may take, in UTF-8 bytes: what a workbook
    // cell, and so the model file, can store. Taken where the text comes in,
    // a save cannot fail later on a cell the user no longer sees.
    static constexpr qsizetype kMaxBytesTextoCelula = 32767;
    // The UTF-8 bytes of a text longer than that; 0 for one that fits.
    static qsizetype BytesTextoLongo(const QString& texto);
    // What a line edit of a cell's value takes. Its own limit, 32,767
    // characters, cuts a longer text without a word, yet may hold more bytes
    // than a cell: the edit takes far more, and SetCellText refuses what is
    // too long, so that the user hears of it.
    static constexpr int kMaxCaracteresEdicao = 1024 * 1024;

    explicit DataTableModel(QObject* parent = nullptr);
    ~DataTableModel() override;

    // New columns; every row is dropped.
    void SetColunas(std::vector<ColunaGrade> colunas);
    const std::vector<ColunaGrade>& Colunas() const { return m_colunas; }
    const ColunaGrade& Coluna(int coluna) const { return m_colunas.at(static_cast<std::size_t>(coluna)); }
    int ColunaCount() const { return static_cast<int>(m_colunas.size()); }
    void SetColunaOculta(int coluna, bool oculta);
    void SetTituloColuna(int coluna, const QString& titulo);
    // The column takes typed text: editable and the grid not read-only.
    bool ColunaEditavel(int coluna) const;

    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool ReadOnly() const { return m_readOnly; }

    // One row of default cells (0, 0.0, "", unticked): appended, or inserted
    // before posicao. -1 / false when posicao is outside 0..rowCount.
    int AdicionarLinha();
    // n rows at once (one insertion for the views); the first one's index.
    int AdicionarLinhas(int n);
    bool InserirLinha(int posicao);
    bool RemoverLinha(int linha);
    void RemoverTodas();
    int LinhaCount() const { return static_cast<int>(m_linhas.size()); }

    void SetDadoLinha(int linha, qint32 dado);
    qint32 DadoLinha(int linha) const;

    bool CelulaExiste(int linha, int coluna) const;
    // Null for a check cell or a cell that does not exist.
    CBCGPGridItemEx* Item(int linha, int coluna) const;
    // double, int, QString or bool by the column's kind; invalid outside.
    QVariant Valor(int linha, int coluna) const;
    // A direct write of a value of the column's kind, shown re-formatted;
    // true when the stored value changed. Announces nothing but the repaint.
    bool SetValor(int linha, int coluna, const QVariant& valor);
    // The one path of typed and pasted text: a text cell takes it as it is, a
    // number cell a readable number (empty: unchanged), an integer cell a
    // plain integer, a check cell "Sim" or "Não"; anything else is refused,
    // and so is any text longer than a cell holds.
    Escrita SetCellText(int linha, int coluna, const QString& texto);
    // As shown; a check cell as "Sim" or "Não".
    QString Texto(int linha, int coluna) const;

    void SetCorTexto(int linha, int coluna, const QColor& cor);
    void SetCorFundo(int linha, int coluna, const QColor& cor);
    QColor CorTexto(int linha, int coluna) const;
    QColor CorFundo(int linha, int coluna) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    CBCGPGridItemEx* GridItemAt(int row, int column) const override { return Item(row, column); }

signals:
    // A user's edit in place (editor or check box) changed the cell's value.
    void celulaEditada(int row, int column);
    // An edit in place brought a text of `bytes` UTF-8 bytes, more than a
    // cell holds; the cell kept its value.
    void textoLongoRecusado(int row, int column, qsizetype bytes);
    void colunaOcultaAlterada(int column, bool oculta);

private:
    struct Celula
    {
        std::unique_ptr<CBCGPGridItemEx> item; // null in a check column
        bool marcada = false;
        QColor texto;
        QColor fundo;
    };
    struct Linha
    {
        std::vector<Celula> celulas;
        qint32 dado = 0;
    };

    Linha NovaLinha() const;
    const Celula* CelulaEm(int linha, int coluna) const;
    Celula* CelulaEm(int linha, int coluna);
    void Repintar(int linha, int coluna);

    std::vector<ColunaGrade> m_colunas;
    std::vector<Linha> m_linhas;
    bool m_readOnly = false;
};
