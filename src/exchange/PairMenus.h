// What the forms menu offers beside the forms: the colour's name to copy, the nearest readable colours, shades, harmonies and the colour-vision views.
#pragma once

#include "ColorRef.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;

// The preview's pair as the menu opens: the colour the channels set, the other part's, and
// which part the channels colour.
struct MenuPair
{
    TColor color = 0;
    TColor other = 0;
    bool wordColoured = false;
};

// Adds its entries to menu, after what it holds (the forms): "Copy name" when the colour is a
// named one, then the submenus, each filled when it opens, and the colour-vision views.
class TPairMenus : public QObject
{
    Q_OBJECT
public:
    explicit TPairMenus(QMenu *menu);

    // The entries that read the same for every colour, in the user's language.
    struct Titles
    {
        QString readable, shades, harmonies, vision;
    };
    static Titles FixedTitles();

    // Before the menu opens.
    void Show(const MenuPair &shownPair);

signals:
    // A colour for the channels, applied as a paste is.
    void chosen(TColor color);
    void visionWanted();
    void copied(const QString &text);

private:
    void FillReadable();
    void FillShades();
    void FillHarmonies();
    void AddSwatch(QMenu *submenu, const QString &what, Rgb8 color);

    MenuPair pair;
    QAction *copyName;
    QAction *separator;
    QMenu *readable;
    QMenu *shades;
    QMenu *harmonies;
};
