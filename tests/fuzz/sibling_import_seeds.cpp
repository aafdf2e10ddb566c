// Writes the seed corpus of the sibling import's fuzz target: the import
// tests' two sample files and small variants of them. Run by hand once; the
// files are committed.
//   sibling_import_seeds <tests/fuzz/corpus/sibling_import>
#include <cstdio>
#include <filesystem>

#include "support/exchange/SiblingImportFixtures.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sibling_import_seeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    using namespace sibling_fixtures;

    WriteBytes(folder / "velkor_sample.vkr", SampleVelkor().Bytes());

    // Not calculated, no dependent variable, two rows to project.
    auto plain = SampleVelkor(false);
    plain.header->Calculado = 0;
    plain.header->VarDep = -1;
    plain.header->Nd = 1;
    plain.rows.resize(1);
    plain.header->NdProj = 2;
    plain.projRows.resize(2);
    plain.projRows[1].Valores[0] = 12.5;
    WriteBytes(folder / "velkor_plain_proj.vkr", plain.Bytes());

    // A Quidel 5.5 file, in the Velkor layout, whose dependent variable is its last.
    auto later = SampleVelkor(false);
    later.header->Versao = L"Quidel 5.5";
    later.header->Codigo = L"09663";
    later.header->VarDep = 3;
    later.header->VarDW = 1;
    WriteBytes(folder / "quidel55.vkr", later.Bytes());

    WriteBytes(folder / "quidel5_sample.qdl", SampleQuidel5().Bytes());
    return 0;
}
