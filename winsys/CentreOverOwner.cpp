#include "winsys/CentreOverOwner.hpp"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Qt centres a dialog over its owner before the window manager has framed it, and on X11
// the manager then puts the dialog's inside where Qt asked for its frame: the dialog sits
// a title bar's height above the middle. This asks for the inside where it belongs, the
// dialog's frame taken to be like its owner's, and for a short while after the dialog is
// shown places its frame again whenever it stands elsewhere: the manager's frame and its
// placement arrive in no fixed order, and the frame's size can only be known after them.
// The tries are few, so a manager that insists on its own place is not fought for ever,
// and a dialog the user moves later stays where it was put.
class OwnerCentring : public QObject {
public:
    explicit OwnerCentring(QWidget* window) : QObject(window), m_window(window), m_recheck(this) {
        window->installEventFilter(this);
        m_recheck.setInterval(kRecheckMs);
        connect(&m_recheck, &QTimer::timeout, this, [this] { Centre(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
                m_tries = 0;
                m_shown.start();
                m_recheck.start();
                Centre();
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Expose:
            case QEvent::WindowActivate: Centre(); break;
            default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int kRecheckMs = 50;
    static constexpr int kPlacingMs = 1500;  // how long after the show the frame is still placed
    static constexpr int kMostTries = 6;

    bool Placing() const { return m_shown.isValid() && m_shown.elapsed() < kPlacingMs && m_tries < kMostTries; }

    void Centre() {
        if (!Placing()) {
            m_recheck.stop();
            return;
        }
        if (!m_window->isVisible()) return;
        const QWidget* owner = m_window->parentWidget() ? m_window->parentWidget()->window() : nullptr;
        QWindow* handle = m_window->windowHandle();
        if (!owner || !owner->windowHandle() || !handle) return;
        if (!m_watchingHandle) {
            handle->installEventFilter(this);  // the expose after the manager has framed it
            m_watchingHandle = true;
        }
        const QMargins own = handle->frameMargins();
        const bool framed = !own.isNull();
        const QMargins margins = framed ? own : owner->windowHandle()->frameMargins();
        const QRect ownerFrame = owner->frameGeometry();
        const QSize outer = m_window->size().grownBy(margins);
        const QPoint frameTopLeft(ownerFrame.x() + (ownerFrame.width() - outer.width()) / 2,
                                  ownerFrame.y() + (ownerFrame.height() - outer.height()) / 2);
        if (framed) {
            if (m_window->frameGeometry().topLeft() == frameTopLeft) return;
            ++m_tries;
            m_window->move(frameTopLeft);
        } else {
            // Not framed yet: Qt takes the position asked for as the inside's.
            const QPoint inside = frameTopLeft + QPoint(margins.left(), margins.top());
            if (m_window->pos() != inside) m_window->move(inside);
        }
    }

    QWidget* m_window;
    QTimer m_recheck;
    QElapsedTimer m_shown;
    int m_tries = 0;
    bool m_watchingHandle = false;
};

}  // namespace

void CentreOverOwner(QWidget* window) {
    if (window) new OwnerCentring(window);
}
