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
    &AboutDlg::kTemplate, &MessageBoxDlg::kTemplate, &DetailViewDlg::kTemplate, &FilmNamePage::kTemplate,
    &FilmChoicePage::kTemplate, &CastRegisterDlg::kTemplate, &CastMemberDlg::kTemplate,
    &OptionsViewDlg::kTemplate, &ListViewDlg::kTemplate, &FilmCoverPage::kTemplate,
    &CoverChoiceDlg::kTemplate, &NewFilmDlg::kTemplate, &CategoryEntryDlg::kTemplate,
    &FilmCastPage::kTemplate, &FilmDescriptionPage::kTemplate, &SearchDlg::kTemplate, &LendDlg::kTemplate,
    &ListFieldsDlg::kTemplate, &CoverPrintDlg::kTemplate, &CategoryListDlg::kTemplate, &ImportDlg::kTemplate,
    &OnlineDetailsDlg::kTemplate, &ColourDlg::kTemplate, &BarcodeDlg::kTemplate, &OnlineSourcesDlg::kTemplate,
    &CollectionDlg::kTemplate, &WebShareDlg::kTemplate,
};
