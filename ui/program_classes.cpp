/*
 * Registers the program's list control classes and its three views with the framework, in this
 * order.
 */
#include "ui/program_classes.h"

#include "print/list_control_classes.h"
#include "ui/detail_view.h"
#include "ui/list_view_registration.h"
#include "ui/option_dlg.h"

void RegisterProgramClasses() {
    RegisterListControlClasses();
    RegisterOptionView();
    RegisterDetailView();
    RegisterListView();
}
