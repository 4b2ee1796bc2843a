// The preferences dialog, worked from inside its own modal loop.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <map>

#include "ui/dialogs/preferences_dialog.h"
#include "ui/widgets/folder_list.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/stepper_field.h"
#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

// The dialog's controls, found by their names.
struct Controls {
  // The fields are references into a living dialog, so a Controls must not be used after the
  // dialog is gone. They are filled by position from the list in controlsOf; swapping two of one
  // type, such as close and help, would compile and point the tests at the wrong control.
  QTabWidget& pages;
  FolderList& openFolders;
  FolderList& saveFolders;
  StepperField& listMax;
  StepperField& columns;
  QCheckBox& maximise;
  QCheckBox& autosave;
  RadioGroup& delimiter;
  RadioGroup& quote;
  RadioGroup& forms;
  QLabel& preview;
  QPushButton& close;
  QPushButton& help;
  QPushButton& cancel;
};

// Looks every control up again at each call, which lets the tests call it in the middle of an
// expression. The object names are a contract with the dialog: renaming one there breaks the
// lookup here.
Controls controlsOf(PreferencesDialog& dialog) {
  return {childNamed<QTabWidget>(dialog, "pages"),
          childNamed<FolderList>(dialog, "openFolderList"),
          childNamed<FolderList>(dialog, "saveFolderList"),
          childNamed<StepperField>(dialog, "listMaxField"),
          childNamed<StepperField>(dialog, "columnsField"),
          childNamed<QCheckBox>(dialog, "maximiseOnStart"),
          childNamed<QCheckBox>(dialog, "autosaveOverflow"),
          childNamed<RadioGroup>(dialog, "delimiterChoice"),
          childNamed<RadioGroup>(dialog, "quoteChoice"),
          childNamed<RadioGroup>(dialog, "formsChoice"),
          childNamed<QLabel>(dialog, "preview"),
          childNamed<QPushButton>(dialog, "closeButton"),
          childNamed<QPushButton>(dialog, "helpButton"),
          childNamed<QPushButton>(dialog, "cancelButton")};
}

// Whether a scan that takes the list past its cap saves the surplus to numbered
// files without a question; otherwise the save dialog asks (and is cancelled).
// Clicks one of the field's arrows where the style draws it, as the user would.
void clickArrow(StepperField& field, QStyle::SubControl arrow) {
  // The option is filled by hand because the field's own initStyleOption is protected. Frame and
  // button symbols must match the field, or the style would place the arrows somewhere other than
  // where they are drawn.
  QStyleOptionSpinBox option;
  option.initFrom(&field);
  option.subControls = QStyle::SC_All;
  option.buttonSymbols = field.buttonSymbols();
  option.frame = field.hasFrame();
  // Both directions are enabled whatever the value, so an arrow can also be clicked at the end of
  // the range, as the test of the upper limit does.
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  // The rectangle is in the field's own coordinates, which is what mouseClick expects.
  const QRect area = field.style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, &field);
  QTest::mouseClick(&field, Qt::LeftButton, {}, area.center());
}

// Compares the number of save questions before and after a scan; an unchanged number means that
// the surplus went out without asking. The scan leaves its entries in the window, so the tests
// call this after their other checks of the list.
bool autosavesOverflow(WindowFixture& window) {
  // The counter lives across tests, so each call gets a file name of its own.
  static int scans = 0;
  const QString name = QStringLiteral("over-cap-%1.txt").arg(++scans);
  // The 30,100 addresses exceed both the default cap of 30,000 and the 29,900 that one step down
  // gives.
  window.add({window.file(name, numberedAddresses(0, 30100))});
  const std::size_t asked = window.dialogs.callsOf("saveFile").size();
  window.scan();
  return window.dialogs.callsOf("saveFile").size() == asked;
}

class PreferencesDialogTest : public ::testing::Test {
 protected:
  WindowFixture window;
};

