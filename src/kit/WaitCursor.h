#pragma once

#include <QApplication>
#include <QCursor>

// The wait cursor for the lifetime of the object: long fills show it, and
// every way out of them (an exception included) gives the cursor back.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
