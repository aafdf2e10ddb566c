#pragma once

#include <QTableView>

class DataCellDelegate;
class DataTableModel;
class QLineEdit;

// The program's spreadsheet grid: every data grid edits in place, moves on
// Enter, appends a row from its last cell and pastes blocks of cells copied
// from any spreadsheet the same way. It owns its model; the views fill the
// columns and rows and answer its signals.
class CBasicGridCtrl : public QTableView
{
    Q_OBJECT

public:
    // End-of-edit reasons: Enter, and a move by Tab, an arrow, Home or End.
    static constexpr int kMotivoEnter = 0x10;
    static constexpr int kMotivoNavegacao = 0x01;

    explicit CBasicGridCtrl(QWidget* parent = nullptr);
    ~CBasicGridCtrl() override;

    DataTableModel& Modelo() const { return *m_modelo; }

    // 0 m_bEnterIniciaEdicao ... 7 m_bEditarAposMover; other indexes ignored.
    void SetOpcao(int indice, bool valor);

    // The paste command: asks before replacing a selection; pastes into the
    // open editor when the start cell is being edited.
    void Colar();
    // Pastes tab-separated text with its first value at (linha, coluna).
    // False, with nothing changed, when the start cell is missing or read-only,
    // the text holds no value or is longer than kMaxTextoColagem (said in a
    // message). Texts a cell cannot hold are left out and named in a message.
    bool ColarTexto(int linha, int coluna, const QString& texto, bool selecionar);
    // The one message of texts longer than a cell holds: where the first is,
    // its size, and how many cells kept their value; `colado` for a paste,
    // which may bring several, otherwise one typed text.
    void AvisarTextoLongo(int linha, int coluna, qsizetype bytes, int celulas, bool colado);
    // The selected block (hidden columns left out) to the clipboard as cells
    // and as tab-separated text.
    void Copiar();

    int NovaLinha();
    bool InserirLinha(int posicao);
    // Opens the current cell's editor when none is open.
    void EditarCelulaAtual();
    // The move after an edit of (row, column) ended by Enter.
    void AvancarAposEnter(int row, int column);
    static int RowHeightForFont(int tmHeight);
    void SetRowHeight();
    // Current cell, selected alone and scrolled into view.
    void SelecionarCelula(int row, int column);
    // The open cell editor, or null.
    QLineEdit* EditorAberto() const;
    // Widens the columns whose width cuts their caption or a value of their
    // first rows (a thousand, as a header measures its contents); wider
    // columns keep their width.
    void AlargarColunasAoTexto();

    // The delegate hands every key of an open editor here first; true when
    // the grid used it.
    bool TeclaEdicao(QLineEdit& editor, QKeyEvent& tecla);

    bool m_bEnterIniciaEdicao = true;
    bool m_bTabEncerraEdicao = true;
    bool m_bSetasHorizontaisEncerram = true;
    bool m_bSetasVerticaisEncerram = true;
    bool m_bInicioFimEncerram = true;
    bool m_bEnterParaBaixo = true;
    bool m_bEnterRepeteUltima = true;
    bool m_bEditarAposMover = false;
    // The first data column: where a row appended by Enter is entered.
    int m_nPrimeiraColuna = 0;

signals:
    // Delivered after the event loop runs, with the cell that was edited.
    void fimEdicao(int row, int column, int motivo);
    // The cell holds a new value (edited in place or pasted).
    void itemAlterado(int row, int column);
    // Enter on the last cell outside an edit: the host appends a row.
    void incluirDadosSolicitado();

protected:
    // The width column coluna needs to show its caption and values whole.
    virtual int LarguraTexto(int coluna) const;

    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // The visible column next to coluna in display order (passo +1 or -1),
    // -1 when there is none.
    int ColunaVizinha(int coluna, int passo) const;
    // The first visible column in display order at or after m_nPrimeiraColuna.
    int PrimeiraColunaDados() const;
    void Encerrar(QLineEdit& editor, int motivo);
    bool MoverEditando(QLineEdit& editor, int linha, int coluna);
    void AplicarColunas();
    void SincronizarOcultas();

    DataTableModel* m_modelo;
    DataCellDelegate* m_delegate;
    int m_motivo = 0;
};