TEST_F(PreferencesDialogTest, OpensWithTheStartupDefaults) {
  window.open();
  // The lambda runs while the dialog is open, and the result tells whether a dialog appeared.
  // Checking it matters, because expectations in a lambda that did not run cannot fail.
  const bool shown = window.runPreferences([&](PreferencesDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Preferences");
    EXPECT_EQ(dialog.size(), QSize(351, 349));
    EXPECT_EQ(controlsOf(dialog).pages.tabText(controlsOf(dialog).pages.currentIndex()),
              "Other Options");
    // The field shows the number with a comma, while the store holds plain digits.
    EXPECT_EQ(controlsOf(dialog).listMax.edit()->text(), "30,000");
    EXPECT_EQ(controlsOf(dialog).columns.edit()->text(), "2");
    EXPECT_EQ(controlsOf(dialog).delimiter.itemIndex(), 0);
    EXPECT_EQ(controlsOf(dialog).quote.itemIndex(), 0);
    EXPECT_EQ(controlsOf(dialog).forms.itemIndex(), 0);
    EXPECT_FALSE(controlsOf(dialog).maximise.isChecked());
    EXPECT_FALSE(controlsOf(dialog).autosave.isChecked());
    EXPECT_EQ(controlsOf(dialog).preview.text(), "Text");
    EXPECT_TRUE(controlsOf(dialog).preview.font().bold());
    EXPECT_EQ(controlsOf(dialog).openFolders.directory(), window.startDir.path());
    EXPECT_EQ(controlsOf(dialog).saveFolders.directory(), window.startDir.path());
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(window.store.writes.empty());
  EXPECT_TRUE(window.dialogs.calls.empty());
}

TEST_F(PreferencesDialogTest, ShowsTheDesignedTexts) {
  window.open();
  window.runPreferences([&](PreferencesDialog& dialog) {
    QStringList tabs;
    for (int i = 0; i < controlsOf(dialog).pages.count(); ++i) {
      tabs << controlsOf(dialog).pages.tabText(i);
    }
    EXPECT_EQ(tabs, QStringList({"Open Directory", "Save Directory", "Other Options"}));
    // The spaces at the ends of this text and several others below are part of what is compared.
    EXPECT_EQ(controlsOf(dialog).maximise.text(), "Maximise on startup ");
    EXPECT_EQ(controlsOf(dialog).autosave.text(), "Auto save to file when list maximum reached");
    EXPECT_EQ(controlsOf(dialog).delimiter.title(), "Set Text Delimiter");
    EXPECT_EQ(controlsOf(dialog).quote.title(), "Text Specifier");
    QStringList delimiters;
    for (int i = 0; i < controlsOf(dialog).delimiter.count(); ++i) {
      delimiters << controlsOf(dialog).delimiter.item(i)->text();
    }
    EXPECT_EQ(delimiters, QStringList({"None", " Text ;", " Text :", " Text ,"}));
    QStringList specifiers;
    for (int i = 0; i < controlsOf(dialog).quote.count(); ++i) {
      specifiers << controlsOf(dialog).quote.item(i)->text();
    }
    EXPECT_EQ(specifiers, QStringList({"None", "\" Text \"", "' Text  '"}));
    EXPECT_EQ(controlsOf(dialog).forms.title(), "Address forms");
    QStringList forms;
    for (int i = 0; i < controlsOf(dialog).forms.count(); ++i) {
      forms << controlsOf(dialog).forms.item(i)->text();
    }
    EXPECT_EQ(forms,
              QStringList({"Classic (http:, ftp:)", "Modern (https, query strings, mailto)"}));
    QStringList groups;
    // The radio groups are group boxes too and turn up in this search, so the titles are looked
    // for one by one instead of comparing the whole list.
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>()) groups << box->title();
    for (const char* title : {"Set Maximum List Length", "View Options", "Scan Options",
                              "Current Delimited Text Setting"}) {
      EXPECT_TRUE(groups.contains(title)) << title;
    }
    bool columnsLabel = false;
    // This label is found by its text alone, so the loop goes through all labels and remembers
    // whether one matched.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      columnsLabel = columnsLabel || label->text() == "Columns showing ";
    }
    EXPECT_TRUE(columnsLabel);
    EXPECT_EQ(controlsOf(dialog).help.text(), "&Help");
    EXPECT_EQ(controlsOf(dialog).cancel.text(), "&Cancel");
    EXPECT_EQ(controlsOf(dialog).close.text(), "&Close");
  });
}

