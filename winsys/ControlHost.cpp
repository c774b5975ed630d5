/*
 * Builds the controls of a dialog template into a root widget and carries values between them and
 * variables. BuildWindow converts the template's dialog units to pixels, creates the controls and
 * records them by id; their signals and key presses then come back through the virtual OnCommand
 * and OnKeyDown. UpdateData passes the direction and this host to DoDataExchange, where an
 * override can call the DDX functions, which find their controls through GetControl. All of this
 * needs a built window: before that, lookups give nullptr and UpdateData returns false.
 */
#include "winsys/ControlHost.hpp"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <map>

#include "res/Resource.hpp"
#include "res/Templates.hpp"
#include "winsys/DialogUnits.hpp"
#include "winsys/Edit.hpp"
#include "winsys/GroupBox.hpp"
#include "winsys/ListBox.hpp"
#include "winsys/QtText.hpp"
#include "winsys/ResourceImages.hpp"

struct ControlHost::Impl {
    std::unique_ptr<QWidget> root;
    // The root owns the controls; a QPointer turns null when its widget is deleted, so a lookup
    // never returns a dangling pointer.
    std::map<int, QPointer<QWidget>> controls;
};

namespace {

QLabel* MakeImage(QWidget* parent, ControlKind kind, int resource, const QSize& size) {
    auto* label = new QLabel(parent);
    if (kind == ControlKind::Icon) {
        label->setPixmap(ResourceIcon(resource).pixmap(size));
        label->setAlignment(Qt::AlignCenter);
    } else {
        label->setPixmap(ResourceBitmap(resource));  // a bitmap is drawn at its own size
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    return label;
}

// A multi-line edit's tab stops, as the system's edit control has them.
constexpr int kEditTabStop = 32;  // dialog units

QWidget* MakeControl(QWidget* parent, const ControlTemplate& t, const QRect& rect, const DialogUnits& units) {
    const QString text = ToQt(t.text);
    switch (t.kind) {
        case ControlKind::Static: {
            auto* label = new QLabel(text, parent);
            label->setAlignment(((t.style & WS_EX_RIGHT) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
            // Without this QLabel guesses the format, and a text that looks like markup would be
            // rendered as rich text.
            label->setTextFormat(Qt::PlainText);
            return label;
        }
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: {
            auto* button = new QPushButton(text, parent);
            button->setDefault(t.kind == ControlKind::DefPushButton);
            // Return clicks the push button with the focus, on the form as in a dialog.
            button->setAutoDefault(true);
            return button;
        }
        case ControlKind::ListBox: return CListBox::CreateControl(parent, t.style & WS_VSCROLL, t.style & WS_HSCROLL);
        case ControlKind::Edit: return CEdit::CreateControl(parent, t.style, units.X(kEditTabStop));
        case ControlKind::CheckBox: return new QCheckBox(text, parent);
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(text, parent);
            radio->setFocusPolicy(Qt::ClickFocus);  // radio buttons without a tab stop
            return radio;
        }
        case ControlKind::GroupBox: return CreateGroupBox(parent, text);
        case ControlKind::Bitmap:
        case ControlKind::Icon: return MakeImage(parent, t.kind, t.resource, rect.size());
    }
    // BuildWindow uses the returned control without a null test, so a new ControlKind needs a case
    // of its own above.
    return nullptr;
}

// The virtual key of a key press the host may handle, or 0.
int VirtualKey(const QKeyEvent& key) {
    // Enter on the numeric keypad carries KeypadModifier, so that one is masked out; Return with
    // Shift, Ctrl or Alt yields 0 and goes to the control.
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) return VK_RETURN;
    return 0;
}

// Offers the keys pressed on the host's controls to ControlHost::OnKeyDown first.
class KeyRouter : public QObject {
public:
    KeyRouter(ControlHost& host, QObject* parent) : QObject(parent), m_host(host) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = VirtualKey(*static_cast<QKeyEvent*>(event));
        // Returning true stops the event here and the control never sees the key; false lets it go
        // on. The id comes from the property BuildWindow sets on each control.
        return key != 0 && m_host.OnKeyDown(watched->property("controlId").toInt(), key);
    }

private:
    ControlHost& m_host;
};

}  // namespace

ControlHost::ControlHost(int templateId) : m_templateId(templateId), d(std::make_unique<Impl>()) {}

ControlHost::~ControlHost() { DestroyWindow(); }

QWidget* ControlHost::GetRootWidget() const { return d->root.get(); }

QWidget* ControlHost::GetControl(int id) const {
    const auto it = d->controls.find(id);
    return it == d->controls.end() ? nullptr : it->second.data();
}

