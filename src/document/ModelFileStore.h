#pragma once

#include <QString>

class CDados_Ameldo;

// Reading and writing the model workbook for the document. Each operation
// reports its own failure to the user (through Prompt()) before returning
// false, so the document only decides what happens next.
class ModelFileStore
{
public:
    virtual ~ModelFileStore() = default;

    // Reads the file into the record data points to and into its rows. On
    // failure the model is left as it was.
    virtual bool ReadModelFile(const QString& path, CDados_Ameldo& data) = 0;

    // Writes the model to path; newFile asks for a workbook built from
    // scratch (the file is missing). The previous file must survive a failed
    // write: the new workbook goes to a temporary file in the same folder
    // that replaces the target only once complete.
    virtual bool WriteModelFile(const QString& path, bool newFile, CDados_Ameldo& data) = 0;
};
