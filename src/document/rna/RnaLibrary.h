#pragma once

#include "core/mlp/aldRNA.h"

#include <QLibrary>
#include <QString>

#include <memory>
#include <optional>

// The network engine library, loaded by its full path from the program's
// folder for one scope (one training, one bagging or pruning run) and
// unloaded at its end. Every export is resolved by name; a wrapper answers
// nullopt when its export is missing, otherwise the export's own result.
class RnaLibrary {
public:
    enum class Status { Loaded, LibraryMissing, ExportMissing };

    static constexpr const char* kFileName = "libaldRNA.so";
    static QString FileName() { return QString::fromLatin1(kFileName); }
    // The program's folder.
    static QString DefaultFolder();

    class Handle {
    public:
        // folder: where the library lies; empty means the program's folder.
        explicit Handle(const QString& folder = {});
        ~Handle();
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;

        bool IsLoaded() const { return m_Library != nullptr; }
        QString Path() const { return m_Path; }

        std::optional<int> Training(NEWMAT::Matrix& layout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
                                    NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y, tparms* opts,
                                    NEWMAT::ColumnVector& PI, int metodo, void* context,
                                    TrainCallback fn);
        std::optional<int> Neteval1(NEWMAT::Matrix& layout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
                                    NEWMAT::Matrix& PHI, NEWMAT::Matrix& Yhat, int ny);
        std::optional<int> Neteval(NEWMAT::Matrix& layout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
                                   NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y, NEWMAT::Matrix& Yhat,
                                   NEWMAT::Matrix& E, double* crit);
        std::optional<int> Obsprune(NEWMAT::Matrix& layout, NEWMAT::Matrix& W1, NEWMAT::Matrix& W2,
                                    NEWMAT::Matrix& PHI, NEWMAT::Matrix& Y, tparms* opts,
                                    param_poda* poda, NEWMAT::Matrix* PHI2, NEWMAT::Matrix* Y2,
                                    NEWMAT::ColumnVector& result, void* context, PruneCallback fn);

    private:
        template <typename F>
        F Resolve(const char* name);

        QString m_Path;
        std::unique_ptr<QLibrary> m_Library;
    };
};
