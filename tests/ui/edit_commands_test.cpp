// The editing and selection commands of the address list, driven through the
// window with scripted boxes and a fake clipboard.
#include <gtest/gtest.h>

#include <QToolButton>

#include "ui/main/TStatusBar.h"

#include "list_command_window.h"

namespace {

const std::vector<std::string> kFive = {"http://alpha.example/news", "http://beta.example/NEWS",
                                        "http://gamma.example/news", "http://delta.example/sport",
                                        "http://epsilon.example/news"};

std::vector<std::string> numbered(int n) {
  std::vector<std::string> texts;
  for (int i = 0; i < n; ++i)
    texts.push_back("http://site" + std::to_string(100000 + i) + ".example");
  return texts;
}

struct AddCase {
  const char* name;
  std::string typed;
  int countAfter;
  std::vector<QString> messages;
};

class AddAddress : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddAddress, AddsOrRejectsAndWarnsAtTheCap) {
  const AddCase& c = GetParam();
  ListCommandWindow window;
  window.store.set("Listmax", "100");
  TForm1& form = window.open();
  std::vector<std::string> texts = numbered(99);
  texts.push_back("http://known.example/Page");
  window.fill(texts, {});
  window.dialogs.inputAnswers = {QString::fromLatin1(c.typed)};
  form.runCommand(&TForm1::AddaEntry1Click);

  EXPECT_EQ(form.listbox1->count(), c.countAfter);
  EXPECT_EQ(form.entryCount, c.countAfter);
  std::vector<QString> messages;
  for (const DialogCall& call : window.dialogs.callsOf("message")) messages.push_back(call.text);
  EXPECT_EQ(messages, c.messages);
  if (c.countAfter == 101) {
    EXPECT_EQ(form.listbox1->text(form.listbox1->indexOf(c.typed)), c.typed);
  }
  EXPECT_TRUE(window.dialogs.callsOf("errorReport").empty());
  EXPECT_TRUE(window.settled());
}

const QString kWarning = "Your List may be trunacated on your next scan";
const QString kInvalid = "Entry was invalid";

INSTANTIATE_TEST_SUITE_P(
    Cases, AddAddress,
    ::testing::Values(
        AddCase{"NewAddressPastTheCap", "http://new.example", 101, {kWarning}},
        AddCase{"CaseOnlyDuplicate", "http://KNOWN.example/page", 100, {}},
        AddCase{"CapitalisedPrefix", "HTTP://new.example", 100, {kInvalid}},
        AddCase{"PrefixAlone", "http:", 101, {kWarning}},
        AddCase{"FtpAddress", "ftp://files.example", 101, {kWarning}},
        AddCase{"TrailingBlankIsAnotherEntry", "http://known.example/Page ", 101, {kWarning}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AddAddressBox, AsksWithCaptionPromptAndEmptyDefault) {
  ListCommandWindow window;
  TForm1& form = window.open();
  window.dialogs.inputAnswers = {QString("http://a.example")};
  form.AddaEntry1Click();
  const auto asked = window.dialogs.callsOf("inputBox");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Tamberlin");
  EXPECT_EQ(asked[0].text, "Add to list");
  EXPECT_EQ(asked[0].defaultText, "");
  EXPECT_EQ(form.entryCount, 1);
}

TEST(AddAddressBox, InvalidMessageShowsInTheWaitState) {
  ListCommandWindow window;
  TForm1& form = window.open();
  window.dialogs.inputAnswers = {QString("www.example")};
  form.AddaEntry1Click();
  EXPECT_EQ(window.dialogs.waitStateAtCall, (std::vector<bool>{false, true}));
  EXPECT_TRUE(window.settled());
}

TEST(AddAddressBox, CancelDoesNothingAtAll) {
  ListCommandWindow window;
  window.store.set("Listmax", "100");
  TForm1& form = window.open();
  window.fill(numbered(101), {});
  form.listbox1->addSorted("http://unrefreshed.example");
  window.dialogs.inputAnswers = {std::nullopt};
  form.AddaEntry1Click();
  EXPECT_EQ(form.entryCount, 101);  // no refresh
  EXPECT_TRUE(window.dialogs.callsOf("message").empty());
  EXPECT_TRUE(window.progress->phases.empty());
}

TEST(AddAddressBox, ListmaxThatIsNoNumberFailsAfterTheAddAndTheRefresh) {
  ListCommandWindow window;
  TForm1& form = window.open();
  form.pref.listMax = "30k";
  window.dialogs.inputAnswers = {QString("http://a.example")};
  form.runCommand(&TForm1::AddaEntry1Click);
  EXPECT_EQ(form.entryCount, 1);
  const auto reports = window.dialogs.callsOf("errorReport");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].text, "'30k' is not a valid integer value.");
  EXPECT_TRUE(window.settled());
}

