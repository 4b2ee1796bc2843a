#pragma once
// The address list control: a sorted, duplicate-free store of 8-bit texts shown
// through the list view of TListBoxHorz, several entries selectable at once. Tab
// characters in an entry are expanded to the control's tab stops, in drawing and
// in measuring alike.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/sorted_string_list.h"
#include "ui/c_lbhorz/TListBoxHorz.h"

class TListBoxTabs : public TListBoxHorz {
  Q_OBJECT

 public:
  static constexpr int kMaxTabs = 41;
  using TabStops = std::array<std::int32_t, kMaxTabs>;

  explicit TListBoxTabs(const tamberlin::Collation& collation, QWidget* parent = nullptr);

  // The entry's text as stored: Latin-1 bytes.
  const std::string& text(int index) const;
  // Index of the entry equal to `text` without regard to case, or -1.
  int indexOf(std::string_view text) const;
  // Adds at the sorted place; returns the index, or -1 when an equal entry is there.
  int addSorted(const std::string& text);
  void removeAt(int index);
  // Takes over a whole list; nothing is selected afterwards.
  void replaceAll(tamberlin::SortedStringList&& entries);
  // Removes every entry whose flag in `doomed` is set (one flag per entry) in one
  // pass; the others keep their order and nothing is selected afterwards.
  void removeMarked(const std::vector<char>& doomed);
  void clear() override;
  const tamberlin::SortedStringList& list() const;

  int ItemTextWidth(const QString& text) const override;
  int ItemBufferWidth(const char* text) const override;

  // The horizontal dialog base unit in pixels: the font's average character width.
  std::int32_t BaseUnitX() const { return baseUnitX_; }
  const TabStops& TabsDlg() const { return tabsDlg_; }
  const TabStops& TabsPix() const { return tabsPix_; }
  // Index of the last tab stop in use; -1 when none is set.
  int LastTab() const { return lastTab_; }
  // Tab stops in dialog units (quarters of BaseUnitX) or in pixels; values past
  // the 41st are ignored.
  void SetTabsDlg(std::span<const std::int32_t> values);
  void SetTabsPix(std::span<const std::int32_t> values);

  // The conversions between the two units, rounded to the nearest integer with
  // halves to even.
  static std::int32_t dialogUnitsToPixels(std::int32_t value, std::int32_t baseUnitX);
  static std::int32_t pixelsToDialogUnits(std::int32_t value, std::int32_t baseUnitX);

 protected:
  int entryCount() const override;
  QString entryText(int index) const override;
  int entryWidth(int index) const override;
  void drawEntry(QPainter& painter, const QRect& textRect, int index) const override;
  void changeEvent(QEvent* event) override;

 private:
  // Width of a text with its tab characters expanded to the tab stops.
  int tabbedWidth(std::string_view text) const;
  // The first tab stop to the right of `x`.
  int nextTabStop(int x) const;
  void tabStopsChanged();

  std::unique_ptr<tamberlin::SortedStringList> list_;
  std::int32_t baseUnitX_ = 0;
  TabStops tabsDlg_{};
  TabStops tabsPix_{};
  int lastTab_ = 0;
};
