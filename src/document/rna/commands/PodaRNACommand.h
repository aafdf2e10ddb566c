#pragma once

#include "document/DocumentCommand.h"

#include <QString>

// "Poda da Rede Neural com o algoritimo OBS" (428): checks the model and its
// stored network, opens the pruning dialog on the network and its training
// data, and when the dialog applies a network stores it in place of the
// trained one, drops the bagging result and saves. libraryFolder: where the
// engine lies (the program's folder when empty).
class PodaRNACommand : public DocumentCommand {
public:
    static constexpr quint16 kId = 428;

    explicit PodaRNACommand(QString libraryFolder = {}) : m_LibraryFolder(std::move(libraryFolder)) {}

    quint16 id() const override { return kId; }
    void run(CAmeldoDoc& document) override;

private:
    QString m_LibraryFolder;
};
