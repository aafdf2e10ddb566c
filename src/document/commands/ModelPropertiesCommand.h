#pragma once

#include "document/DocumentCommand.h"

// "Propriedades": changes the open model's identification, password and
// variable list through the property sheet and rebuilds the model to the
// new list.
class ModelPropertiesCommand : public DocumentCommand
{
public:
    explicit ModelPropertiesCommand(quint16 id);

    quint16 id() const override { return m_id; }
    bool available(const CAmeldoDoc& document) const override;
    void run(CAmeldoDoc& document) override;

    // The whole flow, also for the commands that exclude or include
    // variables.
    static void Run(CAmeldoDoc& document);
    static bool Available(const CAmeldoDoc& document);

private:
    quint16 m_id;
};
