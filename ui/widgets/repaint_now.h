#pragma once
// The repaint of a window at once: every child in the order the window owns
// them, then the window itself. Long commands call it for the main window before
// their work and after a dialog has closed, as no events are handled while they
// work; the progress window paints each new content this way.
class QWidget;

namespace tamberlin::ui {

void repaintNow(QWidget& window);

}  // namespace tamberlin::ui
