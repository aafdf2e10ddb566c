#pragma once

#include "document/ExportServices.h"

// The address-field dialog of the sibling-product exports.
class ExportSettingsDialogFactory : public ExportSettingsDialog
{
public:
    std::unique_ptr<QDialog> create(CAmeldoDoc& document, AddressFields& fields) override;
};
