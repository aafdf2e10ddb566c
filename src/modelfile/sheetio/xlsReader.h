#pragma once

#include <filesystem>
#include <string>

#include "modelfile/sheetio/sheetio.h"

namespace sheetio {

// Reads the values of a legacy BIFF workbook (.xls) through freexl.
class XlsReader {
public:
    XlsReader(std::string displayName, const ReadOptions& options);

    Workbook readFile(const std::filesystem::path& path);

private:
    [[noreturn]] void damaged(const std::string& detail) const;

    std::string m_name;
    ReadOptions m_options;
};

} // namespace sheetio
