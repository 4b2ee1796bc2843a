#pragma once
// The address list's items: the engine's sorted, duplicate-free list of 8-bit
// texts, read in place. A row's text is made only when a view or a screen
// reader asks for it, so a million entries cost no more than the list itself.
#include <QAbstractListModel>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/sorted_string_list.h"

namespace tamberlin::ui {

class AddressListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit AddressListModel(const Collation& collation, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  int count() const;
  // The entry's text as stored: Latin-1 bytes.
  const std::string& text(int row) const;
  // Row of the entry equal to `text` without regard to case, or -1.
  int indexOf(std::string_view text) const;
  // Adds at the sorted place; returns the row, or -1 when an equal entry is there.
  int addSorted(const std::string& text);
  // Takes over a whole list.
  void replaceAll(SortedStringList&& entries);
  // Removes every entry whose flag in `doomed` is set (one flag per entry) in one
  // pass; the others keep their order.
  void removeMarked(const std::vector<char>& doomed);
  void clear();
  const SortedStringList& list() const;

 private:
  std::unique_ptr<SortedStringList> list_;
};

}  // namespace tamberlin::ui
