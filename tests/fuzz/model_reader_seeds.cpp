// Writes the seed corpus of the model_reader fuzz target: the test fixture
// and variations of it that reach the reader's rules.
//   model_reader_seeds <corpus folder> [<fixture .ald to write>]
#include "model_reader_codec.h"

#include "ModelFixture.h"

#include <fstream>
#include <functional>
#include <iostream>

// Each seed is one fixture workbook with its own change applied, turned by Encode into the cell
// records that Decode reads in the fuzz target. With a second argument the unchanged fixture is
// also saved as a real model file, and a save that does not return 1 ends the run with exit code
// 1.
int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "uso: model_reader_seeds <pasta> [<modelo .ald>]\n";
        return 2;
    }
    using namespace ModelFileLayout;
    using Change = std::function<void(sheetio::Workbook&)>;
    // The name is also the file name in the corpus folder, so two entries sharing one would leave
    // a single file.
    const std::pair<const char*, Change> seeds[] = {
        {"fixture", [](sheetio::Workbook&) {}},
        {"considered_count", [](sheetio::Workbook& wb) { wb.sheet(kData).setInt(1, 1, 0); }},
        {"ne_zero", [](sheetio::Workbook& wb) { wb.sheet(kModel).setInt(kModelNe, 2, 0); }},
        {"ndproj_zero", [](sheetio::Workbook& wb) { wb.sheet(kModel).setInt(kModelNdProj, 2, 0); }},
        {"rna_negative", [](sheetio::Workbook& wb) { wb.sheet(kModel).setInt(kModelCalculado, kCalcRNA, -1); }},
        {"no_bagging", [](sheetio::Workbook& wb) { wb.sheet(kRNA).setInt(10, 2, 0); }},
        {"dw_set", [](sheetio::Workbook& wb) {
             wb.sheet(kModel).setInt(kModelVarDW, 2, 3);
             wb.sheet(kModel).setInt(kModelCalculadoDW, 2, 1);
         }},
        {"options_out_of_range", [](sheetio::Workbook& wb) {
             wb.sheet(kOptions).setInt(kOptionsMetodo, 2, 4);
             wb.sheet(kOptions).setInt(kOptionsSeleMod, 2, 2);
             wb.sheet(kOptions).setInt(kOptionsNeModelos, 2, 0);
         }},
        {"page_defaults", [](sheetio::Workbook& wb) {
             wb.sheet(kPage).clear(1, 2);
             // Encoded as row byte 2, column byte 1, kind 1 and four 0xFF bytes: positions are
             // stored less one.
             wb.sheet(kPage).setInt(3, 2, -1);
         }},
        {"tipo_zero", [](sheetio::Workbook& wb) { wb.sheet(kVar).setInt(2, kVarTipo, 0); }},
    };
    for (const auto& [name, change] : seeds) {
        // A fresh fixture for each seed keeps one change from leaking into the next.
        sheetio::Workbook wb = modelfile::test::FixtureWorkbook();
        change(wb);
        // The folder must already exist, since opening a stream creates no directories.
        std::ofstream(std::string(argv[1]) + "/" + name, std::ios::binary) << modelreaderfuzz::Encode(wb);
    }
    if (argc == 3) {
        auto fixture = modelfile::test::MakeFixture();
        ModelFileError error;
        if (WriteModelFile(fixture->dados, argv[2], true, error) != 1) {
            std::cerr << error.message << "\n";
            return 1;
        }
    }
    return 0;
}
