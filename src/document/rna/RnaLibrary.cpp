/*
 * Loads the engine library from one definite path and offers its exports as typed calls. A Handle
 * tries to load in its constructor and unloads in its destructor, so it must outlive the calls
 * made through it. Each wrapper looks up its export by name on every call and returns no value
 * when the library or the export is absent, which keeps that case apart from the engine's own
 * return code.
 */
#include "document/rna/RnaLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString RnaLibrary::DefaultFolder()
{
    // Qt needs an existing application object here and returns an empty path without one.
    return QCoreApplication::applicationDirPath();
}

RnaLibrary::Handle::Handle(const QString& folder)
    : m_Path(QDir(folder.isEmpty() ? DefaultFolder() : folder).filePath(FileName()))
{
    // Only the named file: QLibrary would otherwise search the system's
    // library paths and could pick up a foreign library of the same name.
    if (!QFileInfo(m_Path).isFile())
        return;
    // The member is set only after a successful load, so a non-null m_Library means a loaded
    // engine.
    auto library = std::make_unique<QLibrary>(m_Path);
    if (library->load())
        m_Library = std::move(library);
}

RnaLibrary::Handle::~Handle()
{
    // Needed because destroying a QLibrary does not unload it. Addresses resolved from it must not
    // be used after this.
    if (m_Library)
        m_Library->unload();
}

template <typename F>
F RnaLibrary::Handle::Resolve(const char* name)
{
    if (!m_Library)
        return nullptr;
    // The cast checks nothing: F has to match the real signature of the export. A name that is not
    // found gives null.
    return reinterpret_cast<F>(m_Library->resolve(name));
}

std::optional<int> RnaLibrary::Handle::Training(NEWMAT::Matrix& layout, NEWMAT::Matrix& W1,
                                                NEWMAT::Matrix& W2, NEWMAT::Matrix& PHI,
                                                NEWMAT::Matrix& Y, tparms* opts,
                                                NEWMAT::ColumnVector& PI, int metodo,
                                                void* context, TrainCallback fn)
{
    auto f = Resolve<training_fn>("training");
    if (f == nullptr)
        return std::nullopt;
    // The engine's code is passed on unchanged, non-zero values included; judging it is left to
    // the caller.
    return f(layout, W1, W2, PHI, Y, opts, PI, metodo, context, fn);
}

std::optional<int> RnaLibrary::Handle::Neteval1(NEWMAT::Matrix& layout, NEWMAT::Matrix& W1,
                                                NEWMAT::Matrix& W2, NEWMAT::Matrix& PHI,
                                                NEWMAT::Matrix& Yhat, int ny)
{
    auto f = Resolve<neteval1_fn>("neteval1");
    if (f == nullptr)
        return std::nullopt;
    // The matrices cross the library boundary as C++ objects, so the program and the engine must
    // agree on newmat's class layout.
    return f(layout, W1, W2, PHI, Yhat, ny);
}

std::optional<int> RnaLibrary::Handle::Neteval(NEWMAT::Matrix& layout, NEWMAT::Matrix& W1,
                                               NEWMAT::Matrix& W2, NEWMAT::Matrix& PHI,
                                               NEWMAT::Matrix& Y, NEWMAT::Matrix& Yhat,
                                               NEWMAT::Matrix& E, double* crit)
{
    auto f = Resolve<neteval_fn>("neteval");
    if (f == nullptr)
        return std::nullopt;
    return f(layout, W1, W2, PHI, Y, Yhat, E, crit);
}

std::optional<int> RnaLibrary::Handle::Obsprune(NEWMAT::Matrix& layout, NEWMAT::Matrix& W1,
                                                NEWMAT::Matrix& W2, NEWMAT::Matrix& PHI,
                                                NEWMAT::Matrix& Y, tparms* opts,
                                                param_poda* poda, NEWMAT::Matrix* PHI2,
                                                NEWMAT::Matrix* Y2, NEWMAT::ColumnVector& result,
                                                void* context, PruneCallback fn)
{
    auto f = Resolve<obsprune_fn>("obsprune");
    if (f == nullptr)
        return std::nullopt;
    // PHI2 and Y2 are plain pointers and are forwarded without a check, as are opts, poda and the
    // callback with its context.
    return f(layout, W1, W2, PHI, Y, opts, poda, PHI2, Y2, result, context, fn);
}
