#include "winsys/GroupBox.hpp"

#include <QGroupBox>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace {

class CaptionOnFrameBox : public QGroupBox {
public:
    CaptionOnFrameBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int lineY = metrics.height() / 2;
        // The frame, an etched line, its top at the caption's middle. (The style's own group
        // box frame keeps a caption's height above itself.)
        qDrawShadeRect(&painter, rect().adjusted(0, lineY, 0, 0), palette(), true, 1, 0);
        if (title().isEmpty()) return;
        // The caption on the line, a blank's width from the left edge, with the window's
        // background behind it so that the line stops at it.
        const int indent = metrics.horizontalAdvance(QLatin1Char(' ')) * 2;
        const int pad = metrics.horizontalAdvance(QLatin1Char(' ')) / 2 + 1;
        const QString text = title();
        const QRect textRect(indent, 0, metrics.horizontalAdvance(text), metrics.height());
        painter.fillRect(textRect.adjusted(-pad, 0, pad, 0), palette().brush(backgroundRole()));
        style()->drawItemText(&painter, textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, palette(),
                              isEnabled(), text, QPalette::WindowText);
    }
};

}  // namespace

QWidget* CreateGroupBox(QWidget* parent, const QString& caption) { return new CaptionOnFrameBox(caption, parent); }
