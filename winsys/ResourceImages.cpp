#include "winsys/ResourceImages.hpp"

#include <QGuiApplication>

#include <optional>

#include "res/Resource.hpp"

static void InitResources() { Q_INIT_RESOURCE(trackloom); }

QIcon ResourceIcon(int id) {
    InitResources();
    if (id != IDR_MAINFRAME) return QIcon();
    // Every dialog shows the icon, and decoding its picture took a few per cent
    // of opening the Song List: it is decoded once, and let go with the application.
    static std::optional<QIcon> icon;
    if (!icon) {
        icon.emplace(QStringLiteral(":/res/trackloom.png"));
        qAddPostRoutine([] { icon.reset(); });
    }
    return *icon;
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
