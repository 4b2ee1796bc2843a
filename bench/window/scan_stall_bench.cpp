// How long the window goes without handling its events while it scans: a timer
// meant to fire every 5 ms records the gaps between its firings during the Scan
// command, once over a 1 GiB web-page-like file and once each over files of
// 30 000 and 1 000 000 distinct addresses, where it also times the stretch from
// the end of the last file to the refilled address list.
//   scan_stall_bench [CORPUS]   (default bench/corpus/web.html, made with
//                                make_corpus beside this program when missing)
// Runs under the offscreen platform; nothing touches the user's settings.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QFile>

#include "platform/qsettings_store.h"
#include "quiet_window_deps.h"
#include "tick_recorder.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/address_list_model.h"
#include "ui/widgets/file_scan_list_model.h"
#include "ui/widgets/panel_status_bar.h"

namespace {

constexpr int kTimerMs = 5;

// Notes when the scanner has read a file to its end.
class TimedSource : public tamberlin::ByteSource {
 public:
  TimedSource(std::unique_ptr<tamberlin::ByteSource> inner, QElapsedTimer& clock, qint64& endOfFile)
      : inner_(std::move(inner)), clock_(clock), endOfFile_(endOfFile) {}
  std::uint64_t size() override { return inner_->size(); }
  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t n = inner_->read(buffer, capacity);
    if (n == 0) endOfFile_ = clock_.nsecsElapsed();
    return n;
  }

 private:
  std::unique_ptr<tamberlin::ByteSource> inner_;
  QElapsedTimer& clock_;
  qint64& endOfFile_;
};

struct RunFigures {
  double scanMs = 0;          // the whole Scan command
  double stallReadingMs = 0;  // longest gap while the file was read
  int longGapsReading = 0;    // gaps over 100 ms while the file was read
  double stallAfterMs = 0;    // longest gap from the end of the file to the end
  double refillMs = 0;        // end of the last file to the refilled list
  int listCount = 0;
  int filesSaved = 0;
};

double ms(qint64 ns) { return static_cast<double>(ns) / 1e6; }

// The gaps between consecutive instants that end within [from, to].
std::vector<qint64> gaps(const std::vector<qint64>& ticks, qint64 from, qint64 to) {
  std::vector<qint64> found;
  for (std::size_t i = 1; i < ticks.size(); ++i) {
    if (ticks[i] > from && ticks[i] <= to) found.push_back(ticks[i] - ticks[i - 1]);
  }
  return found;
}

qint64 longest(const std::vector<qint64>& gaps) {
  return gaps.empty() ? 0 : *std::max_element(gaps.begin(), gaps.end());
}

// One scan of `path` in a window started over `store`, whose preferences the
// caller has set: a window of its own per run, as Listmax is read at start.
RunFigures scanOnce(tamberlin::SettingsStore& store, const QString& work, const QString& path) {
  tamberlin::bench::QuietWindowParts parts;
  QElapsedTimer clock;
  qint64 endOfFile = 0;
  tamberlin::ui::MainWindowDeps deps = parts.depsOver(store, work);
  deps.scanOptions.opener = [&](const std::string& file) -> std::unique_ptr<tamberlin::ByteSource> {
    auto inner = tamberlin::openFileForScan(file);
    if (!inner) return nullptr;
    return std::make_unique<TimedSource>(std::move(inner), clock, endOfFile);
  };
  tamberlin::ui::MainWindow form(deps);
  form.show();
  form.findChild<tamberlin::ui::FileScanListModel*>(QStringLiteral("fileScanEntries"))
      ->append({path + QStringLiteral(" + Plus ")});

  tamberlin::bench::TickRecorder recorder(clock, kTimerMs);
  recorder.start();
  form.findChild<QAction*>(QStringLiteral("scanFiles"))->trigger();
  const qint64 end = recorder.stop();
  const std::vector<qint64>& ticks = recorder.ticks();

  RunFigures figures;
  figures.scanMs = ms(end);
  const std::vector<qint64> reading = gaps(ticks, 0, endOfFile);
  figures.stallReadingMs = ms(longest(reading));
  figures.longGapsReading = static_cast<int>(
      std::count_if(reading.begin(), reading.end(), [](qint64 gap) { return gap > 100'000'000; }));
  figures.stallAfterMs = ms(longest(gaps(ticks, endOfFile, end)));
  figures.refillMs = ms(end - endOfFile);
  figures.listCount =
      form.findChild<tamberlin::ui::AddressListModel*>(QStringLiteral("addresses"))->count();
  // The counts line ends in the number of overflow files saved.
  const QString counts =
      form.findChild<tamberlin::ui::PanelStatusBar*>(QStringLiteral("countsLine"))->panelText();
  figures.filesSaved = counts.section(QLatin1Char(' '), -1).toInt();
  return figures;
}

QString addressFile(const QTemporaryDir& dir, int count) {
  const QString path = dir.filePath(QStringLiteral("addresses-%1.txt").arg(count));
  std::ofstream out(path.toStdString(), std::ios::binary);
  for (int i = 0; i < count; ++i) out << "<a href=\"http://host" << i << ".example.com/page\">\n";
  return path;
}

bool ensureCorpus(const QString& path) {
  if (QFileInfo::exists(path)) return true;
  const QString maker = QCoreApplication::applicationDirPath() + QStringLiteral("/make_corpus");
  std::printf("generating %s with %s\n", qPrintable(path), qPrintable(maker));
  return QProcess::execute(maker, {QStringLiteral("web"), path}) == 0;
}

void print(const char* name, const RunFigures& f) {
  std::printf(
      "%-28s scan %7.1f ms | longest stall: reading %6.1f ms (%d over 100 ms), after the "
      "file %7.1f ms | last file to refilled list %7.1f ms | entries %d, overflow files %d\n",
      name, f.scanMs, f.stallReadingMs, f.longGapsReading, f.stallAfterMs, f.refillMs, f.listCount,
      f.filesSaved);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  const QString corpus =
      argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bench/corpus/web.html");
  if (!ensureCorpus(corpus)) {
    std::fprintf(stderr, "cannot make %s\n", qPrintable(corpus));
    return 1;
  }
  QTemporaryDir config;
  QTemporaryDir work;
  tamberlin::platform::QSettingsStore store(config.path());
  store.openVendorKey(tamberlin::kVendorKey);
  const auto set = [&store](const char* name, const std::string& text) {
    store.writeValue(tamberlin::kVendorKey, tamberlin::kProgramKey, name, text);
  };
  set("Autosave", "Yes");
  set("Default Save Dir", QFile::encodeName(work.path()).toStdString());

  set("Listmax", "30000");
  print("1 GiB web corpus, cap 30000", scanOnce(store, work.path(), corpus));
  for (const int count : {30000, 1000000}) {
    set("Listmax", std::to_string(count));
    const QString file = addressFile(work, count);
    const std::string name = std::to_string(count) + " addresses";
    print(name.c_str(), scanOnce(store, work.path(), file));
  }
  return 0;
}
