#include "ui/widgets/wide_list_view.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "ui/widgets/accessible_list_view.h"
#include "ui/widgets/list_selection.h"
#include "ui/widgets/row_selection_model.h"

namespace tamberlin::ui {
namespace {

const QString kWidthPad = QStringLiteral("X");
constexpr int kLayoutBatch = 20000;
// Added once for a character that needs measuring the slow way, this leaves
// the sum negative however many characters of the longest text follow.
constexpr std::int64_t kNotPlain = -(std::int64_t{1} << 50);
constexpr std::size_t kLongestPlainText = std::size_t{1} << 20;
constexpr int kSums = 4;

// Characters whose width in a string is the sum of their own advances; control
// characters and the soft hyphen are drawn in ways of their own.
bool simpleLatin(unsigned char c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c != 0xAD); }

// Fixed point 26.6 rounded as the text layout rounds its width.
int roundedPixels(std::int64_t advance64) { return static_cast<int>((advance64 + 32) >> 6); }

}  // namespace

WideListView::WideListView(QWidget* parent) : QListView(parent) {
  // Qt keeps one factory however often it is installed.
  QAccessible::installFactory(accessibleListViewFactory);
  keepFontUnshaped();
  setViewMode(QListView::ListMode);
  setMovement(QListView::Static);
  setFlow(QListView::TopToBottom);
  setResizeMode(QListView::Adjust);
  // A million rows are laid out a batch at a time from the event loop, so a
  // list refilled after a scan never holds the window up for long.
  setLayoutMode(QListView::Batched);
  setBatchSize(kLayoutBatch);
  setUniformItemSizes(true);
  setSpacing(0);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTextElideMode(Qt::ElideNone);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setFocusPolicy(Qt::StrongFocus);
  setColumns(0);
}

void WideListView::setModel(QAbstractItemModel* model) {
  QListView::setModel(model);
  QItemSelectionModel* qtsOwn = selectionModel();
  rows_ = new RowSelectionModel(model, this);
  setSelectionModel(rows_);
  delete qtsOwn;
  connect(model, &QAbstractItemModel::rowsInserted, this, &WideListView::rowsAdded);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &WideListView::rowsGone);
  connect(model, &QAbstractItemModel::dataChanged, this, &WideListView::rowsChanged);
  connect(model, &QAbstractItemModel::modelReset, this, &WideListView::measureAll);
  connect(rows_, &QItemSelectionModel::selectionChanged, this, [this] {
    if (userInput_) userChanged_ = true;
  });
  measureAll();
}

void WideListView::setColumns(int columns) {
  columns_ = std::max(0, columns);
  const bool inColumns = columns_ > 0;
  setWrapping(inColumns);
  setHorizontalScrollMode(inColumns ? QAbstractItemView::ScrollPerItem
                                    : QAbstractItemView::ScrollPerPixel);
  setVerticalScrollBarPolicy(inColumns ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  updateGrid();
}

int WideListView::columns() const { return columns_; }
int WideListView::scrollWidth() const { return scrollWidth_; }
int WideListView::rowHeight() const { return fontMetrics().height() + 2; }

RowSelectionModel& WideListView::rowSelection() const { return *rows_; }
const RowRuns& WideListView::selectedRuns() const { return rows_->runs(); }
void WideListView::replaceSelection(const RowRuns& runs) { rows_->replaceRuns(runs); }

int WideListView::count() const { return model() ? model()->rowCount() : 0; }
int WideListView::selectedCount() const { return rows_->selectedCount(); }

bool WideListView::isSelected(int row) const { return rows_->isRowSelected(row); }
void WideListView::setSelected(int row, bool selected) {
  rows_->select(model()->index(row, 0),
                selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

QModelIndexList WideListView::selectedIndexes() const {
  QModelIndexList indexes;
  for (const auto& [first, last] : selectedRuns()) {
    for (int row = first; row <= last; ++row) indexes.append(model()->index(row, 0));
  }
  return indexes;
}

// Qt's list view would tell a screen reader about the first row of what
// changed by listing every row in it; one event says the selection changed.
void WideListView::selectionChanged(const QItemSelection& selected,
                                    const QItemSelection& deselected) {
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&event);
  }
  QAbstractItemView::selectionChanged(selected, deselected);
}

void WideListView::updateGrid() {
  const int width = columns_ > 0 ? viewport()->width() / columns_ : scrollWidth_;
  const QSize cell(std::max(1, width), rowHeight());
  if (gridSize() != cell) setGridSize(cell);
}

void WideListView::setScrollWidth(int width) {
  scrollWidth_ = width;
  updateGrid();
}

void WideListView::rowsAdded(const QModelIndex&, int first, int last) {
  std::vector<int> added;
  added.reserve(static_cast<std::size_t>(last - first + 1));
  for (int row = first; row <= last; ++row) added.push_back(entryWidth(row));
  widths_.insert(widths_.begin() + first, added.begin(), added.end());
  for (const int width : added) enterWidest(width);
}

// Only the removal of the last entry as wide as the scrolling width can narrow
// it: emptying a long list from its end would otherwise go over every entry
// left at every step.
void WideListView::rowsGone(const QModelIndex&, int first, int last) {
  bool wasWidest = false;
  for (int row = first; row <= last; ++row) {
    wasWidest = leaveWidest(widths_[static_cast<std::size_t>(row)]) || wasWidest;
  }
  widths_.erase(widths_.begin() + first, widths_.begin() + last + 1);
  if (wasWidest && widestCount_ == 0) widestFromWidths();
}

// As a removal and an insertion: a scan widens each entry it finishes, and
// going over them all per file would cost a long list dearly.
void WideListView::rowsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
  for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
    int& width = widths_[static_cast<std::size_t>(row)];
    const int oldWidth = std::exchange(width, entryWidth(row));
    const bool wasWidest = leaveWidest(oldWidth);
    enterWidest(width);
    if (width < oldWidth && wasWidest && widestCount_ == 0) widestFromWidths();
  }
}

