// The four exports through the window: the bytes written, the save dialog's
// setup, the progress phases, and every road out closing the progress window
// and leaving the wait state.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <csignal>

#include "progress_recorder.h"
#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

// Each export is triggered as a window command with a scripted save path, and the file it leaves
// is compared byte for byte with text put together here. The scripted dialogs keep what they were
// asked and whether the wait state was on, and ProgressRecorder keeps the phases. One record type,
// ExportCase, feeds both the suite for successful exports and the one for cancelled, guarded and
// failed ones. These two addresses hold an apostrophe and a semicolon, which are also a text mark
// and a delimiter, to show that both are written unchanged inside an address.
const std::vector<std::string> kTwo = {"http://a.example/it's", "http://b.example/x;y"};

// Opened without text mode, so the CR LF pairs arrive as they are. A file that cannot be opened
// gives "<missing>", which an empty file cannot be mistaken for.
std::string readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll().toStdString();
}

// Returns void because ASSERT_TRUE needs that; a failure leaves only this helper and the calling
// test goes on. The file is closed on return, so its bytes are in place before the export starts.
void writeFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Two digits keep text order and number order the same for up to 90 entries. With 200, site100
// sorts before site11, so expected lines are read back from the model by index.
std::vector<std::string> numbered(int n) {
  std::vector<std::string> texts;
  for (int i = 0; i < n; ++i) texts.push_back("http://site" + std::to_string(10 + i) + ".example");
  return texts;
}

// Puts each address in as given, both as link and as visible text, without escaping. A caller that
// expects escaped characters must pass them already escaped.
std::string webPage(const std::vector<std::string>& addresses) {
  std::string page =
      "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\"\r\n"
      "content=\"text/html; charset=iso-8859-1\">\r\n"
      "<meta name=\"GENERATOR\" content=\"Tamberlin\">\r\n<title>htttp:</title>\r\n"
      "</head>\r\n<body>\r\n";
  for (const std::string& a : addresses) page += "<a href=\"" + a + "\">" + a + "</a><br>\r\n";
  return page + "</body>\r\n</html>\r\n";
}

// The record as the store holds it now, as the preferences command loads it; the
// dialog, when it opens, is cancelled. So values that start-up would replace
// reach the record too.
void reloadPreferences(WindowFixture& window) {
  whileModal<QDialog>([&] { window.trigger("editPreferences"); },
                      [](QDialog& dialog) { dialog.reject(); });
}

// The text mark goes on both sides of the address and the delimiter after it, on the last line
// too. Delimiter 1 with text mark 1 turns each address into "address"; and a line end.
struct DelimitedCase {
  const char* name;
  const char* delimiter;
  const char* textid;
  std::string bytes;
};

class DelimitedBytes : public ::testing::TestWithParam<DelimitedCase> {};

TEST_P(DelimitedBytes, OfTheWholeListAndOfTheSelection) {
  const DelimitedCase& c = GetParam();
  for (const bool selection : {false, true}) {
    WindowFixture window;
    window.open();
    window.store.set("Delimiter", c.delimiter);
    window.store.set("Textid", c.textid);
    reloadPreferences(window);
    // Both entries are selected, so the list command and the selection command must give the same
    // bytes.
    window.fill(kTwo, {0, 1});
    const QString path = window.startDir.filePath("out.txt");
    window.dialogs.saveAnswers = {path};
    window.trigger(selection ? "saveSelectionAsText" : "saveListAsText");
    EXPECT_EQ(readAll(path), c.bytes) << selection;
    EXPECT_TRUE(window.settled());
  }
}

