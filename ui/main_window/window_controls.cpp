/*
 * Builds the main window's widget tree and hands back plain pointers into it. Each widget and
 * model is made with a parent, so Qt frees them and the pointers are valid only as long as the
 * window lives. buildWindowControls works from the outside in, making each model before the view
 * that shows it, while the helpers above it set up one piece each. No commands are attached here.
 */
#include "ui/main_window/window_controls.h"

#include <QFrame>
#include <QMainWindow>
#include <QSplitter>
#include <QVBoxLayout>

#include "ui/dialogs/progress_window.h"
#include "ui/widgets/address_list_model.h"
#include "ui/widgets/address_list_view.h"
#include "ui/widgets/file_scan_list_model.h"
#include "ui/widgets/panel_status_bar.h"
#include "ui/widgets/wide_list_view.h"

namespace tamberlin::ui {
namespace {

const char* const kListHint = "Current List";
const char* const kIdleStatus = "...";
constexpr int kToolbarHeight = 46;
constexpr int kCountsLineHeight = 22;
constexpr int kFileScanLabelHeight = 19;
constexpr int kStatusLineHeight = 19;
constexpr int kFileScanListHeight = 74;
constexpr int kSplitterWidth = 3;
// Stands only until start-up sets the column count from the preferences.
constexpr int kDesignedColumns = 2;
// The address list takes whatever the window leaves over.
constexpr int kAddressListShare = 400;

// The layout is installed on `owner`, which then owns it. Without margins or spacing the fixed
// heights of the rows add up exactly.
QVBoxLayout* column(QWidget* owner) {
  auto* layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

QFrame* toolbarPanel(QWidget* parent) {
  auto* toolbar = new QFrame(parent);
  toolbar->setObjectName(QStringLiteral("toolbar"));
  toolbar->setFrameStyle(QFrame::Panel | QFrame::Raised);
  toolbar->setFixedHeight(kToolbarHeight);
  return toolbar;
}

AddressListView* addressListView(AddressListModel& addresses, QWidget* parent) {
  auto* list = new AddressListView(addresses, parent);
  list->setObjectName(QStringLiteral("addressList"));
  list->setColumns(kDesignedColumns);
  // The hint is kept but never shown as a tooltip.
  list->setAccessibleDescription(kListHint);
  return list;
}

// Black text, and skipped by the Tab key.
WideListView* fileScanListView(FileScanListModel& entries, QWidget* parent) {
  auto* list = new WideListView(parent);
  list->setObjectName(QStringLiteral("fileScanList"));
  list->setModel(&entries);
  list->setFocusPolicy(Qt::ClickFocus);
  QPalette black = list->palette();
  black.setColor(QPalette::Text, Qt::black);
  list->setPalette(black);
  return list;
}

}  // namespace

WindowControls buildWindowControls(QMainWindow& window, const Collation& collation) {
  // The braces set every handle to null until its control is made.
  WindowControls controls{};
  auto* central = new QWidget(&window);
  QVBoxLayout* rows = column(central);
  controls.toolbar = toolbarPanel(central);
  rows->addWidget(controls.toolbar);
  controls.countsLine = new PanelStatusBar(QStringLiteral("countsLine"), kCountsLineHeight,
                                           PanelStatusBar::Look::Flat, central);
  rows->addWidget(controls.countsLine);

  controls.splitter = new QSplitter(Qt::Vertical, central);
  controls.splitter->setObjectName(QStringLiteral("splitter"));
  controls.splitter->setHandleWidth(kSplitterWidth);
  // Otherwise dragging the handle to an edge could hide a list altogether.
  controls.splitter->setChildrenCollapsible(false);
  // The stretch of 1 gives the splitter all the spare height; the toolbar and the counts line keep
  // theirs.
  rows->addWidget(controls.splitter, 1);

  // The address list and the file scan list's label move together above the splitter.
  auto* upper = new QWidget(controls.splitter);
  QVBoxLayout* upperRows = column(upper);
  controls.addresses = new AddressListModel(collation, &window);
  controls.addresses->setObjectName(QStringLiteral("addresses"));
  controls.addressList = addressListView(*controls.addresses, upper);
  upperRows->addWidget(controls.addressList, 1);
  controls.fileScanLabel = new PanelStatusBar(QStringLiteral("fileScanLabel"), kFileScanLabelHeight,
                                              PanelStatusBar::Look::Flat, upper);
  upperRows->addWidget(controls.fileScanLabel);

  controls.fileScanEntries = new FileScanListModel(&window);
  controls.fileScanEntries->setObjectName(QStringLiteral("fileScanEntries"));
  controls.fileScanList = fileScanListView(*controls.fileScanEntries, controls.splitter);
  // A widget made as a splitter's child may already have been inserted; addWidget then moves it to
  // the end. These two calls thus settle the order that the indices and sizes below rely on: 0 is
  // the upper part, 1 the file scan list.
  controls.splitter->addWidget(upper);
  controls.splitter->addWidget(controls.fileScanList);
  // When the window grows, the upper part takes the extra height and the file scan list keeps its
  // own.
  controls.splitter->setStretchFactor(0, 1);
  controls.splitter->setStretchFactor(1, 0);
  // The sizes are fitted to the room there is: together they ask for 474, while a window 400 high
  // leaves the splitter at most 400 - 46 - 22 - 19 = 313.
  controls.splitter->setSizes({kAddressListShare, kFileScanListHeight});

  window.setCentralWidget(central);
  controls.statusLine = new PanelStatusBar(QStringLiteral("statusLine"), kStatusLineHeight,
                                           PanelStatusBar::Look::SunkenWithGrip, &window);
  controls.statusLine->setPanelText(kIdleStatus);
  window.setStatusBar(controls.statusLine);

  controls.progressWindow = new ProgressWindow(&window);
  return controls;
}

}  // namespace tamberlin::ui
