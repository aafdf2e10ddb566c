#pragma once

#include "shell/ViewBase.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <memory>

class CAmeldoDoc;
class CBasicGridCtrl;
class CDados_Ameldo;
class ColumnChooser;
class ControlesEdicao;
class FrozenColumnsView;
class QPrinter;
class TablePrinter;
struct dadoModelo;
struct dadoVariaveis;

// The observations of a model as an editable grid: "Dado", the enabled and
// mark checks, one column per variable. It knows which edits invalidate
// the fits (m_bDadosAlterados) and which only need writing back into the
// model (m_bModificado); the data editing window does the writing.
class CDadosEditView : public QWidget, public ViewBase
{
    Q_OBJECT

public:
    static constexpr int kMaxLinhasAmostra = 65535;

    explicit CDadosEditView(CAmeldoDoc& document, QWidget* parent = nullptr);
    ~CDadosEditView() override;

    // Columns and rows from the model, once.
    virtual void OnInitialUpdate();
    // One empty row at the end; false (with the message) at the row cap.
    virtual bool AddDataRow();
    // Asks how many rows and appends them.
    virtual void AddDataRows();
    // The selected rows (or the current one) after confirmation.
    virtual void DeleteSelectedRows();
    void FitGridToClient();
    void OnActivateView(bool activate);

    // The toolbar's value box was left: its text goes into the current cell.
    void OnSairValor();

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;
    QObject* TargetObject() override { return this; }

    std::unique_ptr<TablePrinter> MakeTablePrinter() const;
    ColumnChooser* Chooser() const;

    CBasicGridCtrl* m_pGrid;
    ControlesEdicao* m_pFrame = nullptr;
    bool m_bEnterVertical = false;
    bool m_bModificado = false;
    bool m_bDadosAlterados = false;
    bool m_bListaColunas = false;
    bool m_bAvaliacao = false;
    QColor m_corTexto;
    QColor m_corFundo;
    dadoVariaveis* m_pVariaveis = nullptr;
    CAmeldoDoc* m_pDoc;
    dadoModelo* m_pModelo;
    CDados_Ameldo* m_pDados;
    int m_nLinhas = 0;
    int m_nNv = 0;

protected:
    // The most rows the grid may hold.
    virtual int MaxLinhas() const { return kMaxLinhasAmostra; }
    // The variable table the rows are read with: the tab view's working copy
    // when it set one, else the model's own.
    const dadoVariaveis& Variaveis() const;
    // Shows the row cap message; true when another row would pass it.
    bool NoLimite(int novas = 1) const;
    void MarcarModificado(bool dadosAlterados);
    // Current cell (linha, coluna), grid focus, no rows appended.
    void Posicionar(int linha, int coluna);

    void resizeEvent(QResizeEvent* event) override;

private:
    void OnItemAlterado(int row, int column);
    void OnCelulaAtual();
    void OnEnterDirecao();
    void OnCor(bool fundo);
    void OnCorGaleria(bool fundo);
    void OnListaColunas();
    void OnFilePrint(bool comDialogo);
    void OnFilePrintPreview();

    QPointer<QWidget> m_janelaColunas;
    // "Dado" and the two checks stay in view in the sample grid.
    QPointer<FrozenColumnsView> m_congeladas;
    QPointer<ColumnChooser> m_chooser;
    std::unique_ptr<QPrinter> m_printer;
    QString m_textoValor; // what the value box showed for the current cell
};
