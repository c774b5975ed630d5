#include "winsys/ListBox.hpp"

#include <QApplication>
#include <QByteArrayView>
#include <QImage>
#include <QItemSelection>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "winsys/Contrast.hpp"
#include "winsys/DialogUnits.hpp"
#include "winsys/QtText.hpp"

namespace {

constexpr int kRowBytes = Qt::UserRole;  // the row's text, kept byte for byte

// Draws a row's text with its tabs expanded to the list's tab stops, and measures
// every row by its own text, so the list is as wide as its widest row.
class TabStopDelegate : public QStyledItemDelegate {
public:
    explicit TabStopDelegate(QListWidget* list)
        : QStyledItemDelegate(list), m_units(TemplateDialogUnits()), m_metrics(list->font()),
          m_margin(list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) {}
    void SetTabStop(qreal pixels) { m_tabStop = pixels; }
    qreal TabStop() const { return m_tabStop; }
    const DialogUnits& Units() const { return m_units; }  // of the template font on this display

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        KeepSelectionHighlight(opt);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
        textOption.setWrapMode(QTextOption::NoWrap);
        textOption.setTabStopDistance(m_tabStop);
        const QRect textRect =
            style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(m_margin, 0, -m_margin, 0);
        painter->save();
        painter->setPen(opt.state & QStyle::State_Selected ? SelectedTextColour(style, opt, widget)
                                                            : opt.palette.color(QPalette::Text));
        painter->drawText(textRect, text, textOption);
        painter->restore();
    }

    // Cheap by design: the list asks this of every row on each layout.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (m_rowHeight < 0) m_rowHeight = QStyledItemDelegate::sizeHint(option, index).height();
        const QString text = index.data(Qt::DisplayRole).toString();
        return QSize(qCeil(TextWidth(text)) + 2 * m_margin, m_rowHeight);
    }