TEST(AddAddressBox, ACapBelowOneStillOnlyWarns) {
  ListCommandWindow window;
  TForm1& form = window.open();
  form.pref.listMax = "0";
  window.dialogs.inputAnswers = {QString("http://a.example")};
  form.runCommand(&TForm1::AddaEntry1Click);
  EXPECT_EQ(form.entryCount, 1);
  const auto messages = window.dialogs.callsOf("message");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Your List may be trunacated on your next scan");
  EXPECT_TRUE(window.dialogs.callsOf("errorReport").empty());
}

TEST(Copy, SelectedEntriesInListOrderEachEndedByCrLf) {
  ListCommandWindow window;
  TForm1& form = window.open();
  window.fill(kFive, {});
  // Selected in reverse order, and without a refresh: Copy asks the control.
  form.listbox1->setSelected(4, true);
  form.listbox1->setSelected(1, true);
  ASSERT_EQ(form.selectedCount, 0);
  form.Copy1Click();
  ASSERT_EQ(window.clipboard.texts.size(), 1u);
  EXPECT_EQ(window.clipboard.texts[0],
            form.listbox1->text(1) + "\r\n" + form.listbox1->text(4) + "\r\n");
  EXPECT_EQ(window.selectedIndices(), (std::vector<int>{1, 4}));
  EXPECT_TRUE(window.settled());
}

TEST(Copy, NothingSelectedInTheControlCopiesNothing) {
  ListCommandWindow window;
  TForm1& form = window.open();
  window.fill(kFive, {2});
  form.listbox1->setSelected(2, false);
  ASSERT_EQ(form.selectedCount, 1);
  form.Copy1Click();
  EXPECT_TRUE(window.clipboard.texts.empty());
  EXPECT_TRUE(window.progress->phases.empty());
}

TEST(Copy, OfTwoHundredTheGaugeEndsAt199Of200) {
  ListCommandWindow window;
  TForm1& form = window.open();
  window.fill(numbered(200), {0, 199});
  form.Copy1Click();
  const std::vector<ProgressPhase> expected = {
      {"Copying Selection...Please Wait", true, 200, 0, true},
      {"Passing to Clipboard...Please Wait", false, 0, 0, true}};
  EXPECT_EQ(window.progress->phases, expected);
  ASSERT_FALSE(window.progress->gaugePositions.empty());
  EXPECT_EQ(window.progress->gaugePositions.back(), 198);  // the last redraw: 99%
  EXPECT_EQ(window.clipboard.texts.at(0),
            form.listbox1->text(0) + "\r\n" + form.listbox1->text(199) + "\r\n");
}

