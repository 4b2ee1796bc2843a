#pragma once
// The preferences dialog. It holds no state beyond its controls: the command
// fills them from the freshly loaded preference record and, on "&Close", writes
// them back. "&Cancel", the close box and Escape change nothing.
#include <QDialog>
#include <functional>
#include <string>

class HelpViewer;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDirectoryListBox;
class TRadioGroup;
class TUpDown;

class TForm4 : public QDialog {
  Q_OBJECT

 public:
  // `startFolder` and `helpFile` serve the "&Help" button, which opens the
  // preferences topic of the help file.
  TForm4(QString startFolder, HelpViewer& help, QString helpFile, QWidget* parent);

  // What becomes of a failure the user causes while the dialog is open (a folder
  // that cannot be entered); the dialog itself stays open.
  std::function<void(const std::string&)> reportFailure;

  // Controls, by their designed names.
  QTabWidget* TabbedNotebook1;
  TDirectoryListBox* dir1;
  TDirectoryListBox* dir2;
  QLineEdit* Edit1;
  TUpDown* UpDown1;
  QCheckBox* CheckBox3;
  QLineEdit* Edit2;
  TUpDown* UpDown2;
  TRadioGroup* RadioGroup1;
  TRadioGroup* RadioGroup2;
  QCheckBox* CheckBox1;
  QLabel* Label1;
  QPushButton* Button1;  // "&Close"
  QPushButton* Button2;  // "&Help"
  QPushButton* Button3;  // "&Cancel"

  // The preview: a line of the delimited export with the word Text as the address.
  void RadioGroup1Click();
  void Button2Click();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* buildOtherOptions();
  void buildButtons();
  void setTabOrderChain();

  QString startdir_;
  HelpViewer& help_;
  QString helpFile_;
};
