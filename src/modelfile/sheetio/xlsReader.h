#pragma once

#include <filesystem>
#include <string>

#include "modelfile/sheetio/sheetio.h"

namespace sheetio {

// Reads the values of a legacy BIFF workbook (.xls). freexl runs in the
// helper program ameldo-xlsread, one process per read, under limits of
// memory, processor time and wall-clock time; whatever happens to it (a
// crash, a limit, a hang, malformed output) is a refused file here.
class XlsReader {
public:
    XlsReader(std::string displayName, const ReadOptions& options);

    Workbook readFile(const std::filesystem::path& path);

    // Where the helper is looked for: beside the running program, then in
    // the build's bin/ beside the folder of the running test or fuzzer.
    static std::filesystem::path helperPath();

private:
    [[noreturn]] void damaged(const std::string& detail) const;

    std::string m_name;
    ReadOptions m_options;
};

} // namespace sheetio
