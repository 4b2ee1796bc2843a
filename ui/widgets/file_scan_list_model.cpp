/*
 * Keeps the lines in one string list and wraps each change to it in the notice Qt's model contract
 * asks for, so attached views stay in step. A row is simply a position in that list, and callers
 * that pass one must pass one that exists.
 */
#include "ui/widgets/file_scan_list_model.h"

namespace tamberlin::ui {

int FileScanListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count();
}

QVariant FileScanListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  return entries_.at(index.row());
}

int FileScanListModel::count() const { return static_cast<int>(entries_.size()); }

QString FileScanListModel::entry(int row) const { return entries_.at(row); }

void FileScanListModel::setEntry(int row, const QString& text) {
  entries_[row] = text;
  const QModelIndex changed = index(row);
  emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void FileScanListModel::append(const QStringList& texts) {
  if (texts.isEmpty()) return;
  const int first = count();
  // Both ends are inclusive: two texts added to three entries announce rows 3 to 4. No texts would
  // put the last row before the first, hence the early return.
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(texts.size()) - 1);
  entries_ += texts;
  endInsertRows();
}

void FileScanListModel::removeEntry(int row) {
  beginRemoveRows(QModelIndex(), row, row);
  entries_.removeAt(row);
  endRemoveRows();
}

void FileScanListModel::clear() {
  beginResetModel();
  entries_.clear();
  endResetModel();
}

}  // namespace tamberlin::ui
