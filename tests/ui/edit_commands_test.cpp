// The editing and selection commands of the address list, driven through the
// window's actions with scripted boxes and a fake clipboard.
#include <gtest/gtest.h>

#include <QToolButton>

#include "progress_recorder.h"
#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

// Each test fills the list, scripts the answers of the boxes, triggers a command and compares the
// list, the counts shown and the boxes recorded. The control's selection and the counts shown are
// separate: changing the control or the model directly leaves the counts stale until a refresh,
// and many tests use that gap to tell which of the two a command goes by. The list sorts its
// entries, so indices 0 to 4 of these five mean alpha, beta, delta, epsilon and gamma, not the
// order written here.
const std::vector<std::string> kFive = {"http://alpha.example/news", "http://beta.example/NEWS",
                                        "http://gamma.example/news", "http://delta.example/sport",
                                        "http://epsilon.example/news"};

// Starting at 100000 gives every number six digits, so sorting by text keeps number order and
// entry i stays at index i.
std::vector<std::string> numbered(int n) {
  std::vector<std::string> texts;
  for (int i = 0; i < n; ++i)
    texts.push_back("http://site" + std::to_string(100000 + i) + ".example");
  return texts;
}

// The list holds 100 entries before the add, so a countAfter of 101 means the entry was taken and
// 100 means it was refused or already there. The messages are expected in the order shown.
struct AddCase {
  const char* name;
  std::string typed;
  int countAfter;
  std::vector<QString> messages;
};

class AddAddress : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddAddress, AddsOrRejectsAndWarnsAtTheCap) {
  const AddCase& c = GetParam();
  WindowFixture window;
  window.store.set("Listmax", "100");
  window.open();
  // 99 numbered entries and the known one make exactly 100, equal to Listmax. That alone draws no
  // warning, as the duplicate case shows; one entry more does.
  std::vector<std::string> texts = numbered(99);
  texts.push_back("http://known.example/Page");
  window.fill(texts);
  window.dialogs.inputAnswers = {QString::fromUtf8(c.typed)};
  window.trigger("addAddress");

  EXPECT_EQ(window.addressList().count(), c.countAfter);
  EXPECT_EQ(window.shownEntries(), c.countAfter);
  EXPECT_EQ(window.dialogs.textsOf("message"), c.messages);
  if (c.countAfter == 101) {
    // The list takes texts that differ only in case as the same entry, so finding it is not
    // enough: the spelling must be the typed one.
    EXPECT_EQ(window.addressModel().text(window.addressModel().indexOf(c.typed)), c.typed);
  }
  EXPECT_TRUE(window.dialogs.callsOf("errorReport").empty());
  EXPECT_TRUE(window.settled());
}

// These texts are compared letter for letter with what the window shows, so a change of wording
// there has to be made here too.
const QString kWarning = "Your List may be trunacated on your next scan";
const QString kInvalid = "Entry was invalid";
const QString kUnkeepable = "Entry holds a character the list cannot keep";

