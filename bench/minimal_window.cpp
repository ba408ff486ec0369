// The floor of the start-up benchmark: the least a Qt Widgets program does to
// put one main window on the screen. Built a second time with one line of
// text in it, because the first text drawn loads the font database, a cost
// that the empty window never pays.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
#ifdef WITH_TEXT
    window.setCentralWidget(new QLabel(QStringLiteral("Dnes je 16.12.2026, streda")));
#endif
    window.resize(459, 420);
    window.show();
    return app.exec();
}