void WideListView::measureAll() {
  const int n = count();
  widths_.resize(static_cast<std::size_t>(n));
  for (int row = 0; row < n; ++row) widths_[static_cast<std::size_t>(row)] = entryWidth(row);
  widestFromWidths();
}

void WideListView::widestFromWidths() {
  int widest = 0;
  int tied = 0;
  for (const int width : widths_) {
    if (width > widest) {
      widest = width;
      tied = 0;
    }
    if (width == widest) ++tied;
  }
  widestCount_ = tied;
  setScrollWidth(widest);
}

void WideListView::enterWidest(int width) {
  if (width > scrollWidth_) {
    widestCount_ = 1;
    setScrollWidth(width);
  } else if (width == scrollWidth_) {
    ++widestCount_;
  }
}

bool WideListView::leaveWidest(int width) {
  if (width != scrollWidth_ || widestCount_ == 0) return false;
  --widestCount_;
  return true;
}

int WideListView::itemTextWidth(const QString& text) const {
  return plainTextWidth(text + kWidthPad);
}

int WideListView::entryWidth(int row) const {
  return itemTextWidth(model()->index(row, 0).data().toString());
}

void WideListView::buildAdvanceTable() const {
  const QFontMetricsF metrics(font());
  for (int c = 0; c < 256; ++c) {
    const double advance =
        simpleLatin(static_cast<unsigned char>(c)) ? metrics.horizontalAdvance(QChar(c)) : 0.0;
    const auto index = static_cast<std::size_t>(c);
    advance64_[index] = static_cast<std::int32_t>(std::llround(advance * 64));
    const bool plain = simpleLatin(static_cast<unsigned char>(c));
    latinPlain64_[index] = plain ? advance64_[index] : kNotPlain;
    asciiPlain64_[index] = plain && c < 0x80 ? advance64_[index] : kNotPlain;
  }
  advancesKnown_ = true;
}

