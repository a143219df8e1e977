#pragma once
// The control classes of this folder, by the class names of the caption tags: the
// registry starts from this table (controls/caption_registry.h).
#include <map>

#include "controls/caption_control.h"

std::map<QString, CaptionCreator> ProgramControlClasses();
