/*
 * Builds rows by adding cells in a fixed sequence, which sets the index GetItem finds each one by;
 * inserting or moving an AddItem call shifts the cells after it. The row owns its cells, so the
 * icon pointers kept in its fields are valid just as long as the row, and stay null in a
 * default-constructed one.
 */
#include "kit/grid/MessageRecords.h"

#include "kit/grid/GridNumberItems.h"
#include "kit/grid/MessageRecordItems.h"

namespace {

// Significances above this (in percent) are shown in red.
constexpr double kSignificanceLimit = 30.0;

}  // namespace

// The texts come already formatted. significanciaValor is the number behind significancia and
// serves the colour test alone, so the caller must keep the two in step.
CMessageRecord::CMessageRecord(bool habilitada, int iconeTipo, const QString& variavel,
                               const QString& preview, const QString& transf,
                               const QString& elasticidade, const QString& tCalculado,
                               const QString& significancia, int iconeGrau, const QString& coefRL,
                               const QString& coefRNL, const QString& media, const QString& minimo,
                               const QString& maximo, double significanciaValor)
{
    AddItem(new CMessageRecordItemCheck(habilitada));
    m_pItemIcon = AddItem(new CMessageRecordItemIcon(iconeTipo));
    AddItem(new GridRecordItemText(variavel));
    AddItem(new GridRecordItemText(transf));
    AddItem(new GridRecordItemText(elasticidade));
    AddItem(new GridRecordItemText(tCalculado));
    GridRecordItem* significance = AddItem(new GridRecordItemText(significancia));
    significance->SetBold(true);
    // The limit itself is not red: 30.0 keeps the default colour, 30.1 does not.
    if (significanciaValor > kSignificanceLimit)
        significance->SetTextColor(QColor(255, 0, 0));
    // This is cell 7, counting from 0; the other icon is cell 1.
    m_pItemIcon2 = AddItem(new CMessageRecordItemIcon(iconeGrau));
    AddItem(new GridRecordItemText(coefRL));
    AddItem(new GridRecordItemText(coefRNL));
    AddItem(new GridRecordItemText(media));
    AddItem(new GridRecordItemText(minimo));
    AddItem(new GridRecordItemText(maximo));
    // The preview is held apart from the cells, so GetItemCount stays at 13.
    SetPreviewItem(new GridRecordItemPreview(preview));
}

CMessageRecordExtrapolacao::CMessageRecordExtrapolacao(bool selecionada, int icone,
                                                       const QString& variavel, double valor,
                                                       double minimo, double maximo, double desvio,
                                                       double desvioValor)
{
    AddItem(new CMessageRecordItemCheck(selecionada));
    m_pItemIcon = AddItem(new CMessageRecordItemIcon(icone));
    AddItem(new GridRecordItemText(variavel));
    AddItem(new CXTPGridRecordItemDouble(valor, 2, false, false));
    AddItem(new CXTPGridRecordItemDouble(minimo, 2, false, false));
    AddItem(new CXTPGridRecordItemDouble(maximo, 2, false, false));
    // The deviations pass true for the flag AddItemDouble calls percent; the three values before
    // them pass false.
    AddItem(new CXTPGridRecordItemDouble(desvio, 2, true, false));
    AddItem(new CXTPGridRecordItemDouble(desvioValor, 2, true, false));
}

CMessageRecordMicroNum::CMessageRecordMicroNum(bool selecionada, int icone, const QString& tipo,
                                               const QString& texto)
{
    AddItem(new CMessageRecordItemCheck(selecionada));
    m_pItemIcon = AddItem(new CMessageRecordItemIcon(icone));
    AddItem(new GridRecordItemText(tipo));
    GridRecordItem* text = AddItem(new GridRecordItemText(texto));
    GridItemControl button;
    button.iconIndex = 9;
    button.alignment = Qt::AlignRight;
    button.width = 22;
    // AddControl stores a copy, so the button must be filled in before this call. The width of 22
    // replaces the default 0, which would follow the cell's height.
    text->AddControl(button);
}

// The row owns the new cell, so the caller must not delete the returned pointer.
GridRecordItem* CMessageRecord_Res::AddItemDouble(double value, int decimals, bool percent,
                                                  bool compareAbs)
{
    return AddItem(new CXTPGridRecordItemDouble(value, decimals, percent, compareAbs));
}

void CMessageRecord_Res::AddItemInt(int value) { AddItem(new CXTPGridRecordItemInt(value)); }
