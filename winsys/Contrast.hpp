#pragma once
// How far two colours stand apart, as the web's accessibility guidelines measure it.

#include <QColor>

// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white):
// (L1 + 0.05) / (L2 + 0.05) of their relative luminances, the lighter one over the darker.
double ContrastRatio(const QColor& a, const QColor& b);
