/*
 * Runs the start-up steps that need no window. With the version switch, start-up writes and prints
 * the version and then ends. Otherwise it fills the control bitmap slots, reads the colour setting
 * and fills the command icons.
 */
#include "app/startup.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/control_tables.h"
#include "app/folders.h"
#include "app/global_daten.h"
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "resources/string_table.h"

bool HasVersionSwitch(const std::string& commandLine) {
    return Cp1252ToLower(commandLine).find("/version") != std::string::npos;
}

std::string VersionFilePath() { return ProgramFolder() + "build/release/version.htm"; }

bool RunVersionStep() {
    const std::string path = VersionFilePath();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string& version = LoadString(100);
    // When the folder cannot be created, the write is skipped and nothing is printed.
    if (ec || !WriteFileAtomically(path, version)) return false;
    std::printf("Version %s\n", Cp1252ToUtf8(version).c_str());
    std::fflush(stdout);
    return true;
}

StartupCore RunStartupCore(const std::string& commandLine) {
    StartupCore result;
    // The style is set before the switch test, so it holds on both paths.
    SetControlStyle(2);
    if (HasVersionSwitch(commandLine)) {
        RunVersionStep();
        result.ended = true;
        return result;
    }
    SetControlBitmap(2, 165);
    SetControlBitmap(3, 147);
    SetControlBitmap(6, 131);
    result.colorScheme = CGlobalDaten().GetInt("Farbe", 0);
    FillStartupCommandIcons();
    return result;
}