// `root` must not be null. It replaces an earlier root, which is deleted with its controls; when
// the template is not found the new root stays, without controls.
void ControlHost::BuildWindow(std::unique_ptr<QWidget> root) {
    d->root = std::move(root);
    d->controls.clear();
    const DialogTemplate* tmpl = FindDialogTemplate(m_templateId);
    if (!tmpl) return;

    QWidget* parent = d->root.get();
    const qreal dpi = DisplayDpi();
    // The controls inherit this font from the root, and the label widths measured by sizeHint
    // below depend on it.
    parent->setFont(DialogFont(tmpl->fontName, tmpl->pointSize, dpi));
    const DialogUnits units = TemplateDialogUnits(dpi);
    // At 96 DPI the base units are 6 and 13, so a template of 200 x 100 units becomes 300 x 163
    // pixels (162.5 rounded up).
    parent->resize(units.X(tmpl->cx), units.Y(tmpl->cy));
    if (tmpl->caption) parent->setWindowTitle(ToQt(tmpl->caption));

    // One exclusive group spans the whole template: the group boxes are siblings of the radio
    // buttons, not their parents, and do not divide them.
    auto* radios = new QButtonGroup(parent);
    auto* keys = new KeyRouter(*this, parent);
    QList<QWidget*> groupBoxes;
    for (const ControlTemplate& t : tmpl->controls) {
        const QRect rect = units.Rect(t.x, t.y, t.cx, t.cy);
        QWidget* control = MakeControl(parent, t, rect, units);
        control->setGeometry(rect);
        // This font may run wider than the template's: a left-aligned label may grow to show its text.
        if (t.kind == ControlKind::Static && !(t.style & WS_EX_RIGHT))
            control->resize(std::max(rect.width(), control->sizeHint().width()), rect.height());
        // A bitmap control takes the size of its bitmap, as the system's does.
        if (t.kind == ControlKind::Bitmap)
            control->resize(static_cast<QLabel*>(control)->pixmap().deviceIndependentSize().toSize());
        control->setProperty("controlId", t.id);
        control->installEventFilter(keys);
        if (t.kind == ControlKind::GroupBox) groupBoxes.append(control);
        // IDC_STATIC is not recorded, so GetControl returns nullptr for it. If another id occurs
        // twice, the later control replaces the earlier one.
        if (t.id != IDC_STATIC) d->controls[t.id] = control;

        const int id = t.id;
        if (auto* radio = qobject_cast<QRadioButton*>(control)) radios->addButton(radio);
        // The root is the connection's context, so the connection ends with the window and the
        // captured host pointer is not used after that.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QObject::connect(button, &QAbstractButton::clicked, parent, [this, id] { OnCommand(id, BN_CLICKED); });
        if (auto* list = qobject_cast<QListWidget*>(control))
            QObject::connect(list, &QListWidget::itemDoubleClicked, parent,
                             [this, id] { OnCommand(id, LBN_DBLCLK); });
    }
    for (QWidget* box : groupBoxes) box->lower();  // a group box frames the controls drawn over it
}

// Empties the lookup before the widgets go, so GetControl finds nothing while the root deletes its
// children.
void ControlHost::DestroyWindow() {
    d->controls.clear();
    d->root.reset();
}

// False means only that there is no window; DoDataExchange has no way to report a failure.
bool ControlHost::UpdateData(bool saveAndValidate) {
    if (!d->root) return false;
    CDataExchange dx{saveAndValidate, this};
    DoDataExchange(&dx);
    return true;
}

void ControlHost::DoDataExchange(CDataExchange*) {}

bool ControlHost::OnCommand(int, int) { return false; }

bool ControlHost::OnKeyDown(int, int) { return false; }

// Ids without a button are skipped. Qt refuses to uncheck the checked button of an exclusive
// group, so the old one is cleared when the new one is set: with 10 checked, a range of 10 to 12
// and `check` 12, button 10 stays on until the loop reaches 12. setChecked emits no clicked
// signal, so OnCommand is not called.
void ControlHost::CheckRadioButton(int first, int last, int check) {
    for (int id = first; id <= last; ++id)
        if (auto* button = qobject_cast<QAbstractButton*>(GetControl(id))) button->setChecked(id == check);
}

bool ControlHost::IsDlgButtonChecked(int id) const {
    auto* button = qobject_cast<QAbstractButton*>(GetControl(id));
    return button && button->isChecked();
}

// Attaches on the first exchange only, whichever its direction; later exchanges leave the list as
// it is.
void DDX_Control(CDataExchange* pDX, int id, CListBox& list) {
    if (!list.IsAttached()) list.Attach(pDX->m_pHost->GetControl(id));
}

void DDX_Control(CDataExchange* pDX, int id, CEdit& edit) {
    if (!edit.GetWidget()) edit.Attach(pDX->m_pHost->GetControl(id));
}

// A temporary CEdit is enough, because SetWindowText keeps the given bytes as properties of the
// widget itself. A later exchange through another CEdit therefore returns an unchanged text byte
// for byte.
void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    CEdit edit;
    edit.Attach(pDX->m_pHost->GetControl(id));
    if (pDX->m_bSaveAndValidate)
        value = edit.GetWindowText();
    else
        edit.SetWindowText(value);
}

// Only 1 checks the box; any other value, such as 2, clears it and would be read back as 0.
// Without such a button `value` keeps what it had.
void DDX_Check(CDataExchange* pDX, int id, int& value) {
    auto* box = qobject_cast<QAbstractButton*>(pDX->m_pHost->GetControl(id));
    if (!box) return;
    if (pDX->m_bSaveAndValidate)
        value = box->isChecked() ? 1 : 0;
    else
        box->setChecked(value == 1);
}
