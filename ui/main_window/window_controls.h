#pragma once
// The main window's controls. The window owns them all; these are its handles.
class QFrame;
class QMainWindow;
class QSplitter;

namespace tamberlin {
class Collation;
}

namespace tamberlin::ui {

class AddressListModel;
class AddressListView;
class FileScanListModel;
class PanelStatusBar;
class ProgressWindow;
class WideListView;

struct WindowControls {
  QFrame* toolbar;                // the panel of toolbar buttons
  PanelStatusBar* countsLine;     // the counts of the address list
  AddressListModel* addresses;    // the harvested addresses
  AddressListView* addressList;   // shows them
  PanelStatusBar* fileScanLabel;  // over the file scan list
  QSplitter* splitter;
  FileScanListModel* fileScanEntries;  // the files queued for scanning
  WideListView* fileScanList;          // shows them
  PanelStatusBar* statusLine;          // along the very bottom
  ProgressWindow* progressWindow;
};

// Makes the controls of `window` and lays them out as designed, top to bottom:
// the toolbar, the counts line, the address list with the file scan list's
// label below it, the splitter, the file scan list and the status line. The
// progress window is made hidden. The lists' models belong to the window.
WindowControls buildWindowControls(QMainWindow& window, const Collation& collation);

}  // namespace tamberlin::ui
