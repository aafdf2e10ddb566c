#pragma once

#include "document/DocumentCommand.h"
#include "document/rna/TrainNetwork.h"

// "Treinamento RNA" (404): checks the model, takes the settings from the
// options dialog, trains in the progress window and saves the model on
// success. environment: where the engine lies and the seed (the program's
// folder and a clock seed by default).
class TreinamentoRNACommand : public DocumentCommand {
public:
    static constexpr quint16 kId = 404;

    explicit TreinamentoRNACommand(TrainingEnvironment environment = {})
        : m_Environment(std::move(environment))
    {
    }

    quint16 id() const override { return kId; }
    void run(CAmeldoDoc& document) override;

private:
    TrainingEnvironment m_Environment;
};
