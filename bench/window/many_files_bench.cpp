// The window's Scan command over many small files against the command line on
// the same files: the 20,000 files of bench/corpus/files.list0 queued in the
// window (Listmax 30000, surplus saved without a question) and scanned, and
// `tamberlin-harvest --files0-from` of the same list with the same cap, each run
// RUNS times in turn; prints the medians, their ratio, and the window's longest
// stall (a timer meant to fire every 5 ms).
//   many_files_bench [LIST0 [HARVEST [RUNS]]]
// Runs under the offscreen platform; nothing touches the user's settings.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/preferences.h"
#include "platform/qsettings_store.h"
#include "quiet_window_deps.h"
#include "tick_recorder.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/address_list_model.h"
#include "ui/widgets/file_scan_list_model.h"

namespace {
using namespace tamberlin;

// Times the same scan two ways and compares the medians. main() reads the list once for the window
// and hands the command line the list file itself, so only the latter's time includes reading the
// list and starting a process. Each round builds a new window over new temporary folders, then
// runs the command line; the stalls and the entry count reported come from the last window run
// alone.
constexpr int kTimerMs = 5;
// 100 ms in nanoseconds; the report's text spells out this limit, so the two change together.
constexpr long long kStallNs = 100'000'000;
// Text, as both the settings value and the --listmax argument need it; sharing it keeps the two
// caps equal.
const char* const kListmax = "30000";

QStringList pathsIn(const QString& list0) {
  QFile file(list0);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList paths;
  // The NUL after the last name leaves an empty last piece: "a\0b\0" splits into a, b and nothing,
  // giving two paths.
  for (const QByteArray& name : file.readAll().split('\0')) {
    if (!name.isEmpty()) paths << QFile::decodeName(name);
  }
  return paths;
}

struct WindowRun {
  double ms = 0;
  bench::Stalls stalls;
  int entries = 0;
};

WindowRun scanInWindow(const QStringList& paths) {
  QTemporaryDir config;
  QTemporaryDir overflow;
  platform::QSettingsStore store(config.path());
  store.openVendorKey(kVendorKey);
  // Set before the window is built, which reads Listmax at start.
  store.writeValue(kVendorKey, kProgramKey, "Autosave", "Yes");
  store.writeValue(kVendorKey, kProgramKey, "Listmax", kListmax);
  store.writeValue(kVendorKey, kProgramKey, "Default Save Dir",
                   QFile::encodeName(overflow.path()).toStdString());
  bench::QuietWindowParts parts;
  ui::MainWindow form(parts.depsOver(store, overflow.path()));
  form.show();
  QStringList entries = paths;
  for (QString& entry : entries) entry += QStringLiteral(" + Plus ");
  form.findChild<ui::FileScanListModel*>(QStringLiteral("fileScanEntries"))->append(entries);
  // Handles the events queued by showing and filling the window now, so they stay out of the
  // timing.
  QCoreApplication::processEvents();

  // Left unstarted: recorder.start() starts it, and it must outlive the recorder, which keeps a
  // reference.
  QElapsedTimer clock;
  bench::TickRecorder recorder(clock, kTimerMs);
  recorder.start();
  form.findChild<QAction*>(QStringLiteral("scanFiles"))->trigger();
  const long long end = recorder.stop();
  // The ticks include 0 and the end, so a scan that never let the timer fire counts as one gap of
  // its whole length.
  return {bench::ms(end), bench::stallsOf(recorder.ticks(), kStallNs),
          form.findChild<ui::AddressListModel*>(QStringLiteral("addresses"))->count()};
}

double harvestOnce(const QString& harvest, const QString& list0) {
  QTemporaryDir out;
  QElapsedTimer clock;
  clock.start();
  const int status = QProcess::execute(
      harvest,
      {QStringLiteral("--quiet"), QStringLiteral("--listmax=") + kListmax,
       QStringLiteral("--overflow-dir=") + out.path(), QStringLiteral("-o"),
       out.filePath(QStringLiteral("list.txt")), QStringLiteral("--files0-from=") + list0});
  const double elapsed = bench::ms(clock.nsecsElapsed());
  if (status != 0) std::fprintf(stderr, "%s ended with %d\n", qPrintable(harvest), status);
  return elapsed;
}

// Needs at least one value, which main's minimum of one run ensures. An even count takes the upper
// middle: of 4 values, index 2, the third smallest.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, whose constructor picks the platform.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  const QString list0 =
      argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bench/corpus/files.list0");
  const QString harvest =
      argc > 2 ? QString::fromLocal8Bit(argv[2])
               : QCoreApplication::applicationDirPath() + QStringLiteral("/../tamberlin-harvest");
  // atoi() gives 0 for text that is no number, so "abc", 0 and -2 all mean one run.
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  const QStringList paths = pathsIn(list0);
  if (paths.isEmpty()) {
    std::fprintf(stderr, "no paths in %s (bench/run.sh makes it)\n", qPrintable(list0));
    return 1;
  }
  std::vector<double> windowMs;
  std::vector<double> harvestMs;
  WindowRun last;
  for (int i = 0; i < runs; ++i) {
    last = scanInWindow(paths);
    windowMs.push_back(last.ms);
    harvestMs.push_back(harvestOnce(harvest, list0));
    std::printf("run %d: window %.0f ms, command line %.0f ms\n", i + 1, windowMs.back(),
                harvestMs.back());
  }
  const double window = median(windowMs);
  const double commandLine = median(harvestMs);
  std::printf(
      "%lld files: window scan %.0f ms, command line %.0f ms (medians of %d), ratio %.2f | "
      "window's longest stall %.1f ms (%d over 100 ms) | entries %d\n",
      static_cast<long long>(paths.size()), window, commandLine, runs, window / commandLine,
      bench::ms(last.stalls.longest), last.stalls.over, last.entries);
  return 0;
}