int WideListView::latinTextWidth(std::string_view text) const {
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

// Several sums, so that each addition need not wait for the one before.
std::optional<int> WideListView::plainLatinWidth(std::string_view text, bool latin1) const {
  if (!advancesKnown_) buildAdvanceTable();
  if (text.size() > kLongestPlainText) return std::nullopt;
  const std::array<std::int64_t, 256>& advances = latin1 ? latinPlain64_ : asciiPlain64_;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::array<std::int64_t, kSums> sums{};
  std::size_t i = 0;
  for (; i + kSums <= n; i += kSums) {
    for (std::size_t k = 0; k < kSums; ++k) sums[k] += advances[bytes[i + k]];
  }
  for (; i < n; ++i) sums[0] += advances[bytes[i]];
  const std::int64_t sum = std::accumulate(sums.begin(), sums.end(), std::int64_t{0});
  if (sum < 0) return std::nullopt;
  return roundedPixels(sum);
}

int WideListView::plainTextWidth(const QString& text) const {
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

void WideListView::keepFontUnshaped() {
  QFont plain = font();
  if (!plain.kerning() && (plain.styleStrategy() & QFont::PreferNoShaping)) return;
  plain.setKerning(false);
  plain.setStyleStrategy(
      static_cast<QFont::StyleStrategy>(plain.styleStrategy() | QFont::PreferNoShaping));
  setFont(plain);
}

// Space alone turns the current entry's selection over, as Ctrl+Space does;
// Shift without Ctrl selects from the anchor to the entry and nothing else.
QItemSelectionModel::SelectionFlags WideListView::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
  const auto* input = dynamic_cast<const QInputEvent*>(event);
  if (selectionMode() == QAbstractItemView::SingleSelection) return singleCommand(index, event);
  if (selectionMode() != QAbstractItemView::ExtendedSelection || input == nullptr) {
    return QListView::selectionCommand(index, event);
  }
  const Qt::KeyboardModifiers modifiers = input->modifiers();
  switch (event->type()) {
    case QEvent::KeyPress:
      if (static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Space &&
          modifiers == Qt::NoModifier) {
        return QItemSelectionModel::Toggle;
      }
      break;
    case QEvent::MouseButtonPress:
      return pressCommand(index, *static_cast<const QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
      return releaseCommand(index, *static_cast<const QMouseEvent*>(event));
    default:
      break;
  }
  QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
  if (event->type() == QEvent::MouseMove && command.testFlag(QItemSelectionModel::Toggle) &&
      ctrlDragCommand_ != QItemSelectionModel::NoUpdate) {
    command = (command & ~QItemSelectionModel::Toggle) | ctrlDragCommand_;
  }
  if ((modifiers & Qt::ShiftModifier) && !(modifiers & Qt::ControlModifier) &&
      command.testFlag(QItemSelectionModel::Current)) {
    return command | QItemSelectionModel::Clear;
  }
  return command;
}

// As Qt decides it for a list of single selection: a press on the selected
// entry waits for the release, and a release or a key with Ctrl deselects it.
QItemSelectionModel::SelectionFlags WideListView::singleCommand(const QModelIndex& index,
                                                                const QEvent* event) const {
  const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
  if (event == nullptr || !index.isValid() || !rows_->isRowSelected(index.row())) return command;
  const auto* input = dynamic_cast<const QInputEvent*>(event);
  const Qt::KeyboardModifiers modifiers =
      input != nullptr ? input->modifiers() : QGuiApplication::keyboardModifiers();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      return QItemSelectionModel::NoUpdate;
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
      if (modifiers & Qt::ControlModifier) {
        return (command & ~QItemSelectionModel::ClearAndSelect) | QItemSelectionModel::Deselect;
      }
      return command;
    default:
      return command;
  }
}

// A plain press on a selected entry waits for the release, so that the press
// may begin a drag; a Ctrl+press selects or deselects the entry, and a drag
// from it does the same to every entry it passes.
QItemSelectionModel::SelectionFlags WideListView::pressCommand(const QModelIndex& index,
                                                               const QMouseEvent& event) const {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const bool plain = !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier));
  if (plain && index.isValid() && rows_->isRowSelected(index.row())) {
    return QItemSelectionModel::NoUpdate;
  }
  QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, &event);
  if (command.testFlag(QItemSelectionModel::Toggle) && index.isValid()) {
    ctrlDragCommand_ = rows_->isRowSelected(index.row()) ? QItemSelectionModel::Deselect
                                                         : QItemSelectionModel::Select;
    command = (command & ~QItemSelectionModel::Toggle) | ctrlDragCommand_;
  }
  if (!plain && !(modifiers & Qt::ControlModifier) &&
      command.testFlag(QItemSelectionModel::Current)) {
    return command | QItemSelectionModel::Clear;
  }
  return command;
}

