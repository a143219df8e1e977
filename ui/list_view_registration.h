#pragma once
// The film list as the main frame's view of type kViewList, wired to the windows the
// list opens: the new-film and scan flows, the film editor and the detail view.
//
//   RegisterListView();   // once at start, before the frame shows the list
void RegisterListView();
