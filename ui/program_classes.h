#pragma once
// What the program adds to the framework's registries, in one call at start-up before
// the first dialog or view is made: the list control classes of print/ and the three
// views (options, detail, film list).
void RegisterProgramClasses();
