#pragma once
// The address list control: a sorted, duplicate-free store of texts shown
// through the list view of WideListBox, several entries selectable at once. The
// entries are bytes in the encoding of the address forms of the list's
// collation: ISO-8859-1 under the classic forms, UTF-8 under the modern. Tab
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

  // The entry's text as stored.
  const std::string& text(int index) const;
  // Index of the entry the list's duplicate rule finds equal to `text`, or -1.
  int indexOf(std::string_view text) const;
  // Adds at the sorted place; returns the index, or -1 when an equal entry is there.
  int addSorted(const std::string& text);
  // Takes over a whole list; nothing is selected afterwards.
  void replaceAll(SortedStringList&& entries);
  // Sorts the entries in again by `collation`, which the list keeps as its
  // order and duplicate rule; nothing is selected afterwards.
  void setCollation(const Collation& collation);
  AddressForms forms() const;
  // Stored bytes as shown, and a text as the list stores it.
  QString displayText(std::string_view bytes) const;
  std::string storedBytes(const QString& text) const;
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
  // The width of stored bytes without tab characters.
  int piecesWidth(std::string_view piece) const;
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
