/*
 * Keeps the entries of a list control as stored bytes in a sorted list and reports changes to the
 * base class, which does the showing. The list is changed first and the base told afterwards:
 * entryInserted for one new entry, entriesReset for anything larger. Measuring and drawing step
 * through an entry's tabs in the same way, so the scroll width fits what is painted.
 */
#include "ui/widgets/address_list_box.h"

#include <algorithm>

namespace tamberlin::ui {
namespace {

constexpr char kTab = '\t';
constexpr char kWidthPad[] = "X";
// The list never sets tab stops of its own: tabs fall every eight average characters.
constexpr int kTabStopChars = 8;

}  // namespace

AddressListBox::AddressListBox(const Collation& collation, QWidget* parent)
    : WideListBox(parent), list_(std::make_unique<SortedStringList>(collation)) {
  setMultiSelect(true);
}

const std::string& AddressListBox::text(int index) const {
  return list_->at(static_cast<std::size_t>(index));
}

int AddressListBox::indexOf(std::string_view text) const {
  return static_cast<int>(list_->indexOf(text));
}

int AddressListBox::addSorted(const std::string& text) {
  const auto index = list_->add(text);
  // A duplicate leaves the list as it was, so the base must not hear of an insertion.
  if (index >= 0) entryInserted(static_cast<int>(index));
  return static_cast<int>(index);
}

void AddressListBox::replaceAll(SortedStringList&& entries) {
  *list_ = std::move(entries);
  refilled();
}

// The old order may be wrong under the new rule, and entries that differed may now count as equal,
// so a fresh list is filled and the number of entries can drop.
void AddressListBox::setCollation(const Collation& collation) {
  SortedStringList resorted(collation);
  resorted.addAll(*list_);
  replaceAll(std::move(resorted));
}

AddressForms AddressListBox::forms() const { return list_->collation().forms(); }

QString AddressListBox::displayText(std::string_view bytes) const {
  const auto size = static_cast<qsizetype>(bytes.size());
  return forms() == AddressForms::Modern ? QString::fromUtf8(bytes.data(), size)
                                         : QString::fromLatin1(bytes.data(), size);
}

// Chooses the encoding by the same test as displayText; the two must change together, or a shown
// text would no longer lead back to its entry.
std::string AddressListBox::storedBytes(const QString& text) const {
  return (forms() == AddressForms::Modern ? text.toUtf8() : text.toLatin1()).toStdString();
}

void AddressListBox::removeMarked(const std::vector<char>& doomed) {
  list_->deleteMarked(doomed);
  refilled();
}

void AddressListBox::refilled() {
  entriesReset();
  const int n = entryCount();
  // Measures each entry once, so a refill costs time in proportion to the whole list; clear leaves
  // this out because nothing remains to measure.
  for (int i = 0; i < n; ++i) growScrollWidthFor(i);
}

void AddressListBox::clear() {
  list_->clear();
  entriesReset();
}

const SortedStringList& AddressListBox::list() const { return *list_; }

int AddressListBox::entryCount() const { return static_cast<int>(list_->count()); }

QString AddressListBox::entryText(int index) const {
  return displayText(list_->at(static_cast<std::size_t>(index)));
}

// Converts to stored bytes first, so that a text from outside is measured by the same path as an
// entry.
int AddressListBox::itemTextWidth(const QString& text) const {
  return paddedWidth(storedBytes(text));
}

// The stored entry is measured where it lies: no copy per entry on a refill.
int AddressListBox::entryWidth(int index) const {
  return paddedWidth(list_->at(static_cast<std::size_t>(index)));
}

int AddressListBox::paddedWidth(std::string_view text) const {
  return latinTextWidth(kWidthPad) + tabbedWidth(text);
}

// ASCII measures the same in either encoding, by the quick table.
int AddressListBox::piecesWidth(std::string_view piece) const {
  const bool ascii = std::all_of(piece.begin(), piece.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || forms() == AddressForms::Classic) return latinTextWidth(piece);
  // In UTF-8 a character beyond ASCII takes several bytes, so the piece is decoded before it is
  // measured.
  return fontMetrics().horizontalAdvance(displayText(piece));
}

// The result is strictly greater than x: with an average width of 6 the step is 48, so 0 and 47
// give 48, and 48 gives 96. The minimum of 1 keeps the division from meeting a zero step.
int AddressListBox::nextTabStop(int x) const {
  const int step = kTabStopChars * std::max(1, fontMetrics().averageCharWidth());
  return (x / step + 1) * step;
}

// With a step of 48, pieces 12 and 7 wide around one tab give 12, then the stop at 48, then 55.
int AddressListBox::tabbedWidth(std::string_view text) const {
  int x = 0;
  for (;;) {
    const std::size_t tab = text.find(kTab);
    x += piecesWidth(text.substr(0, tab));
    if (tab == std::string_view::npos) return x;
    x = nextTabStop(x);
    text.remove_prefix(tab + 1);
  }
}

void AddressListBox::drawEntry(QPainter& painter, const QRect& textRect, int index) const {
  std::string_view rest = list_->at(static_cast<std::size_t>(index));
  if (rest.find(kTab) == std::string_view::npos) {
    WideListBox::drawEntry(painter, textRect, index);
    return;
  }
  int x = 0;
  for (;;) {
    const std::size_t tab = rest.find(kTab);
    const std::string_view piece = rest.substr(0, tab);
    painter.drawText(textRect.adjusted(x, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     displayText(piece));
    // Advances by the measured width, as tabbedWidth does, so each piece starts at the stop the
    // measuring assumed.
    x += piecesWidth(piece);
    if (tab == std::string_view::npos) return;
    x = nextTabStop(x);
    rest.remove_prefix(tab + 1);
  }
}

}  // namespace tamberlin::ui
