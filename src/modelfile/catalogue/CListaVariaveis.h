#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "modelfile/catalogue/itemLista.h"
#include "modelfile/catalogue/itemVariavel.h"

namespace sheetio {
class Workbook;
}

// How the last load ended. The lists alone cannot tell an empty catalogue
// from a complete one; callers and tests that care ask here.
enum class CatalogueLoad {
    Complete,     // every list read, typologies sorted
    NotOpened,    // the file could not be opened (reported)
    Empty,        // the file holds no bytes
    NotAWorkbook, // the bytes are not a workbook the spreadsheet layer knows
    Damaged,      // a workbook that broke while opening or while its cells were read
};

// The variable-list catalogue "ListaVar.dat": areas of concentration, three
// spare lists, typologies and the ready-made variable templates of each area.
// Read once by the constructor and never changed afterwards; every user
// builds its own object, so the file is read afresh each time.
//
// Sheets 1 to 4: rows 3 and on, code in column 1, text in column 2.
// Sheet 5: the same plus the owning area's code in column 3.
// Sheets 6 and on: rows 2 and on, one template per row (columns 1 to 9);
// sheet 5 + a holds the templates of area a.
class CListaVariaveis {
public:
    explicit CListaVariaveis(const std::filesystem::path& path);
    virtual ~CListaVariaveis() = default;

    CListaVariaveis(const CListaVariaveis&) = delete;
    CListaVariaveis& operator=(const CListaVariaveis&) = delete;

    // True after a complete load. A file that cannot be opened is reported
    // with the system error; an empty, foreign or damaged file fails
    // silently; a workbook whose layout breaks the reading rules is reported
    // as a damaged file, naming the sheet, and keeps the lists read so far.
    bool Load(const std::filesystem::path& path);
    // The steps after the file is open.
    bool LoadFromWorkbook(const sheetio::Workbook& workbook);

    CatalogueLoad LastLoad() const { return m_lastLoad; }

    std::vector<std::wstring> m_NomesListas;
    std::vector<itemVariavel> m_Variaveis;
    std::vector<itemLista> m_Areas;
    std::vector<itemLista> m_Lista2;
    std::vector<itemLista> m_Lista3;
    std::vector<itemLista> m_Lista4;
    std::vector<itemLista> m_Tipologias;

    // Names used elsewhere for the same lists.
    std::vector<itemLista>& m_vAreas = m_Areas;
    std::vector<itemLista>& m_vTipologias = m_Tipologias;
    std::vector<itemVariavel>& m_vVariaveis = m_Variaveis;

private:
    // Reports the damaged catalogue with `message`; false.
    bool Damaged(const std::string& message);

    CatalogueLoad m_lastLoad = CatalogueLoad::NotOpened;
    // The file as the messages name it.
    std::string m_quotedName = "\"ListaVar.dat\"";
};
