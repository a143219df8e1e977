#pragma once
// The film lists as dialog control classes (controls/caption_registry.h): a list view
// of a dialog becomes the tagged list CNewListCtrl3, one that asks for the picture list
// the film list with covers CJpgListCtrl2. The program registers them once at start-up
// (ui/program_classes.h); tests and tools that build dialogs do so before their first.
void RegisterListControlClasses();
