// The preferences dialog, worked from inside its own modal loop.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "preferences_window.h"
#include "ui/C_lbtab/TListBoxTabs.h"
#include "ui/Unit4/TDirectoryListBox.h"
#include "ui/Unit4/TRadioGroup.h"
#include "ui/Unit4/TUpDown.h"

namespace {

class PreferencesDialog : public ::testing::Test {
 protected:
  PreferencesWindow window;
};

TEST_F(PreferencesDialog, OpensWithTheStartupDefaults) {
  window.open();
  const bool shown = window.runPreferences([&](TForm4& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Preferences");
    EXPECT_EQ(dialog.size(), QSize(351, 270));
    EXPECT_EQ(dialog.TabbedNotebook1->tabText(dialog.TabbedNotebook1->currentIndex()),
              "Other Options");
    EXPECT_EQ(dialog.Edit1->text(), "30,000");
    EXPECT_EQ(dialog.Edit2->text(), "2");
    EXPECT_EQ(dialog.RadioGroup1->itemIndex(), 0);
    EXPECT_EQ(dialog.RadioGroup2->itemIndex(), 0);
    EXPECT_FALSE(dialog.CheckBox3->isChecked());
    EXPECT_FALSE(dialog.CheckBox1->isChecked());
    EXPECT_EQ(dialog.Label1->text(), "Text");
    EXPECT_TRUE(dialog.Label1->font().bold());
    EXPECT_EQ(dialog.dir1->directory(), window.startDir.path());
    EXPECT_EQ(dialog.dir2->directory(), window.startDir.path());
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(window.store.writes.empty());
  EXPECT_TRUE(window.dialogs.calls.empty());
}

TEST_F(PreferencesDialog, ShowsTheDesignedTexts) {
  window.open();
  window.runPreferences([&](TForm4& dialog) {
    QStringList tabs;
    for (int i = 0; i < dialog.TabbedNotebook1->count(); ++i) {
      tabs << dialog.TabbedNotebook1->tabText(i);
    }
    EXPECT_EQ(tabs, QStringList({"Open Directory", "Save Directory", "Other Options"}));
    EXPECT_EQ(dialog.CheckBox3->text(), "Maximise on startup ");
    EXPECT_EQ(dialog.CheckBox1->text(), "Auto save to file when list maximum reached");
    EXPECT_EQ(dialog.RadioGroup1->title(), "Set Text Delimiter");
    EXPECT_EQ(dialog.RadioGroup2->title(), "Text Specifier");
    QStringList delimiters;
    for (int i = 0; i < dialog.RadioGroup1->count(); ++i) {
      delimiters << dialog.RadioGroup1->item(i)->text();
    }
    EXPECT_EQ(delimiters, QStringList({"None", " Text ;", " Text :", " Text ,"}));
    QStringList specifiers;
    for (int i = 0; i < dialog.RadioGroup2->count(); ++i) {
      specifiers << dialog.RadioGroup2->item(i)->text();
    }
    EXPECT_EQ(specifiers, QStringList({"None", "\" Text \"", "' Text  '"}));
    QStringList groups;
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>()) groups << box->title();
    for (const char* title : {"Set Maximum List Length", "View Options", "Scan Options",
                              "Current Delimited Text Setting"}) {
      EXPECT_TRUE(groups.contains(title)) << title;
    }
    bool columnsLabel = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      columnsLabel = columnsLabel || label->text() == "Columns showing ";
    }
    EXPECT_TRUE(columnsLabel);
    EXPECT_EQ(dialog.Button2->text(), "&Help");
    EXPECT_EQ(dialog.Button3->text(), "&Cancel");
    EXPECT_EQ(dialog.Button1->text(), "&Close");
  });
}

TEST_F(PreferencesDialog, CloseWithoutChangesWritesTheSameNineValuesAgain) {
  window.open();
  const auto before = window.storedNine();
  window.runPreferences([](TForm4& dialog) { dialog.Button1->click(); });
  EXPECT_EQ(window.store.writes, before);
  EXPECT_EQ(window.storedNine(), before);
}

TEST_F(PreferencesDialog, CancelAndTheCloseBoxChangeNothing) {
  TForm1& form = window.open();
  const auto before = window.storedNine();
  const std::vector<std::function<void(TForm4&)>> endings = {
      [](TForm4& dialog) { dialog.Button3->click(); },
      [](TForm4& dialog) { dialog.close(); },
  };
  for (const auto& ending : endings) {
    window.runPreferences([&](TForm4& dialog) {
      dialog.UpDown2->downButton()->click();
      dialog.CheckBox1->setChecked(true);
      dialog.CheckBox3->setChecked(true);
      dialog.RadioGroup1->item(3)->click();
      ASSERT_EQ(dialog.Edit2->text(), "1");
      ending(dialog);
      EXPECT_FALSE(dialog.isVisible());
    });
  }
  EXPECT_TRUE(window.store.writes.empty());
  EXPECT_EQ(window.storedNine(), before);
  EXPECT_EQ(form.listbox1->columns(), 2);
  EXPECT_FALSE(form.autosaveOverflow);
  EXPECT_EQ(form.pref.columns, "2");
}

TEST_F(PreferencesDialog, CloseWritesTheTenStepsAndChangesColumnsAndAutosaveAtOnce) {
  TForm1& form = window.open();
  window.runPreferences([](TForm4& dialog) {
    dialog.UpDown1->downButton()->click();
    dialog.UpDown2->upButton()->click();
    dialog.RadioGroup1->item(3)->click();
    dialog.RadioGroup2->item(1)->click();
    dialog.CheckBox3->setChecked(true);
    dialog.CheckBox1->setChecked(true);
    dialog.Button1->click();
  });
  const QString start = window.startDir.path();
  EXPECT_EQ(window.store.writes, (std::vector<std::pair<std::string, std::string>>{
                                     {"Autosave", "Yes"},
                                     {"Columns", "3"},
                                     {"Default Open Dir", start.toStdString()},
                                     {"Default Save Dir", start.toStdString()},
                                     {"Delimiter", "3"},
                                     {"Maximise", "Yes"},
                                     {"Numbers", ""},
                                     {"Textid", "1"},
                                     {"Listmax", "29900"}}));
  EXPECT_EQ(form.listbox1->columns(), 3);
  EXPECT_TRUE(form.autosaveOverflow);
  // The window state waits for the next start.
  EXPECT_FALSE(form.isMaximized());
  EXPECT_FALSE(form.maximised);
}

TEST_F(PreferencesDialog, UntickingAutosaveSwitchesItOffAtOnce) {
  window.store.set("Autosave", "Yes");
  TForm1& form = window.open();
  ASSERT_TRUE(form.autosaveOverflow);
  window.runPreferences([](TForm4& dialog) {
    EXPECT_TRUE(dialog.CheckBox1->isChecked());
    dialog.CheckBox1->setChecked(false);
    dialog.Button1->click();
  });
  EXPECT_FALSE(form.autosaveOverflow);
  EXPECT_EQ(window.store.text("Autosave"), "");
}

TEST_F(PreferencesDialog, OnlyExactlyYesTicksTheBoxes) {
  window.store.set("Autosave", "No");
  window.store.set("Maximise", "yes");
  window.open();
  window.runPreferences([](TForm4& dialog) {
    EXPECT_FALSE(dialog.CheckBox1->isChecked());
    EXPECT_FALSE(dialog.CheckBox3->isChecked());
    dialog.Button1->click();
  });
  EXPECT_EQ(window.store.text("Autosave"), "");
  EXPECT_EQ(window.store.text("Maximise"), "");
}

TEST_F(PreferencesDialog, ADelimiterBeyondTheItemsSelectsTheLastAndCloseStoresIt) {
  window.store.set("Delimiter", "7");
  window.open();
  window.runPreferences([](TForm4& dialog) {
    EXPECT_EQ(dialog.RadioGroup1->itemIndex(), 3);
    dialog.Button3->click();
  });
  EXPECT_EQ(window.store.text("Delimiter"), "7");
  window.runPreferences([](TForm4& dialog) { dialog.Button1->click(); });
  EXPECT_EQ(window.store.text("Delimiter"), "3");
}

TEST_F(PreferencesDialog, ANegativeDelimiterSelectsNothingAndIsStoredBack) {
  window.store.set("Delimiter", "-1");
  window.store.set("Textid", "2");
  window.open();
  window.runPreferences([](TForm4& dialog) {
    EXPECT_EQ(dialog.RadioGroup1->itemIndex(), -1);
    for (int i = 0; i < dialog.RadioGroup1->count(); ++i) {
      EXPECT_FALSE(dialog.RadioGroup1->item(i)->isChecked());
    }
    EXPECT_EQ(dialog.Label1->text(), "'Text'");
    dialog.Button1->click();
  });
  EXPECT_EQ(window.store.text("Delimiter"), "-1");
  window.runPreferences([](TForm4& dialog) {
    dialog.RadioGroup1->item(1)->click();
    dialog.Button1->click();
  });
  EXPECT_EQ(window.store.text("Delimiter"), "1");
}

struct Preview {
  int delimiter;
  int specifier;
  const char* text;
};

TEST_F(PreferencesDialog, ThePreviewFollowsEitherGroup) {
  const Preview cases[] = {{0, 0, "Text"},     {1, 0, "Text;"},     {2, 0, "Text:"},
                           {3, 0, "Text,"},    {3, 1, "\"Text\","}, {1, 2, "'Text';"},
                           {0, 1, "\"Text\""}, {2, 2, "'Text':"}};
  window.open();
  window.runPreferences([&](TForm4& dialog) {
    for (const Preview& preview : cases) {
      dialog.RadioGroup1->item(preview.delimiter)->click();
      dialog.RadioGroup2->item(preview.specifier)->click();
      EXPECT_EQ(dialog.Label1->text(), preview.text)
          << preview.delimiter << " " << preview.specifier;
    }
  });
}

struct BadValues {
  const char* listmax;
  const char* columns;
  const char* delimiter;
  const char* textid;
  const char* report;
};

TEST_F(PreferencesDialog, AStoredValueThatIsNoSmallIntegerIsReportedWithoutADialog) {
  const BadValues cases[] = {
      {"abc", "2", "0", "0", "'abc' is not a valid integer value."},
      {"40000", "2", "0", "0", "Range check error."},
      {"", "2", "0", "0", "'' is not a valid integer value."},
      {"30000", "-40000", "0", "0", "Range check error."},
      {"30000", "two", "x", "0", "'two' is not a valid integer value."},
      {"40000", "two", "0", "0", "Range check error."},
      {"30000", "2", "0", "9999999999", "'9999999999' is not a valid integer value."},
      {"30000", "2", " 1", "0", "' 1' is not a valid integer value."},
  };
  window.open();
  for (const BadValues& bad : cases) {
    window.store.set("Listmax", bad.listmax);
    window.store.set("Columns", bad.columns);
    window.store.set("Delimiter", bad.delimiter);
    window.store.set("Textid", bad.textid);
    window.dialogs.calls.clear();
    EXPECT_FALSE(window.runPreferences([](TForm4&) {})) << bad.report;
    ASSERT_EQ(window.dialogs.callsOf("errorReport").size(), 1U) << bad.report;
    EXPECT_EQ(window.dialogs.calls[0].text, bad.report);
  }
  EXPECT_TRUE(window.store.writes.empty());
}

TEST_F(PreferencesDialog, AStoredFolderThatCannotBeEnteredIsReportedWithoutADialog) {
  window.open();
  const QString gone = window.startDir.filePath("gone");
  window.store.set("Default Save Dir", gone.toStdString());
  EXPECT_FALSE(window.runPreferences([](TForm4&) {}));
  ASSERT_EQ(window.dialogs.callsOf("errorReport").size(), 1U);
  EXPECT_TRUE(window.dialogs.calls[0].text.startsWith("Cannot change to directory '" + gone))
      << window.dialogs.calls[0].text.toStdString();
  EXPECT_TRUE(window.store.writes.empty());
}

TEST_F(PreferencesDialog, AValueThatIsNoTextIsReportedWithoutADialog) {
  window.open();
  window.store.values["Listmax"] = {tamberlin::StoredValue::Kind::WrongType, ""};
  EXPECT_FALSE(window.runPreferences([](TForm4&) {}));
  ASSERT_EQ(window.dialogs.callsOf("errorReport").size(), 1U);
  EXPECT_EQ(window.dialogs.calls[0].text, "Invalid data type for 'Listmax'");
  EXPECT_TRUE(window.store.writes.empty());
}

TEST_F(PreferencesDialog, UpDownsClampTheStoredNumberAndCloseStoresWhatTheyShow) {
  window.store.set("Listmax", "50");
  window.store.set("Columns", "9");
  window.open();
  window.runPreferences([](TForm4& dialog) {
    EXPECT_EQ(dialog.Edit1->text(), "100");
    EXPECT_EQ(dialog.Edit2->text(), "3");
    dialog.Button1->click();
  });
  EXPECT_EQ(window.store.text("Listmax"), "100");
  EXPECT_EQ(window.store.text("Columns"), "3");
}

TEST_F(PreferencesDialog, UpDownsStepWithinTheirRangeAndTheEditsTakeNoTyping) {
  window.open();
  window.runPreferences([](TForm4& dialog) {
    dialog.UpDown1->upButton()->click();
    EXPECT_EQ(dialog.Edit1->text(), "30,000");
    dialog.UpDown1->downButton()->click();
    EXPECT_EQ(dialog.Edit1->text(), "29,900");
    dialog.Edit1->setFocus();
    QTest::keyClick(dialog.Edit1, Qt::Key_Down);
    EXPECT_EQ(dialog.Edit1->text(), "29,800");
    QTest::keyClick(dialog.Edit1, Qt::Key_Up);
    EXPECT_EQ(dialog.Edit1->text(), "29,900");
    QTest::keyClicks(dialog.Edit1, "5");
    EXPECT_EQ(dialog.Edit1->text(), "29,900");
    dialog.UpDown1->setPosition(150);
    dialog.UpDown1->downButton()->click();
    EXPECT_EQ(dialog.Edit1->text(), "100");
    for (int i = 0; i < 4; ++i) dialog.UpDown2->downButton()->click();
    EXPECT_EQ(dialog.Edit2->text(), "1");
    EXPECT_TRUE(dialog.Edit1->isReadOnly());
    EXPECT_TRUE(dialog.Edit2->isReadOnly());
  });
}

TEST(Thousands, GroupsDigitsByThreeWithACommaWhateverTheLocale) {
  EXPECT_EQ(thousands(30000), "30,000");
  EXPECT_EQ(thousands(100), "100");
  EXPECT_EQ(thousands(1000), "1,000");
  EXPECT_EQ(thousands(-32768), "-32,768");
  EXPECT_EQ(thousands(0), "0");
}

TEST_F(PreferencesDialog, NoButtonIsDefaultOrCancel) {
  window.open();
  window.runPreferences([](TForm4& dialog) {
    for (QPushButton* button : {dialog.Button1, dialog.Button2, dialog.Button3}) {
      EXPECT_FALSE(button->isDefault());
      EXPECT_FALSE(button->autoDefault());
    }
    dialog.CheckBox3->setFocus();
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.Button3->setFocus();
    QTest::keyClick(dialog.Button3, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  });
  EXPECT_TRUE(window.store.writes.empty());
}

TEST_F(PreferencesDialog, TabGoesFromTheNotebookToCloseHelpAndCancel) {
  window.open();
  window.runPreferences([](TForm4& dialog) {
    dialog.RadioGroup2->item(0)->setFocus();
    QStringList order;
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, QStringList({"Button1", "Button2", "Button3"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.TabbedNotebook1->tabBar());
  });
}

TEST_F(PreferencesDialog, OpeningAFolderMakesItCurrentAndCloseStoresIt) {
  QDir(window.startDir.path()).mkdir("beta");
  QDir(window.startDir.path()).mkdir("Alpha");
  window.open();
  const QString start = window.startDir.path();
  window.runPreferences([&](TForm4& dialog) {
    const QStringList entries = dialog.dir1->entryPaths();
    ASSERT_GE(entries.size(), 4);
    EXPECT_EQ(entries.front(), "/");
    EXPECT_EQ(entries.mid(entries.size() - 3),
              QStringList({start, start + "/Alpha", start + "/beta"}));
    dialog.dir1->setFocus();
    dialog.dir1->setCurrentItem(dialog.dir1->topLevelItem(0));
    // Highlighting alone changes nothing.
    EXPECT_EQ(dialog.dir1->directory(), start);
    QTreeWidgetItem* alpha = dialog.dir1->currentItem();
    for (QTreeWidgetItemIterator it(dialog.dir1); *it; ++it) {
      if ((*it)->text(0) == "Alpha") alpha = *it;
    }
    dialog.dir1->setCurrentItem(alpha);
    QTest::keyClick(dialog.dir1, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.dir1->directory(), start + "/Alpha");
    EXPECT_EQ(QDir::currentPath(), start + "/Alpha");
    EXPECT_EQ(dialog.dir1->entryPaths().back(), start + "/Alpha");
    dialog.Button1->click();
  });
  EXPECT_EQ(window.store.text("Default Open Dir"), (start + "/Alpha").toStdString());
  EXPECT_EQ(window.store.text("Default Save Dir"), start.toStdString());
  // The folder stays current after the dialog is gone.
  EXPECT_EQ(QDir::currentPath(), start + "/Alpha");
}

QTreeWidgetItem* entryNamed(TDirectoryListBox& list, const QString& name) {
  for (QTreeWidgetItemIterator it(&list); *it; ++it) {
    if ((*it)->text(0) == name) return *it;
  }
  return nullptr;
}

TEST_F(PreferencesDialog, ADoubleClickOpensAFolderToo) {
  QDir(window.startDir.path()).mkdir("sub");
  window.open();
  const QString start = window.startDir.path();
  window.runPreferences([&](TForm4& dialog) {
    QTreeWidgetItem* sub = entryNamed(*dialog.dir2, "sub");
    ASSERT_NE(sub, nullptr);
    // What the view reports for a double-click on the entry.
    emit dialog.dir2->itemDoubleClicked(sub, 0);
    EXPECT_EQ(dialog.dir2->directory(), start + "/sub");
    EXPECT_EQ(QDir::currentPath(), start + "/sub");
    dialog.Button1->click();
  });
  EXPECT_EQ(window.store.text("Default Save Dir"), (start + "/sub").toStdString());
}

TEST_F(PreferencesDialog, AFolderGoneSinceItWasListedIsReportedAndTheDialogStays) {
  QDir(window.startDir.path()).mkdir("vanishing");
  window.open();
  const QString start = window.startDir.path();
  window.runPreferences([&](TForm4& dialog) {
    QTreeWidgetItem* vanishing = entryNamed(*dialog.dir1, "vanishing");
    ASSERT_NE(vanishing, nullptr);
    ASSERT_TRUE(QDir(start).rmdir("vanishing"));
    dialog.dir1->setFocus();
    dialog.dir1->setCurrentItem(vanishing);
    QTest::keyClick(dialog.dir1, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.dir1->directory(), start);
    EXPECT_EQ(QDir::currentPath(), start);
    ASSERT_EQ(window.dialogs.callsOf("errorReport").size(), 1U);
    EXPECT_TRUE(window.dialogs.calls[0].text.startsWith("Cannot change to directory"));
  });
}

TEST_F(PreferencesDialog, SettingTheStoredFoldersMakesTheOpenFolderCurrent) {
  QDir(window.startDir.path()).mkdir("open");
  QDir(window.startDir.path()).mkdir("save");
  window.open();
  const QString start = window.startDir.path();
  window.store.set("Default Open Dir", (start + "/open").toStdString());
  window.store.set("Default Save Dir", (start + "/save").toStdString());
  window.runPreferences([&](TForm4& dialog) {
    EXPECT_EQ(dialog.dir1->directory(), start + "/open");
    EXPECT_EQ(dialog.dir2->directory(), start + "/save");
  });
  EXPECT_EQ(QDir::currentPath(), start + "/open");
}

TEST_F(PreferencesDialog, HelpShowsTopicOneFromTheStartupFolderAndLeavesTheDialogAsItWas) {
  QDir(window.startDir.path()).mkdir("elsewhere");
  window.open();
  const QString start = window.startDir.path();
  window.store.set("Default Open Dir", (start + "/elsewhere").toStdString());
  window.runPreferences([&](TForm4& dialog) {
    dialog.UpDown2->upButton()->click();
    dialog.RadioGroup2->item(2)->click();
    ASSERT_EQ(QDir::currentPath(), start + "/elsewhere");
    dialog.Button2->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Edit2->text(), "3");
    EXPECT_EQ(dialog.RadioGroup2->itemIndex(), 2);
    EXPECT_EQ(dialog.dir1->directory(), start + "/elsewhere");
    dialog.Button1->click();
  });
  ASSERT_EQ(window.help.requests.size(), 1U);
  EXPECT_EQ(window.help.requests[0].kind, "topic");
  EXPECT_EQ(window.help.requests[0].context, 1);
  EXPECT_EQ(window.help.requests[0].fileName, "Tamberlin.hlp");
  EXPECT_EQ(window.help.requests[0].currentDir, start);
  EXPECT_EQ(window.store.text("Columns"), "3");
  EXPECT_EQ(window.store.text("Default Open Dir"), (start + "/elsewhere").toStdString());
}

TEST_F(PreferencesDialog, DoesNothingDuringAScan) {
  TForm1& form = window.open();
  form.busy = true;
  EXPECT_FALSE(window.runPreferences([](TForm4&) {}));
  EXPECT_TRUE(window.store.writes.empty());
  EXPECT_TRUE(window.dialogs.calls.empty());
}

TEST_F(PreferencesDialog, EachRunIsANewDialogOnOtherOptions) {
  window.open();
  QPointer<TForm4> firstAlive;
  window.runPreferences([&](TForm4& dialog) {
    firstAlive = &dialog;
    dialog.TabbedNotebook1->setCurrentIndex(0);
  });
  EXPECT_TRUE(firstAlive.isNull());
  window.runPreferences(
      [&](TForm4& dialog) { EXPECT_EQ(dialog.TabbedNotebook1->currentIndex(), 2); });
}

}  // namespace
