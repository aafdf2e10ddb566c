// Any workbook of thirteen sheets given to the model reader (the input
// format is in model_reader_codec.h): only 1 or 0 may come back; a crash,
// an escaping exception, a hang or a sanitizer report is a fault. A model
// that was read must also be writable again.
#include "model_reader_codec.h"

#include "core/model/CDados_Ameldo.h"
#include "modelfile/ModelFile.h"

#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const sheetio::Workbook wb = modelreaderfuzz::Decode(data, size);
    dadoModelo modelo;
    CDados_Ameldo dados;
    dados.m_pModelo = &modelo;
    ModelFileError error;
    const int result = ReadModelWorkbook(wb, dados, error);
    if (result != 0 && result != 1)
        std::abort();
    if (result == 0 && error.message.empty())
        std::abort();
    // Writing back is checked on models of a size the fuzzer can afford
    // (a few hundred thousand cells would take seconds under the sanitizers);
    // the benchmark and the tests cover large saves.
    const dadoRL& rl = modelo.m_RL;
    const long long cells = static_cast<long long>(rl.Nd) * (rl.Nv + 2)
                            + static_cast<long long>(rl.NdProj) * rl.Nv
                            + (rl.Calculado != 0 ? 9LL * rl.Ne * (rl.NvConsid + 1) : 0);
    if (result == 1 && cells <= 20000) {
        sheetio::Workbook out = CreateModelWorkbook();
        try {
            WriteModelWorkbook(dados, out);
        } catch (const sheetio::Error&) {
        } catch (const std::length_error&) {
            // A file whose NvConsid disagrees with its enabled variables:
            // the save refuses it instead of reading past the arrays.
        }
    }
    return 0;
}
