#pragma once

#include "ColorRef.h"

#include <optional>
#include <vector>

// The colours of this run: undo and redo steps, and the colours recently applied. Kept for
// the run only, like the colour dialog's custom colours. It is told what the user did to the
// bars (BarsHistory), and tells which colour to show for an undo or a redo.
class ColorHistory
{
public:
    static constexpr std::size_t StepLimit = 100;  // undo steps kept; the oldest goes first
    static constexpr std::size_t RecentLimit = 8;  // colours that Recent lists

    // A bar moved by itself (a key step, an arrow or track click, a screen reader's move):
    // one step, unless a drag is under way, whose moves make one step when it ends.
    void Moved(TColor color);
    // A drag of a bar begins ...
    void Pressed();
    // ... and ends where color is: one step, and the colour joins the recent ones.
    void Released(TColor color);
    // A paste, a drop, a typed code, the dialog or a recent entry brought color in: one
    // step, and the colour joins the recent ones.
    void Applied(TColor color);
    // None of these makes a step, nor adds a recent colour, when color is already the present.

    // The colour to show instead of the present one; nothing when there is no step, or
    // while a drag is under way.
    std::optional<TColor> Undo();
    std::optional<TColor> Redo();

    // The colour as the last step, undo or redo left it; black before any.
    TColor Present() const { return present; }
    // Newest first, each once, up to RecentLimit, the present colour left out.
    std::vector<TColor> Recent() const;

private:
    bool Step(TColor color);

    TColor present = RGB(0, 0, 0); // every run starts at black
    bool dragging = false;
    // Vectors, as a deque allocates as soon as it is made, and the window makes this at start-up.
    std::vector<TColor> undoSteps; // the colours before each step, the latest last
    std::vector<TColor> redoSteps; // the colours undone, the next to redo last
    std::vector<TColor> recent;    // newest first; one more than listed, as the present may be among them
};
