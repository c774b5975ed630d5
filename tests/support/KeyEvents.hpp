#pragma once
// Keys sent to a widget as the keyboard sends them, for the window tests.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

// A key as the keyboard sends it, with its text.
inline void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QString text;
    if (key == Qt::Key_Space) text = QStringLiteral(" ");
    if (key == Qt::Key_Return || key == Qt::Key_Enter) text = QStringLiteral("\r");
    if (key == Qt::Key_A) text = modifiers & Qt::ControlModifier ? QStringLiteral("\x01") : QStringLiteral("a");
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Text typed key by key, as a keyboard enters it.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}
