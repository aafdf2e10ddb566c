#pragma once

#include <QString>

class CDados_Ameldo;
struct dadoModelo;

// Converts a sibling product's model file (Velkor, Quidel) into a new model
// file. The converter tells the user why it refused or failed.
class SiblingImporter
{
public:
    virtual ~SiblingImporter() = default;

    // Non-zero on success, with newPath naming the new ".ald" file.
    virtual int ImportSiblingModel(dadoModelo& record, CDados_Ameldo& data,
                                   QString sourcePath, QString& newPath) = 0;
};
