#pragma once

#include "document/DocumentCommand.h"
#include "document/rna/TrainNetwork.h"

// "Bagging" (431): checks the model and opens the bagging dialog, which
// trains the ensemble and stores it. environment: where the engine lies and
// the first seed (the program's folder and random seeds by default).
class BaggingRNACommand : public DocumentCommand {
public:
    static constexpr quint16 kId = 431;

    explicit BaggingRNACommand(TrainingEnvironment environment = {})
        : m_Environment(std::move(environment))
    {
    }

    quint16 id() const override { return kId; }
    void run(CAmeldoDoc& document) override;

private:
    TrainingEnvironment m_Environment;
};
