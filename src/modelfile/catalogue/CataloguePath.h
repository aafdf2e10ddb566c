#pragma once

#include <filesystem>

// The catalogue is "ListaVar.dat" in the program folder's data/ (the folder
// of the running executable). The application sets the folder once at
// start-up; tests point it at their own files.
std::filesystem::path CatalogueDefaultPath();

// The folder that holds "ListaVar.dat"; an empty path restores the default.
void SetCatalogueFolder(const std::filesystem::path& folder);
