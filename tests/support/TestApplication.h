#pragma once

class QApplication;

// The one QApplication of a test program (tests run with
// QT_QPA_PLATFORM=offscreen). Every test program linking the test support
// has one from before the first test to after the last; EnsureTestApplication
// also makes it on demand.
QApplication& EnsureTestApplication();
void ReleaseTestApplication();
