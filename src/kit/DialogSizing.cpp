/*
 * Widens a table until its columns fit and carries a dialog's size from one opening to the next
 * through QSettings. The two functions are independent but share AvailableScreen, which keeps both
 * results within the screen the widget is on. RememberSize acts once when called and again each
 * time the dialog finishes.
 */
#include "kit/DialogSizing.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <vector>

namespace {

QRect AvailableScreen(const QWidget& widget)
{
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QString SizeKey(const QString& key) { return QStringLiteral("Dialogs/") + key + QStringLiteral("/size"); }

} // namespace

int DialogSizing::FitTableColumns(QTableView& table, std::initializer_list<int> listColumns, double share)
{
    const int before = table.model() ? table.model()->columnCount() : 0;
    // The widths must be read before resizeColumnsToContents overwrites them; they serve below as
    // a lower limit, so no column gets narrower than it was.
    std::vector<int> old(static_cast<std::size_t>(before));
    for (int c = 0; c < before; ++c)
        old[static_cast<std::size_t>(c)] = table.columnWidth(c);
    table.resizeColumnsToContents();
    const int arrow = table.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &table) + 8;
    int total = 0;
    for (int c = 0; c < before; ++c) {
        int width = std::max(table.columnWidth(c), table.horizontalHeader()->sectionSizeHint(c));
        if (std::find(listColumns.begin(), listColumns.end(), c) != listColumns.end())
            width += arrow;
        width = std::max(width, old[static_cast<std::size_t>(c)]);
        table.setColumnWidth(c, width);
        total += width;
    }
    // Room beside the columns: both frame edges, visible row headers and a vertical scroll bar, so
    // that its appearing does not hide part of the last column.
    const int frame = 2 * table.frameWidth()
                      + (table.verticalHeader()->isVisible() ? table.verticalHeader()->width() : 0)
                      + table.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &table) + 2;
    const int limit = static_cast<int>(AvailableScreen(table).width() * share);
    // Only the minimum is capped, the returned width is not: with 1920 pixels available and a
    // share of 0.6 the table asks for at most 1152.
    table.setMinimumWidth(std::min(total + frame, limit));
    return total + frame;
}

void DialogSizing::RememberSize(QDialog& dialog, const QString& key)
{
    // Only in the program's own profile: a program without one (a test, a
    // tool) would share an anonymous one with every other.
    if (QCoreApplication::organizationName().isEmpty())
        return;
    const QSize stored = QSettings().value(SizeKey(key)).toSize();
    const QRect screen = AvailableScreen(dialog);
    QSize size = dialog.size().expandedTo(dialog.minimumSizeHint());
    if (stored.isValid())
        size = stored.expandedTo(dialog.minimumSizeHint());
    // The screen limit comes last and wins, for a size stored on a larger screen.
    dialog.resize(size.boundedTo(screen.size()));
    QObject::connect(&dialog, &QDialog::finished, &dialog,
                     [&dialog, key] { QSettings().setValue(SizeKey(key), dialog.size()); });
}
