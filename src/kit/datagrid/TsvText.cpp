#include "kit/datagrid/TsvText.h"

TsvLinhas ParseTsv(const QString& texto)
{
    TsvLinhas linhas;
    const qsizetype fim = texto.indexOf(QChar(u'\0'));
    const QString usado = fim < 0 ? texto : texto.left(fim);
    if (usado.isEmpty())
        return linhas;
    for (const QString& linha : usado.split(u'\n')) {
        // The CR of a CRLF ending belongs to no value.
        QString bruta = linha;
        if (bruta.endsWith(u'\r'))
            bruta.chop(1);
        QStringList valores = bruta.split(u'\t');
        if (!valores.isEmpty() && valores.last().isEmpty())
            valores.removeLast();
        for (QString& valor : valores)
            valor = valor.trimmed();
        linhas.push_back(valores);
    }
    return linhas;
}
