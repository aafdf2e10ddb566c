#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// Lines of tab-separated values as a spreadsheet program copies them. Each
// value is already trimmed; an empty line holds no value but keeps its place.
using TsvLinhas = std::vector<QStringList>;

// Cuts at "\n" and "\t"; the text ends at its first NUL. An empty value
// between two tabs is kept, the empty one after a trailing tab is not.
TsvLinhas ParseTsv(const QString& texto);
// The same, reading at most maxLinhas lines of at most maxColunas values:
// a paste reads only what its grid can take, so a clipboard of millions of
// lines costs the lines the grid has, not a list of all of them.
TsvLinhas ParseTsv(QStringView texto, qsizetype maxLinhas, qsizetype maxColunas);