// The release after a plain press on a selected entry selects it alone.
QItemSelectionModel::SelectionFlags WideListView::releaseCommand(const QModelIndex& index,
                                                                 const QMouseEvent& event) const {
  const bool plain = !(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
  const bool clickedSelected = index.isValid() && index.row() == pressedRow_ &&
                               rows_->isRowSelected(index.row()) &&
                               event.button() != Qt::RightButton;
  if (plain && state() != QAbstractItemView::DragSelectingState && clickedSelected) {
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
  }
  return QListView::selectionCommand(index, &event);
}

// Qt measures every row of a selection in a wrapped layout; only the rows that
// can be in view need repainting, and a selection of more runs than there are
// rows in view repaints the whole view rather than being walked.
QRegion WideListView::visualRegionForSelection(const QItemSelection& selection) const {
  const int rows = std::max(1, viewport()->height() / rowHeight());
  const int first =
      columns_ > 0 ? horizontalScrollBar()->value() * rows : verticalScrollBar()->value();
  const int last = first + (columns_ > 0 ? (columns_ + 1) * rows : rows + 1);
  if (selection.size() > last - first) return QRegion(viewport()->rect());
  QItemSelection inView;
  for (const QItemSelectionRange& range : selection) {
    const int top = std::max(range.top(), first);
    const int bottom = std::min(range.bottom(), last);
    if (range.isValid() && top <= bottom) {
      inView.append(QItemSelectionRange(model()->index(top, 0), model()->index(bottom, 0)));
    }
  }
  return QListView::visualRegionForSelection(inView);
}

// A drag or a Shift+click selects every entry from where it began to where it
// ends, in list order, even across columns.
void WideListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  const QModelIndex from = indexAt(rect.topLeft());
  const QModelIndex to = indexAt(rect.bottomRight());
  if (!from.isValid() || !to.isValid()) {
    QListView::setSelection(rect, command);
    return;
  }
  const int top = std::min(from.row(), to.row());
  const int bottom = std::max(from.row(), to.row());
  selectionModel()->select(QItemSelection(model()->index(top, 0), model()->index(bottom, 0)),
                           command);
}

template <typename Handler>
void WideListView::asUserInput(Handler&& handle) {
  userInput_ = true;
  userChanged_ = false;
  handle();
  userInput_ = false;
  if (userChanged_) emit userSelectionChanged();
}

void WideListView::mousePressEvent(QMouseEvent* event) {
  // A click beside the entries leaves the selection as it is.
  const QModelIndex pressed = indexAt(event->position().toPoint());
  if (!pressed.isValid()) return;
  pressedRow_ = pressed.row();
  ctrlDragCommand_ = QItemSelectionModel::NoUpdate;
  asUserInput([&] { QListView::mousePressEvent(event); });
}

void WideListView::mouseMoveEvent(QMouseEvent* event) {
  asUserInput([&] { QListView::mouseMoveEvent(event); });
}

void WideListView::mouseReleaseEvent(QMouseEvent* event) {
  asUserInput([&] { QListView::mouseReleaseEvent(event); });
  ctrlDragCommand_ = QItemSelectionModel::NoUpdate;
}

void WideListView::keyPressEvent(QKeyEvent* event) {
  asUserInput([&] { QListView::keyPressEvent(event); });
}

// Laid out in columns the list scrolls sideways only, so the wheel turns columns.
void WideListView::wheelEvent(QWheelEvent* event) {
  if (columns_ > 0) {
    QApplication::sendEvent(horizontalScrollBar(), event);
    return;
  }
  QListView::wheelEvent(event);
}

void WideListView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  updateGrid();
}

// Qt's own painting asks the selection model's own storage about each row in
// view, which the row selection leaves empty. The rows in view are drawn here
// by the same delegate, their selection looked up among the runs.
void WideListView::paintEvent(QPaintEvent* event) {
  if (model() == nullptr) return;
  const QModelIndex firstInView = indexAt(QPoint(0, 0));
  if (!firstInView.isValid()) return;
  QPainter painter(viewport());
  QStyleOptionViewItem common;
  initViewItemOption(&common);
  const QRect area = viewport()->rect();
  const QModelIndex current = currentIndex();
  const int n = count();
  for (int row = firstInView.row(); row < n; ++row) {
    const QModelIndex index = model()->index(row, 0);
    QStyleOptionViewItem option = common;
    option.rect = visualRect(index);
    const bool pastView =
        columns_ > 0 ? option.rect.left() > area.right() : option.rect.top() > area.bottom();
    if (!option.rect.isValid() || pastView) break;
    if (!event->region().intersects(option.rect)) continue;
    if (rows_->isRowSelected(row)) option.state |= QStyle::State_Selected;
    if (index == current && hasFocus()) option.state |= QStyle::State_HasFocus;
    itemDelegateForIndex(index)->paint(&painter, option, index);
  }
}

void WideListView::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    advancesKnown_ = false;
    keepFontUnshaped();
    if (model()) measureAll();
    updateGrid();
  }
}

}  // namespace tamberlin::ui
