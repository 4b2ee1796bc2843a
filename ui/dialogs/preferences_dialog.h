#pragma once
// The preferences dialog. It holds no state beyond its controls: the command
// fills them from the freshly loaded preference record and, on "&Close", reads
// them back. "&Cancel" and the close box change nothing; Enter presses only the
// button that has the focus, and Escape does nothing.
#include <QDialog>
#include <functional>
#include <string>

#include "platform/help_viewer.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace tamberlin::ui {

class FolderList;
class RadioGroup;
class StepperField;

// What the dialog shows and the user may change. An item index of -1 means that
// no item of the group is selected.
struct PreferenceChoices {
  int listMax = 0;
  int columns = 0;
  int delimiter = 0;
  int quoteStyle = 0;
  bool maximise = false;
  bool autosave = false;
  int addressForms = 0;  // 0 classic, 1 modern
  QString saveFolder;
  QString openFolder;
  bool decompress = false;
};

class PreferencesDialog : public QDialog {
  Q_OBJECT

 public:
  // The "&Help" button makes `startFolder` current again and asks `help` for the
  // preferences topic of `helpFile`. A failure the user causes while the dialog
  // is open (a folder that cannot be entered) goes to `reportFailure`, and the
  // dialog stays open.
  PreferencesDialog(QString startFolder, platform::HelpViewer& help, QString helpFile,
                    std::function<void(const std::string&)> reportFailure, QWidget* parent);

  // Fills the controls, the two folders last, the save folder first; entering a
  // folder makes it the process's current directory. Throws Failure when a
  // folder cannot be entered.
  void setChoices(const PreferenceChoices& choices);
  PreferenceChoices choices() const;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* buildOtherOptions();
  QLayout* buildButtons();
  void setTabOrderChain();
  // The preview: a line of the delimited export with the word Text as the address.
  void updatePreview();
  void showHelp();

  QString startFolder_;
  platform::HelpViewer& help_;
  QString helpFile_;
  QTabWidget* pages_;
  FolderList* openFolderList_;
  FolderList* saveFolderList_;
  StepperField* listMaxField_;
  StepperField* columnsField_;
  QCheckBox* maximiseOnStart_;
  QCheckBox* autosaveOverflow_;
  QCheckBox* decompress_;
  RadioGroup* delimiterChoice_;
  RadioGroup* quoteChoice_;
  RadioGroup* formsChoice_;
  QLabel* preview_;
  QPushButton* closeButton_;
  QPushButton* helpButton_;
  QPushButton* cancelButton_;
};

}  // namespace tamberlin::ui
