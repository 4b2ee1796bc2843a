#pragma once
// The address list control: a sorted, duplicate-free store of 8-bit texts shown
// through the list view of TListBoxHorz, several entries selectable at once.
#include <memory>

#include "core/sorted_string_list.h"
#include "ui/c_lbhorz/TListBoxHorz.h"

class TListBoxTabs : public TListBoxHorz {
  Q_OBJECT

 public:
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
  void clear() override;
  const tamberlin::SortedStringList& list() const;

 protected:
  int entryCount() const override;
  QString entryText(int index) const override;

 private:
  std::unique_ptr<tamberlin::SortedStringList> list_;
};
