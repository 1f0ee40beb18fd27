// The colour in every written form, a menu entry each that copies it; then what can be made of the pair (PairMenus); below them, colours to go back to.
#pragma once

#include "ColorRef.h"
#include "PairMenus.h"

#include <QMenu>

#include <functional>
#include <vector>

// Calls show, with a point in control's coordinates, on a right click on control (byKeyboard
// false), or on the Menu key or Shift+F10 while it has the focus (byKeyboard true).
void OnMenuRequest(QWidget *control, QObject *context, const std::function<void(QPoint at, bool byKeyboard)> &show);

// Readies the menus' font once the window's first frame is out. It is the desktop's, in which
// nothing in the window is drawn, and the first text measured in it has its hinting data made
// and its glyphs loaded, over a quarter of the first menu's work. Its shaping tables, the
// larger part in memory, are left to the first menu.
void PrepareMenuFont(QWidget *window);

class TFormsMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TFormsMenu(QWidget *parent);

    // Shows the forms of the pair's colour at at, in control's coordinates, what can be made of
    // the pair, then an entry for each of recent, as a swatch and its code. On a line edit, shows the field's own menu, made afresh as the
    // field itself does, with the forms after its entries, and deletes it once closed. Opened
    // from the keyboard, the first entry is selected, as a keyboard user expects and as a
    // screen reader then announces.
    void Popup(const MenuPair &pair, const std::vector<TColor> &recent, QWidget *control, QPoint at, bool byKeyboard);

signals:
    void recentChosen(TColor color);
    // The text an entry put on the clipboard.
    void copied(const QString &text);
    void suggestionChosen(TColor color); // a readable colour, shade or harmony
    void visionWanted();

private:
    void ListRecent(const std::vector<TColor> &recent);

    TColor shown = 0;
    TPairMenus *pairMenus;
    QList<QAction *> recentEntries;
};
