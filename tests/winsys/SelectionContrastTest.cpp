// A selected row of a list box is readable in every style this build can use: its text stands out
// from the highlight the style paints under it by at least 4.5 : 1.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <map>
#include <memory>

#include "winsys/Contrast.hpp"
#include "winsys/ListBox.hpp"

namespace {

struct ContrastCase {
    QColor a, b;
    double ratio;
};

TEST(ContrastRatioTest, MeasuresAsTheAccessibilityGuidelinesDo) {
    const ContrastCase cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},  // the grey just short of 4.5 : 1
        {QColor(0x33, 0x99, 0xff), QColor(0x33, 0x99, 0xff), 1.0},
        {Qt::white, QColor(0xcc, 0xe8, 0xff), 1.27},  // white on a pale selection blue
    };
    for (const ContrastCase& c : cases) EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString();
}

// The colour that covers most of an image: the row's background.
QRgb MostCommonColour(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (const auto& [colour, count] : counts)
        if (count > most) best = colour, most = count;
    return best;
}

// The pixel of the row that stands out most from its background: the core of the text's strokes.
double BestTextContrast(const QImage& row, QRgb background) {
    double best = 1;
    for (int y = 0; y < row.height(); ++y)
        for (int x = 0; x < row.width(); ++x) best = std::max(best, ContrastRatio(row.pixel(x, y), background));
    return best;
}

// A list box with two rows, the first selected and the caret on the second (as after a click and
// an arrow key), beside a button that can take the focus from it.
struct ListBesideButton {
    explicit ListBesideButton(QStyle* style, const QPalette& palette) {
        window.setStyle(style);
        window.setPalette(palette);
        window.resize(340, 140);
        widget = CListBox::CreateControl(&window, true, false);
        widget->setStyle(style);
        widget->setGeometry(0, 0, 220, 120);
        button = new QPushButton(QStringLiteral("Select All"), &window);
        button->setGeometry(230, 10, 100, 24);
        list.Attach(widget);
        list.SetTabStops(12);
        list.AddString("01\tMMMM selected song.mp3");
        list.AddString("02\tWWWW other song.mp3");
        list.SetSel(0, true);
        list.SetCaretIndex(1);
        window.show();
        window.activateWindow();
    }

    // The first row's pixels with the focus on the list or on the button.
    QImage SelectedRow(bool listHasFocus) {
        (listHasFocus ? static_cast<QWidget*>(widget) : button)->setFocus();
        QApplication::processEvents();
        const QRect rowRect = widget->visualItemRect(widget->item(0));
        return widget->viewport()->grab(rowRect).toImage().convertToFormat(QImage::Format_RGB32);
    }

    QWidget window;
    QListWidget* widget = nullptr;
    QPushButton* button = nullptr;
    CListBox list;
};

// The palette Qt takes from Windows: a window without the focus shows its selection in the
// window's own pale grey, under the plain text colour.
QPalette WithPaleInactiveHighlight(QPalette palette) {
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Active, QPalette::Text));
    return palette;
}

// The styles built into Qt on every platform, with their own palette and with one whose inactive
// highlight is pale. The Windows Vista style paints its themed highlight only on a real window (on
// the offscreen platform it paints none), so it is measured on a screenshot of the program under
// Wine instead.
TEST(SelectionContrastTest, SelectedRowsKeepAReadableHighlightWithoutTheFocus) {
    for (const QString& name : {QStringLiteral("Fusion"), QStringLiteral("Windows")}) {
        std::unique_ptr<QStyle> style(QStyleFactory::create(name));
        ASSERT_TRUE(style);
        const QPalette standard = style->standardPalette();
        for (const QPalette& palette : {standard, WithPaleInactiveHighlight(standard)}) {
            SCOPED_TRACE(name.toStdString() + (palette == standard ? "" : ", pale inactive highlight"));
            ListBesideButton form(style.get(), palette);
            const QImage focused = form.SelectedRow(true);
            ASSERT_TRUE(form.widget->hasFocus());
            const QImage unfocused = form.SelectedRow(false);
            ASSERT_TRUE(form.button->hasFocus());
            ASSERT_FALSE(focused.isNull());
            const QRgb background = MostCommonColour(unfocused);
            EXPECT_NE(QColor(background), palette.color(QPalette::Base)) << "the row is drawn as selected";
            EXPECT_EQ(QColor(background).name().toStdString(), QColor(MostCommonColour(focused)).name().toStdString())
                << "the highlight changed with the focus";
            for (const QImage* row : {&focused, &unfocused})
                EXPECT_GE(BestTextContrast(*row, background), 4.5) << "on " << QColor(background).name().toStdString();
        }
    }
}

}  // namespace
