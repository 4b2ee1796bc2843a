#pragma once
// The address list's items: the engine's sorted, duplicate-free list of texts,
// read in place. A row's text is made only when a view or a screen reader asks
// for it, so a million entries cost no more than the list itself. The entries
// are bytes in the encoding of the address forms of the list's collation:
// ISO-8859-1 under the classic forms, UTF-8 under the modern.
#include <QAbstractListModel>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/address_forms.h"
#include "core/sorted_string_list.h"

namespace tamberlin::ui {

class AddressListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit AddressListModel(const Collation& collation, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  int count() const;
  // The entry's text as stored.
  const std::string& text(int row) const;
  // Row of the entry the list's duplicate rule finds equal to `text`, or -1.
  int indexOf(std::string_view text) const;
  // Adds at the sorted place; returns the row, or -1 when an equal entry is there.
  int addSorted(const std::string& text);
  // Takes over a whole list.
  void replaceAll(SortedStringList&& entries);
  // Sorts the entries in again by `collation`, which the list keeps as its
  // order and duplicate rule.
  void setCollation(const Collation& collation);
  AddressForms forms() const;
  // Stored bytes as shown, and a text as the list stores it.
  QString displayText(std::string_view bytes) const;
  std::string storedBytes(const QString& text) const;
  // Removes every entry whose flag in `doomed` is set (one flag per entry) in one
  // pass; the others keep their order.
  void removeMarked(const std::vector<char>& doomed);
  void clear();
  const SortedStringList& list() const;

 private:
  std::unique_ptr<SortedStringList> list_;
};

}  // namespace tamberlin::ui