TEST(Find, ReplacesTheSelectionWithTheEntriesThatContainTheText) {
  ListCommandWindow window;
  TForm1& form = window.open();
  window.fill(kFive, {});
  const int beta = form.listbox1->indexOf("http://beta.example/NEWS");
  const int delta = form.listbox1->indexOf("http://delta.example/sport");
  form.listbox1->setSelected(beta, true);
  form.listbox1->setSelected(delta, true);
  form.Displaystatus();
  window.dialogs.inputAnswers = {QString("news")};
  form.FindDialog1Find();
  std::vector<std::string> chosen;
  for (int i : window.selectedIndices()) chosen.push_back(form.listbox1->text(i));
  EXPECT_EQ(chosen,
            (std::vector<std::string>{"http://alpha.example/news", "http://epsilon.example/news",
                                      "http://gamma.example/news"}));
  EXPECT_EQ(form.selectedCount, 3);
  const auto asked = window.dialogs.callsOf("inputBox");
  EXPECT_EQ(asked.at(0).caption, "Select All With?");
  EXPECT_EQ(asked.at(0).text, "Enter text to search for");
  EXPECT_EQ(window.progress->phases,
            (std::vector<ProgressPhase>{{"Searching Records...Please Wait", true, 5, 0, true}}));
  EXPECT_EQ(window.progress->gaugePositions, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(window.settled());
}

TEST(Find, TextNoEntryContainsDeselectsAll) {
  ListCommandWindow window;
  TForm1& form = window.open();
  window.fill(kFive, {0, 1});
  window.dialogs.inputAnswers = {QString("nowhere")};
  form.FindDialog1Find();
  EXPECT_EQ(form.selectedCount, 0);
  EXPECT_TRUE(form.StatusBar1->panelText().endsWith("Selected: 0   Files Saved:  0"));
}

TEST(Find, CancelKeepsTheSelectionButRefreshesInTheWaitState) {
  ListCommandWindow window;
  TForm1& form = window.open();
  window.fill(kFive, {0});
  form.listbox1->setSelected(3, true);
  window.dialogs.inputAnswers = {std::nullopt};
  form.FindDialog1Find();
  EXPECT_EQ(window.selectedIndices(), (std::vector<int>{0, 3}));
  EXPECT_EQ(form.selectedCount, 2);
  EXPECT_TRUE(window.progress->phases.empty());
  EXPECT_TRUE(window.settled());
}

TEST(Selection, InvertTwiceRestoresAndFromNothingSelectsAll) {
  ListCommandWindow window;
  TForm1& form = window.open();
  window.fill(kFive, {});
  form.InvertSelection1Click();
  EXPECT_EQ(form.selectedCount, 5);
  form.listbox1->setSelected(0, false);
  form.listbox1->setSelected(3, false);
  form.InvertSelection1Click();
  EXPECT_EQ(window.selectedIndices(), (std::vector<int>{0, 3}));
  form.InvertSelection1Click();
  form.InvertSelection1Click();
  EXPECT_EQ(window.selectedIndices(), (std::vector<int>{0, 3}));
  EXPECT_EQ(form.selectedCount, 2);
}

struct SelectionCase {
  const char* name;
  TForm1::Handler handler;
  QString message;
  std::vector<int> selectedAfter;
};

class SelectionCommand : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionCommand, WalksFromTheEndUnderItsOwnMessage) {
  const SelectionCase& c = GetParam();
  ListCommandWindow window;
  TForm1& form = window.open();
  window.fill(kFive, {1, 2});
  (form.*c.handler)();
  EXPECT_EQ(window.selectedIndices(), c.selectedAfter);
  EXPECT_EQ(form.selectedCount, static_cast<int>(c.selectedAfter.size()));
  EXPECT_EQ(window.progress->phases, (std::vector<ProgressPhase>{{c.message, true, 5, 0, true}}));
  EXPECT_EQ(window.progress->gaugePositions, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(form.listbox1->updatesEnabled());
  EXPECT_TRUE(window.settled());
}

INSTANTIATE_TEST_SUITE_P(Commands, SelectionCommand,
                         ::testing::Values(SelectionCase{"SelectNone",
                                                         &TForm1::ClearSelection1Click,
                                                         "Clearing Selection....Please Wait",
                                                         {}},
                                           SelectionCase{"Invert",
                                                         &TForm1::InvertSelection1Click,
                                                         "Inverting Selection....Please Wait",
                                                         {0, 3, 4}},
                                           SelectionCase{"SelectAll",
                                                         &TForm1::SelectAll1Click,
                                                         "Selecting All....Please Wait",
                                                         {0, 1, 2, 3, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Selection, SelectNoneWithNothingSelectedDoesNothingAtAll) {
  ListCommandWindow window;
  TForm1& form = window.open();
  window.fill(kFive, {});
  form.listbox1->setSelected(2, true);  // not refreshed: selectedCount is 0
  form.ClearSelection1Click();
  EXPECT_EQ(window.selectedIndices(), (std::vector<int>{2}));
  EXPECT_EQ(form.selectedCount, 0);
  EXPECT_TRUE(window.progress->phases.empty());
}

TEST(Selection, CommandChangesRaiseNoClick) {
  ListCommandWindow window;
  TForm1& form = window.open();
  window.fill(kFive, {});
  int clicks = 0;
  QObject::connect(form.listbox1, &TListBoxHorz::userSelectionChanged, [&clicks] { ++clicks; });
  form.SelectAll1Click();
  form.InvertSelection1Click();
  EXPECT_EQ(clicks, 0);
}

TEST(Delete, SelectedEntriesGoTheRestKeepTheirOrderUnselected) {
  ListCommandWindow window;
  TForm1& form = window.open();
  window.fill(kFive, {0, 2, 4});
  const std::string second = form.listbox1->text(1);
  const std::string fourth = form.listbox1->text(3);
  window.dialogs.confirmAnswers = {true};
  form.Delete1Click();
  EXPECT_EQ(window.dialogs.callsOf("confirm").at(0).text, "Remove Selected Items");
  ASSERT_EQ(form.listbox1->count(), 2);
  EXPECT_EQ(form.listbox1->text(0), second);
  EXPECT_EQ(form.listbox1->text(1), fourth);
  EXPECT_EQ(form.entryCount, 2);
  EXPECT_EQ(form.selectedCount, 0);
  const std::vector<ProgressPhase> expected = {
      {"Deleting Records....Please Wait", true, 5, 0, true},
      {"Rebuilding Indexes...Please Wait", false, 5, 0, true}};
  EXPECT_EQ(window.progress->phases, expected);
  EXPECT_EQ(form.listbox1->ScrollWidth(),
            std::max(form.listbox1->ItemTextWidth(QString::fromStdString(second)),
                     form.listbox1->ItemTextWidth(QString::fromStdString(fourth))));
  EXPECT_TRUE(window.settled());
}

TEST(Delete, AllSelectedEmptiesTheListAndDisablesTheListCommands) {
  ListCommandWindow window;
  TForm1& form = window.open();
  window.fill(kFive, {0, 1, 2, 3, 4});
  window.dialogs.confirmAnswers = {true};
  form.Delete1Click();
  EXPECT_EQ(form.listbox1->count(), 0);
  EXPECT_EQ(form.entryCount, 0);
  for (const char* name : {"SpeedButton6", "SpeedButton7", "SpeedButton8"}) {
    EXPECT_FALSE(qobject_cast<QWidget*>(form.control(name))->isEnabled()) << name;
  }
}

TEST(Delete, NoOrNothingSelectedChangesNothingButRefreshes) {
  for (const bool withSelection : {true, false}) {
    ListCommandWindow window;
    TForm1& form = window.open();
    window.fill(kFive, withSelection ? std::vector<int>{1} : std::vector<int>{});
    form.listbox1->addSorted("http://zeta.example");  // not refreshed yet
    window.dialogs.confirmAnswers = {false};
    form.Delete1Click();
    EXPECT_EQ(form.listbox1->count(), 6);
    EXPECT_EQ(form.entryCount, 6);
    EXPECT_EQ(window.dialogs.callsOf("confirm").size(), withSelection ? 1u : 0u);
    EXPECT_TRUE(window.progress->phases.empty());
  }
}

}  // namespace
