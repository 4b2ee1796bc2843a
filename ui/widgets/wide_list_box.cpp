#include "ui/widgets/wide_list_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace tamberlin::ui {
namespace {
constexpr int kTextIndent = 2;
const QString kWidthPad = QStringLiteral("X");

// Characters whose width in a string is the sum of their own advances; control
// characters and the soft hyphen are drawn in ways of their own.
bool simpleLatin(unsigned char c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c != 0xAD); }

// Fixed point 26.6 rounded as the text layout rounds its width.
int roundedPixels(std::int64_t advance64) { return static_cast<int>((advance64 + 32) >> 6); }

}  // namespace

WideListBox::WideListBox(QWidget* parent) : QAbstractScrollArea(parent) {
  keepFontUnshaped();
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  updateScrollBars();
}

QString WideListBox::item(int index) const { return items_.at(index); }

// As a removal and an insertion, but without measuring every entry again when
// the new text is no narrower: a scan widens each entry it finishes, and
// measuring them all per file would cost a long list dearly.
void WideListBox::setItem(int index, const QString& text) {
  const int oldWidth = entryWidth(index);
  const bool narrower = itemTextWidth(text) < oldWidth;
  const bool wasWidest = leaveWidest(oldWidth);
  items_.removeAt(index);
  forgetFlagsOf(index);
  items_.insert(index, text);
  entryInserted(index);
  if (narrower && wasWidest && widestCount_ == 0) recalcScrollWidth();
}

void WideListBox::addItems(const QStringList& texts) {
  for (const QString& text : texts) {
    items_.append(text);
    entryInserted(static_cast<int>(items_.size()) - 1);
  }
}

void WideListBox::deleteItem(int index) {
  const bool wasWidest = leaveWidest(entryWidth(index));
  items_.removeAt(index);
  entryRemoved(index, wasWidest && widestCount_ == 0);
}

void WideListBox::clear() {
  items_.clear();
  entriesReset();
}

int WideListBox::count() const { return entryCount(); }
int WideListBox::selectedCount() const { return selectedCount_; }
bool WideListBox::isSelected(int index) const { return selected_.at(index) != 0; }
int WideListBox::currentIndex() const { return current_; }

void WideListBox::setSelected(int index, bool selected) {
  char& flag = selected_.at(index);
  if ((flag != 0) == selected) return;
  flag = selected ? 1 : 0;
  selectedCount_ += selected ? 1 : -1;
  viewport()->update();
}

void WideListBox::setMultiSelect(bool on) { multiSelect_ = on; }

void WideListBox::setColumns(int columns) {
  columns_ = std::max(0, columns);
  setVerticalScrollBarPolicy(columns_ > 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  updateScrollBars();
  viewport()->update();
}

int WideListBox::columns() const { return columns_; }
void WideListBox::suspendRedraw() { setUpdatesEnabled(false); }
void WideListBox::resumeRedraw() {
  setUpdatesEnabled(true);
  updateScrollBars();
}

int WideListBox::scrollWidth() const { return scrollWidth_; }

void WideListBox::setScrollWidth(int width) {
  scrollWidth_ = width;
  updateScrollBars();
}

int WideListBox::itemTextWidth(const QString& text) const {
  return plainTextWidth(text + kWidthPad);
}

void WideListBox::recalcScrollWidth() {
  int widest = 0;
  const int n = entryCount();
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const int width = entryWidth(i);
    if (width > widest) {
      widest = width;
      count = 0;
    }
    if (width == widest) ++count;
  }
  widestCount_ = count;
  setScrollWidth(widest);
}

// Only the removal of the last entry as wide as the scroll width can narrow it:
// emptying a long list from its end would otherwise measure every entry left
// at every step.
bool WideListBox::leaveWidest(int width) {
  if (width != scrollWidth_ || widestCount_ == 0) return false;
  --widestCount_;
  return true;
}

void WideListBox::growScrollWidthFor(int index) {
  const int width = entryWidth(index);
  if (width > scrollWidth_) {
    widestCount_ = 1;
    setScrollWidth(width);
  } else if (width == scrollWidth_) {
    ++widestCount_;
  }
}

int WideListBox::entryWidth(int index) const { return itemTextWidth(entryText(index)); }

