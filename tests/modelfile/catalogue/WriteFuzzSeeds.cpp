// catalogue_fuzz_seeds <folder>: writes the layout table's workbooks, in the
// fuzz target's encoding, as its seed inputs (tests/fuzz/corpus/catalogue_reader).
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "CatalogueLayouts.h"
#include "catalogue_reader_codec.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: catalogue_fuzz_seeds <folder>\n");
        return 2;
    }
    for (const catalogue_test::LayoutCase& c : catalogue_test::Layouts()) {
        std::string name = c.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        std::ofstream(std::filesystem::path(argv[1]) / name, std::ios::binary) << catalogue_fuzz::Encode(c.build());
    }
    return 0;
}
