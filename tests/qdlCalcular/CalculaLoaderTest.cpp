// Loading the search library by name: a missing file, a library without the
// export, and the one symbol the built library exports.
#include "../core/qdlCalcular/FitTestSupport.h"
#include "../core/qdlCalcular/SearchTestSupport.h"
#include "document/CalculaLibrary.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace searchtest;

TEST(Loader, MissingLibraryLeavesTheModelAlone)
{
    QTemporaryDir empty;
    auto m = MakeModel(Synthetic(), Options{});
    const dadoRL before = m->model.m_RL;
    const CalculaLibrary library(empty.path());
    EXPECT_EQ(library.Call(&m->model, &m->data), CalculaLibrary::Result::LibraryMissing);
    EXPECT_EQ(CalculaLibrary::FileName(), QStringLiteral("libaldCalcular.so"));
    EXPECT_TRUE(fittest::SameRL(before, m->model.m_RL));
}

TEST(Loader, LibraryWithoutTheExportIsReportedAndUnloaded)
{
    auto m = MakeModel(Synthetic(), Options{});
    const CalculaLibrary library(QStringLiteral(AMELDO_NOEXPORT_DIR));
    EXPECT_EQ(library.Call(&m->model, &m->data), CalculaLibrary::Result::ExportMissing);
    void* handle = dlopen(library.Path().toLocal8Bit().constData(), RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_EQ(handle, nullptr);
    if (handle != nullptr) {
        dlclose(handle);
    }
}

TEST(Loader, CalculaIsTheOnlyExportedSymbol)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QStringLiteral(AMELDO_BIN_DIR "/libaldCalcular.so")});
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitCode(), 0);
    QStringList ours;
    const QStringList lines = QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n');
    for (const QString& line : lines) {
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        if (fields.size() < 3) {
            continue;
        }
        const QString& name = fields[2];
        // Markers the linker defines in every shared object.
        if (name == "_edata" || name == "_end" || name == "__bss_start" || name == "_init" ||
            name == "_fini") {
            continue;
        }
        // Clang gives the standard library's template instances their default
        // visibility: weak copies of the library's code, not exports of ours.
        static const QRegularExpression standardLibrary(
            QStringLiteral("^_ZN?K?(St|Sa|9__gnu_cxx)"));
        if ((fields[1] == "W" || fields[1] == "V") && standardLibrary.match(name).hasMatch()) {
            continue;
        }
        ours << name;
    }
    EXPECT_EQ(ours, QStringList{QStringLiteral("Calcula")});
}
