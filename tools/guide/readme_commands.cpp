// Reads the ribbon paths a README or the user's guide names, `Tab > Group >
// Command` in code spans, and finds each in the program's ribbon table with
// the captions the ribbon shows. Any path it cannot find is printed with its
// line, and the run fails, so the guide never sends a user to a button that
// is not there.
//   readme_commands README.md        check the file
//   readme_commands --list           print every path of the ribbon
#include "app/ribbon/RibbonLayout.h"
#include "shell/StringTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

QString Shown(quint16 id)
{
    QString caption = StringTable::Caption(id);
    caption.remove(QLatin1Char('&'));
    return caption.trimmed();
}

QString Path(const QStringList& parts)
{
    return parts.join(QStringLiteral(" > "));
}

// Every path a user can follow: tab > group > control, and a control's popup
// entries one level further.
QSet<QString> RibbonPaths()
{
    QSet<QString> paths;
    for (const RibbonTabDef& tab : RibbonLayout::Tabs())
        for (const RibbonGroupDef& group : tab.groups)
            for (const RibbonControlDef& control : group.controls) {
                const QStringList base{Shown(tab.id), Shown(group.id), Shown(control.id)};
                paths.insert(Path(base));
                for (const RibbonPopupEntry& entry : control.popup)
                    if (!entry.gallery)
                        paths.insert(Path(base + QStringList{Shown(entry.id)}));
            }
    return paths;
}

int Check(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "%s: cannot be read\n", qPrintable(fileName));
        return 2;
    }
    const QSet<QString> paths = RibbonPaths();
    // A code span whose parts are separated by " > ": two separators at least.
    static const QRegularExpression span(QStringLiteral("`([^`>]+(?: > [^`>]+){2,})`"));
    QTextStream in(&file);
    int line = 0;
    int found = 0;
    int missing = 0;
    while (!in.atEnd()) {
        const QString text = in.readLine();
        ++line;
        for (auto it = span.globalMatch(text); it.hasNext();) {
            const QString path = it.next().captured(1).trimmed();
            ++found;
            if (!paths.contains(path)) {
                ++missing;
                std::printf("%s:%d: the ribbon has no command \"%s\"\n", qPrintable(fileName), line,
                            path.toUtf8().constData());
            }
        }
    }
    if (found == 0) {
        std::printf("%s: names no ribbon command in the form `Tab > Group > Command`\n", qPrintable(fileName));
        return 1;
    }
    std::printf("%s: %d ribbon paths, %d not in the ribbon\n", qPrintable(fileName), found, missing);
    return missing == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && QString::fromUtf8(argv[1]) == QStringLiteral("--list")) {
        QStringList all = RibbonPaths().values();
        all.sort();
        for (const QString& path : all)
            std::printf("%s\n", path.toUtf8().constData());
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: readme_commands README.md | --list\n");
        return 2;
    }
    return Check(QString::fromLocal8Bit(argv[1]));
}
