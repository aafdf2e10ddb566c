#pragma once
// The library's own user texts. VexChart is a deliverable of its own and
// cannot reach the program's string table.
#include <QString>

class ChartTexts {
public:
    static QString Copy() { return QStringLiteral("Copiar"); }
    static QString SaveImage() { return QStringLiteral("Salvar imagem…"); }
    static QString Print() { return QStringLiteral("Imprimir…"); }
    static QString SaveDialogTitle() { return QStringLiteral("Salvar imagem do gráfico"); }
    static QString SuggestedName() { return QStringLiteral("grafico.png"); }
    static QString SaveFilter()
    {
        return QStringLiteral("Imagem PNG (*.png);;Imagem BMP (*.bmp);;Imagem SVG (*.svg)");
    }
    static QString SaveFailed(const QString& path)
    {
        return QStringLiteral("Não foi possível salvar a imagem em \"%1\".").arg(path);
    }
    static QString PrintFailed() { return QStringLiteral("Não foi possível imprimir o gráfico."); }
};
