#pragma once

#include <QWidget>

class QSpacerItem;

// The title bar a window draws itself where the compositor draws none (GNOME's on
// Wayland). There Qt 6.4 would draw one of its own that offers maximise to
// fixed-size windows, cuts titles short and declares size limits without itself.
// This one looks like GNOME's own: the whole title, centred, and only the buttons
// that the window's flags ask for, minimise and close; dragging it moves the window,
// and a right click opens the compositor's window menu.
class TTitleBar : public QWidget
{
    Q_OBJECT
public:
    // Gives the window a title bar if it needs one, before the window is first
    // shown: the window becomes frameless and its contents move down below the
    // bar, the whole of it counting in the window's size and size limits.
    // It grows with the desktop's text scaling, as GTK's title bars do.
    static void AddTo(QWidget *window);
    // The bar takes a new text scaling. A window laid out by hand has been laid out again at
    // it, and its contents move down below the bar again; a window with a layout keeps room
    // for the bar in it.
    static void Rescale(QWidget *window, double textScale);
    // Every window gets one from now on, wherever it runs: for the tests.
    static void AddEverywhere();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    enum class Button { None, Minimise, Close };

    explicit TTitleBar(QWidget *window);
    static void MakeRoom(QWidget *window, int height);
    int Scaled(int pixels) const;
    QFont TitleFont() const;
    QRect ButtonRect(Button button) const;
    Button ButtonAt(QPoint point) const;

    const Qt::WindowFlags buttons; // the window's own, which asked for them
    double scale;
    QSpacerItem *room = nullptr; // in the window's layout, when it has one
    Button hovered = Button::None;
    Button pressed = Button::None;
};
