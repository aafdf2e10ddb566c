#include "kit/DocumentIcons.h"

#include <QString>

// Outside any namespace: the resource's registration function is global.
static void EnsureDocumentResources()
{
    // The resources live in a static library: registered on first use.
    static const bool registered = [] {
        Q_INIT_RESOURCE(documents);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

QIcon Load(const char* folder, const char* name)
{
    EnsureDocumentResources();
    return QIcon(QStringLiteral(":/%1/%2.svg").arg(QLatin1String(folder), QLatin1String(name)));
}

} // namespace

QIcon DocumentIcons::Model() { return Load("documents", "model"); }
QIcon DocumentIcons::Spreadsheet() { return Load("documents", "sheet"); }
QIcon DocumentIcons::Report() { return Load("documents", "report"); }
QIcon DocumentIcons::Start() { return Load("buttons", "start"); }
QIcon DocumentIcons::Close() { return Load("buttons", "close"); }
QIcon DocumentIcons::Apply() { return Load("buttons", "apply"); }
QIcon DocumentIcons::Cancel() { return Load("buttons", "cancel"); }
QIcon DocumentIcons::Linearise() { return Load("buttons", "linearise"); }
