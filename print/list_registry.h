#pragma once
// Plugs the tagged report list into the caption tags: every list view of a dialog
// becomes a CNewListCtrl3 with the 16-pixel symbols. Call once at start-up.
void RegisterListControls();
