/*
 * Eats the text from the front, one bar at a time: "A | B |" yields "A", then "B", and anything
 * after the last bar is dropped.
 */
#include "dataedit/CortarNomes.h"

QStringList CortarNomes(QString texto)
{
    QStringList nomes;
    for (qsizetype p = texto.indexOf(QLatin1Char('|')); p >= 0;
         p = texto.indexOf(QLatin1Char('|'))) {
        nomes << (p >= 1 ? texto.left(p - 1) : QString());
        texto.remove(0, p + 2);
    }
    return nomes;
}