void WideListBox::buildAdvanceTable() const {
  const QFontMetricsF metrics(font());
  for (int c = 0; c < 256; ++c) {
    const double advance =
        simpleLatin(static_cast<unsigned char>(c)) ? metrics.horizontalAdvance(QChar(c)) : 0.0;
    advance64_[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(std::llround(advance * 64));
  }
  advancesKnown_ = true;
}

int WideListBox::latinTextWidth(std::string_view text) const {
  if (!advancesKnown_) buildAdvanceTable();
  std::int64_t sum = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (!simpleLatin(byte)) {
      return fontMetrics().horizontalAdvance(
          QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    }
    sum += advance64_[byte];
  }
  return roundedPixels(sum);
}

int WideListBox::plainTextWidth(const QString& text) const {
  if (!advancesKnown_) buildAdvanceTable();
  std::int64_t sum = 0;
  for (const QChar c : text) {
    if (c.unicode() > 0xFF || !simpleLatin(static_cast<unsigned char>(c.unicode()))) {
      return fontMetrics().horizontalAdvance(text);
    }
    sum += advance64_[c.unicode()];
  }
  return roundedPixels(sum);
}

void WideListBox::keepFontUnshaped() {
  QFont plain = font();
  if (!plain.kerning() && (plain.styleStrategy() & QFont::PreferNoShaping)) return;
  plain.setKerning(false);
  plain.setStyleStrategy(
      static_cast<QFont::StyleStrategy>(plain.styleStrategy() | QFont::PreferNoShaping));
  setFont(plain);
}

void WideListBox::drawEntry(QPainter& painter, const QRect& textRect, int index) const {
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, entryText(index));
}

int WideListBox::entryCount() const { return static_cast<int>(items_.size()); }
QString WideListBox::entryText(int index) const { return items_.at(index); }

void WideListBox::entryInserted(int index) {
  selected_.insert(selected_.begin() + index, 0);
  if (current_ >= index) ++current_;
  if (anchor_ >= index) ++anchor_;
  growScrollWidthFor(index);
  updateScrollBars();
  viewport()->update();
}

void WideListBox::entryRemoved(int index, bool narrowed) {
  forgetFlagsOf(index);
  if (narrowed) {
    recalcScrollWidth();
  } else {
    updateScrollBars();
  }
  viewport()->update();
}

void WideListBox::forgetFlagsOf(int index) {
  if (selected_.at(index)) --selectedCount_;
  selected_.erase(selected_.begin() + index);
  const int n = static_cast<int>(selected_.size());
  if (current_ >= n) current_ = n - 1;
  if (anchor_ >= n) anchor_ = n - 1;
}

void WideListBox::entriesReset() {
  selected_.assign(static_cast<size_t>(entryCount()), 0);
  selectedCount_ = 0;
  current_ = anchor_ = -1;
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  widestCount_ = 0;
  setScrollWidth(0);
  viewport()->update();
}

int WideListBox::rowHeight() const { return fontMetrics().height() + 2; }

int WideListBox::rowsPerColumn() const { return std::max(1, viewport()->height() / rowHeight()); }

int WideListBox::columnWidth() const {
  return std::max(1, viewport()->width() / std::max(1, columns_));
}

QRect WideListBox::itemRect(int index) const {
  const int rh = rowHeight();
  if (columns_ > 0) {
    const int rows = rowsPerColumn();
    const int column = index / rows - horizontalScrollBar()->value();
    return QRect(column * columnWidth(), (index % rows) * rh, columnWidth(), rh);
  }
  const int row = index - verticalScrollBar()->value();
  return QRect(-horizontalScrollBar()->value(), row * rh,
               std::max(viewport()->width(), scrollWidth_), rh);
}

int WideListBox::indexAt(const QPoint& point) const {
  if (point.x() < 0 || point.y() < 0) return -1;
  const int rh = rowHeight();
  int index = -1;
  if (columns_ > 0) {
    const int rows = rowsPerColumn();
    const int row = point.y() / rh;
    if (row >= rows) return -1;
    index = (point.x() / columnWidth() + horizontalScrollBar()->value()) * rows + row;
  } else {
    index = point.y() / rh + verticalScrollBar()->value();
  }
  return index < entryCount() ? index : -1;
}

void WideListBox::updateScrollBars() {
  const int n = entryCount();
  if (columns_ > 0) {
    const int rows = rowsPerColumn();
    const int totalColumns = (n + rows - 1) / rows;
    horizontalScrollBar()->setRange(0, std::max(0, totalColumns - columns_));
    horizontalScrollBar()->setPageStep(columns_);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setRange(0, 0);
    return;
  }
  const int visibleRows = std::max(1, viewport()->height() / rowHeight());
  verticalScrollBar()->setRange(0, std::max(0, n - visibleRows));
  verticalScrollBar()->setPageStep(visibleRows);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setRange(0, std::max(0, scrollWidth_ - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth());
}

void WideListBox::ensureVisible(int index) {
  if (index < 0) return;
  if (columns_ > 0) {
    const int column = index / rowsPerColumn();
    QScrollBar* bar = horizontalScrollBar();
    if (column < bar->value()) bar->setValue(column);
    if (column >= bar->value() + columns_) bar->setValue(column - columns_ + 1);
    return;
  }
  const int visibleRows = std::max(1, viewport()->height() / rowHeight());
  QScrollBar* bar = verticalScrollBar();
  if (index < bar->value()) bar->setValue(index);
  if (index >= bar->value() + visibleRows) bar->setValue(index - visibleRows + 1);
}

void WideListBox::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const int n = entryCount();
  int first = 0;
  int last = 0;
  if (columns_ > 0) {
    const int rows = rowsPerColumn();
    first = horizontalScrollBar()->value() * rows;
    last = std::min(n, first + (columns_ + 1) * rows);
  } else {
    first = verticalScrollBar()->value();
    last = std::min(n, first + viewport()->height() / rowHeight() + 2);
  }
  const QPalette& colours = palette();
  for (int i = first; i < last; ++i) {
    const QRect rect = itemRect(i);
    const bool selected = selected_[static_cast<size_t>(i)] != 0;
    if (selected) painter.fillRect(rect, colours.brush(QPalette::Highlight));
    painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.setClipRect(rect);
    drawEntry(painter, rect.adjusted(kTextIndent, 0, 0, 0), i);
    painter.setClipping(false);
    if (i == current_ && hasFocus()) {
      painter.setPen(QPen(colours.color(QPalette::Text), 1, Qt::DotLine));
      painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
  }
}

void WideListBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void WideListBox::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    advancesKnown_ = false;
    keepFontUnshaped();
    recalcScrollWidth();
    updateScrollBars();
  }
}

