#pragma once
// The address list control: a sorted, duplicate-free store of 8-bit texts shown
// through the list view of WideListBox, several entries selectable at once. Tab
// characters in an entry are expanded, in drawing and in measuring alike, to tab
// stops every eight average characters.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/sorted_string_list.h"
#include "ui/widgets/wide_list_box.h"

namespace tamberlin::ui {

class AddressListBox : public WideListBox {
  Q_OBJECT

 public:
  explicit AddressListBox(const Collation& collation, QWidget* parent = nullptr);

  // The entry's text as stored: Latin-1 bytes.
  const std::string& text(int index) const;
  // Index of the entry equal to `text` without regard to case, or -1.
  int indexOf(std::string_view text) const;
  // Adds at the sorted place; returns the index, or -1 when an equal entry is there.
  int addSorted(const std::string& text);
  // Takes over a whole list; nothing is selected afterwards.
  void replaceAll(SortedStringList&& entries);
  // Removes every entry whose flag in `doomed` is set (one flag per entry) in one
  // pass; the others keep their order and nothing is selected afterwards.
  void removeMarked(const std::vector<char>& doomed);
  void clear() override;
  const SortedStringList& list() const;

  int itemTextWidth(const QString& text) const override;

 protected:
  int entryCount() const override;
  QString entryText(int index) const override;
  int entryWidth(int index) const override;
  void drawEntry(QPainter& painter, const QRect& textRect, int index) const override;

 private:
  // The width of "X" and of the text with its tab characters expanded.
  int paddedWidth(std::string_view text) const;
  int tabbedWidth(std::string_view text) const;
  // The first tab stop to the right of `x`.
  int nextTabStop(int x) const;
  // As if emptied and filled again: the width only grows entry by entry.
  void refilled();

  std::unique_ptr<SortedStringList> list_;
};

}  // namespace tamberlin::ui
