#pragma once

#include <QStringList>

// The kind names of a string-table entry "A | B | C |": each name ends one
// character before its bar (the blank in front of it) and the next starts two
// after it.
QStringList CortarNomes(QString texto);
