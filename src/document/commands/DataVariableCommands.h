#pragma once

#include "document/DocumentCommand.h"
#include "document/DocumentServices.h"

#include <vector>

// The model document's data and variable commands: the data-editing,
// data-operation, projection and variables windows, taking every excluded
// row back, the small model dialogs and unlocking the model. One object
// per command id; what it does depends on the id.
class DataVariableCommand : public DocumentCommand
{
public:
    explicit DataVariableCommand(quint16 id);

    quint16 id() const override { return m_id; }
    bool available(const CAmeldoDoc& document) const override;
    void run(CAmeldoDoc& document) override;

    // Factories for every data and variable command and the properties
    // command, to add to DocumentServices::commands.
    static std::vector<DocumentServices::CommandFactory> Factories();

private:
    quint16 m_id;
};