private:
    // A list box draws its selected rows alike with and without the focus, in an active window or
    // not. Qt's item views paint a row without the focus as inactive, which the Windows styles show
    // as a faint grey barely apart from the white under the other rows; so every row is painted
    // as the active colours show it.
    static void KeepSelectionHighlight(QStyleOptionViewItem& opt) {
        opt.state |= QStyle::State_Active;
        opt.palette.setCurrentColorGroup(opt.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled);
    }

    // The colour of a selected row's text: of the palette's two text colours, the one that stands
    // out more from the highlight the style paints. Fusion and the classic Windows style paint the
    // palette's highlight, under its highlighted text; the Windows Vista style paints a pale
    // highlight of its own and draws its rows' text over it in the plain text colour.
    QColor SelectedTextColour(QStyle* style, const QStyleOptionViewItem& opt, const QWidget* widget) const {
        const QColor background = SelectionBackground(style, opt, widget);
        const QColor highlighted = opt.palette.color(QPalette::HighlightedText);
        const QColor text = opt.palette.color(QPalette::Text);
        return ContrastRatio(highlighted, background) >= ContrastRatio(text, background) ? highlighted : text;
    }

    // The colour the style paints under a selected row in this state, taken from a row it paints
    // without text into an image of its own; painted again only when the style, the palette, the
    // state or the row height change.
    QColor SelectionBackground(QStyle* style, const QStyleOptionViewItem& opt, const QWidget* widget) const {
        const QStyle::State stateBits =
            opt.state & (QStyle::State_Selected | QStyle::State_Active | QStyle::State_Enabled);
        const ProbeKey key{style, opt.palette.cacheKey(), static_cast<int>(stateBits), opt.rect.height()};
        if (m_probe && m_probe->key == key) return m_probe->colour;
        QStyleOptionViewItem probe = opt;
        probe.rect = QRect(0, 0, kProbeWidth, std::max(opt.rect.height(), 1));
        probe.text.clear();
        probe.state &= ~QStyle::State_HasFocus;  // no focus frame over the sample
        QImage image(probe.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(opt.palette.color(QPalette::Base));
        {
            QPainter painter(&image);
            style->drawControl(QStyle::CE_ItemViewItem, &probe, &painter, widget);
        }
        m_probe = Probe{key, image.pixelColor(kProbeWidth / 2, probe.rect.height() / 2)};
        return m_probe->colour;
    }

    // The advance of the text, a tab moving on to the next multiple of the tab stop.
    qreal TextWidth(const QString& text) const {
        qreal x = 0;
        qsizetype start = 0;
        for (;;) {
            const qsizetype tab = text.indexOf(QLatin1Char('\t'), start);
            x += Advance(QStringView(text).mid(start, tab < 0 ? text.size() - start : tab - start));
            if (tab < 0) return x;
            if (m_tabStop > 0) x = (std::floor(x / m_tabStop) + 1) * m_tabStop;
            start = tab + 1;
        }
    }

    // Text of Latin letters alone is measured from a table of character advances,
    // many times quicker than shaping it, and as wide or a little wider (kerning and
    // ligatures mostly take width away; the row's margins absorb the rest). Any
    // other text is shaped.
    qreal Advance(QStringView segment) const {
        qreal width = 0;
        for (const QChar c : segment) {
            if (c.unicode() >= kTableSize) return m_metrics.horizontalAdvance(segment.toString());
            qreal& advance = m_advances[c.unicode()];
            if (advance < 0) advance = m_metrics.horizontalAdvance(c);
            width += advance;
        }
        return width;
    }

    struct ProbeKey {
        const QStyle* style;
        qint64 palette;
        int state;
        int height;
        bool operator==(const ProbeKey&) const = default;
    };
    struct Probe {
        ProbeKey key;
        QColor colour;
    };
    static constexpr int kProbeWidth = 48;
    mutable std::optional<Probe> m_probe;
    static constexpr char16_t kTableSize = 0x0300;  // up to the combining marks
    DialogUnits m_units;
    QFontMetricsF m_metrics;
    int m_margin;  // the style's text margin on either side, which Qt's own rows keep
    qreal m_tabStop = 32;
    mutable int m_rowHeight = -1;
    mutable std::array<qreal, kTableSize> m_advances = MakeUnmeasured();

    static std::array<qreal, kTableSize> MakeUnmeasured() {
        std::array<qreal, kTableSize> advances;
        advances.fill(-1);
        return advances;
    }
};

// The list of a multiple-selection list box: a click or Space toggles one row,
// arrows move only the caret; dragging over rows and Ctrl+A select nothing.
class MultipleSelectionList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        if (event && event->type() == QEvent::MouseMove) return QItemSelectionModel::NoUpdate;
        return QListWidget::selectionCommand(index, event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::SelectAll)) {
            event->ignore();
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

TabStopDelegate* DelegateOf(QListWidget* list) { return dynamic_cast<TabStopDelegate*>(list->itemDelegate()); }

// The display text keeps its tabs for the delegate. Bytes that are no valid
// UTF-8 show as replacement marks, so such a row keeps its own bytes as well.
QListWidgetItem* MakeItem(const std::string& text) {
    auto* item = new QListWidgetItem(ToQt(text));
    if (!QByteArrayView(text.data(), static_cast<qsizetype>(text.size())).isValidUtf8())
        item->setData(kRowBytes, ToBytes(text));
    return item;
}

}  // namespace

