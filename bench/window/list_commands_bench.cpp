// Times the address list commands in the real main window under the offscreen
// platform: filling the list after a scan, Select all, Select none, Invert,
// Find, Delete (half selected), Copy (all selected) and the two whole-list
// exports, each the median of five runs, on 100,000 and 1,000,000 entries; and
// the memory the filled list takes. Boxes and dialogs are answered inline.
//
//   list_commands_bench [entries...]      (default: 100000 1000000)
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QAction>

#include "core/collation.h"
#include "core/settings_store.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/help_viewer.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/address_list_model.h"
#include "ui/widgets/address_list_view.h"
#include "ui/widgets/list_selection.h"

namespace {

using tamberlin::platform::FileDialogSetup;

constexpr int kRuns = 5;

class MemoryStore : public tamberlin::SettingsStore {
 public:
  void openVendorKey(const std::string&) override {}
  tamberlin::StoredValue readValue(const std::string&, const std::string&,
                                   const std::string& name) override {
    const auto found = values_.find(name);
    return found == values_.end() ? tamberlin::StoredValue{} : found->second;
  }
  void writeValue(const std::string&, const std::string&, const std::string& name,
                  const std::string& text) override {
    values_[name] = {tamberlin::StoredValue::Kind::Text, text};
  }

 private:
  std::map<std::string, tamberlin::StoredValue> values_;
};

// Yes to every question, the set text to every input box, the set path to every save dialog.
class AnsweringDialogs : public tamberlin::platform::Dialogs {
 public:
  QString input;
  QString savePath;
  bool confirm(QWidget*, const QString&) override { return true; }
  void errorReport(QWidget*, const QString& text) override {
    std::fprintf(stderr, "error report: %s\n", text.toLocal8Bit().constData());
  }
  void message(QWidget*, const QString&) override {}
  std::optional<QString> inputBox(QWidget*, const QString&, const QString&,
                                  const QString&) override {
    return input;
  }
  std::optional<QStringList> openFiles(QWidget*, const FileDialogSetup&) override {
    return std::nullopt;
  }
  std::optional<QString> saveFile(QWidget*, const FileDialogSetup&) override { return savePath; }
};

class CountingClipboard : public tamberlin::platform::Clipboard {
 public:
  std::size_t characters = 0;
  void setText(const QString& text) override { characters = static_cast<std::size_t>(text.size()); }
};

class NoHelp : public tamberlin::platform::HelpViewer {
 public:
  void showContents(const QString&) override {}
  void showTopic(const QString&, int) override {}
  void quit(const QString&) override {}
};

double residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

double processorMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wall-clock and processor time of one run; on a shared machine the second
// shows what the command itself costs.
struct Timing {
  double wall;
  double processor;
};

Timing timingOf(const std::function<void()>& work) {
  const double processorStart = processorMilliseconds();
  const auto start = std::chrono::steady_clock::now();
  work();
  const double wall =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return {wall, processorMilliseconds() - processorStart};
}

// Medians of five timed runs, each after its own untimed preparation.
Timing medianOf(const std::function<void()>& prepare, const std::function<void()>& work) {
  std::vector<double> walls;
  std::vector<double> processors;
  for (int run = 0; run < kRuns; ++run) {
    prepare();
    const Timing one = timingOf(work);
    walls.push_back(one.wall);
    processors.push_back(one.processor);
  }
  std::sort(walls.begin(), walls.end());
  std::sort(processors.begin(), processors.end());
  return {walls[kRuns / 2], processors[kRuns / 2]};
}

tamberlin::SortedStringList addresses(const tamberlin::Collation& collation, int n) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    texts.push_back("http://www.site" + std::to_string(1000000 + i) + ".example/" +
                    (i % 7 == 0 ? "news/index.html" : "page"));
  }
  tamberlin::SortedStringList list(collation);
  list.addAll(std::move(texts));
  return list;
}

