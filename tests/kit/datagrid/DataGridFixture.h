#pragma once

#include "kit/KitTestSupport.h"
#include "kit/datagrid/CBasicGridCtrl.h"
#include "kit/datagrid/DataTableModel.h"

#include <QLineEdit>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

// The grid every data-grid test starts from: 4 rows x 5 columns, columns 0-2
// and 4 numbers with 2 decimals holding 9.0, column 3 text holding "x", so
// that every write shows.
inline std::vector<ColunaGrade> ColunasDeTeste()
{
    std::vector<ColunaGrade> colunas(5);
    for (int c = 0; c < 5; ++c) {
        colunas[c].titulo = QStringLiteral("C%1").arg(c);
        colunas[c].tipo = c == 3 ? ColunaGrade::Tipo::Texto : ColunaGrade::Tipo::Numero;
        colunas[c].decimais = 2;
    }
    return colunas;
}

inline void PreencherGrade(DataTableModel& modelo,
                           const std::function<void(std::vector<ColunaGrade>&)>& ajuste = {})
{
    std::vector<ColunaGrade> colunas = ColunasDeTeste();
    if (ajuste)
        ajuste(colunas);
    modelo.SetColunas(colunas);
    for (int r = 0; r < 4; ++r) {
        modelo.AdicionarLinha();
        for (int c = 0; c < 5; ++c)
            modelo.SetValor(r, c, c == 3 ? QVariant(QStringLiteral("x")) : QVariant(9.0));
    }
}

inline QVariant ValorInicial(int coluna)
{
    return coluna == 3 ? QVariant(QStringLiteral("x")) : QVariant(9.0);
}

inline std::unique_ptr<CBasicGridCtrl> NovaGrade(
    const std::function<void(std::vector<ColunaGrade>&)>& ajuste = {})
{
    auto grade = std::make_unique<CBasicGridCtrl>();
    PreencherGrade(grade->Modelo(), ajuste);
    grade->resize(640, 240);
    grade->show();
    return grade;
}

// Opens the editor of (linha, coluna) with texto (null: the cell's own) and
// the caret at cursor (-1: the end).
inline QLineEdit* AbrirEditor(CBasicGridCtrl& grade, int linha, int coluna,
                              const QString& texto = {}, int cursor = -1)
{
    grade.SelecionarCelula(linha, coluna);
    grade.EditarCelulaAtual();
    QLineEdit* editor = grade.EditorAberto();
    if (!editor)
        return nullptr;
    if (!texto.isNull())
        editor->setText(texto);
    editor->setCursorPosition(cursor < 0 ? static_cast<int>(editor->text().size()) : cursor);
    return editor;
}