INSTANTIATE_TEST_SUITE_P(
    Cases, AddAddress,
    ::testing::Values(
        AddCase{"NewAddressPastTheCap", "http://new.example", 101, {kWarning}},
        AddCase{"CaseOnlyDuplicate", "http://KNOWN.example/page", 100, {}},
        AddCase{"CapitalisedPrefix", "HTTP://new.example", 100, {kInvalid}},
        AddCase{"PrefixAlone", "http:", 101, {kWarning}},
        AddCase{"FtpAddress", "ftp://files.example", 101, {kWarning}},
        AddCase{"TrailingBlankIsAnotherEntry", "http://known.example/Page ", 101, {kWarning}},
        // Characters outside ISO-8859-1, which the list cannot hold, typed in UTF-8.
        AddCase{"EuroSign", "http://price.example/\u20ac", 100, {kUnkeepable}},
        AddCase{"CjkHost", "http://\u4f8b.example/", 100, {kUnkeepable}},
        AddCase{"OutsideTheBasicPlane", "http://x.example/\U0001f600", 100, {kUnkeepable}},
        AddCase{"WithoutThePrefixToo", "www.\u20ac.example", 100, {kUnkeepable}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AddAddressBox, AsksWithCaptionPromptAndEmptyDefault) {
  WindowFixture window;
  window.open();
  window.dialogs.inputAnswers = {QString("http://a.example")};
  window.trigger("addAddress");
  const auto asked = window.dialogs.callsOf("inputBox");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Tamberlin");
  EXPECT_EQ(asked[0].text, "Add to list");
  EXPECT_EQ(asked[0].defaultText, "");
  EXPECT_EQ(window.shownEntries(), 1);
}

TEST(AddAddressBox, InvalidMessageShowsInTheWaitState) {
  WindowFixture window;
  window.open();
  window.dialogs.inputAnswers = {QString("www.example")};
  window.trigger("addAddress");
  // One value for each box in the order shown: the input box outside the wait state, then the
  // message inside it.
  EXPECT_EQ(window.dialogs.waitStateAtCall, (std::vector<bool>{false, true}));
  EXPECT_TRUE(window.settled());
}

// The list's own characters, the whole of ISO-8859-1, go in as typed.
TEST(AddAddressBox, Latin1CharactersAreKept) {
  WindowFixture window;
  window.open();
  window.dialogs.inputAnswers = {QString::fromUtf8("http://caf\u00e9.example/\u00ff")};
  window.trigger("addAddress");
  // Each of the two characters is typed as two bytes of UTF-8 and kept as one: U+00E9 as E9 and
  // U+00FF as FF. The dot after \xe9 ends the escape, which would otherwise swallow any hex digits
  // that follow.
  EXPECT_EQ(window.addresses(), std::vector<std::string>{"http://caf\xe9.example/\xff"});
  EXPECT_TRUE(window.dialogs.callsOf("message").empty());
}

TEST(AddAddressBox, RefusalShowsInTheWaitStateAndStillWarnsAtTheCap) {
  WindowFixture window;
  window.store.set("Listmax", "100");
  window.open();
  // Already one over the cap, so the warning is due even though the refused entry adds nothing.
  window.fill(numbered(101));
  window.dialogs.inputAnswers = {QString::fromUtf8("http://\u20ac.example")};
  window.trigger("addAddress");
  EXPECT_EQ(window.dialogs.textsOf("message"), (std::vector<QString>{kUnkeepable, kWarning}));
  // Input box, refusal, warning: the wait state covers only the refusal and is over again before
  // the warning shows.
  EXPECT_EQ(window.dialogs.waitStateAtCall, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(window.shownEntries(), 101);
  EXPECT_TRUE(window.settled());
}

TEST(AddAddressBox, CancelDoesNothingAtAll) {
  WindowFixture window;
  window.store.set("Listmax", "100");
  window.open();
  // Attached before the command so that it sees the phases from the first one; filling the list
  // raises none.
  ProgressRecorder progress(window.progressWindow());
  window.fill(numbered(101));
  // Put straight into the model, which now holds 102 entries while the window still shows 101. A
  // refresh would show up as 102.
  window.addressModel().addSorted("http://unrefreshed.example");
  window.dialogs.inputAnswers = {std::nullopt};
  window.trigger("addAddress");
  EXPECT_EQ(window.shownEntries(), 101);  // no refresh
  EXPECT_TRUE(window.dialogs.callsOf("message").empty());
  EXPECT_TRUE(progress.phases.empty());
}

TEST(AddAddressBox, ListmaxThatIsNoNumberFailsAfterTheAddAndTheRefresh) {
  WindowFixture window;
  // The whole text must be a number; the leading 30 is not taken on its own. The setting is read
  // only after the entry is in and counted, so the error does not undo the add.
  window.store.set("Listmax", "30k");
  window.open();
  window.dialogs.inputAnswers = {QString("http://a.example")};
  window.trigger("addAddress");
  EXPECT_EQ(window.shownEntries(), 1);
  EXPECT_EQ(window.dialogs.textsOf("errorReport"),
            std::vector<QString>{"'30k' is not a valid integer value."});
  EXPECT_TRUE(window.settled());
}

TEST(AddAddressBox, ACapBelowOneStillOnlyWarns) {
  WindowFixture window;
  // With a cap of 0 the first entry is already past it, 1 > 0, and is kept all the same.
  window.store.set("Listmax", "0");
  window.open();
  window.dialogs.inputAnswers = {QString("http://a.example")};
  window.trigger("addAddress");
  EXPECT_EQ(window.shownEntries(), 1);
  EXPECT_EQ(window.dialogs.textsOf("message"), std::vector<QString>{kWarning});
  EXPECT_TRUE(window.dialogs.callsOf("errorReport").empty());
}

TEST(Copy, SelectedEntriesInListOrderEachEndedByCrLf) {
  WindowFixture window;
  window.open();
  window.fill(kFive, {4});
  // Selected after the last, and without a refresh: Copy asks the control.
  window.addressList().setSelected(1, true);
  // The count shown is still 1 while the control has two entries selected, so copying both proves
  // which of them is used.
  ASSERT_EQ(window.shownSelected(), 1);
  window.trigger("copySelection");
  ASSERT_EQ(window.clipboard.texts.size(), 1u);
  EXPECT_EQ(window.clipboard.texts[0],
            window.addressModel().text(1) + "\r\n" + window.addressModel().text(4) + "\r\n");
  // Copying leaves the selection alone, and the order is that of the list: entry 1 comes first
  // although it was selected last.
  EXPECT_EQ(window.selectedIndices(), (std::vector<int>{1, 4}));
  EXPECT_TRUE(window.settled());
}

TEST(Copy, NothingSelectedInTheControlCopiesNothing) {
  WindowFixture window;
  window.open();
  ProgressRecorder progress(window.progressWindow());
  window.fill(kFive, {2});
  window.addressList().setSelected(2, false);
  ASSERT_EQ(window.shownSelected(), 1);
  // The action goes by the stale count and is still enabled. Were it disabled, the handler might
  // not run and the checks below would prove nothing.
  ASSERT_TRUE(window.enabled("copySelection"));
  window.trigger("copySelection");
  EXPECT_TRUE(window.clipboard.texts.empty());
  EXPECT_TRUE(progress.phases.empty());
}

TEST(Copy, OfTwoHundredTheGaugeEndsAt199Of200) {
  WindowFixture window;
  window.open();
  ProgressRecorder progress(window.progressWindow());
  window.fill(numbered(200), {0, 199});
  window.trigger("copySelection");
  const std::vector<ProgressPhase> expected = {
      {"Copying Selection...Please Wait", true, 200, 0, true},
      {"Passing to Clipboard...Please Wait", false, 0, 0, true}};
  EXPECT_EQ(progress.phases, expected);
  ASSERT_FALSE(progress.gaugePositions.empty());
  // The gauge is redrawn only when the whole percentage changes. Position 198 of 200 is 99%; 199
  // is 99.5%, still 99 in whole numbers, so it is set without a redraw.
  EXPECT_EQ(progress.gaugePositions.back(), 198);  // the last redraw: 99%
  EXPECT_EQ(window.clipboard.texts.at(0),
            window.addressModel().text(0) + "\r\n" + window.addressModel().text(199) + "\r\n");
}

TEST(Find, ReplacesTheSelectionWithTheEntriesThatContainTheText) {
  WindowFixture window;
  window.open();
  ProgressRecorder progress(window.progressWindow());
  window.fill(kFive);
  AddressListModel& list = window.addressModel();
  // Two entries that do not contain "news" are selected first. If the search added to the
  // selection instead of replacing it, they would still be there; beta also shows that the search
  // minds case.
  window.addressList().setSelected(list.indexOf("http://beta.example/NEWS"), true);
  window.addressList().setSelected(list.indexOf("http://delta.example/sport"), true);
  window.refresh();
  window.dialogs.inputAnswers = {QString("news")};
  window.trigger("selectContaining");
  std::vector<std::string> chosen;
  for (int i : window.selectedIndices()) chosen.push_back(list.text(i));
  EXPECT_EQ(chosen,
            (std::vector<std::string>{"http://alpha.example/news", "http://epsilon.example/news",
                                      "http://gamma.example/news"}));
  EXPECT_EQ(window.shownSelected(), 3);
  const auto asked = window.dialogs.callsOf("inputBox");
  EXPECT_EQ(asked.at(0).caption, "Select All With?");
  EXPECT_EQ(asked.at(0).text, "Enter text to search for");
  EXPECT_EQ(progress.phases,
            (std::vector<ProgressPhase>{{"Searching Records...Please Wait", true, 5, 0, true}}));
  // With five entries each step is 20%, so every position is redrawn, up to the full 5.
  EXPECT_EQ(progress.gaugePositions, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(window.settled());
}

TEST(Find, TextNoEntryContainsDeselectsAll) {
  WindowFixture window;
  window.open();
  // The two selected entries must be let go even though no match takes their place.
  window.fill(kFive, {0, 1});
  window.dialogs.inputAnswers = {QString("nowhere")};
  window.trigger("selectContaining");
  EXPECT_EQ(window.shownSelected(), 0);
  EXPECT_TRUE(window.countsLine().endsWith("Selected: 0   Files Saved:  0"));
}

// A character the list cannot hold is in no entry, not even in one holding the
// "?" it would once have become.
TEST(Find, TextOutsideTheListsCharactersSelectsNothing) {
  WindowFixture window;
  window.open();
  ProgressRecorder progress(window.progressWindow());
  // Entry 1 starts out selected, so an empty selection after the first search means it was
  // cleared. Entry 0 holds the "?" and entry 2 the accented letter that parts of the typed texts
  // could wrongly match.
  window.fill({"http://a.example/?q=1", "http://b.example/", "http://caf\xe9.example/"}, {1});
  for (const char* typed : {"\u20ac", "?\u20ac", "\u00e9\u4f8b"}) {
    window.dialogs.inputAnswers = {QString::fromUtf8(typed)};
    window.trigger("selectContaining");
    EXPECT_TRUE(window.selectedIndices().empty()) << typed;
    EXPECT_EQ(window.shownSelected(), 0) << typed;
    EXPECT_TRUE(window.settled());
  }
  // The walk over all three entries takes place even for a text that cannot match, and that walk
  // is what clears the selection.
  EXPECT_EQ(progress.phases.at(0),
            (ProgressPhase{"Searching Records...Please Wait", true, 3, 0, true}));
  // Its own characters are found.
  window.dialogs.inputAnswers = {QString::fromUtf8("\u00e9")};
  window.trigger("selectContaining");
  EXPECT_EQ(window.selectedIndices(), std::vector<int>{2});
}

TEST(Find, CancelKeepsTheSelectionButRefreshesInTheWaitState) {
  WindowFixture window;
  window.open();
  ProgressRecorder progress(window.progressWindow());
  window.fill(kFive, {0});
  // Selected without a refresh, so the count shown is 1 until the command runs. The 2 expected
  // below proves that a cancelled search still refreshes, unlike a cancelled add.
  window.addressList().setSelected(3, true);
  window.dialogs.inputAnswers = {std::nullopt};
  window.trigger("selectContaining");
  EXPECT_EQ(window.selectedIndices(), (std::vector<int>{0, 3}));
  EXPECT_EQ(window.shownSelected(), 2);
  EXPECT_TRUE(progress.phases.empty());
  EXPECT_TRUE(window.settled());
}

TEST(Selection, InvertTwiceRestoresAndFromNothingSelectsAll) {
  WindowFixture window;
  window.open();
  window.fill(kFive);
  window.trigger("invertSelection");
  EXPECT_EQ(window.shownSelected(), 5);
  // Letting go of 0 and 3 leaves 1, 2 and 4 selected, so the next inversion gives exactly 0 and 3.
  window.addressList().setSelected(0, false);
  window.addressList().setSelected(3, false);
  window.trigger("invertSelection");
  EXPECT_EQ(window.selectedIndices(), (std::vector<int>{0, 3}));
  window.trigger("invertSelection");
  window.trigger("invertSelection");
  EXPECT_EQ(window.selectedIndices(), (std::vector<int>{0, 3}));
  EXPECT_EQ(window.shownSelected(), 2);
}

// selectedAfter is what the command makes of five entries with 1 and 2 selected; inverting, for
// instance, gives 0, 3 and 4.
struct SelectionCase {
  const char* name;
  const char* command;
  QString message;
  std::vector<int> selectedAfter;
};

class SelectionCommand : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionCommand, WalksFromTheEndUnderItsOwnMessage) {
  const SelectionCase& c = GetParam();
  WindowFixture window;
  window.open();
  ProgressRecorder progress(window.progressWindow());
  window.fill(kFive, {1, 2});
  window.trigger(c.command);
  EXPECT_EQ(window.selectedIndices(), c.selectedAfter);
  EXPECT_EQ(window.shownSelected(), static_cast<int>(c.selectedAfter.size()));
  EXPECT_EQ(progress.phases, (std::vector<ProgressPhase>{{c.message, true, 5, 0, true}}));
  EXPECT_EQ(progress.gaugePositions, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // A list left with its updates switched off would no longer repaint, so a command that stops
  // them for its walk has to turn them on again.
  EXPECT_TRUE(window.addressList().updatesEnabled());
  EXPECT_TRUE(window.settled());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SelectionCommand,
    ::testing::Values(
        SelectionCase{"SelectNone", "selectNone", "Clearing Selection....Please Wait", {}},
        SelectionCase{"Invert", "invertSelection", "Inverting Selection....Please Wait", {0, 3, 4}},
        SelectionCase{"SelectAll", "selectAll", "Selecting All....Please Wait", {0, 1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Selection, SelectNoneWithNothingSelectedDoesNothingAtAll) {
  WindowFixture window;
  window.open();
  ProgressRecorder progress(window.progressWindow());
  window.fill(kFive);
  window.addressList().setSelected(2, true);  // not refreshed: nothing selected as last counted
  EXPECT_FALSE(window.enabled("selectNone"));
  // Calls the handler past the disabled action, to test the handler's own guard. That guard goes
  // by the count last shown, 0, so entry 2 stays selected although the control has it.
  window.runHandler("selectNone");
  EXPECT_EQ(window.selectedIndices(), (std::vector<int>{2}));
  EXPECT_EQ(window.shownSelected(), 0);
  EXPECT_TRUE(progress.phases.empty());
}

TEST(Selection, CommandChangesRaiseNoClick) {
  WindowFixture window;
  window.open();
  window.fill(kFive);
  int clicks = 0;
  // The signal is for changes the user makes. Both commands below change all five entries, so even
  // one signal let through would be counted.
  QObject::connect(&window.addressList(), &WideListView::userSelectionChanged,
                   [&clicks] { ++clicks; });
  window.trigger("selectAll");
  window.trigger("invertSelection");
  EXPECT_EQ(clicks, 0);
}

TEST(Delete, SelectedEntriesGoTheRestKeepTheirOrderUnselected) {
  WindowFixture window;
  window.open();
  ProgressRecorder progress(window.progressWindow());
  window.fill(kFive, {0, 2, 4});
  AddressListModel& list = window.addressModel();
  const AddressListView& view = window.addressList();
  // Read before the delete, because the remaining entries move from 1 and 3 to 0 and 1.
  const std::string second = list.text(1);
  const std::string fourth = list.text(3);
  window.dialogs.confirmAnswers = {true};
  window.trigger("deleteSelection");
  EXPECT_EQ(window.dialogs.callsOf("confirm").at(0).text, "Remove Selected Items");
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.text(0), second);
  EXPECT_EQ(list.text(1), fourth);
  EXPECT_EQ(window.shownCounts(), (ShownCounts{2, 0, 0}));
  // The second phase keeps the 5 of the first, where the second phase of Copy has 0.
  const std::vector<ProgressPhase> expected = {
      {"Deleting Records....Please Wait", true, 5, 0, true},
      {"Rebuilding Indexes...Please Wait", false, 5, 0, true}};
  EXPECT_EQ(progress.phases, expected);
  // The width is worked out again from the entries that remain, so a deleted long entry cannot
  // leave the list scrolling too far.
  EXPECT_EQ(view.scrollWidth(), std::max(view.itemTextWidth(QString::fromStdString(second)),
                                         view.itemTextWidth(QString::fromStdString(fourth))));
  EXPECT_TRUE(window.settled());
}

TEST(Delete, AllSelectedEmptiesTheListAndDisablesTheListCommands) {
  WindowFixture window;
  window.open();
  window.fill(kFive, {0, 1, 2, 3, 4});
  window.dialogs.confirmAnswers = {true};
  window.trigger("deleteSelection");
  EXPECT_EQ(window.addressList().count(), 0);
  EXPECT_EQ(window.shownEntries(), 0);
  for (const char* name : {"selectContaining", "selectAll", "invertSelection"}) {
    EXPECT_FALSE(window.enabled(name)) << name;
    // Kept in a named string because c_str() points into it. The tool button must follow the
    // action's state.
    const std::string button = std::string(name) + "Button";
    EXPECT_FALSE(childNamed<QToolButton>(window.toolbar(), button.c_str()).isEnabled()) << name;
  }
}

TEST(Delete, NoOrNothingSelectedChangesNothingButRefreshes) {
  for (const bool withSelection : {true, false}) {
    WindowFixture window;
    window.open();
    ProgressRecorder progress(window.progressWindow());
    window.fill(kFive, withSelection ? std::vector<int>{1} : std::vector<int>{});
    // The model now holds six entries while the window shows five, so a shown count of 6
    // afterwards proves the refresh on both ways out.
    window.addressModel().addSorted("http://zeta.example");  // not refreshed yet
    window.dialogs.confirmAnswers = {false};
    window.runHandler("deleteSelection");
    EXPECT_EQ(window.addressList().count(), 6);
    EXPECT_EQ(window.shownEntries(), 6);
    // With nothing selected the question is not asked at all, and the scripted answer goes unused.
    EXPECT_EQ(window.dialogs.callsOf("confirm").size(), withSelection ? 1u : 0u);
    EXPECT_TRUE(progress.phases.empty());
  }
}

}  // namespace
}  // namespace tamberlin::ui
