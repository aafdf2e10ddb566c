#pragma once

#include <QString>

#include <functional>

struct dadoModelo;
class CDados_Ameldo;

// The regression-search library around one call: loaded by its full path
// from the program's folder, its Calcula export resolved and called, the
// library unloaded again. Never throws.
class CalculaLibrary {
public:
    enum class Result { Done, Failed, LibraryMissing, ExportMissing };
    // Moments of a call, for a caller's trace: before the load, after it
    // (one of the two outcomes), after the look-up of the export (one of
    // the two).
    enum class Stage { Loading, Loaded, LoadFailed, Resolved, ResolveFailed };
    using StageCallback = std::function<void(Stage)>;

    static constexpr const char* kFileName = "libaldCalcular.so";

    // folder: where the library lies; the program's folder by default.
    CalculaLibrary();
    explicit CalculaLibrary(const QString& folder);

    // Done when Calcula returned true, Failed when it returned false.
    // stage, when set, hears each stage as it is reached.
    Result Call(dadoModelo* model, CDados_Ameldo* data, const StageCallback& stage = {}) const;

    QString Path() const { return m_Path; }
    // The file name for the message of a missing library.
    static QString FileName() { return QString::fromLatin1(kFileName); }

private:
    QString m_Path;
};
