#pragma once
// A list control that paints only its visible rows, so it stays quick with a
// million entries. Entries are kept by the class (or a derived class) rather than
// as one widget item each; the selected flags sit in a plain vector beside them.
// Its horizontal scrolling width always covers the widest entry plus one "X": it
// grows with each entry added, is measured again over all entries when one is
// deleted or the font changes, and drops to 0 when the list is cleared. The file
// scan list is one; the address list derives from it.
#include <QAbstractScrollArea>
#include <QPainter>
#include <QStringList>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tamberlin::ui {

class WideListBox : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit WideListBox(QWidget* parent = nullptr);

  // Entries of this class's own unsorted store (the file scan list).
  QString item(int index) const;
  void setItem(int index, const QString& text);
  void addItems(const QStringList& texts);
  void deleteItem(int index);
  virtual void clear();

  int count() const;
  int selectedCount() const;
  bool isSelected(int index) const;
  // Program changes of the selection raise no userSelectionChanged.
  void setSelected(int index, bool selected);
  int currentIndex() const;

  void setMultiSelect(bool on);
  // Lays entries out down the first of `columns` columns and on into the next;
  // scrolls sideways by whole columns. 0 means one column that scrolls up and down.
  void setColumns(int columns);
  int columns() const;
  void suspendRedraw();
  void resumeRedraw();

  // The horizontal scrolling width in pixels.
  int scrollWidth() const;
  // Width in pixels of an entry followed by one "X", in the control's font.
  virtual int itemTextWidth(const QString& text) const;

  // The entry under a viewport point, or -1.
  int indexAt(const QPoint& point) const;
  int rowHeight() const;

 signals:
  // The user changed the selection with the mouse or the keyboard.
  void userSelectionChanged();

 protected:
  virtual int entryCount() const;
  virtual QString entryText(int index) const;
  // Derived stores call these so the flags and the width follow their entries.
  void entryInserted(int index);
  // `narrowed`: the removed entry was the last one as wide as the scroll width.
  void entryRemoved(int index, bool narrowed);
  void entriesReset();
  // Widens the scrolling width to cover the entry at `index`; one measurement.
  void growScrollWidthFor(int index);
  virtual int entryWidth(int index) const;
  // Width of Latin-1 text in the control's font, as QFontMetrics would give it.
  int latinTextWidth(std::string_view text) const;
  virtual void drawEntry(QPainter& painter, const QRect& textRect, int index) const;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void setScrollWidth(int width);
  // Sets the scrolling width to the widest entry's.
  void recalcScrollWidth();
  // Counts one entry of `width` fewer; true when it was one of the widest.
  bool leaveWidest(int width);
  // The selected flag and the current and anchor places, as the entry at
  // `index` leaves.
  void forgetFlagsOf(int index);
  // Width of any text in the control's font, through the table where it can.
  int plainTextWidth(const QString& text) const;
  int rowsPerColumn() const;
  int columnWidth() const;
  QRect itemRect(int index) const;
  void updateScrollBars();
  void ensureVisible(int index);
  void userSelect(int index, Qt::KeyboardModifiers modifiers, bool extendOnly);
  void selectRange(int from, int to);
  void clearSelectionFlags();
  void moveCurrent(int index, Qt::KeyboardModifiers modifiers);
  // Measuring a million entries must not shape a million strings: the advance
  // of each Latin-1 character is looked up once per font, in 1/64 pixels.
  void buildAdvanceTable() const;
  // Kerning and shaping would make a text wider or narrower than its characters.
  void keepFontUnshaped();

  QStringList items_;
  std::vector<char> selected_;
  int selectedCount_ = 0;
  int current_ = -1;
  int anchor_ = -1;
  bool multiSelect_ = false;
  int columns_ = 0;
  int scrollWidth_ = 0;
  int widestCount_ = 0;  // entries as wide as scrollWidth_
  mutable std::array<std::int32_t, 256> advance64_{};
  mutable bool advancesKnown_ = false;
};

}  // namespace tamberlin::ui
