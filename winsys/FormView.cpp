#include "winsys/FormView.hpp"

#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include "winsys/FrameWnd.hpp"

namespace {

class PaintWatcher : public QObject {
public:
    PaintWatcher(QWidget* form, CFormView& view) : QObject(form), m_view(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, [this] { m_view.OnDraw(); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    CFormView& m_view;
};

}  // namespace

CFormView::CFormView(int templateId) : ControlHost(templateId) {}

CFormView::~CFormView() {
    // The frame's window holds the form (in its scroll area); take it back before both go.
    if (QWidget* form = GetRootWidget()) form->setParent(nullptr);
}

void CFormView::Create(CFrameWnd* frame) {
    m_frame = frame;
    BuildWindow(std::make_unique<QWidget>());
    QWidget* form = GetRootWidget();
    form->installEventFilter(new PaintWatcher(form, *this));
    if (frame) {
        // In a window smaller than the form, the form scrolls; in a larger one it
        // stretches its background and keeps its controls where they are.
        auto* scroller = new QScrollArea;
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setFocusPolicy(Qt::NoFocus);  // the keyboard starts on the form's first control
        scroller->setWidgetResizable(true);
        form->setMinimumSize(form->size());
        scroller->setWidget(form);
        frame->SetViewWidget(scroller);
    }
    OnInitialUpdate();
}

void CFormView::OnInitialUpdate() { UpdateData(false); }

void CFormView::OnDraw() {}