QListWidget* CListBox::CreateControl(QWidget* parent, bool verticalBar, bool horizontalBar) {
    auto* list = new MultipleSelectionList(parent);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setSortingEnabled(false);
    list->setVerticalScrollBarPolicy(verticalBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(horizontalBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setItemDelegate(new TabStopDelegate(list));
    return list;
}

void CListBox::Attach(QWidget* control) {
    m_list = qobject_cast<QListWidget*>(control);
    if (m_list && !DelegateOf(m_list)) m_list->setItemDelegate(new TabStopDelegate(m_list));
}

void CListBox::ResetContent() {
    if (m_list) m_list->clear();
}

void CListBox::SetTabStops(int dialogUnits) {
    if (!m_list) return;
    TabStopDelegate* delegate = DelegateOf(m_list);
    const qreal pixels = delegate->Units().X(dialogUnits);
    if (pixels == delegate->TabStop()) return;
    delegate->SetTabStop(pixels);
    if (m_list->count() > 0) m_list->doItemsLayout();  // the rows' widths change with their tabs
    m_list->viewport()->update();
}

int CListBox::AddString(const std::string& text) {
    if (!m_list) return -1;
    m_list->addItem(MakeItem(text));
    // A list box's caret starts on its first row, so the keyboard begins there.
    if (m_list->count() == 1) m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    return m_list->count() - 1;
}

namespace {

// Adds `count` rows in one insertion, the text of row i from `textOf(i)`; a row that is
// not UTF-8 keeps its bytes beside its text. The caret starts on the first row.
template <typename TextOf>
void AddRows(QListWidget* list, int count, TextOf textOf) {
    const bool wasEmpty = list->count() == 0;
    const int first = list->count();
    QStringList texts;
    texts.reserve(count);
    std::vector<std::pair<int, QByteArray>> rowBytes;  // rare: rows that are not UTF-8
    for (int i = 0; i < count; ++i) {
        const std::string_view text = textOf(i);
        texts << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        if (!QByteArrayView(text.data(), static_cast<qsizetype>(text.size())).isValidUtf8())
            rowBytes.emplace_back(i, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    }
    list->addItems(texts);
    for (const auto& [i, bytes] : rowBytes) list->item(first + i)->setData(kRowBytes, bytes);
    if (wasEmpty) list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

}  // namespace

void CListBox::AddStrings(const std::vector<std::string>& rows) {
    if (!m_list || rows.empty()) return;
    AddRows(m_list, static_cast<int>(rows.size()), [&](int i) { return std::string_view(rows[static_cast<size_t>(i)]); });
}

void CListBox::AddStrings(int count, const std::function<void(int row, std::string& text)>& rowText) {
    if (!m_list || count <= 0) return;
    std::string text;
    AddRows(m_list, count, [&](int i) {
        text.clear();
        rowText(i, text);
        return std::string_view(text);
    });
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
    QListWidgetItem* item = m_list->item(row);
    if (item && item->isSelected() != select) item->setSelected(select);
}

bool CListBox::GetSel(int row) const {
    const QListWidgetItem* item = m_list ? m_list->item(row) : nullptr;
    return item && item->isSelected();
}

int CListBox::GetCount() const { return m_list ? m_list->count() : 0; }

std::vector<int> CListBox::GetSelItems() const {
    std::vector<int> rows;
    if (!m_list) return rows;
    // From the selection's ranges: asking every row would cost a scan of them each.
    for (const QModelIndex& index : m_list->selectionModel()->selectedIndexes()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<bool> CListBox::GetSelStates() const {
    std::vector<bool> states(static_cast<size_t>(GetCount()), false);
    if (!m_list) return states;
    for (const QItemSelectionRange& range : m_list->selectionModel()->selection())
        for (int row = std::max(range.top(), 0); row <= range.bottom() && row < GetCount(); ++row)
            states[static_cast<size_t>(row)] = true;
    return states;
}

void CListBox::SetSelRows(const std::vector<int>& rows) {
    if (!m_list || rows.empty()) return;
    // Runs of neighbouring rows become one range each, selected in one call.
    QItemSelection selection;
    QAbstractItemModel* model = m_list->model();
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
        selection.select(model->index(rows[i], 0), model->index(rows[j], 0));
        i = j + 1;
    }
    m_list->selectionModel()->select(selection, QItemSelectionModel::Select);
}

int CListBox::GetCaretIndex() const { return m_list ? m_list->currentRow() : -1; }

void CListBox::SetCaretIndex(int row) {
    if (m_list && row >= 0 && row < m_list->count()) m_list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
}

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
    if (!item) return {};
    const QVariant bytes = item->data(kRowBytes);
    return bytes.isValid() ? FromBytes(bytes.toByteArray()) : FromQt(item->text());
}
