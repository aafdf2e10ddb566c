#pragma once

#include "document/ExportServices.h"

// The program's Velkor and Tessaryn writers: each calls the exporter of the
// exchange library and, when the model was refused or the file could not be
// written, leaves the reason in the trace log. The command tells the user.
class SiblingExportService : public SiblingExport
{
public:
    bool ExportTessarynModel(dadoModelo& modelo, CDados_Ameldo& data, const QString& path,
                             const AddressFields& fields, QString& failure) override;
    bool ExportVelkorModel(dadoModelo& modelo, CDados_Ameldo& data, const QString& path,
                           const AddressFields& fields, QString& failure) override;
};
