#include "winsys/FrameWnd.hpp"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QWindow>

#include "res/Resource.hpp"
#include "res/Templates.hpp"
#include "winsys/CmdTarget.hpp"
#include "winsys/QtText.hpp"
#include "winsys/ResourceImages.hpp"
#include "winsys/WinApp.hpp"

struct CFrameWnd::Impl {
    std::unique_ptr<QMainWindow> window;
    CCmdTarget* view = nullptr;
    CCmdTarget* document = nullptr;
};

namespace {

void AddMenuItems(CFrameWnd& frame, QMenu* menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (!item.text) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(ToQt(item.text));
        action->setData(item.id);
        const int id = item.id;
        QObject::connect(action, &QAction::triggered, menu, [&frame, id] { frame.RouteCommand(id); });
    }
}

// A frame is created at its outer size, frame included. Qt sizes the inside, and the
// frame's margins are known only once the window system has framed the window: at once
// on Windows, after the window manager's reply on X11, and on Wayland once the toolkit
// has drawn its own decorations, which are the frame there (by the first expose, with
// no move to tell). Then the inside shrinks by them, once. Without a frame (no window
// manager) both sizes agree.
class OuterSizeKeeper : public QObject {
public:
    OuterSizeKeeper(QWidget* window, const QSize& outer) : QObject(window), m_window(window), m_outer(outer) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize || type == QEvent::Expose) Fit();
        return false;
    }

private:
    void Fit() {
        QWindow* handle = m_window->windowHandle();
        if (m_done || !handle) return;
        if (!m_watchingHandle) {
            handle->installEventFilter(this);  // its expose, which the widget does not see
            m_watchingHandle = true;
        }
        if (handle->frameMargins().isNull()) return;
        m_done = true;
        m_window->removeEventFilter(this);
        handle->removeEventFilter(this);
        m_window->resize(m_outer.shrunkBy(handle->frameMargins()));
    }

    QWidget* m_window;
    QSize m_outer;
    bool m_done = false;
    bool m_watchingHandle = false;
};

// F10 puts the menu bar into keyboard mode, its first menu highlighted, as a lone Alt
// does. Qt gives that mode only to a lone Alt, so F10 hands the bar the events of one,
// through the filter the bar keeps on its window. (A key event's modifiers() adds the
// key's own modifier: an Alt press is made without AltModifier.)
void OpenMenuBarByKeyboard(QMenuBar* bar, QWidget* window) {
    QObject* filter = bar;
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    filter->eventFilter(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    filter->eventFilter(window, &release);
}

}  // namespace

CFrameWnd::CFrameWnd() : d(std::make_unique<Impl>()) {}

CFrameWnd::~CFrameWnd() = default;

bool CFrameWnd::PreCreateWindow(CREATESTRUCT&) { return true; }

bool CFrameWnd::LoadFrame(int resourceId) {
    CREATESTRUCT cs;
    if (!PreCreateWindow(cs)) return false;
    d->window = std::make_unique<QMainWindow>();
    QMainWindow* window = d->window.get();
    if (cs.cx > 0 && cs.cy > 0) {
        window->resize(cs.cx, cs.cy);
        new OuterSizeKeeper(window, QSize(cs.cx, cs.cy));
    }
    window->setWindowIcon(ResourceIcon(resourceId));

    for (const MenuItem& popup : MainMenu()) {
        QMenu* menu = window->menuBar()->addMenu(ToQt(popup.text));
        AddMenuItems(*this, menu, popup.items);
    }
    for (const Accelerator& accel : MainAccelerators()) AddAccelerator(accel.keys, accel.id);
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), window);
    menuKey->setContext(Qt::WindowShortcut);
    QObject::connect(menuKey, &QShortcut::activated, window,
                     [window] { OpenMenuBarByKeyboard(window->menuBar(), window); });
    return true;
}

void CFrameWnd::AddAccelerator(const char* keys, int id) {
    if (!d->window) return;
    auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys)), d->window.get());
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, d->window.get(), [this, id] { RouteCommand(id); });
}

void CFrameWnd::SetCommandTargets(CCmdTarget* view, CCmdTarget* document) {
    d->view = view;
    d->document = document;
}

void CFrameWnd::SetViewWidget(QWidget* view) {
    if (d->window) d->window->setCentralWidget(view);
}

void CFrameWnd::RouteCommand(int id) {
    if (d->view && d->view->OnCmdMsg(id)) return;
    if (d->document && d->document->OnCmdMsg(id)) return;
    if (CWinApp* app = AfxGetApp(); app && app->OnCmdMsg(id)) return;
    if (id == ID_APP_EXIT && d->window) d->window->close();
}

void CFrameWnd::SetWindowText(const std::string& text) {
    if (d->window) d->window->setWindowTitle(ToQt(text));
}

std::string CFrameWnd::GetWindowText() const { return d->window ? FromQt(d->window->windowTitle()) : std::string(); }

void CFrameWnd::ShowWindow() {
    if (d->window) d->window->show();
}

void CFrameWnd::UpdateWindow() {
    if (d->window) d->window->update();
}

QWidget* CFrameWnd::GetWidget() const { return d->window.get(); }
