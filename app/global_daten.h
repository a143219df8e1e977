#pragma once
// Short-lived accessor of the settings file "cinaro.ini" in the data folder,
// section "GLOBAL". Nothing is cached: every read goes to the file and every
// write rewrites it at once (atomically), so a change is seen by the next read
// anywhere in the program and by other instances sharing the data folder.
#include <string>

// Base address of the online film database and of the shop link (settings
// "OnlineDB" and "ShopLink"); both default to the sample database server.
inline constexpr const char* kDefaultOnlineDb = "http://127.0.0.1:8808";
inline constexpr const char* kDefaultShopLink = "http://127.0.0.1:8808";

class CGlobalDaten {
public:
    // The program's settings: "cinaro.ini" resolved in the data folder.
    CGlobalDaten();
    // Another file: a bare name resolved in the data folder, or a full path.
    CGlobalDaten(std::string fileName, bool fullPath);
    virtual ~CGlobalDaten() = default;

    virtual std::string FilePath() const;
    // The value, or def when the key or the file is missing; cut at 8095 characters.
    virtual std::string GetString(const std::string& key, const std::string& def) const;
    // Writes or replaces the key; false when the file could not be written
    // (the program does not report it; callers may).
    virtual bool WriteString(const std::string& key, const std::string& value);

    // Empty value gives def; otherwise the leading decimal digits with an
    // optional sign (text without digits gives 0).
    int GetInt(const std::string& key, int def) const;
    bool WriteInt(const std::string& key, int value);

    int GetBluRaySlot() const { return GetInt("BluRay", -1); }
    void SetBluRaySlot(int slot) { WriteInt("BluRay", slot); }

    std::string GetOnlineDbUrl() const { return GetString("OnlineDB", kDefaultOnlineDb); }
    std::string GetShopLinkUrl() const { return GetString("ShopLink", kDefaultShopLink); }
    // Device path of the serial barcode scanner; empty: the port "Barcode" names.
    std::string GetBarcodeDevice() const { return GetString("BarcodeDevice", ""); }
    // Search text of the last film taken over from the new-film dialog.
    std::string GetLastNew() const { return GetString("LastNew", ""); }
    void SetLastNew(const std::string& text) { WriteString("LastNew", text); }

    const std::string& Section() const { return section_; }

private:
    std::string section_ = "GLOBAL";
    std::string fileName_ = "cinaro.ini";
    int fullPath_ = 0;
};

// The leading decimal number of a text (optional sign), saturated to int; 0 without digits.
int LeadingInt(const std::string& text);
