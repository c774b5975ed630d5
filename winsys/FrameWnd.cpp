#include "winsys/FrameWnd.hpp"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>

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

}  // namespace

CFrameWnd::CFrameWnd() : d(std::make_unique<Impl>()) {}

CFrameWnd::~CFrameWnd() = default;

bool CFrameWnd::PreCreateWindow(CREATESTRUCT&) { return true; }

bool CFrameWnd::LoadFrame(int resourceId) {
    CREATESTRUCT cs;
    if (!PreCreateWindow(cs)) return false;
    d->window = std::make_unique<QMainWindow>();
    QMainWindow* window = d->window.get();
    if (cs.cx > 0 && cs.cy > 0) window->resize(cs.cx, cs.cy);
    window->setWindowIcon(ResourceIcon(resourceId));

    for (const MenuItem& popup : MainMenu()) {
        QMenu* menu = window->menuBar()->addMenu(ToQt(popup.text));
        AddMenuItems(*this, menu, popup.items);
    }
    for (const Accelerator& accel : MainAccelerators()) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(accel.keys)), window);
        shortcut->setContext(Qt::WindowShortcut);
        const int id = accel.id;
        QObject::connect(shortcut, &QShortcut::activated, window, [this, id] { RouteCommand(id); });
    }
    return true;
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
