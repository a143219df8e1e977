#pragma once
// Every declared dialog and view, for the control gallery and the test that builds them
// all. Code that opens a dialog includes that dialog's own header and passes its
// template; this list is not a way to look one up.
#include "resources/dialogs/about.h"
#include "resources/dialogs/barcode.h"
#include "resources/dialogs/collection.h"
#include "resources/dialogs/cover_choice.h"
#include "resources/dialogs/cover_print.h"
#include "resources/dialogs/detail_view.h"
#include "resources/dialogs/film_editor.h"
#include "resources/dialogs/import.h"
#include "resources/dialogs/list_fields.h"
#include "resources/dialogs/list_view.h"
#include "resources/dialogs/message_box.h"
#include "resources/dialogs/new_film.h"
#include "resources/dialogs/online_sources.h"
#include "resources/dialogs/options.h"
#include "resources/dialogs/search_lend.h"

inline constexpr const DlgTemplate* kAllDialogs[] = {
    &Dlg106::kTemplate, &Dlg112::kTemplate, &Dlg130::kTemplate, &Dlg134::kTemplate, &Dlg135::kTemplate,
    &Dlg136::kTemplate, &Dlg137::kTemplate, &Dlg138::kTemplate, &Dlg139::kTemplate, &Dlg140::kTemplate,
    &Dlg141::kTemplate,    &Dlg144::kTemplate, &Dlg148::kTemplate, &Dlg149::kTemplate, &Dlg150::kTemplate, &Dlg152::kTemplate,
    &Dlg154::kTemplate, &Dlg156::kTemplate, &Dlg158::kTemplate, &Dlg163::kTemplate, &Dlg168::kTemplate,
    &Dlg170::kTemplate, &Dlg176::kTemplate, &Dlg182::kTemplate, &Dlg300::kTemplate, &Dlg310::kTemplate,
    &Dlg320::kTemplate,
};
