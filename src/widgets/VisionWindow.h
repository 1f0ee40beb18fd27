// The companion window that shows the preview's pair as people with each colour-vision deficiency see it.
#pragma once

#include "ColorRef.h"

#include <QWidget>

class QLabel;

// Not modal, of a fixed size, closed by Escape; it follows the pair when Follow is called.
class TVisionWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TVisionWindow(QWidget *parent);

    // The word's and the background's colours as the preview shows them.
    void Follow(TColor word, TColor background);
    // Beside the owner's frame, on its right where the screen has room, else on its left, and
    // on the screen in any case.
    void PlaceBeside(const QRect &owner);

private:
    struct Tile
    {
        QLabel *swatch;  // the word on its background, as seen
        QLabel *caption; // what is seen, in words; it takes the focus, so that a reader says it
    };
    Tile tiles[4];
};
