#include "winsys/ResourceImages.hpp"

#include "res/Resource.hpp"

static void InitResources() { Q_INIT_RESOURCE(trackloom); }

QIcon ResourceIcon(int id) {
    InitResources();
    return id == IDR_MAINFRAME ? QIcon(QStringLiteral(":/res/trackloom.png")) : QIcon();
}

QPixmap ResourceBitmap(int id) {
    InitResources();
    return id == IDB_FORM_PICTURE ? QPixmap(QStringLiteral(":/res/picture133.png")) : QPixmap();
}
