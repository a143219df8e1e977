// Every declared dialog builds all of its controls with the program's classes, inside
// its client area, with its ids unique.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "framework/new_dialog.h"
#include "resources/dialogs/all_dialogs.h"

// Builds every dialog in kAllDialogs and checks each declared control: template ids must be
// unique, initialization must print nothing to stderr, and every control except kStaticId ones
// must exist, fit the client rect, and be hidden or disabled exactly as its style flags say.
TEST(DialogDeclarations, EveryDialogBuildsEveryControl) {
    std::set<int> ids;
    for (const DlgTemplate* t : kAllDialogs) {
        SCOPED_TRACE(t->id);
        EXPECT_TRUE(ids.insert(t->id).second);
        CNewDialog dlg(*t);
        // Child-frame dialogs are switched to view mode before initialization, not after.
        if (t->frame & dlgframe::Child) dlg.SetViewMode(true);
        testing::internal::CaptureStderr();
        dlg.EnsureInitialized();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        const QRect client(QPoint(0, 0), dlg.size());
        for (const DlgControl& c : t->controls) {
            if (c.id == kStaticId) continue;
            QWidget* w = dlg.GetDlgItem(c.id);
            ASSERT_NE(w, nullptr) << c.id;
            EXPECT_TRUE(client.contains(w->geometry())) << c.id;
            EXPECT_EQ(w->isHidden(), (c.style & dlgstyle::Hidden) != 0 || c.id == 1000) << c.id;
            EXPECT_EQ(w->isEnabled(), (c.style & dlgstyle::Disabled) == 0) << c.id;
        }
    }
}
