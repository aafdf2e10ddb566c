#pragma once

#include <string>

// One row of the catalogue's area, list and typology sheets.
struct itemLista {
    std::wstring m_Texto;
    int m_Codigo = 0;
    int m_Area = 0; // the owning area on the typology sheet, 0 elsewhere
};
