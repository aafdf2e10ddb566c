#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "modelfile/sheetio/sheetio.h"

// The readable source of the variable-list catalogue, one section per sheet:
//
//   [Áreas]  [Lista2]  [Lista3]  [Lista4]  [Tipologias]   in this order,
//   then one [Modelos: <sheet name>] per area, in area-code order.
//
// Lines are tab-separated cells; '#' at the start of a line makes it a
// comment; blank lines are skipped. The first two lines of the list
// sections and the first line of a template section are headings, copied
// as text. Data rows:
//   lists        code <tab> text
//   Tipologias   code <tab> text <tab> area code
//   Modelos      name, description, type, classification, decimals,
//                auxiliary, continuous, typology, width
// The source is checked in full before anything is written; the first
// fault found is thrown with its line number.
struct SourceError : std::runtime_error {
    SourceError(int line, const std::string& what)
        : std::runtime_error(what), line(line)
    {
    }
    int line;
};

sheetio::Workbook ReadListaVarSource(const std::filesystem::path& source);
