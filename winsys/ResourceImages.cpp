#include "winsys/ResourceImages.hpp"

#include <QGuiApplication>

#include "res/Resource.hpp"

static void InitResources() { Q_INIT_RESOURCE(trackloom); }

QIcon ResourceIcon(int id) {
    InitResources();
    return id == IDR_MAINFRAME ? QIcon(QStringLiteral(":/res/trackloom.png")) : QIcon();
}

QPixmap ResourceBitmap(int id, qreal devicePixelRatio) {
    InitResources();
    if (id != IDB_FORM_PICTURE) return QPixmap();
    // The picture is drawn at its own size and at twice it; the icon engine picks the
    // one that suits the screen's pixel density, so the picture stays sharp there.
    const QSize size(100, 73);
    QIcon picture;
    picture.addFile(QStringLiteral(":/res/picture133.png"), size);
    picture.addFile(QStringLiteral(":/res/picture133@2x.png"), size * 2);
    return picture.pixmap(size, devicePixelRatio);
}

qreal ScreenPixelRatio() { return qApp->devicePixelRatio(); }
