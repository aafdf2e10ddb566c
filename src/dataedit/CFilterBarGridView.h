#pragma once

#include "core/dataedit/GradeObservacoes.h"
#include "document/ModelGridEditor.h"
#include "core/model/dadoVariaveis.h"
#include "shell/ViewBase.h"

#include <QWidget>

#include <set>

class CAmeldoDoc;
class CDados_Ameldo;
class CFilterBarGridCtrl;
struct dadoModelo;

// The data operation window's view: a model's observations read-only, with
// one filter text per column, and three commands on the rows shown (delete,
// re-enable, disable). Every save of the document writes the rows back
// through UpdateModelFromGrid.
class CFilterBarGridView : public QWidget, public ViewBase, public ModelGridEditor
{
    Q_OBJECT

public:
    static constexpr const char* kPromptFiltro = "<Exibir tudo>";

    explicit CFilterBarGridView(CAmeldoDoc& document, QWidget* parent = nullptr);
    ~CFilterBarGridView() override;

    // Columns and rows from the model; the flags cleared.
    void OnInitialUpdate();
    void FitGridToClient();
    // The document's save question; false when the user cancelled.
    bool SalvarAoFechar();
    // The rows into the model when the grid was modified; the fits become
    // invalid after a row command.
    void UpdateModelFromGrid();

    void commitToModel() override { UpdateModelFromGrid(); }
    void OnUpdate(ViewBase* sender, int hint) override;

    bool HasCommandHandler(quint16 id) const override;
    void OnCommand(quint16 id) override;
    bool OnUpdateCommand(quint16 id, CmdUi& ui) override;
    QObject* TargetObject() override { return this; }

    bool m_bModificado = false;
    bool m_bDadosAlterados = false;
    CFilterBarGridCtrl* m_pGrid;
    int m_nLinhas = 0;
    CAmeldoDoc* m_pDoc;
    dadoModelo* m_pModelo;
    CDados_Ameldo* m_pDados;
    dadoVariaveis m_Variaveis;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Comando { Excluir, Reconsiderar, Desabilitar };

    void ExecutarComando(Comando comando);
    void OnItemAlterado();
    GradeObservacoes LerObservacoes() const;
    // The grid again from the model as it is now, the filter texts kept.
    void Recarregar();

    std::set<int> m_linhasTocadas; // row data of the rows whose checks a command set
    bool m_bModificadoAoAbrir;
    bool m_bAlteradoFora = false;
};
