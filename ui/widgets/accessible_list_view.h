#pragma once
// What a screen reader reads of a WideListView: a list of one column whose
// rows are its cells, read from the model and the view's row selection. Qt's
// own interface for item views reads its selection model's own storage, which
// the row selection leaves empty.
#include <QAccessibleWidget>
#include <QPointer>
#include <unordered_map>

namespace tamberlin::ui {

class WideListView;

// Made by Qt's accessibility for every WideListView once installed.
QAccessibleInterface* accessibleListViewFactory(const QString& className, QObject* object);

class AccessibleListView : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit AccessibleListView(WideListView* view);
  ~AccessibleListView() override;

  void* interface_cast(QAccessible::InterfaceType type) override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  QAccessibleInterface* caption() const override;
  QAccessibleInterface* summary() const override;
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override;
  int selectedRowCount() const override;
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override;
  QList<int> selectedRows() const override;
  bool isColumnSelected(int column) const override;
  bool isRowSelected(int row) const override;
  bool selectRow(int row) override;
  bool selectColumn(int column) override;
  bool unselectRow(int row) override;
  bool unselectColumn(int column) override;
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

 private:
  WideListView& view() const;
  void dropCells();

  // Each row's interface once asked for, registered with Qt's accessibility
  // which hands out its id; dropped when the rows change.
  mutable std::unordered_map<int, QAccessible::Id> cells_;
};

class AccessibleListRow : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  AccessibleListRow(WideListView* view, int row);

  void* interface_cast(QAccessible::InterfaceType type) override;
  bool isValid() const override;
  QObject* object() const override;
  QWindow* window() const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QString text(QAccessible::Text type) const override;
  void setText(QAccessible::Text type, const QString& text) override;
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;

  bool isSelected() const override;
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override;
  int rowIndex() const override;
  int columnExtent() const override;
  int rowExtent() const override;
  QAccessibleInterface* table() const override;

 private:
  QPointer<WideListView> view_;
  int row_;
};

}  // namespace tamberlin::ui
