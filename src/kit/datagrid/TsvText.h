#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Lines of tab-separated values as a spreadsheet program copies them. Each
// value is already trimmed; an empty line holds no value but keeps its place.
using TsvLinhas = std::vector<QStringList>;

// Cuts at "\n" and "\t"; the text ends at its first NUL. An empty value
// between two tabs is kept, the empty one after a trailing tab is not.
TsvLinhas ParseTsv(const QString& texto);
