// gen_listavar <source> <output>: writes the catalogue workbook from its
// text source; the output is replaced only when the source is sound.
#include <cstdio>
#include <exception>

#include "ListaVarSource.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: gen_listavar <fonte> <saída>\n");
        return 2;
    }
    try {
        const sheetio::Workbook book = ReadListaVarSource(argv[1]);
        sheetio::WriteXlsx(book, argv[2]);
    } catch (const SourceError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], e.line, e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
