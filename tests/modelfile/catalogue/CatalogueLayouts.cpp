/*
 * Builds small catalogue workbooks in memory and pairs each with the result that loading it must
 * give. The five list sheets come first, in a fixed order, and the sheets after them hold
 * templates, so the cases vary the number of sheets and of used rows. The builders run when
 * called, so every use gets a fresh workbook.
 */
#include "CatalogueLayouts.h"

#include "CatalogueTestSupport.h"

namespace catalogue_test {

sheetio::Workbook FiveLists(int areas, int l2, int l3, int l4, int tip)
{
    sheetio::Workbook book;
    AddListSheet(book, "Areas", areas);
    AddListSheet(book, "L2", l2);
    AddListSheet(book, "L3", l3);
    AddListSheet(book, "L4", l4);
    AddListSheet(book, "Tip", tip);
    return book;
}

const std::vector<LayoutCase>& Layouts()
{
    static const std::vector<LayoutCase> layouts = {
    {"one template sheet",
     [] {
         auto b = FiveLists();
         AddTemplateSheet(b, "Urbanos", 3);
         return b;
     },
     2, 1, 1, 0, 3, {1, 1, 1}, {L"Urbanos"}, true, 0},
    {"template sheets of 5, 1, 4 used rows and an empty one",
     [] {
         // Template lists are numbered by sheet position: A gives four templates of list 1 and C
         // three of list 3. B, with only a heading, and D, with no row, give none but keep their
         // number and name.
         auto b = FiveLists();
         AddTemplateSheet(b, "A", 4);
         AddTemplateSheet(b, "B", 0);
         AddTemplateSheet(b, "C", 3);
         AddTemplateSheet(b, "D", 0, true);
         return b;
     },
     2, 1, 1, 0, 3, {1, 1, 1, 1, 3, 3, 3}, {L"A", L"B", L"C", L"D"}, true, 0},
    {"exactly five sheets", [] { return FiveLists(4, 2, 1, 3, 5); }, 4, 2, 1, 3, 5, {}, {}, true, 0},
    {"four sheets",
     [] {
         sheetio::Workbook b;
         for (const char* n : {"A", "B", "C", "D"}) AddListSheet(b, n, 2);
         return b;
     },
     0, 0, 0, 0, 0, {}, {}, false, 1},
    {"sheet 3 with one used row",
     [] {
         // Lists ahead of the short sheet 3 stay (2 and 1) and the later ones count 0, yet T's two
         // templates are still expected.
         sheetio::Workbook b;
         AddListSheet(b, "Areas", 2);
         AddListSheet(b, "L2", 1);
         AddSheet(b, "L3", {{std::string("só o título")}});
         AddListSheet(b, "L4", 1);
         AddListSheet(b, "Tip", 2);
         AddTemplateSheet(b, "T", 2);
         return b;
     },
     2, 1, 0, 0, 0, {1, 1}, {L"T"}, false, 1},
    {"empty typology sheet",
     [] {
         sheetio::Workbook b;
         for (const char* n : {"Areas", "L2", "L3", "L4"}) AddListSheet(b, n, 1);
         b.addSheet("Tip");
         return b;
     },
     1, 1, 1, 1, 0, {}, {}, false, 1},
};
    return layouts;
}

} // namespace catalogue_test
