#include "ColorHistory.h"

#include <algorithm>

// Any new step ends what could be redone, as in an editor.
bool ColorHistory::Step(TColor color)
{
    if (color == present)
        return false;
    undoSteps.push_back(present);
    if (undoSteps.size() > StepLimit)
        undoSteps.erase(undoSteps.begin());
    redoSteps.clear();
    present = color;
    return true;
}

void ColorHistory::Moved(TColor color)
{
    if (!dragging)
        Step(color);
}

void ColorHistory::Pressed() { dragging = true; }

void ColorHistory::Released(TColor color)
{
    dragging = false;
    Applied(color);
}

void ColorHistory::Applied(TColor color)
{
    if (!Step(color))
        return;
    std::erase(recent, color);
    recent.insert(recent.begin(), color);
    if (recent.size() > RecentLimit + 1)
        recent.pop_back();
}

// Undo and redo hand the present colour from one list to the other, so together they never
// hold more than StepLimit.
std::optional<TColor> ColorHistory::Undo()
{
    if (dragging || undoSteps.empty())
        return std::nullopt;
    redoSteps.push_back(present);
    present = undoSteps.back();
    undoSteps.pop_back();
    return present;
}

std::optional<TColor> ColorHistory::Redo()
{
    if (dragging || redoSteps.empty())
        return std::nullopt;
    undoSteps.push_back(present);
    present = redoSteps.back();
    redoSteps.pop_back();
    return present;
}

std::vector<TColor> ColorHistory::Recent() const
{
    std::vector<TColor> listed;
    for (TColor color : recent)
        if (color != present && listed.size() < RecentLimit)
            listed.push_back(color);
    return listed;
}