void benchmark(int n) {
  QTemporaryDir folder;
  MemoryStore store;
  AnsweringDialogs dialogs;
  CountingClipboard clipboard;
  NoHelp help;
  const tamberlin::Collation collation = tamberlin::Collation::fromEnvironment();
  const tamberlin::Collation modern =
      tamberlin::Collation::fromEnvironment(tamberlin::AddressForms::Modern);
  tamberlin::ui::MainWindow form(
      {store, dialogs, clipboard, help, collation, modern, folder.path()});
  form.show();
  QApplication::processEvents();
  auto& list = *form.findChild<tamberlin::ui::AddressListView*>(QStringLiteral("addressList"));
  auto& model = *form.findChild<tamberlin::ui::AddressListModel*>(QStringLiteral("addresses"));
  // The commands run as the user runs them, through their actions; a click in
  // the list is what refreshes the status after a change made here. Qt lays
  // the list out when it returns to its event loop, as it would for the user.
  const auto run = [&form](const char* command) {
    form.findChild<QAction*>(QString::fromLatin1(command))->trigger();
  };
  const auto refresh = [&list] { emit list.userSelectionChanged(); };
  // One selection of many runs, as a user's clicks would leave it, set in one step.
  const auto selectEvery = [&](int step) {
    list.replaceSelection(
        tamberlin::ui::runsWhere(model.count(), [step](int row) { return row % step == 0; }));
  };

  const double before = residentMiB();
  tamberlin::SortedStringList scanned = addresses(collation, n);
  const Timing fill = timingOf([&] {
    model.replaceAll(std::move(scanned));
    refresh();
    QApplication::processEvents();
  });
  const double memory = residentMiB() - before;
  const tamberlin::SortedStringList original = model.list();

  const auto refill = [&] {
    tamberlin::SortedStringList copy = original;
    model.replaceAll(std::move(copy));
    refresh();
    QApplication::processEvents();
  };
  const auto selectAll = [&] {
    selectEvery(1);
    refresh();
  };
  const auto selectHalf = [&] {
    refill();
    selectEvery(2);
    refresh();
  };
  const auto none = [&] {
    list.replaceSelection({});
    refresh();
  };

  std::printf("%9d entries: memory %.1f MiB (wall / processor medians)\n", n, memory);
  const auto report = [](const char* name, Timing time) {
    std::printf("    %-22s %8.1f ms %8.1f ms\n", name, time.wall, time.processor);
  };
  report("Fill after a scan", fill);
  // The first fill meets the heap as the build of the list left it, which
  // moves it by milliseconds either way; filling again shows the fill itself.
  std::optional<tamberlin::SortedStringList> next;
  report("Fill again", medianOf([&] { next.emplace(original); },
                                [&] {
                                  model.replaceAll(std::move(*next));
                                  refresh();
                                  QApplication::processEvents();
                                }));
  report("Select all", medianOf(none, [&] { run("selectAll"); }));
  report("Select none", medianOf(selectAll, [&] { run("selectNone"); }));
  report("Invert", medianOf(selectHalf, [&] { run("invertSelection"); }));
  dialogs.input = QStringLiteral("news/");
  report("Find", medianOf(selectHalf, [&] { run("selectContaining"); }));
  report("Copy (all selected)", medianOf(selectAll, [&] { run("copySelection"); }));
  dialogs.savePath = QDir(folder.path()).filePath("list.txt");
  report("Delimited export", medianOf(none, [&] { run("saveListAsText"); }));
  dialogs.savePath = QDir(folder.path()).filePath("list.htm");
  report("Web page export", medianOf(none, [&] { run("saveListAsWebPage"); }));
  report("Delete (half selected)", medianOf(selectHalf, [&] { run("deleteSelection"); }));
  std::printf("    (after Delete: %d entries; clipboard held %zu characters)\n", model.count(),
              clipboard.characters);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {100000, 1000000};
  for (const int n : sizes) benchmark(n);
  return 0;
}
