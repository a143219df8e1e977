// The program registers its list control classes at start-up; this test program does
// so once before its first test, so every dialog's list views become the program's lists.
#include <gtest/gtest.h>

#include "print/list_control_classes.h"

namespace {

class ListClasses : public ::testing::Environment {
public:
    void SetUp() override { RegisterListControlClasses(); }
};

::testing::Environment* const kListClasses = ::testing::AddGlobalTestEnvironment(new ListClasses);

}  // namespace
