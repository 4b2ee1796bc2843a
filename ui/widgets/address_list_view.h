#pragma once
// The address list: the engine's sorted list shown in columns, several entries
// selectable at once, its entries shown in the encoding of the list's forms. Tab characters in an
// entry are expanded, in drawing and in measuring alike, to tab stops every eight average
// characters; entries are measured where they lie in the list, with no text made per entry.
#include <string_view>

#include "ui/widgets/wide_list_view.h"

namespace tamberlin::ui {

class AddressListModel;

class AddressListView : public WideListView {
  Q_OBJECT

 public:
  explicit AddressListView(AddressListModel& addresses, QWidget* parent = nullptr);

  int itemTextWidth(const QString& text) const override;

 protected:
  int entryWidth(int row) const override;

 private:
  // The width of stored bytes without tab characters.
  int piecesWidth(std::string_view piece) const;
  // The width of "X" and of the text with its tab characters expanded.
  int paddedWidth(std::string_view text) const;
  int tabbedWidth(std::string_view text) const;

  const AddressListModel& addresses_;
};

}  // namespace tamberlin::ui
