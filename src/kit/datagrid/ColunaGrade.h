#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// One column of a data grid: how it is titled, drawn and what its cells hold.
struct ColunaGrade
{
    enum class Tipo { Inteiro, Numero, Texto, Marca };

    QString titulo;
    QIcon icone;
    int largura = 80;                  // pixels
    Qt::Alignment alinhamento = {};    // none: numbers right, texts left
    Tipo tipo = Tipo::Numero;
    int decimais = 2;                  // number cells only
    bool editavel = true;
    bool oculta = false;               // width 0: skipped by paste and copy
    QColor fundo;                      // the column's own background, when valid
};
