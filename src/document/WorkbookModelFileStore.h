#pragma once

#include "document/ModelFileStore.h"

// The model file store of the program: the model workbook's reader and
// writer, with their failures shown to the user.
class WorkbookModelFileStore : public ModelFileStore
{
public:
    bool ReadModelFile(const QString& path, CDados_Ameldo& data) override;
    bool WriteModelFile(const QString& path, bool newFile, CDados_Ameldo& data) override;
};
