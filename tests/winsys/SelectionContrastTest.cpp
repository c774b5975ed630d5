// A selected row of a list box is readable in every style this build can use: its text stands out
// from the highlight the style paints under it by at least 4.5 : 1.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QListWidget>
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

// The styles built into Qt on every platform. The Windows Vista style paints its themed highlight
// only on a real window (on the offscreen platform it paints none), so it is measured on a
// screenshot of the program under Wine instead.
TEST(SelectionContrastTest, SelectedRowsAreReadableInEveryStyle) {
    for (const QString& name : {QStringLiteral("Fusion"), QStringLiteral("Windows")}) {
        SCOPED_TRACE(name.toStdString());
        std::unique_ptr<QStyle> style(QStyleFactory::create(name));
        ASSERT_TRUE(style);
        std::unique_ptr<QListWidget> widget(CListBox::CreateControl(nullptr, true, false));
        widget->setStyle(style.get());
        widget->setPalette(style->standardPalette());  // as the style gives the whole program
        widget->resize(220, 120);
        CListBox list;
        list.Attach(widget.get());
        list.SetTabStops(12);
        list.AddString("01\tMMMM selected song.mp3");
        list.AddString("02\tWWWW other song.mp3");
        list.SetSel(0, true);
        list.SetCaretIndex(1);  // the focus frame on the other row, as after a click and an arrow key
        widget->show();
        widget->activateWindow();
        QApplication::processEvents();

        const QRect rowRect = widget->visualItemRect(widget->item(0));
        const QImage row = widget->viewport()->grab(rowRect).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(row.isNull());
        const QRgb background = MostCommonColour(row);
        EXPECT_NE(QColor(background), style->standardPalette().color(QPalette::Base))
            << "the row is drawn as selected";
        EXPECT_GE(BestTextContrast(row, background), 4.5) << "on " << QColor(background).name().toStdString();
    }
}

}  // namespace
