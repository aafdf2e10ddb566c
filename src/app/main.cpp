#include <QApplication>
#include <QMainWindow>

#include <clocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // QApplication set the whole C locale from the environment; libraries that
    // print or parse numbers with the C library (spreadsheet writer, XML) must
    // always see the dot. Numbers shown to the user go through our own
    // number-text layer instead.
    std::setlocale(LC_NUMERIC, "C");

    QApplication::setOrganizationName(QStringLiteral("Korlan Duzivode Vizavurere"));
    QApplication::setApplicationName(QStringLiteral("Ameldo - Modelagem de Dados"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ameldo Desk"));
    window.showMaximized();
    return app.exec();
}
