/*
 * Offers a sorted list of byte strings to Qt's views as a flat model. Changes are bracketed by the
 * model's begin and end calls so that attached views stay in step: a single addition announces its
 * row, and every larger change resets the model.
 */
#include "ui/widgets/address_list_model.h"

namespace tamberlin::ui {

AddressListModel::AddressListModel(const Collation& collation, QObject* parent)
    : QAbstractListModel(parent), list_(std::make_unique<SortedStringList>(collation)) {}

int AddressListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent asks for the children of a row, and a flat list has none.
  return parent.isValid() ? 0 : count();
}

QVariant AddressListModel::data(const QModelIndex& index, int role) const {
  // Turns away indexes of another model or past the end before the row number reaches the list.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  return displayText(text(index.row()));
}

int AddressListModel::count() const { return static_cast<int>(list_->count()); }

const std::string& AddressListModel::text(int row) const {
  return list_->at(static_cast<std::size_t>(row));
}

int AddressListModel::indexOf(std::string_view text) const {
  return static_cast<int>(list_->indexOf(text));
}

int AddressListModel::addSorted(const std::string& text) {
  // Views must learn the row before the list changes, so the place is looked up first. Adding b
  // between a and c announces row 1 and then inserts there; a negative place means a duplicate,
  // and nothing is announced.
  const auto row = static_cast<int>(list_->placeFor(text));
  if (row < 0) return -1;
  beginInsertRows(QModelIndex(), row, row);
  list_->add(text);
  endInsertRows();
  return row;
}

void AddressListModel::replaceAll(SortedStringList&& entries) {
  beginResetModel();
  *list_ = std::move(entries);
  endResetModel();
}

// The new list is built aside, so views can read the old one until replaceAll swaps it inside a
// reset.
void AddressListModel::setCollation(const Collation& collation) {
  SortedStringList resorted(collation);
  resorted.addAll(*list_);
  replaceAll(std::move(resorted));
}

AddressForms AddressListModel::forms() const { return list_->collation().forms(); }

QString AddressListModel::displayText(std::string_view bytes) const {
  const auto size = static_cast<qsizetype>(bytes.size());
  return forms() == AddressForms::Modern ? QString::fromUtf8(bytes.data(), size)
                                         : QString::fromLatin1(bytes.data(), size);
}

std::string AddressListModel::storedBytes(const QString& text) const {
  return (forms() == AddressForms::Modern ? text.toUtf8() : text.toLatin1()).toStdString();
}

void AddressListModel::removeMarked(const std::vector<char>& doomed) {
  // The marked rows may lie scattered, so one reset covers them all; views drop their selection
  // and current row with it.
  beginResetModel();
  list_->deleteMarked(doomed);
  endResetModel();
}

void AddressListModel::clear() {
  beginResetModel();
  list_->clear();
  endResetModel();
}

const SortedStringList& AddressListModel::list() const { return *list_; }

}  // namespace tamberlin::ui
