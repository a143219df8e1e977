#pragma once
// Plugs the owner-drawn control classes of this folder (check box, rich caption text,
// tab strip, text field, push button, symbol combo box and list) into the caption
// tags of the dialog base. Call once at start-up, after the palette is set.
void RegisterOwnerDrawnControls();
