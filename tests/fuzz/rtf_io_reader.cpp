// Any bytes through the report reader into a document, and the document
// written back: no crash, no sanitizer report, and the written RTF reads
// again and writes the same bytes.
#include "report/rtfdoc/Reader.h"
#include "report/rtfdoc/Writer.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QGuiApplication* Application()
{
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "rtf_io_reader";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    return app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Application();
    QTextDocument document;
    const auto result = rtf::Reader::Replace(
        document, QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const rtf::PageSetup page = result.page.value_or(rtf::PageSetup{});
    const QByteArray written = rtf::Writer::Write(document, page);
    QTextDocument again;
    const auto reread = rtf::Reader::Replace(again, written);
    if (rtf::Writer::Write(again, reread.page.value_or(rtf::PageSetup{})) != written)
        std::abort();
    return 0;
}
