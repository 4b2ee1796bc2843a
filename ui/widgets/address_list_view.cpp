#include "ui/widgets/address_list_view.h"

#include <algorithm>
#include <optional>

#include "ui/widgets/address_list_model.h"
#include "ui/widgets/tab_stops.h"
#include "ui/widgets/tabbed_text_delegate.h"

namespace tamberlin::ui {
namespace {

constexpr char kTab = '\t';
constexpr char kWidthPad[] = "X";

}  // namespace

AddressListView::AddressListView(AddressListModel& addresses, QWidget* parent)
    : WideListView(parent), addresses_(addresses) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setItemDelegate(new TabbedTextDelegate(this));
  setModel(&addresses);
}

int AddressListView::itemTextWidth(const QString& text) const {
  return paddedWidth(addresses_.storedBytes(text));
}

int AddressListView::entryWidth(int row) const { return paddedWidth(addresses_.text(row)); }

// Measuring every entry after a scan is most of what filling the list costs:
// an entry without tabs or characters to shape is measured in one pass.
int AddressListView::paddedWidth(std::string_view text) const {
  const std::optional<int> plain =
      plainLatinWidth(text, addresses_.forms() == AddressForms::Classic);
  return latinTextWidth(kWidthPad) + (plain ? *plain : tabbedWidth(text));
}

// ASCII measures the same in either encoding, by the quick table.
int AddressListView::piecesWidth(std::string_view piece) const {
  const bool ascii = std::all_of(piece.begin(), piece.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || addresses_.forms() == AddressForms::Classic) return latinTextWidth(piece);
  return fontMetrics().horizontalAdvance(addresses_.displayText(piece));
}

int AddressListView::tabbedWidth(std::string_view text) const {
  int x = 0;
  for (;;) {
    const std::size_t tab = text.find(kTab);
    x += piecesWidth(text.substr(0, tab));
    if (tab == std::string_view::npos) return x;
    x = nextTabStop(x, fontMetrics());
    text.remove_prefix(tab + 1);
  }
}

}  // namespace tamberlin::ui
