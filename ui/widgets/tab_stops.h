#pragma once
// The address list never sets tab stops of its own: tabs fall every eight
// average characters of its font.
#include <QFontMetrics>

namespace tamberlin::ui {

// The first tab stop to the right of `x`.
int nextTabStop(int x, const QFontMetrics& metrics);

}  // namespace tamberlin::ui
