// The preferences dialog and what its acceptance changes in the window.
#include <QString>
#include <string>

#include "core/integer_text.h"
#include "ui/dialogs/preferences_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/address_list_view.h"

namespace tamberlin::ui {
namespace {

const char* const kTicked = "Yes";
constexpr int kModernItem = 1;

std::string flag(bool ticked) { return ticked ? kTicked : ""; }

// A store that never held the value goes on without it while the box stays
// unticked: absent already means off.
std::string decompressValue(bool ticked, const std::string& stored) {
  if (ticked) return kDecompressOn;
  return stored.empty() ? std::string() : kDecompressOff;
}

// Each number is read in this order, so the first bad one is the one reported
// (and the dialog is not shown); the two that up-down fields show must fit in
// 16 bits.
PreferenceChoices choicesOf(const Preferences& preferences) {
  PreferenceChoices choices;
  choices.listMax = toSmallInt(parseInteger(preferences.listMax));
  choices.columns = toSmallInt(parseInteger(preferences.columns));
  choices.delimiter = parseInteger(preferences.delimiter);
  choices.quoteStyle = parseInteger(preferences.quoteStyle);
  choices.maximise = preferences.maximise == kTicked;
  choices.autosave = preferences.autosave == kTicked;
  choices.addressForms = addressFormsOf(preferences) == AddressForms::Modern ? kModernItem : 0;
  choices.decompress = decompressEnabled(preferences);
  choices.saveFolder = QString::fromStdString(preferences.saveFolder);
  choices.openFolder = QString::fromStdString(preferences.openFolder);
  return choices;
}

}  // namespace

void MainWindow::editPreferences() {
  PreferencesDialog dialog(
      state_.startFolder, helpViewer_, kHelpFile,
      [this](const std::string& message) { reportFailure(message); }, this);
  // Reloading from a store that refused the last save would hand the dialog
  // empty numbers (it would not open) and the window empty folders (an overflow
  // file would go to the root folder).
  if (state_.preferencesStored) preferences_.load();
  dialog.setChoices(choicesOf(preferences_));
  if (dialog.exec() != QDialog::Accepted) return;

  const PreferenceChoices chosen = dialog.choices();
  preferences_.listMax = std::to_string(chosen.listMax);
  preferences_.columns = std::to_string(chosen.columns);
  controls_.addressList->setColumns(chosen.columns);
  preferences_.delimiter = std::to_string(chosen.delimiter);
  preferences_.quoteStyle = std::to_string(chosen.quoteStyle);
  preferences_.maximise = flag(chosen.maximise);
  preferences_.autosave = flag(chosen.autosave);
  state_.autosaveOverflow = chosen.autosave;
  preferences_.decompress = decompressValue(chosen.decompress, preferences_.decompress);
  preferences_.saveFolder = chosen.saveFolder.toStdString();
  preferences_.openFolder = chosen.openFolder.toStdString();
  // A store that never held the choice goes on without it until it changes.
  const AddressForms forms =
      chosen.addressForms == kModernItem ? AddressForms::Modern : AddressForms::Classic;
  if (forms != addressFormsOf(preferences_)) preferences_.addressForms = addressFormsValue(forms);
  state_.preferencesStored = false;
  preferences_.save();
  state_.preferencesStored = true;
}

}  // namespace tamberlin::ui
