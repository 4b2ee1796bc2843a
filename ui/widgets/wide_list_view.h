#pragma once
// A list view that lays its rows out in a given number of columns, filled top
// to bottom and scrolled sideways by whole columns, or in one column that
// scrolls up and down. Its horizontal scrolling width always covers the widest
// entry plus one "X": it grows with each entry added, narrows when the last
// entry as wide as it is changed or removed, is measured again over all entries
// when the font changes or the model is reset, and drops to 0 when the list is
// emptied. Every row has the same size, so a million rows
// cost nothing to lay out. The file scan list is one; the address list derives
// from it.
#include <QListView>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/widgets/list_selection.h"

namespace tamberlin::ui {

class RowSelectionModel;

class WideListView : public QListView {
  Q_OBJECT

 public:
  explicit WideListView(QWidget* parent = nullptr);

  // Gives the view a RowSelectionModel over `model`.
  void setModel(QAbstractItemModel* model) override;
  RowSelectionModel& rowSelection() const;

  // Lays entries out down the first of `columns` columns and on into the next;
  // 0 means one column that scrolls up and down.
  void setColumns(int columns);
  int columns() const;

  // The horizontal scrolling width in pixels.
  int scrollWidth() const;
  // Width in pixels of an entry followed by one "X", in the view's font.
  virtual int itemTextWidth(const QString& text) const;
  int rowHeight() const;

  int count() const;
  int selectedCount() const;
  bool isSelected(int row) const;
  // Program changes of the selection raise no userSelectionChanged.
  void setSelected(int row, bool selected);
  // The selected rows as runs, in order and without overlaps.
  const RowRuns& selectedRuns() const;
  // Replaces the whole selection with `runs` (in order, without overlaps) in
  // one step; the current row stays where it is.
  void replaceSelection(const RowRuns& runs);

 signals:
  // The user changed the selection with the mouse or the keyboard.
  void userSelectionChanged();

 protected:
  virtual int entryWidth(int row) const;
  // Width of Latin-1 text in the view's font, as QFontMetrics would give it.
  int latinTextWidth(std::string_view text) const;
  // The same in one pass over text whose every character is printable ASCII,
  // or printable Latin-1 where `latin1`; nothing for any other text.
  std::optional<int> plainLatinWidth(std::string_view text, bool latin1) const;

  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  QModelIndexList selectedIndexes() const override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void rowsAdded(const QModelIndex& parent, int first, int last);
  void rowsGone(const QModelIndex& parent, int first, int last);
  void rowsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
  void setScrollWidth(int width);
  // Measures every entry again and sets the scrolling width to the widest.
  void measureAll();
  // Sets the scrolling width to the widest of the known widths.
  void widestFromWidths();
  // Counts one entry of `width` more, widening the scrolling width for it.
  void enterWidest(int width);
  // Counts one entry of `width` fewer; true when it was one of the widest.
  bool leaveWidest(int width);
  // Every row the size of one grid cell: a column's width, or the scrolling width.
  void updateGrid();
  // Raises userSelectionChanged once if the user's input changed the selection.
  template <typename Handler>
  void asUserInput(Handler&& handle);
  // Qt decides a click's command by asking its own selection storage, which
  // the row selection leaves empty; these decide it from the runs instead.
  QItemSelectionModel::SelectionFlags singleCommand(const QModelIndex& index,
                                                    const QEvent* event) const;
  QItemSelectionModel::SelectionFlags pressCommand(const QModelIndex& index,
                                                   const QMouseEvent& event) const;
  QItemSelectionModel::SelectionFlags releaseCommand(const QModelIndex& index,
                                                     const QMouseEvent& event) const;
  // Width of any text in the view's font, through the table where it can.
  int plainTextWidth(const QString& text) const;
  // Measuring a million entries must not shape a million strings: the advance
  // of each Latin-1 character is looked up once per font, in 1/64 pixels.
  void buildAdvanceTable() const;
  // Kerning and shaping would make a text wider or narrower than its characters.
  void keepFontUnshaped();

  int columns_ = 0;
  int scrollWidth_ = 0;
  int widestCount_ = 0;  // entries as wide as scrollWidth_
  // Each row's width as last measured: a changed or removed entry's old width
  // is known without measuring the others.
  std::vector<int> widths_;
  RowSelectionModel* rows_ = nullptr;
  bool userInput_ = false;
  bool userChanged_ = false;
  // The row a mouse button went down on, and whether a Ctrl+drag from it
  // selects or deselects: Qt keeps both where no subclass can read them.
  int pressedRow_ = -1;
  mutable QItemSelectionModel::SelectionFlags ctrlDragCommand_ = QItemSelectionModel::NoUpdate;
  mutable std::array<std::int32_t, 256> advance64_{};
  // The same advances with a large negative mark for each character that
  // plainLatinWidth leaves to the slow way, so its loop needs no test.
  mutable std::array<std::int64_t, 256> asciiPlain64_{};
  mutable std::array<std::int64_t, 256> latinPlain64_{};
  mutable bool advancesKnown_ = false;
};

}  // namespace tamberlin::ui
