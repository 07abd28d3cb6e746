#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QQuickView>
#include <QRect>
#include <QSize>

namespace tandrel {

class StateAdapter;

// Where the panel goes for an icon at `anchor`: under it when the icon is in the upper half of
// the screen, above it otherwise, centred on it and kept inside `available`.
QPoint panelPosition(const QRect& anchor, const QSize& panel, const QRect& available);
// The tallest panel that fits in `available` on the side of the icon where panelPosition puts
// it, so that it never covers the icon.
int panelHeightLimit(const QRect& anchor, const QRect& available);

// The tray panel. Next to the tray icon it hangs like a popup and closes when it loses focus;
// without a tray icon it is an ordinary window of fixed size. It follows the tray: the window
// gives way to the icon when a tray appears, and comes back when the tray goes. Where nothing
// but the window is on screen, closing it asks once whether to quit or to keep sharing.
class PanelWindow : public QQuickView {
    Q_OBJECT
  public:
    explicit PanelWindow(StateAdapter& adapter);

    // Opens the panel next to the icon at `anchor`, or closes it when it is open. An empty
    // anchor means the pointer's position.
    void toggleNear(const QRect& anchor);
    // Opens the panel next to the icon at `anchor`; stays open when it already is.
    void showNear(const QRect& anchor);
    // Opens the panel as an ordinary window and brings it to the front.
    void showAsWindow();

  protected:
    bool event(QEvent* event) override;

  private:
    void opened();
    void closed();
    // Gives the panel the height it may take at most, before it shows.
    void limitHeight(int limit);
    void keepInPlace();
    void trayChanged();
    // Whether a close of the window may go ahead; may ask the panel to offer the choice.
    bool mayClose();

    StateAdapter& adapter_;
    bool popup_ = false;
    QRect anchor_;
    // A click on the icon while the panel is open first takes the focus away, which closes it;
    // that same click must not open it again.
    QElapsedTimer sinceFocusClose_;
};

} // namespace tandrel
