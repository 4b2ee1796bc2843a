#pragma once
// The file scan list's items: one line per queued file, its path followed by
// its mark and, once scanned, its outcome.
#include <QAbstractListModel>
#include <QStringList>

namespace tamberlin::ui {

class FileScanListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  int count() const;
  QString entry(int row) const;
  void setEntry(int row, const QString& text);
  void append(const QStringList& texts);
  void removeEntry(int row);
  void clear();

 private:
  QStringList entries_;
};

}  // namespace tamberlin::ui
