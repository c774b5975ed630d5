#include "winsys/ListBox.hpp"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>

#include "winsys/DialogUnits.hpp"
#include "winsys/QtText.hpp"

namespace {

constexpr int kRowBytes = Qt::UserRole;  // the row's text, kept byte for byte

// Draws a row's text with its tabs expanded to the list's tab stops.
class TabStopDelegate : public QStyledItemDelegate {
public:
    explicit TabStopDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
    void SetTabStop(qreal pixels) { m_tabStop = pixels; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
        textOption.setWrapMode(QTextOption::NoWrap);
        textOption.setTabStopDistance(m_tabStop);
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        painter->save();
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                              : QPalette::Text));
        painter->drawText(textRect, text, textOption);
        painter->restore();
    }

private:
    qreal m_tabStop = 32;
};

TabStopDelegate* DelegateOf(QListWidget* list) { return dynamic_cast<TabStopDelegate*>(list->itemDelegate()); }

// The display text: tabs stay for the delegate; bytes that are no valid text show as replacement marks.
QListWidgetItem* MakeItem(const std::string& text) {
    auto* item = new QListWidgetItem(ToQt(text));
    item->setData(kRowBytes, ToBytes(text));
    return item;
}

}  // namespace

void CListBox::Attach(QWidget* control) {
    m_list = qobject_cast<QListWidget*>(control);
    if (m_list && !DelegateOf(m_list)) m_list->setItemDelegate(new TabStopDelegate(m_list));
}

void CListBox::ResetContent() {
    if (m_list) m_list->clear();
}

void CListBox::SetTabStops(int dialogUnits) {
    if (!m_list) return;
    const DialogUnits units = MeasureDialogUnits(m_list->font());
    DelegateOf(m_list)->SetTabStop(units.X(dialogUnits));
    m_list->viewport()->update();
}

int CListBox::AddString(const std::string& text) {
    if (!m_list) return -1;
    m_list->addItem(MakeItem(text));
    // A list box's caret starts on its first row, so the keyboard begins there.
    if (m_list->count() == 1) m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    return m_list->count() - 1;
}

int CListBox::InsertString(int row, const std::string& text) {
    if (!m_list) return -1;
    if (row < 0 || row > m_list->count()) row = m_list->count();
    m_list->insertItem(row, MakeItem(text));
    return row;
}

int CListBox::DeleteString(int row) {
    if (!m_list || row < 0 || row >= m_list->count()) return -1;
    delete m_list->takeItem(row);
    return m_list->count();
}

void CListBox::SetSel(int row, bool select) {
    if (!m_list) return;
    if (QListWidgetItem* item = m_list->item(row)) item->setSelected(select);
}

bool CListBox::GetSel(int row) const {
    const QListWidgetItem* item = m_list ? m_list->item(row) : nullptr;
    return item && item->isSelected();
}

int CListBox::GetCount() const { return m_list ? m_list->count() : 0; }

std::vector<int> CListBox::GetSelItems() const {
    std::vector<int> rows;
    if (!m_list) return rows;
    for (int i = 0, n = m_list->count(); i < n; ++i)
        if (m_list->item(i)->isSelected()) rows.push_back(i);
    return rows;
}

int CListBox::GetCaretIndex() const { return m_list ? m_list->currentRow() : -1; }

void CListBox::SelItemRangeEx(int first, int last) {
    if (!m_list || m_list->count() == 0) return;
    const bool select = first <= last;
    const int low = std::max(0, std::min(first, last));
    const int high = std::min(m_list->count() - 1, std::max(first, last));
    if (low > high) return;
    const QModelIndex top = m_list->model()->index(low, 0);
    const QModelIndex bottom = m_list->model()->index(high, 0);
    m_list->selectionModel()->select(QItemSelection(top, bottom),
                                     select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

std::string CListBox::GetText(int row) const {
    const QListWidgetItem* item = m_list ? m_list->item(row) : nullptr;
    return item ? FromBytes(item->data(kRowBytes).toByteArray()) : std::string();
}
