/*
 * Passes the header and both row arrays unchanged to the record writer shared by the sibling
 * formats, returning its result.
 */
#include "exchange/TessarynFile.h"

#include "exchange/SiblingFileIo.h"

bool WriteTessarynFile(const std::filesystem::path& path, const TessarynHeader& header,
    const std::vector<TessarynRow>& rows, const std::vector<TessarynProjRow>& projRows,
    const sheetio::WriteOptions& options, SiblingFileError* error)
{
    return sibling_file_io::WriteRecords(path, header, rows, projRows, options, error);
}
