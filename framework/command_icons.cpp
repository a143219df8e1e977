/*
 * Loads the shared icon strip on the first call and keeps it until a release; a later call loads
 * it again.
 */
#include "framework/command_icons.h"

#include <memory>

#include "app/control_tables.h"
#include "controls/bitmaps.h"

namespace {
std::unique_ptr<ImageStrip> g_commandIcons;
}  // namespace

const ImageStrip& CommandIconImages() {
    if (!g_commandIcons)
        g_commandIcons = std::make_unique<ImageStrip>(ImageStrip::FromResource(ControlBitmap(6), 16, 16));
    return *g_commandIcons;
}

void ReleaseCommandIconImages() { g_commandIcons.reset(); }