void WideListBox::clearSelectionFlags() {
  if (selectedCount_ == 0) return;
  std::fill(selected_.begin(), selected_.end(), 0);
  selectedCount_ = 0;
}

void WideListBox::selectRange(int from, int to) {
  if (from > to) std::swap(from, to);
  for (int i = std::max(0, from); i <= to; ++i) {
    char& flag = selected_[static_cast<size_t>(i)];
    if (!flag) {
      flag = 1;
      ++selectedCount_;
    }
  }
}

void WideListBox::userSelect(int index, Qt::KeyboardModifiers modifiers, bool extendOnly) {
  const bool ctrl = modifiers & Qt::ControlModifier;
  const bool shift = modifiers & Qt::ShiftModifier;
  if (!multiSelect_) {
    clearSelectionFlags();
    selectRange(index, index);
    anchor_ = index;
  } else if ((shift || extendOnly) && anchor_ >= 0) {
    if (!ctrl) clearSelectionFlags();
    selectRange(anchor_, index);
  } else if (ctrl) {
    setSelected(index, !isSelected(index));
    anchor_ = index;
  } else {
    clearSelectionFlags();
    selectRange(index, index);
    anchor_ = index;
  }
  current_ = index;
  ensureVisible(index);
  viewport()->update();
  emit userSelectionChanged();
}

void WideListBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int index = indexAt(event->position().toPoint());
  if (index < 0) return;
  userSelect(index, event->modifiers(), false);
}

void WideListBox::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const int index = indexAt(event->position().toPoint());
  if (index < 0 || index == current_) return;
  userSelect(index, event->modifiers(), true);
}

void WideListBox::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

// Laid out in columns the list scrolls sideways only, so the wheel turns columns.
void WideListBox::wheelEvent(QWheelEvent* event) {
  if (columns_ > 0) {
    QApplication::sendEvent(horizontalScrollBar(), event);
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

void WideListBox::moveCurrent(int index, Qt::KeyboardModifiers modifiers) {
  const int n = entryCount();
  if (n == 0) return;
  index = std::clamp(index, 0, n - 1);
  if (multiSelect_ && (modifiers & Qt::ControlModifier) && !(modifiers & Qt::ShiftModifier)) {
    current_ = index;
    ensureVisible(index);
    viewport()->update();
    return;
  }
  userSelect(index, modifiers, false);
}

void WideListBox::keyPressEvent(QKeyEvent* event) {
  const int n = entryCount();
  const int rows = columns_ > 0 ? rowsPerColumn() : 1;
  const int page = columns_ > 0 ? rows : std::max(1, viewport()->height() / rowHeight() - 1);
  const int from = std::max(0, current_);
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  switch (event->key()) {
    case Qt::Key_Up:
      moveCurrent(from - 1, modifiers);
      break;
    case Qt::Key_Down:
      moveCurrent(current_ < 0 ? 0 : from + 1, modifiers);
      break;
    case Qt::Key_Left:
      if (columns_ > 0)
        moveCurrent(from - rows, modifiers);
      else
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
      break;
    case Qt::Key_Right:
      if (columns_ > 0)
        moveCurrent(from + rows, modifiers);
      else
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    case Qt::Key_Home:
      moveCurrent(0, modifiers);
      break;
    case Qt::Key_End:
      moveCurrent(n - 1, modifiers);
      break;
    case Qt::Key_PageUp:
      moveCurrent(from - page, modifiers);
      break;
    case Qt::Key_PageDown:
      moveCurrent(from + page, modifiers);
      break;
    case Qt::Key_Space:
      if (current_ >= 0 && current_ < n) userSelect(current_, Qt::ControlModifier, false);
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  event->accept();
}

}  // namespace tamberlin::ui
