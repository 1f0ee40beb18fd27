// What a screen reader is told of Qt's colour dialog's grids of basic and custom colours: each cell a list item named by its colour, the current one focused, the chosen one selected.
#pragma once

// Qt reports its grids as plain clients with no cells (Orca: "CONSUME: False (No handler)"
// on every arrow), so the colour they change to is never heard. Makes each grid of Qt's colour
// dialogs a list of its cells, named by code and CSS name as the preview speaks a colour; moving
// the current cell moves the focus to it, and choosing one selects it. Before a dialog is made,
// whose grids may be asked about at once.
void ReportColorGridCells();