// The layouts keep the designed places: the buttons along the bottom, the
// notebook above them, and the groups of "Other Options" within their page.
TEST_F(PreferencesDialogTest, LaidOutAsDesigned) {
  window.open();
  window.runPreferences([&](PreferencesDialog& dialog) {
    const Controls c = controlsOf(dialog);
    EXPECT_EQ(c.pages.geometry(), QRect(0, 0, 351, 312));
    // The three buttons touch one another: 123 + 75 = 198 and 198 + 75 = 273. The last ends at
    // 348, three pixels short of the dialog's width of 351.
    EXPECT_EQ(c.help.geometry(), QRect(123, 317, 75, 25));
    EXPECT_EQ(c.cancel.geometry(), QRect(198, 317, 75, 25));
    EXPECT_EQ(c.close.geometry(), QRect(273, 317, 75, 25));
    EXPECT_EQ(c.delimiter.geometry(), QRect(153, 8, 96, 101));
    EXPECT_EQ(c.quote.geometry(), QRect(252, 8, 89, 101));
    std::map<QString, QRect> groups;
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
      // Keyed by title, so the order in which the boxes are found does not matter. A title not
      // found reads as an empty rectangle below and fails its comparison.
      groups[box->title()] = box->geometry();
    }
    // The left-hand groups stand one pixel apart: 8 + 51 = 59 and the next starts at 60, 60 + 83 =
    // 143 and the next at 144. Changing one height moves those under it.
    EXPECT_EQ(groups["Set Maximum List Length"], QRect(0, 8, 150, 51));
    EXPECT_EQ(groups["View Options"], QRect(0, 60, 150, 83));
    EXPECT_EQ(groups["Current Delimited Text Setting"], QRect(154, 112, 187, 31));
    EXPECT_EQ(groups["Scan Options"], QRect(2, 144, 339, 75));
    EXPECT_EQ(groups["Address forms"], QRect(2, 220, 339, 60));
    // Inside their groups, once the preview's text is laid out.
    QCoreApplication::processEvents();
    EXPECT_EQ(c.listMax.geometry(), QRect(68, 20, 60, 21));
    EXPECT_EQ(c.columns.geometry(), QRect(112, 48, 31, 21));
    EXPECT_EQ(c.maximise.pos(), QPoint(8, 22));
    EXPECT_EQ(c.autosave.pos(), QPoint(52, 32));
    EXPECT_EQ(c.preview.pos(), QPoint(64, 14));
    EXPECT_EQ(c.preview.size(), c.preview.sizeHint());
  });
}

TEST_F(PreferencesDialogTest, CloseWithoutChangesWritesTheSameNineValuesAgain) {
  window.open();
  // Taken after the window has opened, so it holds the values as start-up left them.
  const auto before = window.storedNine();
  window.runPreferences([](PreferencesDialog& dialog) { controlsOf(dialog).close.click(); });
  // The recorded writes are compared in order. Close writes all nine even when nothing changed,
  // and the number shown as 30,000 goes back as it was stored.
  EXPECT_EQ(window.store.writes, before);
  EXPECT_EQ(window.storedNine(), before);
}

TEST_F(PreferencesDialogTest, CancelAndTheCloseBoxChangeNothing) {
  window.open();
  const auto before = window.storedNine();
  // Both ways out get the same edits first, so neither can pass merely because there was nothing
  // to save.
  const std::vector<std::function<void(PreferencesDialog&)>> endings = {
      [](PreferencesDialog& dialog) { controlsOf(dialog).cancel.click(); },
      [](PreferencesDialog& dialog) { dialog.close(); },
  };
  for (const auto& ending : endings) {
    window.runPreferences([&](PreferencesDialog& dialog) {
      clickArrow(controlsOf(dialog).columns, QStyle::SC_SpinBoxDown);
      controlsOf(dialog).autosave.setChecked(true);
      controlsOf(dialog).maximise.setChecked(true);
      controlsOf(dialog).delimiter.item(3)->click();
      // Shows that the click on the arrow took effect, 2 - 1 = 1. Otherwise the checks for
      // unchanged values could pass without an edit.
      ASSERT_EQ(controlsOf(dialog).columns.edit()->text(), "1");
      ending(dialog);
      // The dialog is hidden at this point but still exists, since its modal loop has not returned
      // yet; that is why it can be asked here.
      EXPECT_FALSE(dialog.isVisible());
    });
  }
  EXPECT_TRUE(window.store.writes.empty());
  EXPECT_EQ(window.storedNine(), before);
  // The live list is checked as well as the store, because Close applies the columns at once and
  // these endings must not.
  EXPECT_EQ(window.addressList().columns(), 2);
  EXPECT_FALSE(autosavesOverflow(window));
}

TEST_F(PreferencesDialogTest, CloseWritesTheTenStepsAndChangesColumnsAndAutosaveAtOnce) {
  MainWindow& form = window.open();
  window.runPreferences([](PreferencesDialog& dialog) {
    // One step is 100, so 30,000 becomes 29,900, which is stored below without the comma.
    clickArrow(controlsOf(dialog).listMax, QStyle::SC_SpinBoxDown);
    clickArrow(controlsOf(dialog).columns, QStyle::SC_SpinBoxUp);
    controlsOf(dialog).delimiter.item(3)->click();
    controlsOf(dialog).quote.item(1)->click();
    controlsOf(dialog).maximise.setChecked(true);
    controlsOf(dialog).autosave.setChecked(true);
    controlsOf(dialog).close.click();
  });
  const QString start = window.startDir.path();
  // The order of the writes is part of the expectation, with Listmax last. The delimiter and the
  // text specifier are stored as item indexes, and a ticked box as Yes.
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
  EXPECT_EQ(window.addressList().columns(), 3);
  // The 30,100 addresses pass the new cap, and the surplus is saved without a question in the same
  // session.
  EXPECT_TRUE(autosavesOverflow(window));
  // The window state waits for the next start.
  EXPECT_FALSE(form.isMaximized());
  // Showing the window again still follows what start-up decided, not the Yes written since.
  form.showAsDecided();
  EXPECT_FALSE(form.isMaximized());
}

