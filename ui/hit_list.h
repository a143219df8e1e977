#pragma once
// The hit list of the online search dialogs: title with the Blu-ray or DVD
// symbol, format and running time; each row carries the hit's online id.
#include "online/online_film.h"

class CNewListCtrl3;

void SetUpHitColumns(CNewListCtrl3& list);
// Fills the list (emptied first); sorted by title when asked.
void FillHitList(CNewListCtrl3& list, const COnlineSuche& hits, bool sortByTitle);
// The online id of the first selected row, or of the first row when none is
// selected and firstWhenNone; 0 when there is none.
int SelectedHitUid(const CNewListCtrl3& list, bool firstWhenNone);

// The database of the hit with this uid (a search lists the hits of one database).
int HitQuelle(const COnlineSuche& hits, int uid);
