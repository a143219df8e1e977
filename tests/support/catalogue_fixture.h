#pragma once
// Helpers for tests that fill the catalogue's registers.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/cast.h"

// Appends a person (typ 0 director, 1 actor) to the cast register; gives its number.
inline int AddPerson(const std::string& name, int typ) {
    CDarsteller p;
    p.SetName(name);
    p.Typ = typ;
    EXPECT_TRUE(p.Append());
    return p.Nummer;
}
