/*
 * Keeps one table of file kinds and answers the open dialogs' questions from it. The filter list
 * and the lookups by position and by type all read the same rows, splitting the newline-separated
 * text on demand, while path classification compares fixed extensions and does not consult the
 * table.
 */
#include "app/startup/DocumentTypes.h"

#include <iterator>

const tipoDocumento g_tiposDocumento[5] = {
    {0, "Ameldo Windows\nModelos do Ameldo (*.ald)\n*.ald\nModelo Ameldo"},
    {1, "Velkor Windows\nVelkor Windows (*.vkr)\n*.vkr\nModelo Velkor"},
    {2, "Quidel  Windows\nQuidel Windows (*.qdl)\n*.qdl\nModelo Quidel"},
    {3, "Microsoft Excel \nMicrosoft Excel 97-2003 (*.xls)\n*.xls\nPlanilha do MS Excel"},
    {4, "Microsoft Excel \nMicrosoft Excel 2007-2010 (*.xlsx)\n*.xlsx\nPlanilha do MS Excel 2010"},
};

QString tipoDocumento::GetString(int index) const
{
    const QStringList parts = QString::fromUtf8(texto).split(QLatin1Char('\n'));
    return index >= 0 && index < parts.size() ? parts.at(index) : QString();
}

QStringList GetDocTypeFilter()
{
    QStringList filters;
    for (const tipoDocumento& row : g_tiposDocumento)
        filters.push_back(row.GetString(1));
    return filters;
}

OpenFilters GetOpenFilters(int position)
{
    OpenFilters filters{GetDocTypeFilter(), position};
    // With the combined entry in front, table row 3 sits at list position 4, so positions in this
    // list are no longer table positions.
    if (position == kSpreadsheetImportPosition) {
        filters.names.prepend(QStringLiteral("Planilhas do Excel (*.xlsx *.xls)"));
        filters.selected = 0;
    }
    return filters;
}

int GetDocTypeFromFilterIndex(int position)
{
    constexpr int count = static_cast<int>(std::size(g_tiposDocumento));
    return position >= 0 && position < count ? g_tiposDocumento[position].tipo : -1;
}

QString GetDocTypeExtension(int type)
{
    for (const tipoDocumento& row : g_tiposDocumento)
        if (row.tipo == type)
            return row.GetString(2).mid(1);
    return {};
}

PathKind ClassifyPath(const QString& path)
{
    if (path.endsWith(QStringLiteral(".ald"), Qt::CaseInsensitive))
        return PathKind::Model;
    if (path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)
        || path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return PathKind::Spreadsheet;
    if (path.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive))
        return PathKind::Report;
    // The fallback takes every other path, including one without an extension, not just ".vkr" and
    // ".qdl".
    return PathKind::Sibling;
}
