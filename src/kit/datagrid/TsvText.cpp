#include "kit/datagrid/TsvText.h"

#include <limits>

TsvLinhas ParseTsv(const QString& texto)
{
    constexpr qsizetype kTudo = std::numeric_limits<qsizetype>::max();
    return ParseTsv(QStringView(texto), kTudo, kTudo);
}

TsvLinhas ParseTsv(QStringView texto, qsizetype maxLinhas, qsizetype maxColunas)
{
    TsvLinhas linhas;
    const qsizetype fim = texto.indexOf(QChar(u'\0'));
    const QStringView usado = fim < 0 ? texto : texto.left(fim);
    if (usado.isEmpty() || maxLinhas <= 0)
        return linhas;
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype quebra = usado.indexOf(u'\n', inicio);
        QStringView linha = usado.mid(inicio, (quebra < 0 ? usado.size() : quebra) - inicio);
        // The CR of a CRLF ending belongs to no value.
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        // One value more than the limit tells a line cut by the limit from a
        // line that ends there, whose empty value after a tab is dropped.
        QStringList valores;
        qsizetype de = 0;
        bool inteira = false;
        bool ultimoVazio = false;
        while (valores.size() <= maxColunas) {
            const qsizetype tab = linha.indexOf(u'\t', de);
            const QStringView valor = tab < 0 ? linha.mid(de) : linha.mid(de, tab - de);
            valores.append(valor.trimmed().toString());
            if (tab < 0) {
                inteira = true;
                ultimoVazio = valor.isEmpty();
                break;
            }
            de = tab + 1;
        }
        if (inteira && ultimoVazio)
            valores.removeLast();
        if (valores.size() > maxColunas)
            valores.erase(valores.begin() + maxColunas, valores.end());
        linhas.push_back(std::move(valores));
        if (quebra < 0 || static_cast<qsizetype>(linhas.size()) >= maxLinhas)
            break;
        inicio = quebra + 1;
    }
    return linhas;
}
