/*
 * Keeps the entries in an owned sorted list and exposes them to the base class through the
 * overrides for count, text, width and drawing. Methods that change the entries change the list
 * first and notify the base afterwards, so the overrides already answer for the new state. Tabs
 * are expanded by the same walk in tabbedWidth() and drawEntry(), both relying on nextTabStop().
 * Stops are held in dialog units and in pixels side by side, but only the pixel values place text.
 */
#include "ui/C_lbtab/TListBoxTabs.h"

#include <QEvent>
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstring>

namespace {

// The measuring buffer of one entry: 255 characters and the terminating zero.
constexpr std::size_t kEntryBufferSize = 256;
constexpr char kTab = '\t';
constexpr char kWidthPad[] = "X";
// Without a usable tab stop, tabs fall every eight average characters.
constexpr int kDefaultTabChars = 8;
constexpr int kDialogUnitsPerBase = 4;

// nearbyint() follows the thread's current rounding mode, so the mode is set for this one call and
// then put back. 2.5 gives 2 and 3.5 gives 4.
std::int32_t roundHalfToEven(double value) {
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(value);
  std::fesetround(previous);
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

TListBoxTabs::TListBoxTabs(const tamberlin::Collation& collation, QWidget* parent)
    : TListBoxHorz(parent), list_(std::make_unique<tamberlin::SortedStringList>(collation)) {
  setMultiSelect(true);
  baseUnitX_ = fontMetrics().averageCharWidth();
}

const std::string& TListBoxTabs::text(int index) const {
  return list_->at(static_cast<std::size_t>(index));
}

int TListBoxTabs::indexOf(std::string_view text) const {
  return static_cast<int>(list_->indexOf(text));
}

int TListBoxTabs::addSorted(const std::string& text) {
  const auto index = list_->add(text);
  // A refused duplicate leaves the list unchanged, so the base must not be told of an insertion.
  if (index >= 0) entryInserted(static_cast<int>(index));
  return static_cast<int>(index);
}

void TListBoxTabs::removeAt(int index) {
  list_->deleteAt(static_cast<std::size_t>(index));
  entryRemoved(index);
}

void TListBoxTabs::replaceAll(tamberlin::SortedStringList&& entries) {
  *list_ = std::move(entries);
  entriesReset();
  const int n = entryCount();
  for (int i = 0; i < n; ++i) growScrollWidthFor(i);
}

void TListBoxTabs::removeMarked(const std::vector<char>& doomed) {
  list_->deleteMarked(doomed);
  // As if emptied and filled again: the width only grows entry by entry.
  entriesReset();
  const int n = entryCount();
  for (int i = 0; i < n; ++i) growScrollWidthFor(i);
}

void TListBoxTabs::clear() {
  list_->clear();
  entriesReset();
}

const tamberlin::SortedStringList& TListBoxTabs::list() const { return *list_; }

int TListBoxTabs::entryCount() const { return static_cast<int>(list_->count()); }

QString TListBoxTabs::entryText(int index) const {
  return QString::fromLatin1(list_->at(static_cast<std::size_t>(index)));
}

int TListBoxTabs::ItemTextWidth(const QString& text) const {
  char buffer[kEntryBufferSize] = {};
  const QByteArray bytes = text.toLatin1();
  // At most 255 bytes are copied into the zero-filled buffer, so the last byte stays zero and ends
  // the text. Longer texts are measured by their first 255 bytes.
  std::memcpy(buffer, bytes.constData(),
              std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), kEntryBufferSize - 1));
  return ItemBufferWidth(buffer);
}

int TListBoxTabs::ItemBufferWidth(const char* text) const {
  return latinTextWidth(kWidthPad) + tabbedWidth(text);
}

// The stored entry is measured where it lies: no copy per entry on a refill.
int TListBoxTabs::entryWidth(int index) const {
  return latinTextWidth(kWidthPad) + tabbedWidth(list_->at(static_cast<std::size_t>(index)));
}