TEST_F(PreferencesDialogTest, UntickingAutosaveSwitchesItOffAtOnce) {
  window.store.set("Autosave", "Yes");
  window.open();
  window.runPreferences([](PreferencesDialog& dialog) {
    EXPECT_TRUE(controlsOf(dialog).autosave.isChecked());
    controlsOf(dialog).autosave.setChecked(false);
    controlsOf(dialog).close.click();
  });
  // The stored Yes was in force when the window opened, so a question here shows that Close
  // reached the running window too.
  EXPECT_FALSE(autosavesOverflow(window));
  // Off is stored as an empty text, not as No.
  EXPECT_EQ(window.store.text("Autosave"), "");
}

TEST_F(PreferencesDialogTest, OnlyExactlyYesTicksTheBoxes) {
  // Neither value is the exact text Yes: one is another word, the other differs in case alone.
  // Close then replaces both with the empty text it uses for off.
  window.store.set("Autosave", "No");
  window.store.set("Maximise", "yes");
  window.open();
  window.runPreferences([](PreferencesDialog& dialog) {
    EXPECT_FALSE(controlsOf(dialog).autosave.isChecked());
    EXPECT_FALSE(controlsOf(dialog).maximise.isChecked());
    controlsOf(dialog).close.click();
  });
  EXPECT_EQ(window.store.text("Autosave"), "");
  EXPECT_EQ(window.store.text("Maximise"), "");
}

TEST_F(PreferencesDialogTest, ADelimiterBeyondTheItemsSelectsTheLastAndCloseStoresIt) {
  window.store.set("Delimiter", "7");
  window.open();
  window.runPreferences([](PreferencesDialog& dialog) {
    // The items are numbered 0 to 3, so 7 is brought down to 3, in the dialog alone: Cancel leaves
    // the stored 7 as it is, and only Close writes the 3.
    EXPECT_EQ(controlsOf(dialog).delimiter.itemIndex(), 3);
    controlsOf(dialog).cancel.click();
  });
  EXPECT_EQ(window.store.text("Delimiter"), "7");
  window.runPreferences([](PreferencesDialog& dialog) { controlsOf(dialog).close.click(); });
  EXPECT_EQ(window.store.text("Delimiter"), "3");
}

TEST_F(PreferencesDialogTest, ANegativeDelimiterSelectsNothingAndIsStoredBack) {
  window.store.set("Delimiter", "-1");
  window.store.set("Textid", "2");
  window.open();
  window.runPreferences([](PreferencesDialog& dialog) {
    EXPECT_EQ(controlsOf(dialog).delimiter.itemIndex(), -1);
    // Asks the buttons themselves as well, since an index of -1 could be reported while one of
    // them was still checked.
    for (int i = 0; i < controlsOf(dialog).delimiter.count(); ++i) {
      EXPECT_FALSE(controlsOf(dialog).delimiter.item(i)->isChecked());
    }
    // Without a delimiter chosen the preview shows none, while the specifier with index 2 still
    // puts its quotes round the text.
    EXPECT_EQ(controlsOf(dialog).preview.text(), "'Text'");
    controlsOf(dialog).close.click();
  });
  EXPECT_EQ(window.store.text("Delimiter"), "-1");
  // A new dialog starts from the stored -1 again; choosing an item is enough to leave that state.
  window.runPreferences([](PreferencesDialog& dialog) {
    controlsOf(dialog).delimiter.item(1)->click();
    controlsOf(dialog).close.click();
  });
  EXPECT_EQ(window.store.text("Delimiter"), "1");
}

struct Preview {
  // Both numbers are item indexes in their groups. The quotes go round the text first and the
  // delimiter follows them, so 3 and 1 give "Text", with the comma outside.
  int delimiter;
  int specifier;
  const char* text;
};

