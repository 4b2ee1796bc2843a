#include "ui/C_lbtab/TListBoxTabs.h"

TListBoxTabs::TListBoxTabs(const tamberlin::Collation& collation, QWidget* parent)
    : TListBoxHorz(parent), list_(std::make_unique<tamberlin::SortedStringList>(collation)) {
  setMultiSelect(true);
}

const std::string& TListBoxTabs::text(int index) const {
  return list_->at(static_cast<std::size_t>(index));
}

int TListBoxTabs::indexOf(std::string_view text) const {
  return static_cast<int>(list_->indexOf(text));
}

int TListBoxTabs::addSorted(const std::string& text) {
  const auto index = list_->add(text);
  if (index >= 0) entryInserted(static_cast<int>(index), QString::fromLatin1(text));
  return static_cast<int>(index);
}

void TListBoxTabs::removeAt(int index) {
  list_->deleteAt(static_cast<std::size_t>(index));
  entryRemoved(index);
}

void TListBoxTabs::replaceAll(tamberlin::SortedStringList&& entries) {
  *list_ = std::move(entries);
  entriesReset();
  for (const std::string& entry : list_->entries()) GrowScrollWidth(QString::fromLatin1(entry));
}

void TListBoxTabs::clear() {
  list_->clear();
  entriesReset();
}

const tamberlin::SortedStringList& TListBoxTabs::list() const { return *list_; }

int TListBoxTabs::entryCount() const { return static_cast<int>(list_->count()); }

QString TListBoxTabs::entryText(int index) const {
  return QString::fromLatin1(list_->at(static_cast<std::size_t>(index)));
}
