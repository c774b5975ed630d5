// The floor of the start-up row: a plain Qt Widgets window with a list and nothing
// else, built as the program is (same toolkit, same platform plugin, same flags).
#include <QApplication>
#include <QListWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QListWidget list;
    list.show();
    return QApplication::exec();
}
