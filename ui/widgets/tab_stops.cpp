#include "ui/widgets/tab_stops.h"

#include <algorithm>

namespace tamberlin::ui {
namespace {

constexpr int kTabStopChars = 8;

}  // namespace

int nextTabStop(int x, const QFontMetrics& metrics) {
  const int step = kTabStopChars * std::max(1, metrics.averageCharWidth());
  return (x / step + 1) * step;
}

}  // namespace tamberlin::ui