int TListBoxTabs::nextTabStop(int x) const {
  // Skipped for a single stop, which repeats instead. The comparison is strict, so text ending
  // exactly on a stop moves on to the next one and a tab always advances.
  for (int i = 0; i <= lastTab_ && lastTab_ > 0; ++i) {
    if (tabsPix_[static_cast<std::size_t>(i)] > x) return tabsPix_[static_cast<std::size_t>(i)];
  }
  // One stop repeats at its own distance; past the last of several, and with
  // no usable stop, the default distance applies.
  int step = lastTab_ == 0 ? tabsPix_[0] : 0;
  // Also covers the initial state, where lastTab_ is 0 but the stop itself is 0, and keeps the
  // division below from dividing by zero.
  if (step <= 0) step = kDefaultTabChars * std::max(1, fontMetrics().averageCharWidth());
  // With a step of 32, x = 40 gives (1 + 1) * 32 = 64, and x = 32 also gives 64.
  return (x / step + 1) * step;
}

int TListBoxTabs::tabbedWidth(std::string_view text) const {
  int x = 0;
  for (;;) {
    const std::size_t tab = text.find(kTab);
    // Without a further tab the count is npos and substr() takes the whole rest. With one stop at
    // 32, a piece 12 wide, a tab and a piece 6 wide measure 12, then 32, then 38.
    x += latinTextWidth(text.substr(0, tab));
    if (tab == std::string_view::npos) return x;
    x = nextTabStop(x);
    text.remove_prefix(tab + 1);
  }
}

void TListBoxTabs::drawEntry(QPainter& painter, const QRect& textRect, int index) const {
  std::string_view rest = list_->at(static_cast<std::size_t>(index));
  if (rest.find(kTab) == std::string_view::npos) {
    TListBoxHorz::drawEntry(painter, textRect, index);
    return;
  }
  // Offset from the left edge of textRect. It must advance exactly as in tabbedWidth(), or the
  // drawn text and the scroll width would disagree.
  int x = 0;
  for (;;) {
    const std::size_t tab = rest.find(kTab);
    const std::string_view piece = rest.substr(0, tab);
    painter.drawText(textRect.adjusted(x, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromLatin1(piece.data(), static_cast<qsizetype>(piece.size())));
    x += latinTextWidth(piece);
    if (tab == std::string_view::npos) return;
    x = nextTabStop(x);
    rest.remove_prefix(tab + 1);
  }
}

void TListBoxTabs::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) baseUnitX_ = fontMetrics().averageCharWidth();
  TListBoxHorz::changeEvent(event);
}

// With a base unit of 7, 10 units give 70 / 4 = 17.5 and round to 18, while 6 units give 10.5 and
// round to 10.
std::int32_t TListBoxTabs::dialogUnitsToPixels(std::int32_t value, std::int32_t baseUnitX) {
  const std::int32_t product = value * baseUnitX;
  return roundHalfToEven(static_cast<double>(product) / kDialogUnitsPerBase);
}

// The base unit must not be 0; SetTabsPix() checks that before calling. With a base unit of 7, 10
// pixels give 40 / 7, rounded to 6.
std::int32_t TListBoxTabs::pixelsToDialogUnits(std::int32_t value, std::int32_t baseUnitX) {
  const std::int32_t product = value * kDialogUnitsPerBase;
  return roundHalfToEven(static_cast<double>(product) / baseUnitX);
}

void TListBoxTabs::SetTabsDlg(std::span<const std::int32_t> values) {
  // An empty span gives -1, which skips the loop and leaves the default distance in force; 50
  // values give 40. Array elements past lastTab_ keep their old values.
  lastTab_ = static_cast<int>(std::min<std::size_t>(values.size(), kMaxTabs)) - 1;
  for (int i = 0; i <= lastTab_; ++i) {
    const auto at = static_cast<std::size_t>(i);
    tabsDlg_[at] = values[at];
    tabsPix_[at] = dialogUnitsToPixels(values[at], baseUnitX_);
  }
  tabStopsChanged();
}

void TListBoxTabs::SetTabsPix(std::span<const std::int32_t> values) {
  lastTab_ = static_cast<int>(std::min<std::size_t>(values.size(), kMaxTabs)) - 1;
  for (int i = 0; i <= lastTab_; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // Before the font is known the base unit is 0; a stop then stays 0 units.
    tabsDlg_[at] = baseUnitX_ > 0 ? pixelsToDialogUnits(values[at], baseUnitX_) : 0;
    tabsPix_[at] = values[at];
  }
  tabStopsChanged();
}

// Both setters end here, because new stops change where text is drawn and how wide the entries
// are.
void TListBoxTabs::tabStopsChanged() {
  viewport()->update();
  RecalcScrollWidth();
}
