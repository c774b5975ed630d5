#include "winsys/ScreenfulText.hpp"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "os/MessageCut.hpp"
#include "winsys/QtText.hpp"

namespace {

// Lines a box keeps for its frame, margins and button row.
constexpr int kLinesForTheFrame = 6;
// A message box wraps a long text at half the screen's width, at most this wide.
constexpr int kWrapWidth = 500;
// A run of characters without a blank gets a break opportunity every so many.
constexpr int kLongestUnbrokenRun = 8;

// An invisible break opportunity inside long runs such as a path: without one the
// box would not wrap a name of thousands of characters and grow past the screen.
QString WithBreakOpportunities(const QString& text) {
    QString shown;
    shown.reserve(text.size() + text.size() / kLongestUnbrokenRun);
    int run = 0;
    for (const QChar c : text) {
        shown += c;
        run = c.isSpace() ? 0 : run + 1;
        if (run == kLongestUnbrokenRun) {
            shown += QChar(0x200B);  // zero-width space
            run = 0;
        }
    }
    return shown;
}

}  // namespace

QString ScreenfulOf(const std::string& text, const QWidget* owner) {
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return ToQt(text);
    const QRect area = screen->availableGeometry();
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    // Counted in wide letters, so a line of any Latin text fits the width.
    const int charWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('W')));
    const int lines = std::max(1, area.height() / std::max(1, metrics.lineSpacing()) - kLinesForTheFrame);
    const int width = std::max(1, std::min(area.width() / 2, kWrapWidth) / charWidth);
    const std::string cut = CutForDisplay(text, static_cast<size_t>(lines), static_cast<size_t>(width));
    return cut.size() == text.size() ? ToQt(text) : WithBreakOpportunities(ToQt(cut));
}
