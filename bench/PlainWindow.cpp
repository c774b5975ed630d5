// The floor of the start-up row: a plain Qt Widgets window with a list and nothing
// else, built as the program is (same toolkit, same platform plugin, same flags).
// Built a second time with PLAIN_WINDOW_WITH_TEXT, as a reference: the same window
// with a menu bar, a label and a button, so that text must be measured and drawn
// before the window maps, as the program's own window must.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
#ifdef PLAIN_WINDOW_WITH_TEXT
    QMainWindow window;
    for (const char* title : {"&File", "&Edit", "&View", "&Options", "&Help"}) window.menuBar()->addMenu(title);
    QWidget form;
    QVBoxLayout layout(&form);
    QLabel label("Albums");
    QListWidget list;
    QPushButton button("Launch");
    layout.addWidget(&label);
    layout.addWidget(&list);
    layout.addWidget(&button);
    window.setCentralWidget(&form);
    window.show();
    const int code = QApplication::exec();
    window.takeCentralWidget();
    return code;
#else
    QListWidget list;
    list.show();
    return QApplication::exec();
#endif
}
