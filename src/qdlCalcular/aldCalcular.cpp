// The one export of the aldCalcular library.
#include "aldCalcular_export.h"

#include "core/qdlCalcular/HeadlessSearchUi.h"
#include "core/qdlCalcular/RunCalcula.h"
#include "qdlCalcular/ui/QtSearchUi.h"

#include <QApplication>

#include <thread>

struct dadoModelo;
class CDados_Ameldo;

// Runs the search with as many threads as the hardware reports, or one when it reports 0. The
// progress dialog needs a QApplication; with another application object or none, the headless
// interface is used. Any exception ends as false.
extern "C" ALDCALCULAR_EXPORT bool Calcula(dadoModelo* model, CDados_Ameldo* data)
{
    try {
        const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
            QtSearchUi ui;
            return RunCalcula(model, data, ui, threads);
        }
        HeadlessSearchUi ui;
        return RunCalcula(model, data, ui, threads);
    } catch (...) {
        return false;
    }
}