// Values without a meaning, such as 4, -1 or an empty text, count as no delimiter or no text mark
// and raise no error.
INSTANTIATE_TEST_SUITE_P(
    Settings, DelimitedBytes,
    ::testing::Values(DelimitedCase{"Bare", "0", "0",
                                    "http://a.example/it's\r\nhttp://b.example/x;y\r\n"},
                      DelimitedCase{"SemicolonQuote", "1", "1",
                                    "\"http://a.example/it's\";\r\n\"http://b.example/x;y\";\r\n"},
                      DelimitedCase{"ColonApostrophe", "2", "2",
                                    "'http://a.example/it's':\r\n'http://b.example/x;y':\r\n"},
                      DelimitedCase{"CommaQuote", "3", "1",
                                    "\"http://a.example/it's\",\r\n\"http://b.example/x;y\",\r\n"},
                      DelimitedCase{"UnknownValuesWriteNothing", "4", "3",
                                    "http://a.example/it's\r\nhttp://b.example/x;y\r\n"},
                      DelimitedCase{"MinusOneAndEmpty", "-1", "",
                                    "http://a.example/it's\r\nhttp://b.example/x;y\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// selectionOnly and web decide which entries are expected and in which form; the phases are
// compared only by the Export suite.
struct ExportCase {
  const char* name;
  const char* command;
  bool selectionOnly;
  bool web;
  std::vector<ProgressPhase> phases;
  // Wait state at the save dialog.
  bool waitAtDialog;
};

class Export : public ::testing::TestWithParam<ExportCase> {};

// The second and the fifth of ten selected: the gauge runs over all ten.
TEST_P(Export, WritesItsLinesAndWalksTheWholeList) {
  const ExportCase& c = GetParam();
  WindowFixture window;
  window.open();
  ProgressRecorder progress(window.progressWindow());
  window.fill(numbered(10), {1, 4});
  const QString path = window.startDir.filePath(c.web ? "page.htm" : "list.txt");
  // Ten plain lines take 10 * 23 = 230 bytes and the web page well under 5000, so any remainder of
  // the old file would show in the comparison.
  writeFile(path, std::string(5000, 'z'));  // an older, longer file is replaced
  window.dialogs.saveAnswers = {path};
  window.trigger(c.command);

  std::vector<std::string> written;
  for (int i = 0; i < 10; ++i) {
    if (!c.selectionOnly || i == 1 || i == 4) written.push_back(window.addressModel().text(i));
  }
  std::string expected;
  if (c.web) {
    expected = webPage(written);
  } else {
    for (const std::string& a : written) expected += a + "\r\n";
  }
  EXPECT_EQ(readAll(path), expected);

  const auto asked = window.dialogs.callsOf("saveFile");
  ASSERT_EQ(asked.size(), 1u);
  const platform::FileDialogSetup& setup = asked[0].setup;
  EXPECT_EQ(setup.title, c.web ? "Save as HMTL Document" : "Save as Delimited Text Document?");
  EXPECT_EQ(setup.defaultExt, c.web ? ".htm" : ".txt");
  EXPECT_EQ(setup.filter, c.web ? "HTML (*.htm)|*.htm" : "text (*.txt)|*.txt");
  EXPECT_EQ(setup.fileName, "");
  EXPECT_EQ(setup.initialDir, window.startDir.path());
  // A single value also says that the save dialog was the only box shown.
  EXPECT_EQ(window.dialogs.waitStateAtCall, std::vector<bool>{c.waitAtDialog});
  EXPECT_EQ(progress.phases, c.phases);
  EXPECT_EQ(progress.gaugePositions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(window.shownSelected(), 2);
  EXPECT_TRUE(window.settled());
}

// The message texts differ between the commands down to their dots and are compared exactly. Only
// the delimited selection is already in the wait state when its dialog opens.
INSTANTIATE_TEST_SUITE_P(
    Commands, Export,
    ::testing::Values(ExportCase{"DelimitedList",
                                 "saveListAsText",
                                 false,
                                 false,
                                 {{"Building Delimited File...Please Wait", true, 10, 0, true},
                                  {"Saving File....Please Wait", false, 0, 0, true}},
                                 false},
                      ExportCase{"DelimitedSelection",
                                 "saveSelectionAsText",
                                 true,
                                 false,
                                 {{"Building Delimited Text File...Please Wait", true, 10, 0, true},
                                  {"Save Delimited File...Please Wait", false, 0, 0, true}},
                                 true},
                      ExportCase{"WebList",
                                 "saveListAsWebPage",
                                 false,
                                 true,
                                 {{"Building Web Page...Please Wait", true, 10, 0, true},
                                  {"Saving HTML File...Please Wait", false, 0, 0, true}},
                                 false},
                      ExportCase{"WebSelection",
                                 "saveSelectionAsWebPage",
                                 true,
                                 true,
                                 {{"Building Web Page...Please Wait", true, 10, 0, false},
                                  {"Saving HTML File..Please Wait", false, 0, 0, true}},
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

class ExportRoads : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportRoads, CancelledDialogWritesNothingAndSettles) {
  WindowFixture window;
  window.open();
  ProgressRecorder progress(window.progressWindow());
  window.fill(numbered(3), {0});
  window.dialogs.saveAnswers = {std::nullopt};
  window.trigger(GetParam().command);
  EXPECT_EQ(window.dialogs.callsOf("saveFile").size(), 1u);
  EXPECT_TRUE(QDir(window.startDir.path()).entryList(QDir::Files).isEmpty());
  // The path is asked for before anything is built, so a cancelled dialog comes before the first
  // progress phase.
  EXPECT_TRUE(progress.phases.empty());
  EXPECT_TRUE(window.settled());
}

TEST_P(ExportRoads, GuardsFailSilently) {
  // Two reasons to refuse: a scan is running, though there are entries and a selection, or the
  // list is empty. The handler is called directly so that its own guard is tested and not the
  // state of the action.
  for (const bool busy : {true, false}) {
    WindowFixture window;
    window.open();
    if (busy) {
      window.fill(numbered(3), {0});
      window.duringScan([&] { window.runHandler(GetParam().command); });
    } else {
      window.runHandler(GetParam().command);
    }
    EXPECT_TRUE(window.dialogs.calls.empty());
  }
}

TEST_P(ExportRoads, FailedWritesReportAndTheNextExportStandsAlone) {
  if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  WindowFixture window;
  window.open();
  window.fill(numbered(3), {0, 2});
  const QString missing = window.startDir.filePath("no/such/folder/out.txt");
  const QString good = window.startDir.filePath("good.txt");
  // The answers are used in turn. The first path fails when the file is created; /dev/full opens
  // but refuses every write, so the second fails later and with another message. The third must
  // work despite both.
  window.dialogs.saveAnswers = {missing, QString("/dev/full"), good};
  for (int i = 0; i < 3; ++i) window.trigger(GetParam().command);

  const auto reports = window.dialogs.callsOf("errorReport");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].text, "Cannot create file " + missing + ".");
  EXPECT_EQ(reports[1].text, "Stream write error.");
  // The wait state is over before the report shows.
  ASSERT_EQ(window.dialogs.calls.size(), window.dialogs.waitStateAtCall.size());
  for (std::size_t i = 0; i < window.dialogs.calls.size(); ++i) {
    const bool atDialog = window.dialogs.calls[i].kind == "saveFile";
    EXPECT_EQ(window.dialogs.waitStateAtCall[i], atDialog && GetParam().waitAtDialog) << i;
  }
  std::vector<std::string> written;
  for (int i = 0; i < 3; ++i) {
    // Entries 0 and 2 are selected, so a selection export leaves out only entry 1.
    if (!GetParam().selectionOnly || i != 1) written.push_back(window.addressModel().text(i));
  }
  std::string expected;
  if (GetParam().web) {
    expected = webPage(written);
  } else {
    for (const std::string& a : written) expected += a + "\r\n";
  }
  EXPECT_EQ(readAll(good), expected);
  EXPECT_TRUE(window.settled());
}

// A write that fails part-way leaves the file that was there.
TEST_P(ExportRoads, OldFileIntactAfterAFailedWrite) {
  WindowFixture window;
  window.open();
  // Enough for every command to pass the limit below: even sixteen plain lines come to at least 16
  // * 23 = 368 bytes.
  window.fill(numbered(200), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  const QString path = window.startDir.filePath("kept.txt");
  writeFile(path, "old content\r\n");
  window.dialogs.saveAnswers = {path};
  // By default this signal ends the process when a write passes the size limit. Ignored, it lets
  // the write fail with an error that the export can report.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit small = previous;
  // Only the soft limit is lowered; the hard one stays, so the old value can be set again without
  // special rights.
  small.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &small);
  window.trigger(GetParam().command);
  // The limit holds for the whole process, so it is lifted before the checks, which may themselves
  // write output to a file.
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousHandler);
  const auto reports = window.dialogs.callsOf("errorReport");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].text, "Stream write error.");
  EXPECT_EQ(readAll(path), "old content\r\n");
  // Hidden files are counted too, so a temporary file left behind by the failed write would be
  // noticed.
  EXPECT_EQ(QDir(window.startDir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  EXPECT_TRUE(window.settled());
}

// The phases are left empty because no test of this suite compares them with the record.
INSTANTIATE_TEST_SUITE_P(
    Commands, ExportRoads,
    ::testing::Values(ExportCase{"DelimitedList", "saveListAsText", false, false, {}, false},
                      ExportCase{
                          "DelimitedSelection", "saveSelectionAsText", true, false, {}, true},
                      ExportCase{"WebList", "saveListAsWebPage", false, true, {}, false},
                      ExportCase{"WebSelection", "saveSelectionAsWebPage", true, true, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebExport, OneEntryWithQuotesEscapedAndAmpersandsKept) {
  WindowFixture window;
  window.open();
  window.fill({"http://a.example/?x=1&y=\"2\""});
  const QString path = window.startDir.filePath("one.htm");
  window.dialogs.saveAnswers = {path};
  window.trigger("saveListAsWebPage");
  // Quotes become &quot; in the link and in the visible text alike, while the ampersand stays a
  // plain & and is not turned into &amp;.
  EXPECT_EQ(readAll(path), webPage({"http://a.example/?x=1&y=&quot;2&quot;"}));
}

}  // namespace
}  // namespace tamberlin::ui
