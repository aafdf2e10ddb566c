#pragma once

#include <QIcon>

// The program's own icons of its kinds of document, for the windows that
// show them (never the toolkit's logo).
namespace DocumentIcons {

QIcon Model();
QIcon Spreadsheet();
QIcon Report();

// The run dialogs' "Iniciar" and "Fechar", drawn at 32 x 32.
QIcon Start();
QIcon Close();

// The choice dialogs' "&Aplicar", "&Cancelar" and "&Linearizar", 32 x 32.
QIcon Apply();
QIcon Cancel();
QIcon Linearise();

} // namespace DocumentIcons