TEST_F(PreferencesDialogTest, ThePreviewFollowsEitherGroup) {
  // The order of the cases matters: from the first to the second only the delimiter changes, and
  // from the fourth to the fifth only the specifier, so each group has to update the preview by
  // itself.
  const Preview cases[] = {{0, 0, "Text"},     {1, 0, "Text;"},     {2, 0, "Text:"},
                           {3, 0, "Text,"},    {3, 1, "\"Text\","}, {1, 2, "'Text';"},
                           {0, 1, "\"Text\""}, {2, 2, "'Text':"}};
  window.open();
  window.runPreferences([&](PreferencesDialog& dialog) {
    for (const Preview& preview : cases) {
      controlsOf(dialog).delimiter.item(preview.delimiter)->click();
      controlsOf(dialog).quote.item(preview.specifier)->click();
      EXPECT_EQ(controlsOf(dialog).preview.text(), preview.text)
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

TEST_F(PreferencesDialogTest, AStoredValueThatIsNoSmallIntegerIsReportedWithoutADialog) {
  // The first bad value decides the report: 'two' wins over the x after it, and the range error of
  // 40000 over the 'two' that follows. Both 40000 and -40000 are integers too large for 16 bits
  // and give a range error, while 9999999999 does not fit 32 bits either and counts as no integer
  // at all. A leading space is refused too.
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
  // Opened while the settings are still good, so that each report below comes from the dialog's
  // own reading of the store.
  window.open();
  for (const BadValues& bad : cases) {
    window.store.set("Listmax", bad.listmax);
    window.store.set("Columns", bad.columns);
    window.store.set("Delimiter", bad.delimiter);
    window.store.set("Textid", bad.textid);
    // Cleared for each case, so the first call found below belongs to this case and not to the one
    // before.
    window.dialogs.calls.clear();
    EXPECT_FALSE(window.runPreferences([](PreferencesDialog&) {})) << bad.report;
    ASSERT_EQ(window.dialogs.callsOf("errorReport").size(), 1U) << bad.report;
    EXPECT_EQ(window.dialogs.calls[0].text, bad.report);
  }
  EXPECT_TRUE(window.store.writes.empty());
}

TEST_F(PreferencesDialogTest, AStoredFolderThatCannotBeEnteredIsReportedWithoutADialog) {
  window.open();
  const QString gone = window.startDir.filePath("gone");
  // Set after the window has opened, because start-up replaces a stored folder that is not there
  // with the start-up folder.
  window.store.set("Default Save Dir", gone.toStdString());
  EXPECT_FALSE(window.runPreferences([](PreferencesDialog&) {}));
  ASSERT_EQ(window.dialogs.callsOf("errorReport").size(), 1U);
  // Only the beginning is compared, as the rest of the message may vary.
  EXPECT_TRUE(window.dialogs.calls[0].text.startsWith("Cannot change to directory '" + gone))
      << window.dialogs.calls[0].text.toStdString();
  EXPECT_TRUE(window.store.writes.empty());
}

TEST_F(PreferencesDialogTest, AValueThatIsNoTextIsReportedWithoutADialog) {
  window.open();
  // Put straight into the map, because set takes a text and could not make a value of another
  // kind.
  window.store.values["Listmax"] = {tamberlin::StoredValue::Kind::WrongType, ""};
  EXPECT_FALSE(window.runPreferences([](PreferencesDialog&) {}));
  ASSERT_EQ(window.dialogs.callsOf("errorReport").size(), 1U);
  EXPECT_EQ(window.dialogs.calls[0].text, "Invalid data type for 'Listmax'");
  EXPECT_TRUE(window.store.writes.empty());
}

TEST_F(PreferencesDialogTest, UpDownsClampTheStoredNumberAndCloseStoresWhatTheyShow) {
  // Numbers that fit 16 bits but lie outside a field's range are corrected, not reported: 50 rises
  // to the minimum of 100 and 9 columns fall to 3. Close then stores the corrected numbers.
  window.store.set("Listmax", "50");
  window.store.set("Columns", "9");
  window.open();
  window.runPreferences([](PreferencesDialog& dialog) {
    EXPECT_EQ(controlsOf(dialog).listMax.edit()->text(), "100");
    EXPECT_EQ(controlsOf(dialog).columns.edit()->text(), "3");
    controlsOf(dialog).close.click();
  });
  EXPECT_EQ(window.store.text("Listmax"), "100");
  EXPECT_EQ(window.store.text("Columns"), "3");
}

TEST_F(PreferencesDialogTest, UpDownsStepWithinTheirRangeAndTheEditsTakeNoTyping) {
  window.open();
  window.runPreferences([](PreferencesDialog& dialog) {
    // The field is already at its maximum, so this click must change nothing; the step down after
    // it shows that the arrows do work.
    clickArrow(controlsOf(dialog).listMax, QStyle::SC_SpinBoxUp);
    EXPECT_EQ(controlsOf(dialog).listMax.edit()->text(), "30,000");
    clickArrow(controlsOf(dialog).listMax, QStyle::SC_SpinBoxDown);
    EXPECT_EQ(controlsOf(dialog).listMax.edit()->text(), "29,900");
    controlsOf(dialog).listMax.edit()->setFocus();
    // The arrow keys step the value even though the edit takes no typing: Down and Up go one step
    // of 100 each, and the digit typed afterwards is ignored.
    QTest::keyClick(controlsOf(dialog).listMax.edit(), Qt::Key_Down);
    EXPECT_EQ(controlsOf(dialog).listMax.edit()->text(), "29,800");
    QTest::keyClick(controlsOf(dialog).listMax.edit(), Qt::Key_Up);
    EXPECT_EQ(controlsOf(dialog).listMax.edit()->text(), "29,900");
    QTest::keyClicks(controlsOf(dialog).listMax.edit(), "5");
    EXPECT_EQ(controlsOf(dialog).listMax.edit()->text(), "29,900");
    // A start between two steps: 150 - 100 would be 50, so the value stops at the minimum of 100.
    controlsOf(dialog).listMax.setPosition(150);
    clickArrow(controlsOf(dialog).listMax, QStyle::SC_SpinBoxDown);
    EXPECT_EQ(controlsOf(dialog).listMax.edit()->text(), "100");
    // Four steps down from 2 go past the minimum; the field stays at 1 and does not wrap round to
    // 3.
    for (int i = 0; i < 4; ++i) clickArrow(controlsOf(dialog).columns, QStyle::SC_SpinBoxDown);
    EXPECT_EQ(controlsOf(dialog).columns.edit()->text(), "1");
    EXPECT_TRUE(controlsOf(dialog).listMax.edit()->isReadOnly());
    EXPECT_TRUE(controlsOf(dialog).columns.edit()->isReadOnly());
  });
}

TEST(Thousands, GroupsDigitsByThreeWithACommaWhateverTheLocale) {
  // The default locale belongs to the whole process, so it is kept here and put back at the end.
  // The checks between are EXPECTs, which do not leave the test early and skip that step.
  const QLocale before;
  // German groups digits with a full stop, so a field that followed the locale would show 30.000.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  StepperField field(-32768, 32767, 1, nullptr);
  const auto shown = [&field](int value) {
    field.setPosition(value);
    return field.edit()->text();
  };
  EXPECT_EQ(shown(30000), "30,000");
  EXPECT_EQ(shown(100), "100");
  EXPECT_EQ(shown(1000), "1,000");
  // The minus sign does not count as a digit when the groups of three are formed.
  EXPECT_EQ(shown(-32768), "-32,768");
  EXPECT_EQ(shown(0), "0");
  QLocale::setDefault(before);
}

TEST_F(PreferencesDialogTest, NoButtonIsDefaultOrCancel) {
  window.open();
  window.runPreferences([](PreferencesDialog& dialog) {
    // The pointers outlive the temporary Controls objects because they point at the buttons, which
    // belong to the dialog.
    for (QPushButton* button :
         {&controlsOf(dialog).close, &controlsOf(dialog).help, &controlsOf(dialog).cancel}) {
      EXPECT_FALSE(button->isDefault());
      EXPECT_FALSE(button->autoDefault());
    }
    // The focus goes to a check box so that no button has a claim to the keys. Return would
    // usually press a default button and Escape would reject a QDialog; here the dialog must stay
    // open after both.
    controlsOf(dialog).maximise.setFocus();
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    controlsOf(dialog).cancel.setFocus();
    // With the focus on the button itself, Return does press it, and the dialog ends as rejected.
    QTest::keyClick(&controlsOf(dialog).cancel, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  });
  EXPECT_TRUE(window.store.writes.empty());
}

TEST_F(PreferencesDialogTest, TabGoesFromTheNotebookToCloseHelpAndCancel) {
  window.open();
  window.runPreferences([](PreferencesDialog& dialog) {
    controlsOf(dialog).quote.item(0)->setFocus();
    QStringList order;
    for (int i = 0; i < 3; ++i) {
      // The key goes to whichever widget has the focus at that moment, since each press moves it
      // on.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, QStringList({"closeButton", "helpButton", "cancelButton"}));
    // After the last button the order starts again at the tabs of the notebook.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), controlsOf(dialog).pages.tabBar());
  });
}

// The subdirectories come from a background reader: what a user sees a moment
// after the list is shown.
void waitUntilRead(FolderList& list) {
  // qWaitFor keeps the event loop running while it waits and gives up after a time limit. A failed
  // ASSERT leaves only this function, so the caller goes on with a list that is not loaded.
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.isLoaded(); })) << list.directory().toStdString();
}

// Searches depth first: an entry is compared before the entries below it, and the first exact
// match wins. No match gives an invalid index, which the recursion uses to go on to the next row
// and callers can test with isValid.
QModelIndex entryNamed(const QAbstractItemModel& model, const QString& name,
                       const QModelIndex& parent = {}) {
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex entry = model.index(row, 0, parent);
    if (entry.data().toString() == name) return entry;
    if (const QModelIndex below = entryNamed(model, name, entry); below.isValid()) return below;
  }
  return {};
}

QModelIndex entryNamed(FolderList& list, const QString& name) {
  // The wait comes first, because a search of a list still being read would miss entries. The
  // index should be used soon and fetched again after a change of folder, as model indexes do not
  // survive a rebuilt model.
  waitUntilRead(list);
  return entryNamed(*list.model(), name);
}

TEST_F(PreferencesDialogTest, OpeningAFolderMakesItCurrentAndCloseStoresIt) {
  // Made in the reverse of the expected order, so that the listing has to sort them.
  QDir(window.startDir.path()).mkdir("beta");
  QDir(window.startDir.path()).mkdir("Alpha");
  window.open();
  const QString start = window.startDir.path();
  window.runPreferences([&](PreferencesDialog& dialog) {
    waitUntilRead(controlsOf(dialog).openFolders);
    const QStringList entries = controlsOf(dialog).openFolders.entryPaths();
    // At least the root, the start folder and its two subfolders must be there; the check comes
    // before the front and the last three are read.
    ASSERT_GE(entries.size(), 4);
    EXPECT_EQ(entries.front(), "/");
    EXPECT_EQ(entries.mid(entries.size() - 3),
              QStringList({start, start + "/Alpha", start + "/beta"}));
    controlsOf(dialog).openFolders.setFocus();
    controlsOf(dialog).openFolders.setCurrentIndex(
        controlsOf(dialog).openFolders.model()->index(0, 0));
    // Highlighting alone changes nothing.
    EXPECT_EQ(controlsOf(dialog).openFolders.directory(), start);
    const QModelIndex alpha = entryNamed(controlsOf(dialog).openFolders, "Alpha");
    controlsOf(dialog).openFolders.setCurrentIndex(alpha);
    // Return opens the highlighted folder and must not close the dialog. Opening also changes the
    // current directory of the whole process.
    QTest::keyClick(&controlsOf(dialog).openFolders, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(controlsOf(dialog).openFolders.directory(), start + "/Alpha");
    EXPECT_EQ(QDir::currentPath(), start + "/Alpha");
    waitUntilRead(controlsOf(dialog).openFolders);
    // Alpha has no subfolders, so it is itself the last entry once the list has been read again.
    EXPECT_EQ(controlsOf(dialog).openFolders.entryPaths().back(), start + "/Alpha");
    controlsOf(dialog).close.click();
  });
  EXPECT_EQ(window.store.text("Default Open Dir"), (start + "/Alpha").toStdString());
  // Each list stores its own folder: opening one in the first list leaves the save folder alone.
  EXPECT_EQ(window.store.text("Default Save Dir"), start.toStdString());
  // The folder stays current after the dialog is gone.
  EXPECT_EQ(QDir::currentPath(), start + "/Alpha");
}

TEST_F(PreferencesDialogTest, ADoubleClickOpensAFolderToo) {
  QDir(window.startDir.path()).mkdir("sub");
  window.open();
  const QString start = window.startDir.path();
  window.runPreferences([&](PreferencesDialog& dialog) {
    const QModelIndex sub = entryNamed(controlsOf(dialog).saveFolders, "sub");
    ASSERT_TRUE(sub.isValid());
    // What the view reports for a double-click on the entry.
    emit controlsOf(dialog).saveFolders.doubleClicked(sub);
    EXPECT_EQ(controlsOf(dialog).saveFolders.directory(), start + "/sub");
    // The save list moves the process's current directory too, just as the open list does.
    EXPECT_EQ(QDir::currentPath(), start + "/sub");
    controlsOf(dialog).close.click();
  });
  EXPECT_EQ(window.store.text("Default Save Dir"), (start + "/sub").toStdString());
}

TEST_F(PreferencesDialogTest, AFolderGoneSinceItWasListedIsReportedAndTheDialogStays) {
  QDir(window.startDir.path()).mkdir("vanishing");
  window.open();
  const QString start = window.startDir.path();
  window.runPreferences([&](PreferencesDialog& dialog) {
    const QModelIndex vanishing = entryNamed(controlsOf(dialog).openFolders, "vanishing");
    ASSERT_TRUE(vanishing.isValid());
    // Removed only after the list was read, so its entry is still there to be opened.
    ASSERT_TRUE(QDir(start).rmdir("vanishing"));
    controlsOf(dialog).openFolders.setFocus();
    controlsOf(dialog).openFolders.setCurrentIndex(vanishing);
    QTest::keyClick(&controlsOf(dialog).openFolders, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // A failed change leaves both the list and the current directory at the old folder, so the two
    // still agree.
    EXPECT_EQ(controlsOf(dialog).openFolders.directory(), start);
    EXPECT_EQ(QDir::currentPath(), start);
    ASSERT_EQ(window.dialogs.callsOf("errorReport").size(), 1U);
    EXPECT_TRUE(window.dialogs.calls[0].text.startsWith("Cannot change to directory"));
  });
}

TEST_F(PreferencesDialogTest, SettingTheStoredFoldersMakesTheOpenFolderCurrent) {
  QDir(window.startDir.path()).mkdir("open");
  QDir(window.startDir.path()).mkdir("save");
  window.open();
  const QString start = window.startDir.path();
  // Stored after the window opened, so it is the dialog that enters these folders, not start-up.
  window.store.set("Default Open Dir", (start + "/open").toStdString());
  window.store.set("Default Save Dir", (start + "/save").toStdString());
  window.runPreferences([&](PreferencesDialog& dialog) {
    EXPECT_EQ(controlsOf(dialog).openFolders.directory(), start + "/open");
    EXPECT_EQ(controlsOf(dialog).saveFolders.directory(), start + "/save");
  });
  // Both lists have a folder of their own, but there is one current directory, and the open folder
  // has to be the one that remains. This holds without anything being changed or closed with the
  // button.
  EXPECT_EQ(QDir::currentPath(), start + "/open");
}

TEST_F(PreferencesDialogTest, HelpShowsTopicOneFromTheStartupFolderAndLeavesTheDialogAsItWas) {
  QDir(window.startDir.path()).mkdir("elsewhere");
  window.open();
  const QString start = window.startDir.path();
  // A folder other than the start-up one, so the test can tell which of the two the help request
  // is made from.
  window.store.set("Default Open Dir", (start + "/elsewhere").toStdString());
  window.runPreferences([&](PreferencesDialog& dialog) {
    clickArrow(controlsOf(dialog).columns, QStyle::SC_SpinBoxUp);
    controlsOf(dialog).quote.item(2)->click();
    ASSERT_EQ(QDir::currentPath(), start + "/elsewhere");
    controlsOf(dialog).help.click();
    EXPECT_TRUE(dialog.isVisible());
    // Edits not yet stored must survive the help call: 2 columns plus one step are still 3, and
    // Close stores them afterwards.
    EXPECT_EQ(controlsOf(dialog).columns.edit()->text(), "3");
    EXPECT_EQ(controlsOf(dialog).quote.itemIndex(), 2);
    EXPECT_EQ(controlsOf(dialog).openFolders.directory(), start + "/elsewhere");
    controlsOf(dialog).close.click();
  });
  ASSERT_EQ(window.help.requests.size(), 1U);
  EXPECT_EQ(window.help.requests[0].kind, "topic");
  EXPECT_EQ(window.help.requests[0].context, 1);
  EXPECT_EQ(window.help.requests[0].fileName, "Tamberlin.hlp");
  // The file name carries no folder, so the current directory at the moment of the request
  // matters. It must be the start-up folder although the dialog had moved to another.
  EXPECT_EQ(window.help.requests[0].currentDir, start);
  EXPECT_EQ(window.store.text("Columns"), "3");
  EXPECT_EQ(window.store.text("Default Open Dir"), (start + "/elsewhere").toStdString());
}

TEST_F(PreferencesDialogTest, DoesNothingDuringAScan) {
  window.open();
  // The attempt is made while the scan is running. No dialog appears and, unlike with a bad stored
  // value, nothing is reported either.
  window.duringScan([&] { EXPECT_FALSE(window.runPreferences([](PreferencesDialog&) {})); });
  EXPECT_TRUE(window.store.writes.empty());
  EXPECT_TRUE(window.dialogs.calls.empty());
}

TEST_F(PreferencesDialogTest, EachRunIsANewDialogOnOtherOptions) {
  window.open();
  // A QPointer turns null when its object is destroyed, so it can be asked later without touching
  // a dead dialog.
  QPointer<PreferencesDialog> firstAlive;
  window.runPreferences([&](PreferencesDialog& dialog) {
    firstAlive = &dialog;
    // Left on the first page, so the next dialog would open there if the page were remembered; it
    // must open on index 2 again.
    controlsOf(dialog).pages.setCurrentIndex(0);
  });
  EXPECT_TRUE(firstAlive.isNull());
  window.runPreferences(
      [&](PreferencesDialog& dialog) { EXPECT_EQ(controlsOf(dialog).pages.currentIndex(), 2); });
}

}  // namespace
}  // namespace tamberlin::ui
