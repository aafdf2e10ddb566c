#pragma once

#include <QString>

struct dadoModelo;
class CDados_Ameldo;

// The regression-search library around one call: loaded by its full path
// from the program's folder, its Calcula export resolved and called, the
// library unloaded again. Never throws.
class CalculaLibrary {
public:
    enum class Result { Done, Failed, LibraryMissing, ExportMissing };

    static constexpr const char* kFileName = "libaldCalcular.so";

    // folder: where the library lies; the program's folder by default.
    CalculaLibrary();
    explicit CalculaLibrary(const QString& folder);

    // Done when Calcula returned true, Failed when it returned false.
    Result Call(dadoModelo* model, CDados_Ameldo* data) const;

    QString Path() const { return m_Path; }
    // The file name for the message of a missing library.
    static QString FileName() { return QString::fromLatin1(kFileName); }

private:
    QString m_Path;
};
