#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "modelfile/sheetio/sheetio.h"

namespace catalogue_test {

// Catalogue workbooks of every layout the reading rules care about, with
// what loading each must give. Shared by the table test and the program
// that writes them as the fuzz target's seed inputs.
struct LayoutCase {
    const char* name;
    std::function<sheetio::Workbook()> build;
    std::size_t areas, lista2, lista3, lista4, tipologias;
    std::vector<int> templateLists; // m_Lista of every template, in order
    std::vector<std::wstring> sheetNames;
    bool loaded;
    std::size_t messages; // each the catalogue error message
};

// Five list sheets with the given numbers of entries.
sheetio::Workbook FiveLists(int areas = 2, int l2 = 1, int l3 = 1, int l4 = 0, int tip = 3);

const std::vector<LayoutCase>& Layouts();

// Keeps the case's name, not its bytes, in the registered test name.
inline void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

} // namespace catalogue_test
