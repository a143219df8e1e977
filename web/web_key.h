#pragma once
// The web catalogue's access key: 128 random bits as 32 hex digits, kept in
// the settings ("WebKey", section GLOBAL), which then stay readable by the
// owner alone.
#include <string>

// The key, made and stored on first use (or when the stored one is unusable);
// empty when it could not be stored.
std::string WebKey();
// A new key replacing the old one; empty when it could not be stored.
std::string RenewWebKey();
// Compares in time independent of where the texts differ.
bool SameKey(const std::string& given, const std::string& key);
